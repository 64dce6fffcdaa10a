// Values no survey can have (a spoilt field of an instrument file) written as
// none in both DPI flavours, with a box naming the line, and read back alike:
// the good values at the edge of what a line carries arrive as they are.
#include "FlavourParity.h"
#include "ImpxdFixtures.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include "mirvane/ReaderFixtures.h"
#include "mirvane/ReaderTestSupport.h"

using namespace impxdtest;

namespace {

struct Imported {
    mirvane_test::Conversion converted;
    DpiRun run;
};

Imported convertAndImport(mirvane::ReaderFunction reader, const std::string& input, bool numeric) {
    Imported out;
    out.converted = mirvane_test::Convert(reader, input, numeric);
    readDpi(out.converted.dpi, out.run);
    return out;
}

const char* flavourName(bool numeric) { return numeric ? "numeric" : "keyword"; }

// The boxes of a run that hold a value as none.
std::vector<std::string> beyondSurveyBoxes(const mirvane_test::Conversion& run) {
    std::vector<std::string> texts;
    for (const mirvane_test::Notice& notice : run.notices)
        if (contains(notice.text, "извън обхвата на измерванията")) texts.push_back(notice.text);
    return texts;
}

}  // namespace

TEST(ConverterReadbackD, LevellingDistancesBeyondAnySurveyAreNoneInBothFlavours) {
    // Set-ups of an SDR levelling job, back distance 20 m each. A sight's
    // distance is back + fore distance; its kilometres carry 5 decimals in
    // the numeric line, at most 99.99999 km in their 8 places, and 100 km is
    // the longest length of any survey:
    //   101 -> 102: 20 + 99979.990 = 99999.990 m = 99.99999 km, kept;
    //   102 -> 103: 20 + 99980.000 = 100000.000 m = 100.00000 km, none;
    //   103 -> 104: 20 + 9100000000000 m (SDR2x fields: 9100000000), none;
    //   104 -> 105: 20 + 20 m, readings 1.500 and 20000.000: dh = -19998.5 m,
    //               no height difference: the sight is left out;
    //   105 -> 106: 20 + 30 m, 1.500 - 1.250 = 0.25 m, the levelling goes on.
    // dh: 1.500 - 1.250 = 0.2500, 1.200 - 1.700 = -0.5000, 1.500 - 1.250.
    for (const mirvane_test::SdrMemberCase& member : mirvane_test::SdrMembers()) {
        const mirvane_test::SdrLines sdr(member);
        const std::string spoilt = member.wide ? "9100000000000.00" : "9100000000";
        const std::string input = mirvane_test::CrLfLines({
            sdr.header(),
            sdr.setup("101"),
            sdr.sight(sdr.padded("101"), "20.000", "1.500", "BS"),
            sdr.sight(sdr.padded("102"), "99979.990", "1.250", "FS"),
            sdr.setup("102"),
            sdr.sight(sdr.padded("102"), "20.000", "1.200", "BS"),
            sdr.sight(sdr.padded("103"), "99980.000", "1.700", "FS"),
            sdr.setup("103"),
            sdr.sight(sdr.padded("103"), "20.000", "1.500", "BS"),
            sdr.sight(sdr.padded("104"), spoilt, "1.250", "FS"),
            sdr.setup("104"),
            sdr.sight(sdr.padded("104"), "20.000", "1.500", "BS"),
            sdr.sight(sdr.padded("105"), "20.000", "20000.000", "FS"),
            sdr.setup("105"),
            sdr.sight(sdr.padded("105"), "20.000", "1.500", "BS"),
            sdr.sight(sdr.padded("106"), "30.000", "1.250", "FS"),
        });
        for (const bool numeric : {true, false}) {
            SCOPED_TRACE(std::string(member.name) + ", " + flavourName(numeric));
            const Imported in = convertAndImport(member.reader, input, numeric);
            ASSERT_TRUE(in.run.ok) << in.run.result.report;
            const auto& r = in.run.result;
            ASSERT_EQ(r.measureCount(), 4) << in.converted.dpi << r.report;
            expectStation(r, 1, 101, 0.0, 1);
            expectMeasure(r.measures[1], {102, BASE | HDIFF | HORIZ, 0, 0, 0, 99999.99, 0.25, 0}, 1);
            expectStation(r, 2, 102, 0.0, 2);
            expectMeasure(r.measures[2], {103, BASE | HDIFF, 0, 0, 0, 0, -0.5, 0}, 2);
            expectStation(r, 3, 103, 0.0, 3);
            expectMeasure(r.measures[3], {104, BASE | HDIFF, 0, 0, 0, 0, 0.25, 0}, 3);
            expectStation(r, 4, 105, 0.0, 4);
            expectMeasure(r.measures[4], {106, BASE | HDIFF | HORIZ, 0, 0, 0, 50.0, 0.25, 0}, 4);
            const std::vector<std::string> boxes = beyondSurveyBoxes(in.converted);
            ASSERT_EQ(boxes.size(), 3u);
            EXPECT_TRUE(contains(boxes[0], "Разстояние извън обхвата на измерванията: 100000.000 m\n"
                                           "Визиране 102 - 103\n")) << boxes[0];
            EXPECT_TRUE(contains(boxes[1], "Визиране 103 - 104\n")) << boxes[1];
            EXPECT_TRUE(contains(boxes[2], "Превишение извън обхвата на измерванията: -19998.500 m\n"
                                           "Визиране 104 - 105\nНивелачното визиране е пропуснато."))
                << boxes[2];
        }
    }
}

