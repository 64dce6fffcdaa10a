// Generated level lines in every measuring order, with set-ups radial from
// one benchmark and set-ups repeated on one point, written in the layout of
// each reader of level data, converted in both DPI flavours and read through
// the import plug-in: each height difference is the one its set-up measured
// and true within the readings' noise, and a correct line raises no box.
#include "impxd/ImpxdFixtures.h"
#include "road/ConvertedImport.h"
#include "road/LevelLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using road::StaffSight;

constexpr int kBenchmark = 100;
constexpr long kBenchmarkHeight = 1000000;  // 100 m in 0.1 mm

// One set-up of a generated line: its readings in the order measured and
// what they measure, mean back reading - mean fore reading over the mean
// back distance + mean fore distance.
struct SetUp {
    int back = 0, fore = 0;
    std::vector<StaffSight> sights;
    double dh = 0.0, D = 0.0;  // m
};

struct Line {
    std::vector<SetUp> setUps;
    std::map<int, long> heights;  // true heights, 0.1 mm
};

enum class Step { Chain, Radial, Repeat };

// A line of 6 to 14 set-ups from the benchmark 100. Each set-up levels on
// from the last foresight (chain), from the last back point to a new point
// (radial: set-up 2 always, from the benchmark), or between the last set-up's
// points again (repeat: set-up 3 always); a set-up on the back point of the
// one before it stands at least 5 cm higher or lower, so that readings of the
// two set-ups taken together would show. Measured twice (BFFB orders), the
// second readings are shifted alike and the distances by +d and -d; with
// noise, each reading moves by up to 0.3 mm on its own.
Line generateLine(unsigned seed, bool twice, bool alternating, bool noisy)
{
    std::mt19937 random(seed);
    const auto uniform = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    Line line;
    line.heights[kBenchmark] = kBenchmarkHeight;
    int nextPoint = kBenchmark + 1;
    const int count = uniform(6, 14);
    int lastBackReading = 0;
    for (int i = 0; i < count; ++i) {
        const Step step = i == 0 ? Step::Radial
                          : i == 1 ? Step::Radial
                          : i == 2 ? Step::Repeat
                                   : static_cast<Step>(std::min(uniform(0, 9) / 4, 2));
        SetUp u;
        const SetUp* last = i > 0 ? &line.setUps.back() : nullptr;
        u.back = last == nullptr ? kBenchmark : step == Step::Chain ? last->fore : last->back;
        u.fore = step == Step::Repeat ? last->fore : nextPoint++;
        // The true readings: the staff on the back point between 0.4 and 2.6 m;
        // on a point with a height, the fore reading follows from it.
        const bool knownFore = line.heights.count(u.fore) > 0;
        const long rise = knownFore ? line.heights[u.fore] - line.heights[u.back] : 0;
        int back = 0, fore = 0;
        do {
            back = uniform(4000, 26000);
            fore = knownFore ? static_cast<int>(back - rise) : uniform(4000, 26000);
        } while ((last != nullptr && last->back == u.back && std::abs(back - lastBackReading) < 500) || fore < 2000 ||
                 fore > 28000);
        lastBackReading = back;
        if (!knownFore) line.heights[u.fore] = line.heights[u.back] + back - fore;
        const int backDistance = uniform(500, 5000), foreDistance = uniform(500, 5000);
        const int shift = uniform(-20, 20), d = uniform(1, 40);
        const auto noise = [&]() { return noisy ? uniform(-3, 3) : 0; };
        const std::string b = std::to_string(u.back), f = std::to_string(u.fore);
        const long hb = line.heights[u.back], hf = line.heights[u.fore];
        const StaffSight b1{b, true, back + noise(), backDistance, hb}, f1{f, false, fore + noise(), foreDistance, hf};
        const StaffSight b2{b, true, back + shift + noise(), backDistance + d, hb},
            f2{f, false, fore + shift + noise(), foreDistance - d, hf};
        const bool foreFirst = alternating && i % 2 == 1;
        u.sights = foreFirst ? std::vector<StaffSight>{f1, b1} : std::vector<StaffSight>{b1, f1};
        if (twice) {
            u.sights.push_back(foreFirst ? b2 : f2);
            u.sights.push_back(foreFirst ? f2 : b2);
            u.dh = ((b1.reading + b2.reading) / 2.0 - (f1.reading + f2.reading) / 2.0) / 10000.0;
        } else {
            u.dh = (b1.reading - f1.reading) / 10000.0;
        }
        u.D = (backDistance + foreDistance) / 100.0;
        line.setUps.push_back(u);
    }
    return line;
}

