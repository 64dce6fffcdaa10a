// Face I / face II pairs: the double collimation error 2c (estimate 1, with
// the collimation correction of every direction) and the double index error
// 2i of the vertical circle (estimate 2, each pair corrected by its own, the
// zenith angles read in one face by their instrument's index error). An
// instrument is the block of stations of one import (Dpi flags): each has
// its own collimation and index error.
#include "pelox/compute/core/ComputeConstants.h"
#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/Statistics.h"
#include "pelox/compute/core/WorkingCopy.h"
#include "pelox/compute/pogi/Pogi.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/FaceTwo.h"
#include "pelox/store/Instruments.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using compute::RHO;

namespace {

// The import's rule: a zenith angle of 200 gon and more is face II.
bool faceTwo(const MeasureRecord& m) { return isFaceTwoZenith(m.zenith); }

// Targets negated while the pairs are formed are made positive again.
void unmarkTargets(ProjectStore& s) {
    const int end = s.Stn[s.networkPointCount].firstDpi;
    for (int r = 1; r < end; ++r) s.Dpi[r].target = std::abs(s.Dpi[r].target);
}

// The first row after r in the block [.., end) that pairs with r, else 0.
template <typename Pairs>
int partnerOf(const ProjectStore& s, int r, int end, Pairs pairs) {
    for (int q = r + 1; q < end; ++q)
        if (s.Dpi[q].target == s.Dpi[r].target && pairs(s.Dpi[q])) return q;
    return 0;
}

// Length of the line of a face pair for its weight.
double pairLength(const ProjectStore& s, int station, const MeasureRecord& a, const MeasureRecord& b) {
    double D = std::max(a.slopeDistance, b.slopeDistance);
    if (D < 0.5) D = std::max(a.horizDistance, b.horizDistance);
    if (D < 0.5) D = givenPointsDistance(s, station, a.targetRow);
    if (D < 0.5) D = 1000000.0;
    return D;
}

const char* mark(bool allClear) { return allClear ? "   " : "***"; }

// Fewer face pairs than this are not tested against their own spread, and
// give no value common to all the instruments.
constexpr int MIN_INSTRUMENT_PAIRS = 5;
// Fewer than this give an instrument no value of its own: a lone pair has
// nothing to agree with.
constexpr int MIN_OWN_PAIRS = 2;

// One face pair of a check: its station row, the target's PointNumber, the
// instrument block, the pair's value [cc] and its weight (0: a gross pair
// that estimates nothing).
struct FacePair {
    int station;
    int target;
    int block;
    double value;
    double weight;
};

// The instruments of the pairs and of the Dpi rows that take a correction
// (`corrected`), ascending: an instrument without a pair of its own takes the
// value of all the pairs as well.
template <typename Corrected>
std::vector<int> blocksOf(const ProjectStore& s, const std::vector<FacePair>& pairs, Corrected corrected) {
    std::vector<int> blocks;
    const auto add = [&blocks](int block) {
        if (std::find(blocks.begin(), blocks.end(), block) == blocks.end()) blocks.push_back(block);
    };
    for (const FacePair& p : pairs) add(p.block);
    const int end = s.Stn[s.networkPointCount].firstDpi;
    for (int r = 1; r < end; ++r)
        if (corrected(s.Dpi[r])) add(instrumentBlock(s.Dpi[r]));
    std::sort(blocks.begin(), blocks.end());
    return blocks;
}

// The pairs each instrument's value comes from: within each block, the
// gross pairs left out, the farthest from the block's mean is rejected while
// it lies beyond k sigma of the block's own spread (k as Fin takes it for a
// series of that length), so that an instrument of a larger spread keeps its
// pairs beside steadier ones. A block of fewer than five pairs is not tested.
// kept[1..] follows the series.
std::vector<char> keptWithinInstruments(const std::vector<FacePair>& pairs, const std::vector<int>& blocks,
                                        const std::vector<float>& series) {
    std::vector<char> kept(series.size(), 0);
    for (size_t k = 0; k < pairs.size(); ++k) kept[k + 1] = pairs[k].weight > 0.0;
    for (int block : blocks) {
        std::vector<size_t> members;
        for (size_t k = 0; k < pairs.size(); ++k)
            if (pairs[k].block == block && kept[k + 1]) members.push_back(k + 1);
        const double factor = members.size() > 3000 ? 5.0 : members.size() > 500 ? 4.0 : 3.0;
        for (size_t left = members.size(); left >= static_cast<size_t>(MIN_INSTRUMENT_PAIRS); --left) {
            double sum = 0.0, sumSq = 0.0;
            for (size_t i : members)
                if (kept[i]) sum += series[i], sumSq += static_cast<double>(series[i]) * series[i];
            const double mean = sum / left;
            const double variance = (sumSq - sum * mean) / (left - 1);
            const double sigma = variance > 0.0 ? std::sqrt(variance) : 0.0;
            size_t worst = 0;
            double worstDeviation = -1.0;
            for (size_t i : members)
                if (kept[i] && std::fabs(series[i] - mean) > worstDeviation)
                    worstDeviation = std::fabs(series[i] - mean), worst = i;
            if (worst == 0 || !(factor * sigma < worstDeviation)) break;
            kept[worst] = 0;
        }
    }
    return kept;
}

// Several instruments: each block's series is centred on the mean of its
// kept pairs, so that the spread is the pairs' about their instrument and not
// the difference between the instruments. One instrument of pairs keeps its
// series.
// Returns the number of blocks centred (0 for one instrument).
int centreByBlock(const std::vector<FacePair>& pairs, const std::vector<int>& blocks, const std::vector<char>& kept,
                  std::vector<float>& series) {
    const auto withPairs = std::count_if(blocks.begin(), blocks.end(), [&pairs](int block) {
        return std::any_of(pairs.begin(), pairs.end(), [block](const FacePair& p) { return p.block == block; });
    });
    if (withPairs < 2) return 0;
    int centred = 0;
    for (int block : blocks) {
        double sum = 0.0;
        int n = 0;
        for (size_t k = 0; k < pairs.size(); ++k)
            if (pairs[k].block == block && kept[k + 1]) sum += series[k + 1], ++n;
        if (n == 0) continue;
        const double mean = sum / n;
        for (size_t k = 0; k < pairs.size(); ++k)
            if (pairs[k].block == block) series[k + 1] = static_cast<float>(series[k + 1] - mean);
        ++centred;
    }
    return centred;
}

// Weighted mean value of the kept pairs of `block` (of every block for
// block < 0); 0 without a usable pair. `used` counts the pairs it came from.
double blockMean(const std::vector<FacePair>& pairs, const std::vector<char>& kept, int block, int& used) {
    double weightedSum = 0.0, weightSum = 0.0;
    used = 0;
    for (size_t k = 0; k < pairs.size(); ++k) {
        const FacePair& p = pairs[k];
        if ((block >= 0 && p.block != block) || !kept[k + 1] || !(p.weight > 0.0)) continue;
        weightedSum += p.weight * p.value;
        weightSum += p.weight;
        ++used;
    }
    return weightSum > 0.0 ? weightedSum / weightSum : 0.0;
}

// The value of each instrument and where it comes from.
struct InstrumentValue {
    double value = 0.0;     // scale times the mean [cc]
    int used = 0;           // the instrument's own pairs that count
    bool common = false;    // the value of all the pairs
    bool disagree = false;  // common since its own few pairs disagree
    bool none = false;      // no value of its own and too few pairs of all the instruments
};

// Do the kept pairs of `block` lie within `tolerance` (in the pairs' value)
// of their own weighted mean `mean`?
bool pairsAgree(const std::vector<FacePair>& pairs, const std::vector<char>& kept, int block, double mean,
                double tolerance) {
    for (size_t k = 0; k < pairs.size(); ++k) {
        const FacePair& p = pairs[k];
        if (p.block == block && kept[k + 1] && p.weight > 0.0 && std::fabs(p.value - mean) > tolerance) return false;
    }
    return true;
}

// Each block's value from its own kept pairs: five or more are tested
// against their own spread, fewer (two at least) are taken wherever they
// agree among themselves within `tolerance` (an instrument's own index
// error, however few its pairs, is nearer than any other's). A block of
// fewer own pairs, or whose few pairs disagree, takes the value of all the
// instruments' kept pairs (none while those are fewer than five).
std::vector<InstrumentValue> instrumentValues(const std::vector<FacePair>& pairs, const std::vector<int>& blocks,
                                              const std::vector<char>& kept, double scale, double tolerance) {
    int allUsed = 0;
    const double all = scale * blockMean(pairs, kept, -1, allUsed);
    std::vector<InstrumentValue> values(blocks.size());
    for (size_t b = 0; b < blocks.size(); ++b) {
        InstrumentValue& v = values[b];
        const double mean = blockMean(pairs, kept, blocks[b], v.used);
        // Counted are the pairs the value comes from: gross and rejected
        // pairs give none.
        v.disagree = v.used >= MIN_OWN_PAIRS && v.used < MIN_INSTRUMENT_PAIRS &&
                     !pairsAgree(pairs, kept, blocks[b], mean, tolerance);
        if (v.used >= MIN_INSTRUMENT_PAIRS || (v.used >= MIN_OWN_PAIRS && !v.disagree)) {
            v.value = scale * mean;
        } else if (allUsed >= MIN_INSTRUMENT_PAIRS) {
            v.value = all;
            v.common = true;
        } else {
            v.none = true;
        }
    }
    return values;
}

// The protocol and listing lines of the instruments' values. They name the
// instrument (its place among the blocks) only when the job has more than one.
struct InstrumentTexts {
    const char* none;          // "Без поправка ... %d двойки (нужни са поне %d)"
    const char* protocolOne;   // the value, aligned with the lines above it
    const char* protocolMany;  // the same after "Инструмент %d: "
    const char* listing;       // the value and the pairs
    const char* common;        // the value of all the instruments: no own pairs
    const char* few;           // the same: too few own pairs
    const char* disagree;      // the same: the own pairs disagree
};

const InstrumentTexts kCollimationTexts = {"Без поправка за колимация: %d двойки (нужни са поне %d)",
                                           "Поправка за колимацията c:%25.1lf [cc]\n",
                                           "Поправка за колимацията c:%11.1lf [cc]\n",
                                           "Поправка за колимация c = %.1lf [cc] от %d двойки\n",
                                           "Поправка за колимация c = %.1lf [cc], общата: няма собствени двойки\n",
                                           "Поправка за колимация c = %.1lf [cc], общата: собствени %d двойки "
                                           "(нужни са поне %d)\n",
                                           "Поправка за колимация c = %.1lf [cc], общата: собствените %d двойки "
                                           "се разминават над допуска\n"};
const InstrumentTexts kIndexErrorTexts = {"Без поправка за индексна грешка: %d двойки (нужни са поне %d)",
                                          "Индексна грешка i:%33.1lf [cc]\n", "Индексна грешка i:%19.1lf [cc]\n",
                                          "Индексна грешка i = %.1lf [cc] от %d двойки\n",
                                          "Индексна грешка i = %.1lf [cc], общата: няма собствени двойки\n",
                                          "Индексна грешка i = %.1lf [cc], общата: собствени %d двойки "
                                          "(нужни са поне %d)\n",
                                          "Индексна грешка i = %.1lf [cc], общата: собствените %d двойки "
                                          "се разминават над допуска\n"};

// The listing names an instrument by its files (or what a file stated of it)
// as well, when it has a name.
void listInstrumentValues(ProjectStore& s, const std::vector<int>& blocks, const std::vector<InstrumentValue>& values,
                          const InstrumentTexts& texts) {
    const bool many = values.size() > 1;
    for (size_t b = 0; b < values.size(); ++b) {
        const InstrumentValue& v = values[b];
        const std::string who = many ? cp1251::format("Инструмент %d: ", static_cast<int>(b + 1)) : "";
        const std::string name = instrumentName(s, blocks[b]);
        const std::string listed =
            name.empty() ? who : cp1251::format("Инструмент %d (", static_cast<int>(b + 1)) + name + "): ";
        if (v.none) {
            const std::string none = cp1251::format(texts.none, v.used, MIN_INSTRUMENT_PAIRS);
            s.protocolText += cp1251::format("%12s", " ") + who + none + "\n";
            s.listingFile.printf("      %s%s\n", listed.c_str(), none.c_str());
            continue;
        }
        const double value = listedValue(v.value, 1);
        std::string protocol = cp1251::format(many ? texts.protocolMany : texts.protocolOne, value);
        if (v.common) protocol.insert(protocol.size() - 1, cp1251::format(" (обща)"));
        s.protocolText += cp1251::format("%12s", " ") + who + protocol;
        const std::string listing = !v.common    ? cp1251::format(texts.listing, value, v.used)
                                    : v.disagree ? cp1251::format(texts.disagree, value, v.used)
                                    : v.used > 0 ? cp1251::format(texts.few, value, v.used, MIN_OWN_PAIRS)
                                                 : cp1251::format(texts.common, value);
        s.listingFile.printf("      %s%s", listed.c_str(), listing.c_str());
    }
}

double valueOfBlock(const std::vector<int>& blocks, const std::vector<InstrumentValue>& values, int block) {
    const auto at = std::find(blocks.begin(), blocks.end(), block);
    return at == blocks.end() ? 0.0 : values[static_cast<size_t>(at - blocks.begin())].value;
}

}  // namespace

