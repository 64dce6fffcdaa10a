// Averaging of the repeated sightings of each station and target into Np, Nd,
// Nz and Nh, with the consistency checks of the four tables.
#include "pelox/compute/core/ComputeConstants.h"
#include "pelox/compute/core/FiniteTables.h"
#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/Weights.h"
#include "pelox/compute/core/WorkingCopy.h"
#include "pelox/compute/pogi/Pogi.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/PointNumbers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int SREDA_LIMIT = 99;  // rows of one group

// Listing blocks of large differences of each kind in this program run; the
// protocol notes them once.
int largeDifferenceBlocks[5] = {0, 0, 0, 0, 0};

const char* const kLargeDifferenceHeading[5] = {
    "",
    "  Големи разлики в посоките  за: \n",
    "  Големи разлики в дължините за: \n",
    "  Големи разлики в зенитните ъгли за: \n",
    "  Големи разлики в превишенията за: \n",
};

// The averaged observation of each table in the surveyor's words, for the
// messages that stop the processing.
struct Quantity {
    const char* name;  // UTF-8
    const char* unit;
    int decimals;
};
const Quantity kQuantity[5] = {
    {"", "", 0},
    {"Посоката", "gon", 4},
    {"Разстоянието", "m", 3},
    {"Зенитният ъгъл", "gon", 4},
    {"Превишението", "m", 4},
};
const Quantity kLineLength = {"Дължината на нивелачната линия", "m", 3};

// "<what> <station> - <target>", cp1251.
std::string observationText(ProjectStore& s, const Quantity& q, int station, int target) {
    return cp1251::format("%s %s - %s", cp1251::lit(q.name), stnName(s, station).c_str(), stnName(s, target).c_str());
}

void stopLine(ProjectStore& s, const std::string& text) { s.protocolText += "      --->  " + text + "\n"; }

// A target that is no row of the network (a broken working table).
void targetOutsideNetwork(ProjectStore& s, int kind, int station) {
    stopLine(s, cp1251::format("%s от станция %s е към точка извън мрежата", cp1251::lit(kQuantity[kind].name),
                               stnName(s, station).c_str()));
}

void tooManySets(ProjectStore& s, int kind, int station, int target, int k, int maxK) {
    stopLine(s, observationText(s, kQuantity[kind], station, target) +
                    cp1251::format(": %d измервания, а се приемат най-много %d", k, maxK));
}

void valueOutOfRange(ProjectStore& s, const Quantity& q, int station, int target, double v, double lo, double hi) {
    // Damage far beyond any survey is shown short.
    const std::string value = !std::isfinite(v)    ? cp1251::format("недопустимо число")
                              : std::fabs(v) < 1e9 ? cp1251::format("%.*f %s", q.decimals, v, q.unit)
                                                   : cp1251::format("%.6g %s", v, q.unit);
    stopLine(s, observationText(s, q, station, target) +
                    cp1251::format(" е %s, извън допустимото от %g до %g %s", value.c_str(), lo, hi, q.unit));
}

// The lengths of the height differences of Dpi rows [first, end) that one
// Nh row averages: of all of them (the link's length in the listings) and of
// each kind (Nh row: levelValues, trigValues and their lengths), so that the
// weight of the mean is that of what it averages. A mean length is 0 when a
// value of it has no length of its own: the link's length is then taken
// from the distances.
struct ValueLengths {
    double sum[2] = {};  // measured, trigonometric
    int count[2] = {};
    bool lengthless[2] = {};

    double mean(int kind) const { return count[kind] > 0 && !lengthless[kind] ? sum[kind] / count[kind] : 0.0; }
    double all() const {
        const int n = count[0] + count[1];
        return n > 0 && !lengthless[0] && !lengthless[1] ? (sum[0] + sum[1]) / n : 0.0;
    }
};

