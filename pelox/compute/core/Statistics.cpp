/*
 * Reduces a series of errors to one accuracy slot and prints that slot as a boxed text. Fin works
 * in a fixed order: it rejects outliers, takes out a systematic mean where that applies, sorts the
 * series by magnitude, then derives moments, median and histogram from the sorted values.
 * formatStatistics reads only the stored slot, so it can run long after the series is gone. Series
 * are numbered from 1 throughout.
 */
#include "pelox/compute/core/Statistics.h"

#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/core/Sorting.h"
#include "pelox/platform/Cp1251.h"

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace {

// The nine statistics lines of a box: most slots take the unit as an
// argument; slots 2 (index error) and 14 (two-way distances) have their own
// texts.
const char* const kLabels[9] = {
    "%14s  Максимално[несъвпадение,поправка,разлика] %7.1f %s  |\n",
    "%14s  Минимално[несъвпадение,поправка,разлика]  %7.1f %s  |\n",
    "%14s  Средно аритметична стойност [pw]/n        %7.1f %s  |\n",
    "%14s  Вероятна грешка     |pw|[i](i=n/2)        %7.1f %s  |\n",
    "%14s  Средно аритметичнa грешка[|pw|]/n         %7.1f %s  |\n",
    "%14s  Асиметрия([pw^3]/n)/(m^3)                 %7.1f %s  |\n",
    "%14s  Ексцес   ([pw^4]/n)/(m^4)-3               %7.1f %s  |\n",
    "%14s  Средна квадратна грешка за единица тежест %7.1f %s  |\n",
    "%14s  СКГ за ед. тежест от всички несъвпадения  %7.1f %s  |\n",
};
// The unit is part of these texts, so they take one argument less than kLabels.
const char* const kIndexLabels[9] = {
    "%14s  Максимална двоина индексна грешка         %7.1f [cc]  |\n",
    "%14s  Минимална  двойна индексна грешка         %7.1f [cc]  |\n",
    "%14s  Средно аритметична стойност               %7.1f [cc]  |\n",
    "%14s  Вероятна грешка                           %7.1f [cc]  |\n",
    "%14s  Средно аритметичнa грешка                 %7.1f [cc]  |\n",
    "%14s  Асиметрия                                 %7.1f [cc]  |\n",
    "%14s  Ексцес                                    %7.1f [cc]  |\n",
    "%14s  Средна квадратна грешка за зенитен ъгъл   %7.1f [cc]  |\n",
    "%14s  СКГ за z-ъгъл от всички несъвпадения      %7.1f [cc]  |\n",
};
// The last two lines show the a and b parts of a distance error, for which formatStatistics
// replaces values[7] and values[8].
const char* const kTwoWayLabels[9] = {
    "%14s  Максимална разлика                        %7.1f [mm]  |\n",
    "%14s  Минимална  разлика                        %7.1f [mm]  |\n",
    "%14s  Средно аритметична стойност               %7.1f [mm]  |\n",
    "%14s  Вероятна стойност за а                    %7.1f [mm]  |\n",
    "%14s  Средно аритметичнa |стойност| за а        %7.1f [mm]  |\n",
    "%14s  Асиметрия                                 %7.1f [mm]  |\n",
    "%14s  Ексцес                                    %7.1f [mm]  |\n",
    "%14s  Средна квадратична стойност за a          %7.1f [mm]  |\n",
    "%14s  Средна квадратична стойност за b          %7.1f[mm/km]|\n",
};

// The slots that measure an instrument error, whose systematic part is removed.
bool removesMean(int slot) { return slot == 1 || slot == 2; }

// Mean and standard deviation of the values that are not rejected.
struct Spread {
    int count = 0;
    double mean = 0.0;
    // Stays 0 for fewer than two values.
    double sigma = 0.0;
};

Spread spreadOf(const float* v, const std::vector<char>& rejected, int n) {
    Spread sp;
    double sum = 0.0, sumSq = 0.0;
    for (int i = 1; i <= n; ++i) {
        if (rejected[i]) continue;
        sum += v[i];
        sumSq += static_cast<double>(v[i]) * v[i];
        ++sp.count;
    }
    if (sp.count < 1) return sp;
    sp.mean = sum / sp.count;
    if (sp.count > 1) {
        // For 1, 2, 3 the sums are 6 and 14 and the mean 2, giving (14 - 12) / 2 = 1. Round-off
        // can push nearly equal values slightly below zero, hence the test before the root.
        const double variance = (sumSq - sum * sp.mean) / (sp.count - 1);
        sp.sigma = variance > 0.0 ? std::sqrt(variance) : 0.0;
    }
    return sp;
}

}  // namespace

