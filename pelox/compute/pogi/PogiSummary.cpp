// The closing summary of Pogi.lis: banner, parameters and counts, the four
// estimates of Pogi and the precision of the repeated measurements.
#include "pelox/compute/core/ComputeConstants.h"
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/core/Statistics.h"
#include "pelox/compute/pogi/Pogi.h"
#include "pelox/platform/Cp1251.h"

#include <cmath>

namespace {

// Error of a single measurement of one kind from the spread of its repeated
// measurements: sqrt([vv] / (values - groups)), scaled to the listing unit.
double singleError(const RepeatedMeasurements& rep, int kind, double scale) {
    // Each group uses up one degree of freedom for its mean, so a target measured once adds
    // nothing. Six distances in two groups with a sum of squares of 0.0004 give sqrt(0.0004 / 4) =
    // 0.01 m, listed as 10.0 mm with scale 1000.
    const long freedom = rep.values[kind] - rep.groups[kind];
    // Without repeated values the result is 0.0 and there is no division by zero; the negated
    // comparison turns away a NaN sum as well.
    if (freedom < 1 || !(rep.sumSquares[kind] > 0.0)) return 0.0;
    return std::sqrt(rep.sumSquares[kind] / freedom) * scale;
}

}  // namespace

// Runs last among the steps, while the listing is still open: it prints statistics slots 1, 2, 14
// and 15, which the collimation, index and two-way checks fill, and the sums gathered by
// averageMeasurements.
void writePogiSummary(ProjectStore& s, const RepeatedMeasurements& rep) {
    const NetworkParams& par = s.params;
    TextFile& f = s.listingFile;
    writeBanner(s, {"       ПРЕДВАРИТЕЛНА ОБРАБОТКА НА ГЕОДЕЗИЧЕСКИТЕ ИЗМЕРВАНИЯ         "}, "Pogi");
    writeProjectHeader(s);

    writePlanParameters(s, par.Mr, true);

    writeHeightSection(s);
    writeParameter(s, "Клас на височинната мрежа:................", " %d\n\n", par.Klasv);
    writeParameter(s, "Средна квадратна грешка за зенитен ъгъл:..", " %.0f[cc]\n\n", par.Mz);
    writeParameter(s, "Средна квадратна грешка за превишение:....", " %.0f[mm]\n\n", par.mdh);
    writeParameter(s, "Точност на височината на инструмента:.....", " %.0f[mm]\n\n", par.tvi);
    writeParameter(s, "Точност на височината на сигнала:.........", " %.0f[mm]\n\n", par.tvs);
    int benchmarks = 0;
    // syncDpiStn leaves Klasv on points without a given height, so only a lower class counts: with
    // Klasv 4, class 3 is a benchmark and class 4 is not.
    for (int i = 1; i < s.networkPointCount; ++i)
        if (s.Stn[i].heightClass < par.Klasv) ++benchmarks;
    writeCount(s, "Брой дадени репери:.......................", benchmarks, "Няма дадени репери!!!", "\n\n\f",
               "\n\n\f");

    // Slot 15 is written apart, after a form feed, so it starts a new page.
    for (int slot : {1, 2, 14}) f.write(formatStatistics(s, slot));
    f.write("\f");
    f.write(formatStatistics(s, 15));
    f.write("\n\n");

    f.printf("%77s\n", "____________________________________________________________________");
    f.printf("%9s%69s\n", "|", "|");
    f.printf("%9s           Оценка на точността от обработката на гирусите           |\n", "|");
    f.printf("%9s                     (многократните измервания)                     |\n", "|");
    f.printf("%78s\n", "|--------------------------------------------------------------------|");
    // Angles are scaled from gon to cc, so 0.0012 gon reads 12.0, and lengths from metres to
    // millimetres. The fixed width of 6 keeps the right border of the frame in line.
    f.printf("%9s Средна квадратна грешка за измерена посока          mr=%s[cc]  |\n", "|",
             listedNumber(singleError(rep, SREDA_DIRECTIONS, compute::CC_PER_GON), 6, 1).c_str());
    f.printf("%9s Средна кв. грешка за измерено разстояние 1km        ms=%s[mm]  |\n", "|",
             listedNumber(singleError(rep, SREDA_DISTANCES, 1000.0), 6, 1).c_str());
    f.printf("%9s Средна кв. грешка за измеренo превишение(ед.теж)    mh=%s[mm]  |\n", "|",
             listedNumber(singleError(rep, SREDA_HEIGHT_DIFFS, 1000.0), 6, 1).c_str());
    f.printf("%9s Средна квадратна грешка за измерен зенитен ъгъл     mz=%s[cc]  |\n", "|",
             listedNumber(singleError(rep, SREDA_ZENITHS, compute::CC_PER_GON), 6, 1).c_str());
    f.printf("%78s\n\n", "|____________________________________________________________________|");
    writeClosingLines(s);
}