ValueLengths valueLengths(const ProjectStore& s, int first, int end) {
    ValueLengths v;
    for (int r = first; r < end; ++r) {
        const MeasureRecord& m = s.Dpi[r];
        if (!IsSurveyHeight(m.heightDiff)) continue;
        const int kind = isTrigHeightDiff(m) ? 1 : 0;
        // A distance taken from coordinates is held negative.
        const double length = std::fabs(m.horizDistance);
        ++v.count[kind];
        if (length >= 0.5)
            v.sum[kind] += length;
        else
            v.lengthless[kind] = true;
    }
    return v;
}

NhRow heightDiffRow(const ProjectStore& s, int target, int k, double mean, double sumSquares, int first, int end) {
    const ValueLengths lengths = valueLengths(s, first, end);
    NhRow row{};
    row.n = target;
    row.k = k;
    row.h = mean;
    row.s = lengths.all();
    row.mv = static_cast<float>(sumSquares);
    row.levelValues = lengths.count[0];
    row.trigValues = lengths.count[1];
    row.levelLength = lengths.mean(0);
    row.trigLength = lengths.mean(1);
    return row;
}

// A mean of measured and trigonometric height differences: the values of
// each kind weighted by that kind's variance (their equal mean would have a
// larger variance than the weight says), the spread of the values taken
// about that mean. Runs once the lengths of the rows and the zenith angles
// of both ends are known.
void weighMixedMeans(ProjectStore& s) {
    for (int i = 1; i < s.networkPointCount; ++i) {
        for (int r = s.Stn[i].firstNh; r < s.Stn[i + 1].firstNh; ++r) {
            NhRow& row = s.Nh[r];
            if (row.levelValues < 1 || row.trigValues < 1) continue;
            double sum[2] = {};
            int n[2] = {};
            for (int d = s.Stn[i].firstDpi; d < s.Stn[i + 1].firstDpi; ++d) {
                const MeasureRecord& m = s.Dpi[d];
                if (m.target <= 0 || m.targetRow != row.n || !IsSurveyHeight(m.heightDiff)) continue;
                const int kind = isTrigHeightDiff(m) ? 1 : 0;
                sum[kind] += m.heightDiff;
                ++n[kind];
            }
            if (n[0] != row.levelValues || n[1] != row.trigValues) continue;
            const HeightDiffKinds kinds = heightDiffKinds(s, i, row.n, row);
            if (!(kinds.level > 0.0 && kinds.trig > 0.0)) continue;
            const double level = n[0] / kinds.level, trig = n[1] / kinds.trig;
            const double mean = (level * sum[0] / n[0] + trig * sum[1] / n[1]) / (level + trig);
            row.mv = static_cast<float>(row.mv + row.k * (row.h - mean) * (row.h - mean));
            row.h = mean;
        }
    }
}

bool tableFull(ProjectStore& s, int next) {
    if (next < MAXMEASURES - 1) return false;
    s.protocolText += cp1251::format("      --->  Много голям брой на измерванията !\n");
    return true;
}

}  // namespace

void resetLargeDifferenceNote() {
    for (int& blocks : largeDifferenceBlocks) blocks = 0;
}

bool largeDifferenceNoted() {
    return std::any_of(largeDifferenceBlocks + 1, largeDifferenceBlocks + 5, [](int blocks) { return blocks >= 2; });
}

