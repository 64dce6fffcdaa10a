/*
 * Scans the working tables for NaN and infinity and stops at the first one, naming its place in
 * the protocol. checkFiniteTables takes the point rows first, then hands each observation table to
 * tableFinite, which walks it station by station. The rowFinite and rowTarget overloads let that
 * one loop serve every row type.
 */
#include "pelox/compute/core/FiniteTables.h"

#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/platform/Cp1251.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

bool allFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

bool rowFinite(const NetworkPoint& p) {
    return allFinite({p.instrumentHeight, p.Qxx, p.Qyy, p.Qxy, p.mh, p.X, p.Y, p.H, p.orientation});
}
bool rowFinite(const MeasureRecord& m) {
    return allFinite({m.direction, m.slopeDistance, m.horizDistance, m.zenith, m.heightDiff, m.signalHeight});
}
bool rowFinite(const NpRow& r) { return allFinite({r.p, r.mAlpha, r.ms, r.mv}); }
bool rowFinite(const NdRow& r) { return allFinite({r.d, r.mAlpha, r.ms, r.mv}); }
bool rowFinite(const NzRow& r) { return std::isfinite(r.z); }
bool rowFinite(const NhRow& r) { return allFinite({r.h, r.s, r.mh, r.mv, r.levelLength, r.trigLength}); }

int rowTarget(const MeasureRecord& m) { return m.targetRow; }
// Serves the averaged rows, which keep their target in n; the overload above wins for
// MeasureRecord.
template <typename Row>
int rowTarget(const Row& r) {
    return r.n;
}

void report(ProjectStore& s, const char* table, int i, int target) {
    // A detail target has row 0, so it is printed as "?", like any row outside the network.
    const std::string targetName = target >= 1 && target < s.networkPointCount ? stnName(s, target) : std::string("?");
    s.protocolText +=
        cp1251::format("      ---> Нечислена стойност в %s: %s - %s\n", table, stnName(s, i).c_str(), targetName.c_str());
}

// Rows [first(i), first(i+1)) of each point i, within the table.
template <typename Row>
bool tableFinite(ProjectStore& s, const char* name, const Row* table, int limit, int NetworkPoint::*first) {
    for (int i = 1; i < s.networkPointCount; ++i) {
        // Stn[i + 1] of the last point is the closing row at networkPointCount; the clamps keep
        // both ends inside the table even when the indices are damaged.
        const int begin = std::max(s.Stn[i].*first, 1), end = std::min(s.Stn[i + 1].*first, limit);
        for (int r = begin; r < end; ++r)
            if (!rowFinite(table[r])) {
                report(s, name, i, rowTarget(table[r]));
                return false;
            }
    }
    return true;
}

}  // namespace

int checkFiniteTables(ProjectStore& s) {
    if (s.networkPointCount < 1 || s.networkPointCount >= MAXPOINTS) return 1;
    for (int i = 1; i < s.networkPointCount; ++i)
        if (!rowFinite(s.Stn[i])) {
            s.protocolText += cp1251::format("      ---> Нечислена стойност в Stn: %s\n", stnName(s, i).c_str());
            return -1;
        }
    // The && chain stops at the first failing table, so a call adds at most one protocol line.
    const bool finite = tableFinite(s, "Dpi", s.Dpi, MAXMEASURES, &NetworkPoint::firstDpi) &&
                        tableFinite(s, "Np", s.Np, MAXMEASURES, &NetworkPoint::firstNp) &&
                        tableFinite(s, "Nd", s.Nd, MAXMEASURES, &NetworkPoint::firstNd) &&
                        tableFinite(s, "Nz", s.Nz, MAXMEASURES, &NetworkPoint::firstNz) &&
                        tableFinite(s, "Nh", s.Nh, MAXMEASURES, &NetworkPoint::firstNh);
    return finite ? 1 : -1;
}

// The test follows the conversion: 3e38 stays finite, while 1e39 is finite as a double but gives
// false here. NaN gives false too.
bool fitsFloat(double value) { return std::isfinite(static_cast<float>(value)); }