int checkCollimation(ProjectStore& s) {
    const double tolerance = 3.0 * s.params.Mr;
    std::vector<FacePair> pairs;
    std::vector<float> series(1, 0.0f);
    for (int i = 1; i < s.networkPointCount; ++i) {
        const int first = s.Stn[i].firstDpi, end = s.Stn[i + 1].firstDpi;
        for (int r = first; r < end - 1; ++r) {
            const MeasureRecord& m = s.Dpi[r];
            if (m.target <= 0 || m.direction < 0.0) continue;
            const bool two = faceTwo(m);
            const int q =
                partnerOf(s, r, end, [two](const MeasureRecord& o) { return o.direction >= 0.0 && faceTwo(o) != two; });
            if (q == 0) continue;
            const MeasureRecord& f1 = faceTwo(m) ? s.Dpi[q] : m;
            const MeasureRecord& f2 = faceTwo(m) ? m : s.Dpi[q];
            double d = f2.direction - f1.direction;
            if (d > 300.0) d -= 400.0;
            if (d < -300.0) d += 400.0;
            if (f1.zenith > 30.0 && f2.zenith < 370.0) d *= std::sin(f1.zenith / RHO);
            d *= compute::CC_PER_GON;
            const bool gross = std::fabs(d) > 800.0;
            if (gross) ++s.grossErrorCount;
            double p = 1.0;
            if (s.planWeightModel >= 2) {
                const double D = pairLength(s, i, f1, f2);
                p = s.m0Squared / (s.m0Squared + 0.25 * s.centringVarianceCc / (D * D));
            }
            if (series.size() <= static_cast<size_t>(FIN_SERIES_LIMIT)) {
                series.push_back(static_cast<float>(std::sqrt(0.5 * p) * d));
                pairs.push_back(FacePair{i, m.target, instrumentBlock(m), d, gross ? 0.0 : p});
            }
            s.Dpi[q].target = -s.Dpi[q].target;
        }
    }
    unmarkTargets(s);
    const int count = static_cast<int>(pairs.size());
    if (count == 0) {
        s.protocolText += cp1251::format("      --->  Няма измервания при две положения на тръбата!\n");
        s.listingFile.printf("      Няма измервания при две положения на тръбата!!! \n");
        return 1;
    }
    const std::vector<int> blocks = blocksOf(s, pairs, [](const MeasureRecord& m) { return m.direction >= 0.0; });
    const std::vector<char> kept = keptWithinInstruments(pairs, blocks, series);
    const int centred = centreByBlock(pairs, blocks, kept, series);
    Fin(s, 1, count, series.data(), nullptr, centred);

    // c of each instrument [cc]: half the weighted mean 2c of its pairs. The
    // listing first names the pairs whose 2c departs from their
    // instrument's 2c by more than the tolerance.
    const std::vector<InstrumentValue> c = instrumentValues(pairs, blocks, kept, 0.5, tolerance);
    bool allClear = true;
    for (const FacePair& p : pairs) {
        const double twoC = 2.0 * valueOfBlock(blocks, c, p.block);
        if (!(std::fabs(p.value - twoC) > tolerance)) continue;
        const std::string allowed = twoC == 0.0 ? cp1251::format("%.0lf", tolerance)
                                                : cp1251::format("%.0lf±%.0lf", twoC, tolerance);
        s.listingFile.printf("  ---> Голямо 2c:%6.0lf[cc]  Станция: %-11sкъм %-11s Доп. 2с=%s[cc]\n", p.value,
                             stnName(s, p.station).c_str(), networkPointName(s, p.target).c_str(), allowed.c_str());
        allClear = false;
    }
    s.protocolText += cp1251::format("%12sСр. кв. грешка за посока от колимацията:%11.1lf [cc] %s\n", " ",
                                     static_cast<double>(s.accuracyEstimates[1].sigma), mark(allClear));
    listInstrumentValues(s, blocks, c, kCollimationTexts);
    // Face I moves by c, face II (sin z < 0) the other way, so the two faces
    // of a pair agree. A reading of exactly 0 is a direction like any other.
    // Sights as steep downwards as the excluded ones upwards stay as read:
    // c / sin z has no bound towards the nadir either.
    const double steepSine = std::sin(0.47);
    const int end = s.Stn[s.networkPointCount].firstDpi;
    for (int r = 1; r < end; ++r) {
        MeasureRecord& m = s.Dpi[r];
        const double cGon = valueOfBlock(blocks, c, instrumentBlock(m)) / compute::CC_PER_GON;
        const double z = m.zenith / RHO;
        const double sine = std::sin(z);
        if (cGon != 0.0 && m.direction >= 0.0 && z > 0.47 && z < 5.8 && std::fabs(sine) >= steepSine)
            m.direction = std::fmod(m.direction + cGon / sine + 400.0, 400.0);
    }
    return 1;
}