int Fin(ProjectStore& s, int slot, int n, float* v, char* kept, int centredGroups) {
    if (n < 5) return -1;
    if (slot < 1 || slot > LASTESTIMATE || n > FIN_SERIES_LIMIT) {
        s.protocolText += cp1251::format("  ** Грешно обръщение към Fin - Oti\n");
        return -1;
    }
    std::vector<char> rejected;
    try {
        rejected.assign(static_cast<size_t>(n) + 1, 0);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    // A longer series contains larger deviations by chance alone, so the limit widens with n: 3
    // sigma up to 500 values, 4 up to 3000, 5 beyond.
    const double kFactor = n > 3000 ? 5.0 : n > 500 ? 4.0 : 3.0;
    AccuracyEstimate& e = s.accuracyEstimates[slot];
    e.meanRemoved = 0;
    // The histogram code only increments, so the counts of an earlier run have to go first.
    std::memset(e.bins, 0, sizeof e.bins);

    // Rejection: at most one value a pass, the farthest from the mean.
    Spread sp;
    // Mean and sigma are recomputed after each rejection, because a gross value inflates both and
    // can hide the next one.
    for (;;) {
        sp = spreadOf(v, rejected, n);
        int worst = 0;
        double worstDeviation = -1.0;
        for (int i = 1; i <= n; ++i) {
            if (rejected[i]) continue;
            const double d = std::fabs(v[i] - sp.mean);
            if (d > worstDeviation) {
                worstDeviation = d;
                worst = i;
            }
        }
        // A value exactly at the limit stays. The farthest of n values lies at most (n - 1) /
        // sqrt(n) sigmas from the mean, 2.85 for ten, so round-off apart a series of ten or fewer
        // loses nothing.
        if (worst == 0 || !(kFactor * sp.sigma < worstDeviation)) break;
        rejected[worst] = 1;
    }
    if (kept)
        for (int i = 1; i <= n; ++i) kept[i] = !rejected[i];
    // Leaves before v is touched, though kept is already filled.
    if (sp.sigma < 1e-6) return -1;

    // The means taken out of the series, each one degree of freedom less.
    int meansOut = 0;
    if (centredGroups > 0) {
        e.meanRemoved = 1;
        meansOut = centredGroups;
    } else if (removesMean(slot) && std::fabs(sp.mean) > 0.2 * sp.sigma) {
        e.meanRemoved = 1;
        meansOut = 1;
        // Rejected values are shifted too, since rms and the sort below still use all n.
        for (int i = 1; i <= n; ++i) v[i] = static_cast<float>(v[i] - sp.mean);
    }
    const int K = sp.count;
    // K above meansOut keeps both divisors, K - meansOut and n - meansOut, positive.
    if (K < 5 || sp.sigma < 1e-5 || K <= meansOut) return -1;

    // Rejected values count in rms, unlike in sigma below.
    double sumAll = 0.0;
    for (int i = 1; i <= n; ++i) sumAll += static_cast<double>(v[i]) * v[i];
    const double rms = std::sqrt(sumAll / (n - meansOut));

    // From here positions 1..K hold the K smallest magnitudes, over which the sums below run. The
    // entries of rejected and kept refer to the old positions and no longer match v.
    sortByAbs(v, 1, n);
    double s1 = 0.0, s2 = 0.0, s3 = 0.0, s4 = 0.0;
    int positives = 0;
    for (int i = 1; i <= K; ++i) {
        const double x = v[i];
        s1 += std::fabs(x);
        s2 += x * x;
        s3 += x * x * x;
        s4 += x * x * x * x;
        // Zeros are shared between the signs by position: four zeros at 1..4 give two positives,
        // and the other two end up in the negative count.
        if (x > 0.0 || (x == 0.0 && i % 2 == 0)) ++positives;
    }
    const double sigma = std::sqrt(s2 / (K - meansOut));
    const double sigma3 = sigma * sigma * sigma;
    e.sigma = static_cast<float>(sigma);
    e.rms = static_cast<float>(rms);
    // Both extremes are picked by magnitude but keep their sign; the largest comes from the whole
    // series, rejected values included.
    e.largest = v[n];
    e.smallest = v[1];
    // This is the mean as found before any subtraction, so the systematic part remains visible.
    e.mean = static_cast<float>(sp.mean);
    e.meanAbs = static_cast<float>(s1 / K);
    // The median magnitude: K = 5 takes v[3], K = 6 averages v[3] and v[4].
    e.probableError = K % 2 ? std::fabs(v[K / 2 + 1]) : (std::fabs(v[K / 2]) + std::fabs(v[K / 2 + 1])) / 2.0f;
    e.asymmetry = sigma3 > 0.0 ? static_cast<float>((s3 / K) / sigma3) : 0.0f;
    // Subtracting 3, the value for a normal distribution, makes the excess 0 for such a series.
    e.excess = sigma3 > 0.0 ? static_cast<float>((s4 / K) / (sigma3 * sigma) - 3.0) : 0.0f;
    e.positives = positives;
    e.kept = K;
    e.given = n;
    e.filled = 1;

    // Histogram in half-sigma steps; values beyond 6 sigma end it.
    int j = 1;
    // Because the magnitudes ascend, j never has to move back and the first value past step 12
    // ends the loop.
    for (int i = 1; i <= K; ++i) {
        const double x = v[i];
        while (std::fabs(x) > j * 0.5 * sigma) ++j;
        if (j > 12) break;
        // Positive steps fill bins 13..24 outwards and negative ones 12..1. With sigma 2 the steps
        // are 1 wide, so 2.5 falls in step 3 and bin 15, and -2.5 in bin 10.
        ++e.bins[x >= 0.0 ? 12 + j : 13 - j];
    }
    return 1;
}

std::string formatStatistics(const ProjectStore& s, int a) {
    if (a < 1 || a > LASTESTIMATE) return std::string();
    const AccuracyEstimate& e = s.accuracyEstimates[a];
    const char* title = e.title ? e.title : "";
    const size_t titleLength = std::strlen(title);
    const char* unit = (a < 14 || a == 21) ? "[cc]" : "[mm]";
    using cp1251::format;

    std::string t = format("\n%72s\n", "__________________________________________________________");
    t += format("%14s%59s\n", "|", "|");
    t += format("%14s %2d. Оценка на точността от", "|", a);
    // Up to 30 bytes the title fits beside the slot number, from 31 to 51 it moves whole to the
    // next line, and a longer one is split after its twelfth byte.
    if (titleLength < 31)
        t += format(" %-28s  |\n", title);
    else if (titleLength > 51)
        t += format(" %-28.12s  |\n%14s     %-51s  |\n", title, "|", title + 12);
    else
        t += format("%32s\n%14s     %-51s  |\n", "|", "|", title);
    t += format("%73s\n", "|----------------------------------------------------------|");
    if (e.kept < 1) {
        t += format("%14s    Няма данни !!!%41s\n", "|", "|");
        t += format("%73s\n", "|__________________________________________________________|");
        return t;
    }
    // The order has to match the label tables, which are walked with the same index.
    double values[9] = {e.largest, e.smallest, e.mean, e.probableError, e.meanAbs,
                        e.asymmetry, e.excess, e.sigma, e.rms};
    if (a == 14) {
        // Two-way distances: the rms is the a part, sigma scaled by b / a the b part.
        values[7] = e.rms;
        // With sigma 4, a = 2 and b = 3 this gives 6.
        values[8] = s.params.a != 0.0f ? e.sigma * static_cast<double>(s.params.b) / s.params.a : 0.0;
    }
    // Figures that round to zero are printed without a sign.
    for (double& v : values) v = listedValue(v, 1);
    if (a == 2 || a == 14) {
        const char* const* labels = a == 2 ? kIndexLabels : kTwoWayLabels;
        for (int i = 0; i < 9; ++i) t += cp1251::formatRaw(cp1251::lit(labels[i]), "|", values[i]);
    } else {
        for (int i = 0; i < 9; ++i) t += cp1251::formatRaw(cp1251::lit(kLabels[i]), "|", values[i], unit);
    }
    // Normal errors have a mean magnitude of about 0.80 sigma and a probable error of about 0.67
    // sigma; the series' own ratios are printed beside these. The test on sigma prevents a
    // division by zero.
    if (e.rms > 0.0001f && e.sigma > 0.0f)
        t += format("%14s  m : s : r = 1 : 0.80 : 0.67 = 1:%5.2lf :%5.2lf%13s\n", "|",
                    static_cast<double>(e.meanAbs) / e.sigma, static_cast<double>(e.probableError) / e.sigma, "|");
    t += format("%14s  Брой на допустимите разлики      n        %7d       |\n", "|", e.kept);
    t += format("%14s  Брой на недопустимите разлики    m        %7d       |\n", "|", e.given - e.kept);
    t += format("%14s  Брой на положителните грешки              %7d   %s   |\n", "|", e.positives, " ");
    t += format("%14s  Брой на отрицателните грешки              %7d   %s   |\n", "|", e.kept - e.positives, " ");
    // Positives minus negatives: 6 positives of 10 kept give 12 - 10 = 2.
    t += format("%14s  Брой на разликите(положителни-отрицателни)%7d   %s   |\n", "|", 2 * e.positives - e.kept, " ");
    // If both signs are equally likely, their difference has a standard deviation of sqrt(kept),
    // and the bound is twice that. The root is truncated before doubling: 50 kept values give 14.
    t += format("%14s  Брой на допустимите разлики (при дов.в.96%%)%6d  %s    |\n", "|",
                2 * static_cast<int>(std::sqrt(static_cast<double>(e.kept))), " ");
    t += format("%73s\n", "|__________________________________________________________|");
    return t;
}

void clearEstimate(ProjectStore& s, int slot) {
    if (slot < 1 || slot >= MAXESTIMATES) return;
    // The title pointer is saved first because the assignment below overwrites the whole slot.
    const char* title = s.accuracyEstimates[slot].title;
    s.accuracyEstimates[slot] = AccuracyEstimate{};
    s.accuracyEstimates[slot].title = title;
}