TEST(ConverterReadbackD, SightingDistancesAndHeightsBeyondAnySurveyAreNoneInBothFlavours) {
    // SDR observations from station 1 (Vi 1.500), slope distance, zenith
    // angle and direction in metres and gon:
    //   2: S 99999.999 m, the longest a survey has: kept;
    //   3: S 100000.000 m: none, the sighting keeps R and Z;
    //   4: S 9100000000000 m (SDR2x: 9100000000): none.
    // Then a signal height of 20000 m: no target height, the sighting to 5
    // (S 50 m) is written with Vs 0. Station 6 with an instrument height of
    // 20000 m: Vi 0, its sighting to 7 as it is.
    for (const mirvane_test::SdrMemberCase& member : mirvane_test::SdrMembers()) {
        const mirvane_test::SdrLines sdr(member);
        const std::string spoilt = member.wide ? "9100000000000.00" : "9100000000";
        const std::string input = mirvane_test::CrLfLines({
            sdr.header(),
            sdr.station("1", "0", "0", "0", "1.500", ""),
            sdr.signalHeight("1.600"),
            sdr.observation("F1", "2", "99999.999", "100.0000", "10.0000", ""),
            sdr.observation("F1", "3", "100000.000", "101.0000", "20.0000", ""),
            sdr.observation("F1", "4", spoilt, "102.0000", "30.0000", ""),
            sdr.signalHeight("20000.000"),
            sdr.observation("F1", "5", "50.000", "99.0000", "40.0000", ""),
            sdr.station("6", "0", "0", "0", "20000.000", ""),
            sdr.signalHeight("1.600"),
            sdr.observation("F1", "7", "60.000", "98.0000", "50.0000", ""),
        });
        for (const bool numeric : {true, false}) {
            SCOPED_TRACE(std::string(member.name) + ", " + flavourName(numeric));
            const Imported in = convertAndImport(member.reader, input, numeric);
            ASSERT_TRUE(in.run.ok) << in.run.result.report;
            const auto& r = in.run.result;
            ASSERT_EQ(r.measureCount(), 5) << in.converted.dpi << r.report;
            expectStation(r, 1, 1, 1.5, 1);
            expectMeasure(r.measures[1], {2, BASE | VS | DIR | ZEN | SLOPE, 10.0, 100.0, 99999.999, 0, 0, 1.6}, 1);
            expectMeasure(r.measures[2], {3, BASE | VS | DIR | ZEN, 20.0, 101.0, 0, 0, 0, 1.6}, 2);
            expectMeasure(r.measures[3], {4, BASE | VS | DIR | ZEN, 30.0, 102.0, 0, 0, 0, 1.6}, 3);
            expectMeasure(r.measures[4], {5, BASE | VS | DIR | ZEN | SLOPE, 40.0, 99.0, 50.0, 0, 0, 0.0}, 4);
            expectStation(r, 2, 6, 0.0, 5);
            expectMeasure(r.measures[5], {7, BASE | VS | DIR | ZEN | SLOPE, 50.0, 98.0, 60.0, 0, 0, 1.6}, 5);
            const std::vector<std::string> boxes = beyondSurveyBoxes(in.converted);
            ASSERT_EQ(boxes.size(), 4u);
            EXPECT_TRUE(contains(boxes[0], "Разстояние извън обхвата на измерванията: 100000.000 m\n"
                                           "Визиране 1 - 3\nВизирането е записано без него."))
                << boxes[0];
            EXPECT_TRUE(contains(boxes[1], "Визиране 1 - 4\n")) << boxes[1];
            EXPECT_TRUE(contains(boxes[2], "Височина на сигнала извън обхвата на измерванията: 20000.000 m\n"
                                           "Визиране 1 - 5\nЗаписана е 0.000."))
                << boxes[2];
            EXPECT_TRUE(contains(boxes[3], "Височина на инструмента извън обхвата на измерванията: 20000.000 m\n"
                                           "Станция 6\nЗаписана е 0.000."))
                << boxes[3];
        }
    }
}

