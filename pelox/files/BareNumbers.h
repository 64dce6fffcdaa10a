// A measurement file names a point by a bare number (no prefix, no class):
// such a point is a detail point and never meets a point of the register
// whose number has the same digits. Instrument files name given points that
// way too (a job's area file gives "5=3059" with coordinates; a sighting
// reads "3059"), so where the digits of a bare number and of a register or
// coordinate-file point without prefix agree, the import says so and the
// surveyor may take them as one. Declining keeps the detail points as they
// were.
#pragma once

#include "pelox/store/Records.h"

#include <cstdint>
#include <string>
#include <vector>

class ExportHost;
struct ProjectStore;

struct BareNumberMatch {
    std::int32_t bare = 0;         // the PointNumber of the measurements (below 10^6)
    std::uint32_t registered = 0;  // the RegisterNumber of the one point with those digits
};

struct BareNumberMatches {
    std::vector<BareNumberMatch> matches;  // in the order the measurements first name them
    // Bare numbers whose digits more than one point carries (in other classes): not offered.
    std::vector<std::int32_t> ambiguous;
};

// The bare numbers of stations 1..count-1 and of the targets of measurement
// rows 1..first(count)-1 that the digits of a point without prefix among
// `points` (plan class 1 to 20) match.
BareNumberMatches findBareNumberMatches(const StationRecord* stations, int count, const MeasureRecord* measures,
                                        const std::vector<PointRecord>& points);

// The register's points in register order.
std::vector<PointRecord> registerPoints(const ProjectStore& store);

// Every station and target that a match names takes the point's number
// (its class, no prefix). The number of stations and rows changed.
int takeBareNumbersAsOne(StationRecord* stations, int count, MeasureRecord* measures,
                         const std::vector<BareNumberMatch>& matches);

// Where the matches exist, asks (Yes/No with No the default, caption
// "PELOX") whether the bare numbers are to be taken as the points
// (`ofRegister`: the points are the register's; else the coordinate
// file's), and appends to `report` what was done either way. True on Yes
// (the caller renumbers), false on No and where nothing is to be asked.
bool askBareNumbersAsOne(ExportHost& host, const BareNumberMatches& found, bool ofRegister, std::string& report);