int sreda(ProjectStore& s, int first, int end, int station, double& mean, int& count, double& sumSquares, int kind) {
    if (end - first > SREDA_LIMIT) {
        s.protocolText += cp1251::format("         *** Станция %s, точка %s: %d повторени наблюдения, а се приемат "
                                         "най-много %d.\n",
                                         stnName(s, station).c_str(), stnName(s, s.Dpi[first].targetRow).c_str(),
                                         end - first, SREDA_LIMIT);
        return -1;
    }
    if (kind < SREDA_DIRECTIONS || kind > SREDA_HEIGHT_DIFFS) {
        s.protocolText += cp1251::format("         *** Грешно обръщение към  sreda().\n");
        return -1;
    }
    const double tolerance = kind == SREDA_ZENITHS ? 3.0 : 0.8;
    double values[SREDA_LIMIT + 1];
    int n = 0;
    for (int r = first; r < end; ++r) {
        const MeasureRecord& m = s.Dpi[r];
        switch (kind) {
        case SREDA_DIRECTIONS:
            if (m.direction >= 0.0) values[n++] = m.direction;
            break;
        case SREDA_DISTANCES:
            if (m.horizDistance >= 0.5 && isPlanDistance(m)) values[n++] = m.horizDistance;
            break;
        case SREDA_ZENITHS:
            // An absent zenith angle (0) is no value of the mean.
            if (std::fabs(m.signalHeight) < 10.0f && m.zenith > 0.0) values[n++] = m.zenith;
            break;
        default:
            if (IsSurveyHeight(m.heightDiff)) values[n++] = m.heightDiff;
            break;
        }
    }
    count = n;
    mean = 0.0;
    if (n == 0) return 1;
    double sum = 0.0;
    if (kind == SREDA_DIRECTIONS) {
        const bool low = std::any_of(values, values + n, [](double v) { return v < 5.0; });
        const bool high = std::any_of(values, values + n, [](double v) { return v > 395.0; });
        if (low && high) sum = 400.0 * std::count_if(values, values + n, [](double v) { return v < 5.0; });
    }
    for (int i = 0; i < n; ++i) sum += values[i];
    mean = sum / n;
    double deviation[SREDA_LIMIT + 1];
    bool large = false;
    for (int i = 0; i < n; ++i) {
        double d = mean - values[i];
        if (kind == SREDA_DIRECTIONS && d > 390.0) d -= 400.0;
        deviation[i] = d;
        sumSquares += d * d;
        if (std::fabs(d) > 0.03) large = true;
        if (std::fabs(d) > tolerance) ++s.grossErrorCount;
    }
    if (kind == SREDA_DIRECTIONS && mean >= 400.0) mean -= 400.0;

    if (large) {
        s.listingFile.printf("%s", cp1251::lit(kLargeDifferenceHeading[kind]));
        ++largeDifferenceBlocks[kind];
        s.listingFile.printf("    Станция %s към точка:\n", stnName(s, station).c_str());
        const std::string target = networkPointName(s, s.Dpi[first].target);
        for (int i = 0; i < n; ++i) {
            s.listingFile.printf("  %s ", target.c_str());
            s.listingFile.printf(" %9.4lf %9.4lf %9.4lf %4d \n", values[i], mean, listedValue(deviation[i], 4), n);
        }
    }
    if (std::find(largeDifferenceBlocks + 1, largeDifferenceBlocks + 5, 1) != largeDifferenceBlocks + 5) {
        s.protocolText += cp1251::format("      ---> Големи разлики в измерванията. Вижте подробния анализ!\n");
        for (int k = 1; k <= 4; ++k) largeDifferenceBlocks[k] = 2;
    }
    return 1;
}