// The file of one level format.
using LevelFile = std::string (*)(const Line& line);

std::string crLf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

template <typename Write>
std::string eachSight(const Line& line, Write write)
{
    std::vector<std::string> lines;
    for (const SetUp& u : line.setUps)
        for (const StaffSight& s : u.sights) lines.push_back(write(s));
    return crLf(lines);
}

// The benchmark's entered height on a line of its own, then the readings.
std::string zeissFile(const Line& line)
{
    const std::string benchmark =
        road::m5Line("KD1", std::to_string(kBenchmark), {{"", "", ""}, {"", "", ""}, {"Z", "100.00000", "m"}});
    return crLf({benchmark}) + eachSight(line, road::zeissLevelLine);
}

std::string gsiFile(const Line& line) { return eachSight(line, road::gsiLevelLine); }
std::string gsiFileWithHeights(const Line& line) { return eachSight(line, road::gsiLevelLineWithHeight); }
std::string sdrFile(const Line& line) { return eachSight(line, road::sdrLevelLine); }

std::string sdrFileWithSetUpRecords(const Line& line)
{
    std::vector<std::string> lines;
    for (const SetUp& u : line.setUps) {
        lines.push_back(road::sdrSetUpLine(std::to_string(u.back)));
        for (const StaffSight& s : u.sights) lines.push_back(road::sdrLevelLine(s));
    }
    return crLf(lines);
}

std::string sdlFile(const Line& line)
{
    int record = 0;
    return crLf({"SDL30,V1.0,0001,x,0"}) +
           eachSight(line, [&record](const StaffSight& s) { return road::sdlLevelLine(s, ++record); });
}

std::string dlFile(const Line& line) { return eachSight(line, road::dlLevelLine); }

struct Format {
    const char* name;
    mirvane::ReaderFunction reader;
    LevelFile file;
};

const Format kFormats[] = {
    {"Zeiss M5", mirvane::ConvertZeiss, zeissFile},
    {"GSI", mirvane::ConvertLeicaGsi, gsiFile},
    {"GSI with 83", mirvane::ConvertLeicaGsi, gsiFileWithHeights},
    {"SDR", mirvane::ConvertSokkiaSdr3x, sdrFile},
    {"SDR with 62", mirvane::ConvertSokkiaSdr3x, sdrFileWithSetUpRecords},
    {"SDL", mirvane::ConvertSokkiaSdl, sdlFile},
    {"Topcon DL", mirvane::ConvertTopconDl, dlFile},
};

class RecordingNotice final : public mirvane::ReaderNotice {
public:
    void warning(const std::string& caption, const std::string& text) override
    {
        boxes.push_back(cp1251::toUtf8(caption) + ": " + cp1251::toUtf8(text));
    }
    std::vector<std::string> boxes;
};

// A height difference as pelox gets it.
struct Leg {
    std::int32_t back, point;
    double h, D;
    std::uint32_t flags;
};

class LevelLinesReadback : public road::ConvertedImport {
protected:
    // The legs the plug-in reads from the conversion of `input`, in the
    // order of the file, and the boxes the conversion raised.
    void convertAndRead(const Format& format, const std::string& input, bool numeric, std::vector<Leg>& legs,
                        std::vector<std::string>& boxes)
    {
        RecordingNotice notice;
        MeasureResult result;
        convertAndImport(format.reader, input, numeric, notice, result);
        boxes = notice.boxes;
        if (HasFatalFailure()) return;
        const StationRecord* stations = result.stations.get();
        const MeasureRecord* measures = result.measures.get();
        for (int s = 1; s < result.count; ++s)
            for (int row = stations[s].first; row < stations[s + 1].first; ++row)
                legs.push_back({stations[s].number, measures[row].target, measures[row].heightDiff,
                                measures[row].horizDistance, measures[row].flags});
    }
};

