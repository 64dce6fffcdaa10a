// Layouts of real instrument files, converted in both DPI flavours and read
// back: an Elta's fixed point columns and orientation records, the readings
// of a 3Ta5 record, a Geodimeter job that states no unit. The import gets the
// values worked out by hand for the instrument file.
#include "ConverterImport.h"

#include "mirvane/InstrumentFixtures.h"
#include "road/ZeissLines.h"

using namespace impxdtest;

namespace {

std::string codeOf(const MeasureRecord& m) { return std::string(m.code, strnlen(m.code, sizeof m.code)); }

// A register number of a point without type: class * 10^6 + number.
constexpr std::uint32_t registered(std::uint32_t planClass, std::uint32_t number) {
    return planClass * 1000000u + number;
}

}  // namespace

TEST(RealInstrumentFilesReadback, EltaM5PointFieldsHaveFixedColumns) {
    // An Elta's M5 export: the number right-aligned in the line's columns
    // 36-39, the code in 40-44. Station 1000; targets 1102 coded 0067R,
    // 1174 coded 0305 (a blank apart), 1111 coded A6 and 1100 coded CONTR;
    // the coordinates the instrument computed for 1102 (X 9.004, Y 12.345,
    // Z 0.500) right after its sighting: plan class 7.
    const std::string pad(15, ' ');
    const std::string input = mirvane_test::CrLfLines({
        road::m5Line("PI1", pad + "1000", {{"IH", "1.500", "m"}}),
        road::m5Line("PI1", pad + "11020067R", {{"HZ", "12.3456", "gon"}, {"V1", "99.1234", "gon"},
                                                  {"SD", "25.000", "m"}}),
        road::m5Line("PI1", pad + "11020067R", {{"Y", "12.345", "m"}, {"X", "9.004", "m"}, {"Z", "0.500", "m"}}),
        road::m5Line("PI1", pad + "1174 0305", {{"HZ", "150.0000", "gon"}, {"V1", "101.0000", "gon"},
                                                  {"SD", "30.000", "m"}}),
        road::m5Line("PI1", pad + "1111   A6", {{"HZ", "250.0000", "gon"}, {"V1", "100.0000", "gon"},
                                                  {"SD", "40.000", "m"}}),
        road::m5Line("PI1", pad + "1100CONTR", {{"HZ", "350.0000", "gon"}, {"V1", "98.0000", "gon"},
                                                  {"SD", "45.000", "m"}}),
    });
    for (const bool numeric : {true, false}) {
        SCOPED_TRACE(flavourName(numeric));
        const Imported in = convertAndImport(mirvane::ConvertZeiss, input, numeric);
        ASSERT_TRUE(in.run.ok) << in.run.result.report;
        const auto& r = in.run.result;
        ASSERT_EQ(r.stationCount(), 2) << r.report;
        expectStation(r, 1, 1000, 1.5, 1);
        ASSERT_EQ(r.measureCount(), 4) << r.report;
        const std::uint32_t sighting = BASE | VS | DIR | ZEN | SLOPE;
        expectMeasure(r.measures[1], {1102, sighting, 12.3456, 99.1234, 25.0, 0, 0, 0}, 1);
        expectMeasure(r.measures[2], {1174, sighting, 150.0, 101.0, 30.0, 0, 0, 0}, 2);
        expectMeasure(r.measures[3], {1111, sighting, 250.0, 100.0, 40.0, 0, 0, 0}, 3);
        expectMeasure(r.measures[4], {1100, sighting, 350.0, 98.0, 45.0, 0, 0, 0}, 4);
        EXPECT_EQ(codeOf(r.measures[1]), "0067R");
        EXPECT_EQ(codeOf(r.measures[2]), "0305");
        EXPECT_EQ(codeOf(r.measures[3]), "A6");
        EXPECT_EQ(codeOf(r.measures[4]), "CONTR");
        expectPoints(in, {{registered(7, 1102), 9.004, 12.345, 0.5}});
        EXPECT_TRUE(in.converted.notices.empty());
    }
}