int averageMeasurements(ProjectStore& s, RepeatedMeasurements* repeated) {
    const int count = s.networkPointCount;
    int end = s.Stn[count].firstDpi;

    // Folding: directions just above 0 count from 400, face II zenith angles
    // become face I.
    for (int r = 1; r < end; ++r) {
        MeasureRecord& m = s.Dpi[r];
        if (m.direction >= 0.0 && m.direction < 1.0) m.direction += 400.0;
        if (m.zenith > 200.0) m.zenith = 400.0 - m.zenith;
    }

    // A height difference measured on its own joins a sighting of the same
    // target that has a direction but no height difference, keeping its kind.
    // Only one that has nothing else: a leg's length weighs its height
    // difference and a sighting's row has room for its own distance alone,
    // so a leg stays a row of its own (the averaging takes the rows of one
    // target together either way).
    for (int i = 1; i < count; ++i) {
        const int first = s.Stn[i].firstDpi, blockEnd = s.Stn[i + 1].firstDpi;
        for (int u = first; u < blockEnd; ++u) {
            MeasureRecord& h = s.Dpi[u];
            if (h.target <= 0 || h.direction >= 0.1 || h.slopeDistance >= 0.5 || h.zenith > 0.0 ||
                std::fabs(h.horizDistance) >= 0.5 || !IsSurveyHeight(h.heightDiff))
                continue;
            for (int w = first; w < blockEnd; ++w) {
                MeasureRecord& d = s.Dpi[w];
                if (w == u || d.target != h.target || d.direction < 0.0 || IsSurveyHeight(d.heightDiff))
                    continue;
                d.heightDiff = h.heightDiff;
                d.flags = (d.flags & ~TRIG_HEIGHT_DIFF) | (h.flags & TRIG_HEIGHT_DIFF);
                h.target = -h.target;
                break;
            }
        }
    }

    // Compaction of the rows that stay.
    int next = 1;
    for (int i = 1; i < count; ++i) {
        const int first = s.Stn[i].firstDpi, blockEnd = s.Stn[i + 1].firstDpi;
        s.Stn[i].firstDpi = next;
        for (int r = first; r < blockEnd; ++r)
            if (s.Dpi[r].target > 0) s.Dpi[next++] = s.Dpi[r];
    }
    s.Stn[count].firstDpi = next;
    end = next;

    RepeatedMeasurements local;
    RepeatedMeasurements& rep = repeated ? *repeated : local;
    rep = RepeatedMeasurements{};
    int np = 1, nd = 1, nz = 1, nh = 1;
    s.Stn[1].firstNp = s.Stn[1].firstNd = s.Stn[1].firstNz = s.Stn[1].firstNh = 1;
    for (int i = 1; i < count; ++i) {
        const int blockEnd = s.Stn[i + 1].firstDpi;
        for (int g = s.Stn[i].firstDpi; g < blockEnd;) {
            int ge = g + 1;
            while (ge < blockEnd && s.Dpi[ge].target == s.Dpi[g].target) ++ge;
            const int first = g;
            g = ge;
            if (s.Dpi[first].target < TYPE_FACTOR_P) continue;
            double mean[5] = {}, sum[5] = {};
            int n[5] = {};
            for (int kind = SREDA_DIRECTIONS; kind <= SREDA_HEIGHT_DIFFS; ++kind)
                if (sreda(s, first, ge, i, mean[kind], n[kind], sum[kind], kind) < 1) return -1;
            if (tableFull(s, std::max({np, nd, nz, nh}))) return -1;
            const int target = s.Dpi[first].targetRow;
            for (int kind = SREDA_DIRECTIONS; kind <= SREDA_HEIGHT_DIFFS; ++kind) {
                if (n[kind] < 1) continue;
                rep.sumSquares[kind] += sum[kind];
                rep.values[kind] += n[kind];
                ++rep.groups[kind];
            }
            // The spreads are stored as float: a spread beyond its range
            // would become infinity there.
            for (int kind : {SREDA_DIRECTIONS, SREDA_DISTANCES, SREDA_HEIGHT_DIFFS})
                if (n[kind] > 0 && !fitsFloat(sum[kind])) {
                    stopLine(s, observationText(s, kQuantity[kind], i, target) +
                                    cp1251::format(": повторените измервания се различават недопустимо много"));
                    return -1;
                }
            if (n[1] > 0) s.Np[np++] = NpRow{target, n[1], std::fmod(mean[1], 400.0), 0.0f, 0.0f, static_cast<float>(sum[1])};
            if (n[2] > 0) s.Nd[nd++] = NdRow{target, n[2], mean[2], 0.0f, 0.0f, static_cast<float>(sum[2])};
            if (n[3] > 0) s.Nz[nz++] = NzRow{target, n[3], mean[3]};
            if (n[4] > 0) s.Nh[nh++] = heightDiffRow(s, target, n[4], mean[4], sum[4], first, ge);
        }
        s.Stn[i + 1].firstNp = np;
        s.Stn[i + 1].firstNd = nd;
        s.Stn[i + 1].firstNz = nz;
        s.Stn[i + 1].firstNh = nh;
    }

    for (int i = 1; i < count; ++i)
        std::stable_sort(s.Np + s.Stn[i].firstNp, s.Np + s.Stn[i + 1].firstNp,
                         [](const NpRow& a, const NpRow& b) { return a.p < b.p; });

    s.firstNewPoint = count;
    for (int i = 1; i < count; ++i) {
        if (pointClass(s.Stn[i].number) == s.params.Klasp) {
            s.firstNewPoint = i;
            break;
        }
    }

    if (checkNp(s) < 1 || checkNd(s) < 1 || checkNh(s) < 1 || checkNz(s) < 1) return -1;
    weighMixedMeans(s);

    // Sentinel rows: the number of single values of each table.
    auto totalK = [](const auto* table, int rows) {
        int k = 0;
        for (int r = 1; r < rows; ++r) k += table[r].k;
        return k;
    };
    s.Np[np] = NpRow{0, totalK(s.Np, np), 0.0, 0.0f, 0.0f, 0.0f};
    s.Nd[nd] = NdRow{0, totalK(s.Nd, nd), 0.0, 0.0f, 0.0f, 0.0f};
    s.Nz[nz] = NzRow{0, totalK(s.Nz, nz), 0.0};
    s.Nh[nh] = NhRow{0, totalK(s.Nh, nh), 0.0, 0.0, 0.0f, 0.0f};

    // Odd weight models weight each set by its own spread: the sentinels
    // keep the weighted sums of the squared set deviations.
    if (s.planWeightModel % 2) {
        --s.planWeightModel;
        for (int i = 1; i < count; ++i) {
            for (int r = s.Stn[i].firstNp; r < s.Stn[i + 1].firstNp; ++r) s.Np[np].p += ftejp(s, i, s.Np[r].n) * s.Np[r].mv;
            for (int r = s.Stn[i].firstNd; r < s.Stn[i + 1].firstNd; ++r) s.Nd[nd].d += ftejd(s, i, s.Nd[r].n) * s.Nd[r].mv;
        }
        ++s.planWeightModel;
        s.Np[np].p *= 1e8;
        s.Nd[nd].d *= 1e6;
    }
    if (s.heightWeightModel % 2) {
        --s.heightWeightModel;
        for (int i = 1; i < count; ++i)
            for (int r = s.Stn[i].firstNh; r < s.Stn[i + 1].firstNh; ++r) s.Nh[nh].h += Ph(s, i, s.Nh[r].n) * s.Nh[r].mv;
        ++s.heightWeightModel;
        s.Nh[nh].h *= 1e6;
    }
    return 1;
}