// Set-ups in a row on the same two points may be taken as one measured
// more than once: their legs hold a mean of theirs.
struct PointPair {
    int back, fore;
    std::size_t setUps = 0;
    double dhMin = 1e9, dhMax = -1e9, DMin = 1e9, DMax = -1e9;
};

std::vector<PointPair> pairsInARow(const Line& line)
{
    std::vector<PointPair> pairs;
    for (const SetUp& u : line.setUps) {
        if (pairs.empty() || pairs.back().back != u.back || pairs.back().fore != u.fore)
            pairs.push_back({u.back, u.fore});
        PointPair& p = pairs.back();
        ++p.setUps;
        p.dhMin = std::min(p.dhMin, u.dh);
        p.dhMax = std::max(p.dhMax, u.dh);
        p.DMin = std::min(p.DMin, u.D);
        p.DMax = std::max(p.DMax, u.D);
    }
    return pairs;
}

TEST_F(LevelLinesReadback, EveryHeightDifferenceIsItsSetUpsInEveryOrderAndFormat)
{
    // A leg's h carries 4 decimals, its length whole cm (numeric: km with 5
    // decimals); with noise, a mean of readings is off its truth by at most
    // 2 x 0.3 mm.
    constexpr double kWritten = 0.00005 + 1e-9, kLength = 0.005 + 1e-9, kNoise = 0.0006;
    const char* const orders[] = {"BF", "BFFB", "aBF", "aBFFB"};
    for (unsigned seed = 1; seed <= 16; ++seed) {
        const bool twice = seed % 2 == 1, alternating = seed % 4 >= 2, noisy = (seed / 4) % 2 == 1;
        SCOPED_TRACE(std::string("seed ") + std::to_string(seed) + ", " +
                     orders[(twice ? 1 : 0) + (alternating ? 2 : 0)] + (noisy ? ", with noise" : ", exact"));
        const Line line = generateLine(seed, twice, alternating, noisy);
        const std::vector<PointPair> pairs = pairsInARow(line);
        for (const Format& format : kFormats) {
            for (const bool numeric : {true, false}) {
                SCOPED_TRACE(std::string(format.name) + (numeric ? ", numeric DPI" : ", keyword DPI"));
                std::vector<Leg> legs;
                std::vector<std::string> boxes;
                convertAndRead(format, format.file(line), numeric, legs, boxes);
                EXPECT_TRUE(boxes.empty()) << boxes.front();
                std::size_t at = 0;
                for (const PointPair& p : pairs) {
                    SCOPED_TRACE(std::to_string(p.back) + " -> " + std::to_string(p.fore));
                    const double truth = (line.heights.at(p.fore) - line.heights.at(p.back)) / 10000.0;
                    std::size_t taken = 0;
                    for (; at < legs.size() && legs[at].back == p.back && legs[at].point == p.fore; ++at, ++taken) {
                        const Leg& leg = legs[at];
                        EXPECT_TRUE((leg.flags & impxdtest::HDIFF) == impxdtest::HDIFF) << leg.flags;
                        EXPECT_GE(leg.h, p.dhMin - kWritten);
                        EXPECT_LE(leg.h, p.dhMax + kWritten);
                        EXPECT_NEAR(leg.h, truth, kWritten + (noisy ? kNoise : 0.0));
                        EXPECT_GE(leg.D, p.DMin - kLength);
                        EXPECT_LE(leg.D, p.DMax + kLength);
                    }
                    EXPECT_GE(taken, 1u);
                    EXPECT_LE(taken, p.setUps);
                }
                EXPECT_EQ(at, legs.size()) << "a leg of points no set-up measured, from "
                                           << legs[std::min(at, legs.size() - 1)].back;
            }
        }
    }
}

}  // namespace
