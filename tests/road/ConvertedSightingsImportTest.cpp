// Instrument files of a few records, converted in both DPI flavours and read
// through the import plug-in: the stations, sightings and values pelox gets,
// against the values worked out by hand from the instrument's records.
// Point names are numbers, which the import takes as they stand.
#include "impxd/ImpxdFixtures.h"
#include "road/ConvertedImport.h"
#include "road/LevelLines.h"
#include "road/ZeissLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace impxdtest;

struct Stand {
    std::int32_t number;
    double Vi;
    std::vector<Expected> sights;
};

// The readers' boxes are kept out of the test output.
class QuietNotice final : public mirvane::ReaderNotice {
public:
    void warning(const std::string&, const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

class ConvertedSightings : public road::ConvertedImport {
protected:
    // Converts `input` in both flavours and compares what the import makes of
    // each with `expected`; `keywordOnly` flags the values that only the
    // keyword flavour has a place for.
    void expectImport(mirvane::ReaderFunction reader, const std::string& input,
                      const std::vector<Stand>& expected, std::uint32_t keywordOnly = 0,
                      const std::vector<double>& keywordD = {})
    {
        for (const bool numeric : {true, false}) {
            SCOPED_TRACE(numeric ? "numeric DPI" : "keyword DPI");
            QuietNotice notice;
            MeasureResult result;
            convertAndImport(reader, input, numeric, notice, result);
            if (HasFatalFailure()) return;
            ASSERT_EQ(result.count, static_cast<int>(expected.size()) + 1) << cp1251::toUtf8(result.report);
            const StationRecord* stations = result.stations.get();
            const MeasureRecord* measures = result.measures.get();
            std::size_t keywordRow = 0;
            for (std::size_t s = 0; s < expected.size(); ++s) {
                SCOPED_TRACE("station " + std::to_string(expected[s].number));
                const StationRecord& station = stations[s + 1];
                EXPECT_EQ(station.number, expected[s].number);
                EXPECT_NEAR(station.instrumentHeight, expected[s].Vi, 1e-6);
                ASSERT_EQ(stations[s + 2].first - station.first, static_cast<int>(expected[s].sights.size()));
                for (std::size_t i = 0; i < expected[s].sights.size(); ++i, ++keywordRow) {
                    Expected e = expected[s].sights[i];
                    if (!numeric && keywordOnly != 0) {
                        e.flags |= keywordOnly;
                        e.D = keywordD[keywordRow];
                    }
                    const int row = station.first + static_cast<int>(i);
                    expectMeasure(measures[row], e, row);
                }
            }
        }
    }

    static std::string crLf(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        return text;
    }

    // A line of blanks with texts at their columns.
    static std::string columns(std::size_t width, const std::vector<std::pair<std::size_t, std::string>>& texts)
    {
        std::string line(width, ' ');
        for (const auto& [at, text] : texts) line.replace(at, text.size(), text);
        return line;
    }

};

TEST_F(ConvertedSightings, GeodimeterFaceTwoWithoutZenithAngleAveragesWithFaceOne)
{
    // DDD.MMSS job: face one 264 04'49" = 293.4225 gon, face two 84 04'59" =
    // 93.4256 gon, taken as 293.4256 so that the mean is 293.42405. The one
    // distance, after face one's direction, counts once.
    expectImport(mirvane::ConvertGeodimeter,
                 crLf({"23=0012", "2=100", "3=1.500", "5=4", "6=1.600", "17=84.0459", "24=264.0449",
                       "11=32.392"}),
                 {{100, 1.5,
                   {{4, BASE | VS | DIR | HORIZ, 293.4225, 0, 0, 32.392, 0, 1.6},
                    {4, BASE | VS | DIR, 293.4256, 0, 0, 0, 0, 1.6}}}});
    // Gon job: the reference object 7 keeps its circle reading 92.4461; its
    // zero distance is no measurement.
    expectImport(mirvane::ConvertGeodimeter,
                 crLf({"2=100", "3=1.500", "62=7", "11=0.000", "21=92.4461", "5=4", "6=1.600",
                       "7=100.0000", "8=95.0000", "9=50.000"}),
                 {{100, 1.5,
                   {{7, BASE | VS | DIR, 92.4461, 0, 0, 0, 0, 0},
                    {4, BASE | VS | DIR | ZEN | SLOPE, 100.0, 95.0, 50.0, 0, 0, 1.6}}}});
}

TEST_F(ConvertedSightings, FramedGts6DownloadKeepsTheTargetsAcrossBlocks)
{
    // Block ends after the blank of 9's slope record and inside 4's slope
    // distance. 4: S 30.000, V 95.0000, Hz 50.0000, D 29.966; 9: S 51.198,
    // V 97.2140, Hz 157.0280, D 51.140. The numeric line has no place for D.
    const std::string framed = std::string("\x02_'100_)1.500_+4_ ?+0003") + "0417\x03\r\n" + "\x02" +
                               "0000m0950000+0500000g+00029966_,1.600_+9_ " + "3087\x03\r\n" + "\x02" +
                               "?+00051198m0972140+1570280g+00051140_,1.600_" + "5C1E\x03\r\n";
    expectImport(mirvane::ConvertTopconGts6, framed,
                 {{100, 1.5,
                   {{4, BASE | VS | DIR | ZEN | SLOPE, 50.0, 95.0, 30.0, 0, 0, 1.6},
                    {9, BASE | VS | DIR | ZEN | SLOPE, 157.028, 97.214, 51.198, 0, 0, 1.6}}}},
                 HORIZ, {29.966, 51.14});
}

TEST_F(ConvertedSightings, ZeissSetUpsInputValuesAndPointNumbers)
{
    // M5: type at 17, point field 21/27, blocks of key, value (right-aligned
    // in 14) and unit at 49, 72, 95. Set-up on point 3 coded S, height 1.598
    // from the input values.
    using road::m5Line;
    expectImport(mirvane::ConvertZeiss,
                 crLf({m5Line("TI", "KN STAT", {}),
                       m5Line("PI1", "S                         3",
                          {{"Y", "0.000", "m"}, {"X", "0.000", "m"}, {"Z", "0.000", "m"}}),
                       m5Line("TI", "INPUT", {{"ih", "1.598", "m"}}),
                       m5Line("PI1", "                        101",
                          {{"HZ", "12.3456", "gon"}, {"V1", "99.0000", "gon"}, {"SD", "25.000", "m"}})}),
                 {{3, 1.598, {{101, BASE | VS | DIR | ZEN | SLOPE, 12.3456, 99.0, 25.0, 0, 0, 0}}}});
    // R5: type 16/2, point field 19/7, block at 27 (key), 30 (value), 42
    // (unit). Rec500: number 22-26, code after it, key 36, value 38.
    auto r5 = [](const std::string& type, const std::string& point, const std::string& key,
                 const std::string& value) {
        return columns(86, {{0, "For R5|Adr 0001|"}, {16, type}, {19, point}, {27, key}, {30, value}});
    };
    expectImport(mirvane::ConvertZeiss,
                 crLf({r5("KR", "    500", "IH", "1.500"), r5("TR", "INPUT", "ih", "1.450"),
                       r5("KR", "NTR1100", "HZ", "50.0000"),
                       columns(78, {{22, "INPUT"}, {36, "IH"}, {38, "1.700"}}),
                       columns(78, {{22, " 2001"}, {27, "K"}, {36, "HZ"}, {38, "100.0000"}})}),
                 {{500, 1.5,
                   {{1100, BASE | VS | DIR, 50.0, 0, 0, 0, 0, 0}, {2001, BASE | VS | DIR, 100.0, 0, 0, 0, 0, 0}}}});
}

TEST_F(ConvertedSightings, ZeissKnownStationBacksightAndCodedPointFields)
{
    // M3: the backsight to 2 before the set-up record of station 3 (ih 1.598,
    // th 0.100); 151 39'33" = 168.5102 gon, 86 23'32" = 95.9914 gon. Then an
    // M5 point identification of number and code, and R5 code + number.
    expectImport(mirvane::ConvertZeiss,
                 crLf({road::m5Line("TI", "KN STAT", {}),
                       road::m5Line("PI1", "          A               2",
                                    {{"", "", ""}, {"Hz", "151.3933", "DMS"}, {"V1", "86.2332", "DMS"}}),
                       road::m5Line("PI1", "          S               3",
                                    {{"Y", "0.000", "m"}, {"X", "0.000", "m"}, {"Z", "0.000", "m"}}),
                       road::m5Line("TI", "INPUT", {{"th", "0.100", "m"}, {"ih", "1.598", "m"}}),
                       road::m5Line("PI1", "               1111   A6", {{"HZ", "10.0000", "gon"}}),
                       columns(86, {{0, "For R5|Adr 0001|"}, {16, "KR"}, {19, "A101146"}, {27, "HZ"},
                                    {30, "20.0000"}, {42, "gon"}})}),
                 {{3, 1.598,
                   {{2, BASE | VS | DIR | ZEN, 168.5102, 95.9914, 0, 0, 0, 0.1},
                    {1111, BASE | VS | DIR, 10.0, 0, 0, 0, 0, 0.1},
                    {1146, BASE | VS | DIR, 20.0, 0, 0, 0, 0, 0.1}}}});
}

TEST_F(ConvertedSightings, ZeissLevelSetUpsInBothOrdersPairTheirOwnReadings)
{
    // A digital level's M5 lines (type KD1, name 21/14, reading and distance
    // in the blocks at 49 and 72): set-up 1 back first, set-up 2 fore first.
    // 501 -> 1: 1.32060 - 1.40510 = -0.08450 over 29.890 + 29.000 = 58.890 m;
    // 1 -> 2:   1.26293 - 1.70562 = -0.44269 over 26.120 + 26.190 = 52.310 m.
    using road::kd1Line;
    expectImport(mirvane::ConvertZeiss,
                 crLf({kd1Line("501", "Rb", "1.32060", "29.890"), kd1Line("1", "Rf", "1.40510", "29.000"),
                       kd1Line("2", "Rf", "1.70562", "26.190"), kd1Line("1", "Rb", "1.26293", "26.120")}),
                 {{501, 0.0, {{1, BASE | HDIFF | HORIZ, 0, 0, 0, 58.89, -0.0845, 0}}},
                  {1, 0.0, {{2, BASE | HDIFF | HORIZ, 0, 0, 0, 52.31, -0.4427, 0}}}});
}

// A staff reading line of one level format.
using LevelLine = std::string (*)(const road::StaffSight& sight);

TEST_F(ConvertedSightings, LevelLinesInAnyMeasuringOrderImportOneLegPerSetUp)
{
    // Generated lines of 3 to 9 set-ups between points 101, 102, ...: each
    // reading a whole 0.1 mm, each distance a whole cm, so that the legs'
    // height differences (4 decimals) and lengths (numeric: km with 5
    // decimals) are written exactly. Measured twice, the second readings of a
    // set-up are shifted alike and the distances by +d and -d: the mean is
    // the same height difference and length. The same line in the level
    // formats of each reader.
    const std::pair<mirvane::ReaderFunction, LevelLine> formats[] = {
        {mirvane::ConvertZeiss, road::zeissLevelLine},
        {mirvane::ConvertSokkiaSdr3x, road::sdrLevelLine},
        {mirvane::ConvertLeicaGsi, road::gsiLevelLine}};
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const auto uniform = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        // BF, BFFB, aBF, aBFFB in turn.
        const bool twice = seed % 2 == 1, alternating = seed % 4 >= 2;
        struct SetUp {
            int b, f, db, df, shift, d;
        };
        std::vector<SetUp> setUps(static_cast<std::size_t>(uniform(3, 9)));
        std::vector<Stand> expected;
        for (std::size_t i = 0; i < setUps.size(); ++i) {
            SetUp& u = setUps[i];
            u = {uniform(5000, 25000), uniform(5000, 25000), uniform(500, 5000), uniform(500, 5000),
                 uniform(-20, 20), uniform(1, 40)};
            const int back = 101 + static_cast<int>(i);
            expected.push_back(
                {back, 0.0, {{back + 1, BASE | HDIFF | HORIZ, 0, 0, 0, (u.db + u.df) / 100.0, (u.b - u.f) / 10000.0, 0}}});
        }
        for (const auto& [reader, level] : formats) {
            std::vector<std::string> lines;
            for (std::size_t i = 0; i < setUps.size(); ++i) {
                const SetUp& u = setUps[i];
                const std::string back = std::to_string(101 + i), fore = std::to_string(102 + i);
                const std::string b1 = level({back, true, u.b, u.db}), f1 = level({fore, false, u.f, u.df});
                const std::string b2 = level({back, true, u.b + u.shift, u.db + u.d});
                const std::string f2 = level({fore, false, u.f + u.shift, u.df - u.d});
                const bool foreFirst = alternating && i % 2 == 1;
                lines.push_back(foreFirst ? f1 : b1);
                lines.push_back(foreFirst ? b1 : f1);
                if (twice) {
                    lines.push_back(foreFirst ? b2 : f2);
                    lines.push_back(foreFirst ? f2 : b2);
                }
            }
            expectImport(reader, crLf(lines), expected);
        }
    }
}

TEST_F(ConvertedSightings, NikonSightingWithoutNameIsLeftOut)
{
    expectImport(mirvane::ConvertNikonRaw,
                 crLf({"ST,100,,,,1.540", "F1,,1.500,,0.0000,110.5344", "F1,101,1.500,25.000,12.3456,99.0000"}),
                 {{100, 1.54, {{101, BASE | VS | DIR | ZEN | SLOPE, 12.3456, 99.0, 25.0, 0, 0, 1.5}}}});
}

}  // namespace