namespace {

// Station row of a failing row: -i.
template <typename Row, typename Check>
int checkTable(ProjectStore& s, Row* table, int NetworkPoint::*first, Check check) {
    for (int i = 1; i < s.networkPointCount; ++i)
        for (int r = s.Stn[i].*first; r < s.Stn[i + 1].*first; ++r)
            if (!check(i, table[r])) return -i;
    return 1;
}

bool rowInTable(const ProjectStore& s, int n) { return n >= 1 && n < s.networkPointCount; }

}  // namespace

int checkNp(ProjectStore& s) {
    return checkTable(s, s.Np, &NetworkPoint::firstNp, [&s](int i, const NpRow& row) {
        if (!rowInTable(s, row.n)) {
            targetOutsideNetwork(s, SREDA_DIRECTIONS, i);
            return false;
        }
        if (row.k < 1 || row.k > 98) {
            tooManySets(s, SREDA_DIRECTIONS, i, row.n, row.k, 98);
            return false;
        }
        if (!(row.p >= 0.0 && row.p <= 400.0)) {
            valueOutOfRange(s, kQuantity[SREDA_DIRECTIONS], i, row.n, row.p, 0.0, 400.0);
            return false;
        }
        return true;
    });
}

namespace {

// Nd and Nz: target row, count 1..maxK and value lo..hi; the message names
// the measurement, its value and the limit, so that the user finds it.
template <typename Row>
int checkCountsAndValues(ProjectStore& s, Row* table, int NetworkPoint::*first, int kind, int maxK,
                         double Row::*value, double lo, double hi) {
    return checkTable(s, table, first, [&](int i, const Row& row) {
        if (!rowInTable(s, row.n)) {
            targetOutsideNetwork(s, kind, i);
            return false;
        }
        if (row.k < 1 || row.k > maxK) {
            tooManySets(s, kind, i, row.n, row.k, maxK);
            return false;
        }
        if (!(row.*value >= lo && row.*value <= hi)) {
            valueOutOfRange(s, kQuantity[kind], i, row.n, row.*value, lo, hi);
            return false;
        }
        return true;
    });
}

}  // namespace

