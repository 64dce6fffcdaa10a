// Accuracy estimates: statistics of one series of discrepancies or residuals
// in one of the 24 slots of the store, and the boxed text that the listings
// print and the accuracy-estimate viewer shows.
#pragma once

#include "pelox/compute/core/Sorting.h"
#include "pelox/store/ProjectStore.h"

#include <string>

// Longest series Fin takes. The plan adjustment passes the residuals of the
// directions and of the distances together (or twice the working-copy rows for
// the repeated occupations), and each of those tables holds up to
// MAXMEASURES - 1 rows.
constexpr int FIN_SERIES_LIMIT = SORT_ABS_LIMIT;

// Fills slot 1..24 from values[1..n] (values[0] is not used). Rejects gross
// values by an iterative k-sigma test, removes a systematic mean in slots 1
// and 2, and stores extremes, mean, probable error, mean magnitude, rms,
// asymmetry, excess, sigma, counts and the histogram. The caller's array is
// changed: the mean may be subtracted (slots 1, 2) and the values end up
// sorted by magnitude. Returns 1 when the slot was filled; -1 otherwise (fewer
// than five values, no spread, a slot outside 1..24 or a series longer than
// FIN_SERIES_LIMIT: the last two with a protocol line), the slot's figures
// then stay as they were. With `kept` (room for n + 1 entries), kept[i] tells
// whether values[i] as passed in survived the rejection; it is filled
// whenever the series was long enough to be tested, also when the slot then
// stays unfilled for want of spread.
// `centredGroups` > 0: the caller has already taken out the mean of that many
// groups of the series (the face pairs of each instrument): no other mean is
// taken out, and sigma and rms are divided by the values less those groups,
// one degree of freedom spent on each group's mean.
int Fin(ProjectStore& s, int slot, int n, float* values, char* kept = nullptr, int centredGroups = 0);

// The statistics box of slot 1..24 (cp1251, '\n' line ends), or the short
// "no data" box when the slot holds no kept values. "" for another slot.
std::string formatStatistics(const ProjectStore& s, int slot);

// Resets the figures of an accuracy-estimate slot (its title stays), so that a
// series too short for Fin leaves no figures of an earlier run behind.
void clearEstimate(ProjectStore& s, int slot);