int checkIndexError(ProjectStore& s) {
    const double tolerance = 6.0 * s.params.Mz;
    bool allClear = true;
    std::vector<FacePair> pairs;
    std::vector<float> series(1, 0.0f);
    const int end = s.Stn[s.networkPointCount].firstDpi;
    std::vector<char> paired(static_cast<size_t>(std::max(end, 1)), 0);
    for (int i = 1; i < s.networkPointCount; ++i) {
        const int first = s.Stn[i].firstDpi, blockEnd = s.Stn[i + 1].firstDpi;
        for (int r = first; r < blockEnd - 1; ++r) {
            MeasureRecord& m = s.Dpi[r];
            // An absent zenith angle (0) pairs with nothing: it would take
            // half the other face's angle as a value of its own.
            if (m.target <= 0 || std::fabs(m.signalHeight) > 10.0f || !(m.zenith > 0.0)) continue;
            const int q = partnerOf(s, r, blockEnd, [&m](const MeasureRecord& o) {
                return o.signalHeight == m.signalHeight && o.zenith > 0.0 && faceTwo(o) != faceTwo(m);
            });
            if (q == 0) continue;
            MeasureRecord& o = s.Dpi[q];
            double e = 400.0 - (m.zenith + o.zenith);
            m.zenith += e / 2.0;
            o.zenith += e / 2.0;
            paired[r] = paired[q] = 1;
            e *= compute::CC_PER_GON;
            if (series.size() <= static_cast<size_t>(FIN_SERIES_LIMIT)) {
                series.push_back(static_cast<float>(0.707 * e));
                // The index error i of the reading is -e/2: face I reads
                // z + i and face II 400 - z + i.
                pairs.push_back(FacePair{i, m.target, instrumentBlock(m), -0.5 * e, 1.0});
            }
            o.target = -o.target;
        }
    }
    unmarkTargets(s);
    const int count = static_cast<int>(pairs.size());
    const std::vector<int> blocks = blocksOf(s, pairs, [](const MeasureRecord& m) { return m.zenith > 0.0; });
    const std::vector<char> kept = keptWithinInstruments(pairs, blocks, series);
    const int centred = centreByBlock(pairs, blocks, kept, series);
    Fin(s, 2, count, series.data(), nullptr, centred);
    if (count == 0) {
        s.protocolText += cp1251::format("      --->  Няма измервания при две положения на тръбата!\n");
        s.listingFile.printf("  --->  Няма измервания при две положения на тръбата \n");
        return 1;
    }
    // The listing names the pairs whose 2i departs from their instrument's
    // by more than the tolerance (2i = 400 - (z1 + z2) = -2 i).
    // The pairs' values are i = -2i / 2: their tolerance is half that of 2i.
    const std::vector<InstrumentValue> indexErrors = instrumentValues(pairs, blocks, kept, 1.0, tolerance / 2.0);
    for (const FacePair& p : pairs) {
        const double twoI = -2.0 * p.value, instrument = -2.0 * valueOfBlock(blocks, indexErrors, p.block);
        if (!(std::fabs(twoI - instrument) > tolerance)) continue;
        const std::string allowed = instrument == 0.0 ? cp1251::format("%.3lf", tolerance)
                                                      : cp1251::format("%.0lf±%.3lf", instrument, tolerance);
        s.listingFile.printf("  ---> Голямо 2i:%6.0lf[cc]  Станция:%-12sкъм %-12s Доп. 2i=%s[cc]\n", twoI,
                             stnName(s, p.station).c_str(), networkPointName(s, p.target).c_str(), allowed.c_str());
        allClear = false;
    }
    s.protocolText += cp1251::format("%12sСр. кв. грешка за зенитен ъгъл:%28.1lf [cc] %s\n", " ",
                                     static_cast<double>(s.accuracyEstimates[2].sigma), mark(allClear));
    // The pairs are corrected by their own 2i; a zenith angle read in one
    // face only takes its instrument's index error off.
    listInstrumentValues(s, blocks, indexErrors, kIndexErrorTexts);
    for (int r = 1; r < end; ++r) {
        MeasureRecord& m = s.Dpi[r];
        if (paired[r] || !(m.zenith > 0.0)) continue;
        m.zenith -= valueOfBlock(blocks, indexErrors, instrumentBlock(m)) / compute::CC_PER_GON;
    }
    return 1;
}