int checkNd(ProjectStore& s) {
    return checkCountsAndValues(s, s.Nd, &NetworkPoint::firstNd, SREDA_DISTANCES, 98, &NdRow::d, 1.0, 10000.0);
}

int checkNz(ProjectStore& s) {
    return checkCountsAndValues(s, s.Nz, &NetworkPoint::firstNz, SREDA_ZENITHS, 99, &NzRow::z, 0.0, 400.0);
}

int checkNh(ProjectStore& s) {
    double sumLength = 0.0;
    int links = 0;
    bool heightTooLarge = false;
    const int result = checkTable(s, s.Nh, &NetworkPoint::firstNh, [&](int i, NhRow& row) {
        if (!rowInTable(s, row.n)) {
            targetOutsideNetwork(s, SREDA_HEIGHT_DIFFS, i);
            return false;
        }
        // A levelling leg brings its own length; otherwise the sighting's
        // distance, the given points' coordinates or a kilometre.
        if (!(row.s >= 0.1)) {
            int d = findDistance(s, i, row.n);
            if (d == 0) d = findDistance(s, row.n, i);
            row.s = d ? std::fabs(s.Nd[d].d) : 0.0;
        }
        if (row.s < 0.1) row.s = givenPointsDistance(s, i, row.n);
        if (row.s < 0.01) row.s = 1000.0;
        // A kind whose values have no length of their own takes the link's.
        if (row.levelValues > 0 && !(row.levelLength >= 0.5)) row.levelLength = row.s;
        if (row.trigValues > 0 && !(row.trigLength >= 0.5)) row.trigLength = row.s;
        sumLength += row.s;
        ++links;
        if (row.k < 1 || row.k > 99) {
            tooManySets(s, SREDA_HEIGHT_DIFFS, i, row.n, row.k, 99);
            return false;
        }
        if (row.s < 1.0 || row.s > 100000.0) {
            valueOutOfRange(s, kLineLength, i, row.n, row.s, 1.0, 100000.0);
            return false;
        }
        if (!IsSurveyHeight(row.h)) {
            valueOutOfRange(s, kQuantity[SREDA_HEIGHT_DIFFS], i, row.n, row.h, -compute::HEIGHT_LIMIT,
                            compute::HEIGHT_LIMIT);
            heightTooLarge = true;
            return false;
        }
        return true;
    });
    s.meanLevelDistance = 200.0;
    if (links > 0) s.meanLevelDistance = std::max(1.0, std::floor(sumLength / links));
    const double L = s.meanLevelDistance;
    const double e = 2e-6 * L * L;
    if (s.trigLevelling)
        s.m0hSquared = L * L * s.zenithVarianceMm + s.heightSetupVariance + e * e;
    else
        s.m0hSquared = static_cast<double>(s.params.mdh) * s.params.mdh * L * 0.001;
    s.protocolText += cp1251::format("            Средноаритметично разстояние = %-.lf m\n", L);
    if (heightTooLarge) return -1;
    return result;
}