TEST(RealInstrumentFilesReadback, AnEltaStationHasItsSetUpsRowOnly) {
    // The orientation record (code A) under the station's number 506 holds
    // the backsight's coordinates (Rec500) or zeros (R4): the station keeps
    // the row of its set-up record, X 63.174, Y -107.371, H 0 (plan class 6,
    // given), and its sighting of 507 (Vi 1.600 from the input values).
    using mirvane_test::ColumnLine;
    using mirvane_test::ZeissR4;
    const mirvane_test::ZeissBlock none = {"", "", ""};
    const std::string rec500Sighting = ColumnLine("   0006").at(22, "  507", 5).at(36, "HZ", 2).at(38, "12.3456", 12)
                                           .at(51, "V1", 2).at(53, "99.0000", 13).at(67, "SD", 2).at(69, "25.000", 9);
    const std::string r4Input = ColumnLine(ZeissR4("TI", "INPUT", {{"IH", "1.600", "m"}, none, none}));
    struct Case {
        const char* name;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Rec500",
         {"   0002                 506A        X       58.670 Y       -59.853" + std::string(12, ' '),
          "   0004                 506S        X       63.174 Y      -107.371 Z     0.000",
          ColumnLine("   0005").at(22, "INPUT", 5).at(36, "IH", 2).at(38, "1.600", 12).at(69, "", 9),
          rec500Sighting}},
        {"R4",
         {ZeissR4("", "A   506", {{"X", "0.000", "m"}, {"Y", "0.000", "m"}, none}),
          ZeissR4("", "S   506", {{"X", "63.174", "m"}, {"Y", "-107.371", "m"}, {"Z", "0.000", "m"}}), r4Input,
          ZeissR4("", "507", {{"HZ", "12.3456", "gon"}, {"V1", "99.0000", "gon"}, {"SD", "25.000", "m"}})}},
    };
    for (const Case& c : cases) {
        for (const bool numeric : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + ", " + flavourName(numeric));
            const Imported in = convertAndImport(mirvane::ConvertZeiss, mirvane_test::CrLfLines(c.lines), numeric);
            ASSERT_TRUE(in.run.ok) << in.run.result.report;
            const auto& r = in.run.result;
            ASSERT_EQ(r.stationCount(), 2) << r.report;
            expectStation(r, 1, 506, 1.6, 1);
            ASSERT_EQ(r.measureCount(), 1) << r.report;
            expectMeasure(r.measures[1], {507, BASE | VS | DIR | ZEN | SLOPE, 12.3456, 99.0, 25.0, 0, 0, 0}, 1);
            expectPoints(in, {{registered(6, 506), 63.174, -107.371, 0.0}});
            EXPECT_TRUE(in.converted.notices.empty());
        }
    }
}

TEST(RealInstrumentFilesReadback, Uomz3Ta5SetUpAndTargetKeepTheirReadings) {
    // The slope distance 564.983 m and the zenith angle 100.28889 gon (4
    // decimals in the file written: 100.2889) of P306 seen from P307 (Vi
    // 1.505, Vs 1.600); no direction. P is the first user prefix (entry 6).
    const std::string input = mirvane_test::CrLfLines({
        "0          P307                                                               1.505",
        "20         P306                              564.983       100.28889          1.600",
    });
    for (const bool numeric : {true, false}) {
        SCOPED_TRACE(flavourName(numeric));
        const Imported in = convertAndImport(mirvane::Convert3Ta5, input, numeric);
        ASSERT_TRUE(in.run.ok) << in.run.result.report;
        const auto& r = in.run.result;
        ASSERT_EQ(r.stationCount(), 2) << r.report;
        expectStation(r, 1, 6000307, 1.505, 1);
        ASSERT_EQ(r.measureCount(), 1) << r.report;
        expectMeasure(r.measures[1], {6000306, BASE | VS | ZEN | SLOPE, 0, 100.2889, 564.983, 0, 0, 1.6}, 1);
    }
}

TEST(RealInstrumentFilesReadback, AGeodimeterJobWithoutUnitsIsReadInTheUnitItsFacePairsCloseIn) {
    // No label 23; the face pair 7 = 354.0755, 17 = 174.0749 closes in DDD.MMSS
    // (180 00'06") and misses by 20 gon in gon: degrees, with a box. By hand:
    // 354 07'55" = 393.4799 gon, 89 18'05" = 99.2238 gon; 174 07'49" =
    // 193.4781 gon, without its zenith angle turned to face one: 393.4781.
    // The slope distance after face one's angles goes on face one's line.
    const std::string input = mirvane_test::CrLfLines(
        {"2=3058", "3=1.520", "5=3059", "6=1.300", "17=174.0749", "7=354.0755", "8=89.1805", "9=41.217"});
    for (const bool numeric : {true, false}) {
        SCOPED_TRACE(flavourName(numeric));
        const Imported in = convertAndImport(mirvane::ConvertGeodimeter, input, numeric);
        ASSERT_TRUE(in.run.ok) << in.run.result.report;
        const auto& r = in.run.result;
        ASSERT_EQ(r.stationCount(), 2) << r.report;
        expectStation(r, 1, 3058, 1.52, 1);
        ASSERT_EQ(r.measureCount(), 2) << r.report;
        expectMeasure(r.measures[1], {3059, BASE | VS | DIR | ZEN | SLOPE, 393.4799, 99.2238, 41.217, 0, 0, 1.3}, 1);
        expectMeasure(r.measures[2], {3059, BASE | VS | DIR, 393.4781, 0, 0, 0, 0, 1.3}, 2);
        ASSERT_EQ(in.converted.notices.size(), 1u);
        EXPECT_TRUE(contains(in.converted.notices[0].text, "ъглите са четени в градуси"))
            << in.converted.notices[0].text;
    }
}