namespace {

// A length of any magnitude from 1 mm up to 10^maxExponent m, with as many
// of 3 decimals as the field of `width` characters holds.
std::string AnyLength(std::mt19937& random, double maxExponent, int width) {
    const double value = std::pow(10.0, std::uniform_real_distribution<double>(-3.0, maxExponent)(random));
    for (int decimals = 3;; --decimals) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        if (decimals == 0 || static_cast<int>(std::strlen(text)) <= width) return text;
    }
}

}  // namespace

TEST(ConverterReadbackD, GeneratedSightsOfAnyMagnitudeImportAlikeAndWhole) {
    // SDR jobs with distances, staff readings and heights from 1 mm up to
    // what the fields hold (10^15 m in the wide fields, 10^9 in the narrow
    // ones): both flavours import the same sightings, and the import refuses
    // none of the lines written. Every total-station sighting arrives (with
    // or without its distance); a levelling sight arrives unless its height
    // difference, back reading less fore reading with 4 decimals, is none
    // any survey has (|dh| from 10000 m up).
    for (const mirvane_test::SdrMemberCase& member : mirvane_test::SdrMembers()) {
        const mirvane_test::SdrLines sdr(member);
        const int width = member.wide ? 16 : 10;
        const double maxExponent = member.wide ? 15.0 : 9.0;
        for (unsigned seed = 1; seed <= 25; ++seed) {
            std::mt19937 random(seed);
            std::vector<std::string> lines = {sdr.header(), sdr.station("1", "", "", "", "1.500", "")};
            int expected = 0;
            for (int i = 0; i < 4; ++i, ++expected) {
                lines.push_back(sdr.signalHeight(AnyLength(random, 5.0, width)));
                lines.push_back(sdr.observation("F1", std::to_string(10 + i), AnyLength(random, maxExponent, width),
                                                "99.5000", std::to_string(50 * i) + ".1234", ""));
            }
            for (int i = 0; i < 4; ++i) {
                const std::string back = std::to_string(100 + i), fore = std::to_string(101 + i);
                const std::string backReading = AnyLength(random, 4.5, width);
                const std::string foreReading = AnyLength(random, 4.5, width);
                lines.push_back(sdr.setup(back));
                lines.push_back(sdr.sight(sdr.padded(back), AnyLength(random, maxExponent, width), backReading, "BS"));
                lines.push_back(sdr.sight(sdr.padded(fore), AnyLength(random, maxExponent, width), foreReading, "FS"));
                const double dh = std::atof(backReading.c_str()) - std::atof(foreReading.c_str());
                if (std::fabs(std::round(dh * 1e4) / 1e4) < 10000.0) ++expected;
            }
            const std::string input = mirvane_test::CrLfLines(lines);
            for (const bool codes : {true, false}) {
                SCOPED_TRACE(std::string(member.name) + ", seed " + std::to_string(seed) + (codes ? ", codes" : ""));
                const mirvane_test::Conversion numeric = mirvane_test::Convert(member.reader, input, true, codes);
                const mirvane_test::Conversion keyword = mirvane_test::Convert(member.reader, input, false, codes);
                DpiRun numericRun, keywordRun;
                readDpi(numeric.dpi, numericRun);
                readDpi(flavourparity::numericShare(keyword.dpi), keywordRun);
                ASSERT_TRUE(numericRun.ok) << numericRun.result.report;
                ASSERT_TRUE(keywordRun.ok) << keywordRun.result.report;
                EXPECT_EQ(flavourparity::firstDifference(numericRun.result, keywordRun.result, numericRun.codes.table),
                          "")
                    << numeric.dpi << "\n" << keyword.dpi;
                EXPECT_FALSE(contains(numericRun.result.report, "не е въведен")) << numericRun.result.report;
                EXPECT_FALSE(contains(keywordRun.result.report, "не е въведен")) << keywordRun.result.report;
                EXPECT_EQ(numericRun.result.measureCount(), expected) << numeric.dpi;
            }
        }
    }
}
