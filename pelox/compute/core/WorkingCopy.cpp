/*
 * Copies the stations and measurements that take part into the compact tables Stn and Dpi.
 * buildWorkingCopy walks the raw stations in order and gives each accepted one a row with a
 * contiguous Dpi block; a measurement goes through workingMeasurement, then
 * workingMeasurementInRange, before it is appended. That order matters: unused values have become
 * absent ones by the time of the range test, so a bad value that is not used does not cost the
 * row. A block ends where the next row's firstDpi begins, and a sentinel row closes the last one.
 */
#include "pelox/compute/core/WorkingCopy.h"

#include "pelox/compute/core/ComputeConstants.h"
#include "pelox/compute/core/InitComputation.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/SurveyRanges.h"

namespace {

bool has(std::uint32_t flags, std::uint32_t bits) { return (flags & bits) == bits; }

}  // namespace

bool isLevellingLeg(std::uint32_t f) {
    using namespace measureFlags;
    // A single direction, zenith or slope flag makes the row an ordinary observation. The test
    // needs raw flags, because a working row no longer carries them.
    return has(f, HorizMeasured | HeightDiffMeasured | HeightDiffInHeight) &&
           !(f & (DirectionMeasured | ZenithMeasured | SlopeMeasured));
}

bool workingMeasurementInRange(const MeasureRecord& w) {
    return (w.direction < 0.0 || IsGonReading(w.direction)) && IsGonReading(w.zenith) &&
           IsSurveyDistance(w.slopeDistance) && IsSurveyDistance(w.horizDistance) &&
           (w.heightDiff == compute::ABSENT_HEIGHT_DIFF || IsSurveyHeight(w.heightDiff)) &&
           IsSurveyHeight(w.signalHeight);
}

MeasureRecord workingMeasurement(const MeasureRecord& raw, std::uint16_t importBlock) {
    using namespace measureFlags;
    MeasureRecord w = raw;
    const std::uint32_t f = raw.flags;
    if (!has(f, DirectionMeasured | DirectionInPlan)) w.direction = compute::ABSENT_DIRECTION;
    if (!has(f, ZenithMeasured)) w.zenith = 0.0;
    // A slope distance is kept only with a measured zenith angle, without which it cannot be
    // reduced to a horizontal distance.
    if (!has(f, SlopeMeasured | ZenithMeasured | SlopeInPlan)) w.slopeDistance = 0.0;
    const bool leg = isLevellingLeg(f);
    // A levelling leg keeps its length even when it is not flagged for the plan, since its height
    // difference is weighed by it.
    if (!leg && !has(f, HorizMeasured | HorizInPlan)) w.horizDistance = 0.0;
    if (!has(f, HeightDiffMeasured | HeightDiffInHeight)) w.heightDiff = compute::ABSENT_HEIGHT_DIFF;
    if (!has(f, SignalHeightGiven)) w.signalHeight = compute::ABSENT_SIGNAL_HEIGHT;
    // Overwritten last, after the tests on f. A leg of import block 3 gets 3 * 65536 + 1 = 196609,
    // from which instrumentBlock returns 3.
    w.flags = (leg ? SECTION_LENGTH_ONLY : 0) | static_cast<std::uint32_t>(importBlock) << INSTRUMENT_BLOCK_SHIFT;
    return w;
}

int buildWorkingCopy(ProjectStore& s, ComputeHost& host) {
    int r = 1, d = 1;
    // The loop also reads stations[st + 1] for the end of the block, so st + 1 must stay below
    // MAXPOINTS.
    const int stationEnd = s.stationCount < MAXPOINTS ? s.stationCount : MAXPOINTS - 1;
    for (int st = 1; st < stationEnd; ++st) {
        const StationRecord& station = s.stations[st];
        if (!(station.flags & stationFlags::TakesPart)) continue;
        if (!IsSurveyHeight(station.instrumentHeight)) {
            s.protocolText += cp1251::format("      ---> Станция %s: недопустима височина на инструмента. Пропуска се!\n",
                                             networkPointName(s, station.number).c_str());
            continue;
        }
        // Room is kept for the sentinel: the last station row can be MAXPOINTS - 2.
        if (r >= MAXPOINTS - 1) {
            host.showMessage(ComputeHost::MessageKind::Error, "PELOX",
                             cp1251::format("Много голям брой на точките !"));
            return 0;
        }
        NetworkPoint& p = s.Stn[r];
        p = NetworkPoint{};
        p.number = station.number;
        p.instrumentHeight = station.instrumentHeight;
        p.heightClass = station.heightClass;
        p.firstDpi = d;
        int first = station.first, end = s.stations[st + 1].first;
        if (first < 1) first = 1;
        if (end > MAXMEASURES) end = MAXMEASURES;
        for (int k = first; k < end; ++k) {
            const MeasureRecord& m = s.measurements[k];
            if (!(m.flags & measureFlags::TakesPart)) continue;
            if (m.target == station.number) {
                const std::string a = networkPointName(s, station.number);
                const std::string b = networkPointName(s, m.target);
                host.showMessage(ComputeHost::MessageKind::Error, "PELOX",
                                 cp1251::format("Номера на станцията %s, съвпада с\nномера на наблюдаваната точка %s!!!",
                                                a.c_str(), b.c_str()));
                return 0;
            }
            if (d >= MAXMEASURES) {
                host.showMessage(ComputeHost::MessageKind::Error, "PELOX",
                                 cp1251::format("Много голям брой на измерванията !"));
                return 0;
            }
            const MeasureRecord w = workingMeasurement(m, station.importBlock);
            // A damaged reading would make NaN or infinity of every value
            // computed from it: the row is left out and the protocol says so.
            if (!workingMeasurementInRange(w)) {
                s.protocolText += cp1251::format("      ---> Недопустимо измерване %s - %s. Пропуска се!\n",
                                                 networkPointName(s, station.number).c_str(),
                                                 networkPointName(s, m.target).c_str());
                continue;
            }
            s.Dpi[d++] = w;
        }
        ++r;
    }
    // With two stations of 3 and 2 measurements firstDpi is 1, 4 and here 6, and networkPointCount
    // becomes 3, one past the last station row.
    s.Stn[r] = NetworkPoint{};
    s.Stn[r].firstDpi = d;
    s.networkPointCount = r;
    return 1;
}
