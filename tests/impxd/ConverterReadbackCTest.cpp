// Instrument files that state their units, give coordinates in feet, record
// sightings before any station or set up on a local origin, converted in
// both DPI flavours and read back: the import gets the values worked out by
// hand for the instrument file.
#include "ConverterImport.h"
#include "FlavourParity.h"

#include "mirvane/InstrumentFixtures.h"
#include "mirvane/ReaderFixtures.h"

using namespace impxdtest;

TEST(ConverterReadbackC, NikonFeetAreInternationalOrUsSurveyAsTheFileSays) {
    // A state-plane northing of 15160476.25 ft. International foot 0.3048 m:
    // 15160476.25 * 0.3048 = 4620913.161 exactly (the old factor
    // 0.304799999536704 gave 4620913.154, 7 mm short). US survey foot
    // 1200/3937 m: 15160476.25 * 1200 / 3937 = 4620922.4028 -> 4620922.403.
    // Easting 2000 ft: 609.600 and 609.6012 -> 609.601; height 100 ft:
    // 30.480 and 30.48006 -> 30.480. A slope distance of 393.7 ft: 120.000 m
    // in US feet (3937 ft = 1200 m); 393.7 * 0.3048 = 119.99976 -> 120.000 in
    // international feet. Vi and Vs 5 ft: 1.524 and 1.524003 -> 1.524.
    struct Case {
        const char* unit;
        double X, Y, H;
    };
    for (const Case& c : {Case{"Feet INTL", 4620913.161, 609.6, 30.48}, Case{"Feet US", 4620922.403, 609.601, 30.48}}) {
        const std::string input = mirvane_test::CrLfLines(
            {std::string("CO,Dist Units: ") + c.unit, "UP,A1,,15160476.25,2000,100", "ST,A1,,,,5", "SS,B2,5,393.7,10,99"});
        for (const bool numeric : {true, false}) {
            SCOPED_TRACE(std::string(c.unit) + ", " + flavourName(numeric));
            const Imported in = convertAndImport(mirvane::ConvertNikonRaw, input, numeric);
            ASSERT_TRUE(in.run.ok) << in.run.result.report;
            // A1: prefix A (entry 6), plan class 6, number 1.
            expectPoints(in, {{6u * 100000000u + 6u * 1000000u + 1u, c.X, c.Y, c.H}});
            const auto& r = in.run.result;
            ASSERT_EQ(r.measureCount(), 1) << r.report;
            EXPECT_NEAR(r.stations[1].instrumentHeight, 1.524, 1e-6);
            EXPECT_NEAR(r.measures[1].slopeDistance, 120.0, 1e-9);
            EXPECT_NEAR(r.measures[1].signalHeight, 1.524, 1e-6);
        }
    }
}

TEST(ConverterReadbackC, NikonVerticalAnglesFromTheHorizonAreZenithAngles) {
    // "Zero VA: Horizon": an elevation of 2 gon is the zenith angle 98 gon;
    // face two, 198 from the horizon, is 100 - 198 + 400 = 302 gon; a
    // depression of -2 gon is 102 gon.
    const std::string input = mirvane_test::CrLfLines({"CO,Zero VA: Horizon", "CO,Dist Units: Metres", "ST,1,,,,1.5",
                                                       "SS,2,1.6,100,10,2", "SS,2,1.6,100,210,198", "SS,3,1.6,50,20,-2"});
    for (const bool numeric : {true, false}) {
        SCOPED_TRACE(flavourName(numeric));
        const Imported in = convertAndImport(mirvane::ConvertNikonRaw, input, numeric);
        ASSERT_TRUE(in.run.ok) << in.run.result.report;
        const auto& r = in.run.result;
        ASSERT_EQ(r.measureCount(), 3) << r.report;
        expectStation(r, 1, 1, 1.5, 1);
        const std::uint32_t sighting = BASE | VS | DIR | ZEN | SLOPE;
        expectMeasure(r.measures[1], {2, sighting, 10.0, 98.0, 100.0, 0, 0, 1.6}, 1);
        // Face two: the import turns the direction to face one (210 - 200)
        // and keeps the zenith angle of face two, 302.
        expectMeasure(r.measures[2], {2, sighting, 10.0, 302.0, 100.0, 0, 0, 1.6}, 2);
        EXPECT_EQ(r.measures[3].target, 3);
        EXPECT_NEAR(r.measures[3].zenith, 102.0, 1e-9);
        EXPECT_TRUE(in.converted.notices.empty());
    }
}

TEST(ConverterReadbackC, UnitsAReaderDoesNotKnowStopTheConversionWithABoxNamingTheLine) {
    struct Case {
        mirvane::ReaderFunction reader;
        std::vector<std::string> lines;
        const char* refused;  // the line the box names
    };
    const std::string gsiStation = mirvane_test::GsiWord("11", '0', '+', "0000000S") + " " +
                                   mirvane_test::GsiWord("42", '0', '+', "0000000S");
    const std::string gsiTarget = mirvane_test::GsiWord("11", '0', '+', "0000000T");
    const std::string angleInMillimetres = gsiTarget + " " + mirvane_test::GsiWord("21", '0', '+', "00012345");
    const std::string lengthInGon = gsiTarget + " " + mirvane_test::GsiWord("21", '2', '+', "10000000") + " " +
                                    mirvane_test::GsiWord("31", '2', '+', "00012345");
    const std::string unitNine = gsiTarget + " " + mirvane_test::GsiWord("21", '9', '+', "00000012");
    using mirvane_test::ZeissR4;
    const mirvane_test::ZeissBlock none = {"", "", ""};
    const std::string zeissStation = ZeissR4("SC", "1", {{"IH", "1.500", "m"}, none, none});
    const std::string zeissSighting = ZeissR4("", "2", {{"HZ", "10.0000", "gon"}, none, none});
    const std::string zeissAfter = ZeissR4("", "3", {{"HZ", "20.0000", "gon"}, none, none});
    const std::string zeissAngleInYards = ZeissR4("", "3", {{"HZ", "20.0000", "yd"}, none, none});
    const std::string zeissLengthInGon = ZeissR4("", "3", {{"HZ", "20.0000", "gon"}, {"SD", "50.000", "gon"}, none});
    const std::string zeissHeightInMillimetres = ZeissR4("", "3", {{"TH", "1500", "mm"}, none, none});
    // A grade of 5 % is 3.1784 gon above the horizon, not a zenith angle of 5 gon.
    const std::string zeissGradeInPercent = ZeissR4("", "3", {{"HZ", "20.0000", "gon"}, {"V1", "5.0", "%"}, none});
    const mirvane_test::SdrMemberCase& sokkia = mirvane_test::SdrMembers()[0];
    const mirvane_test::SdrMemberCase& kolida = mirvane_test::SdrMembers()[2];
    const auto sdrCase = [](const mirvane_test::SdrMemberCase& member, const std::string& header) {
        const mirvane_test::SdrLines sdr(member);
        return std::vector<std::string>{sdr.header(), sdr.station("1", "", "", "", "1.500", ""),
                                        sdr.observation("F1", "2", "100", "99", "10", ""), header,
                                        sdr.observation("F1", "3", "100", "99", "20", "")};
    };
    const std::string sokkiaOrder3 = mirvane_test::SdrLines(sokkia).header('g', 'm', '3');
    const std::string kolidaOrder0 = mirvane_test::SdrLines(kolida).header('g', 'm', '0');
    const std::string kolidaOrderQ = mirvane_test::SdrLines(kolida).header('g', 'm', 'q');
    const Case cases[] = {
        {mirvane::ConvertNikonRaw, {"ST,1,,,,1.5", "SS,2,1.6,100,10,99", "CO,Coord Order: XYZ", "SS,3,1.6,100,10,99"},
         "CO,Coord Order: XYZ"},
        {mirvane::ConvertZeiss, {zeissStation, zeissSighting, zeissAngleInYards, zeissAfter},
         zeissAngleInYards.c_str()},
        {mirvane::ConvertZeiss, {zeissStation, zeissSighting, zeissLengthInGon, zeissAfter}, zeissLengthInGon.c_str()},
        {mirvane::ConvertZeiss, {zeissStation, zeissSighting, zeissHeightInMillimetres, zeissAfter},
         zeissHeightInMillimetres.c_str()},
        {mirvane::ConvertZeiss, {zeissStation, zeissSighting, zeissGradeInPercent, zeissAfter},
         zeissGradeInPercent.c_str()},
        // Coordinate orders 1 and 2 only; '0' is none for Kolida either.
        {sokkia.reader, sdrCase(sokkia, sokkiaOrder3), sokkiaOrder3.c_str()},
        {kolida.reader, sdrCase(kolida, kolidaOrder0), kolidaOrder0.c_str()},
        {kolida.reader, sdrCase(kolida, kolidaOrderQ), kolidaOrderQ.c_str()},
        {mirvane::ConvertNikonRaw, {"ST,1,,,,1.5", "SS,2,1.6,100,10,99", "CO,Dist Units: Yards", "SS,3,1.6,100,10,99"},
         "CO,Dist Units: Yards"},
        {mirvane::ConvertNikonRaw, {"ST,1,,,,1.5", "SS,2,1.6,100,10,99", "CO,Angle Units: Grads", "SS,3,1.6,100,10,99"},
         "CO,Angle Units: Grads"},
        {mirvane::ConvertNikonRaw, {"ST,1,,,,1.5", "SS,2,1.6,100,10,99", "CO,Zero VA: Nadir", "SS,3,1.6,100,10,99"},
         "CO,Zero VA: Nadir"},
        {mirvane::ConvertLeicaGsi, {gsiStation, gsiTarget + " " + mirvane_test::GsiWord("21", '2', '+', "01000000"),
                                    angleInMillimetres}, angleInMillimetres.c_str()},
        {mirvane::ConvertLeicaGsi, {gsiStation, gsiTarget + " " + mirvane_test::GsiWord("21", '2', '+', "01000000"),
                                    lengthInGon}, lengthInGon.c_str()},
        {mirvane::ConvertLeicaGsi, {gsiStation, gsiTarget + " " + mirvane_test::GsiWord("21", '2', '+', "01000000"),
                                    unitNine}, unitNine.c_str()},
    };
    for (const Case& c : cases) {
        for (const bool numeric : {true, false}) {
            SCOPED_TRACE(std::string(c.refused) + ", " + flavourName(numeric));
            const Imported in = convertAndImport(c.reader, mirvane_test::CrLfLines(c.lines), numeric);
            // The sighting before the line arrives with its values; none after it.
            ASSERT_TRUE(in.run.ok) << in.run.result.report;
            const auto& r = in.run.result;
            ASSERT_EQ(r.measureCount(), 1) << r.report;
            EXPECT_NEAR(r.measures[1].direction, 10.0, 1e-9);
            ASSERT_EQ(in.converted.notices.size(), 1u);
            const std::string& text = in.converted.notices[0].text;
            EXPECT_TRUE(contains(text, "мерна единица") || contains(text, "начало на вертикалния ъгъл") ||
                        contains(text, "ред на координатите"))
                << text;
            EXPECT_EQ(text.substr(text.size() - std::string(c.refused).size()), c.refused);
        }
    }
}

TEST(ConverterReadbackC, CoordinateOrdersTheFileStatesPutTheNorthingInX) {
    // One point 1000 m north and 2000 m east, height 50 m, given in the order
    // the file states: X 1000, Y 2000 whatever the order. A later statement
    // holds from its line on; a blank SDR order column states none.
    struct Case {
        std::string name;
        mirvane::ReaderFunction reader;
        std::vector<std::string> lines;
        std::uint32_t number;  // in the register: Nikon A1 prefix entry 6, plan class 6; SDR station 1 class 5
    };
    const std::uint32_t nikonA1 = 6u * 100000000u + 6u * 1000000u + 1u;
    std::vector<Case> cases = {
        {"Nikon NEZ", mirvane::ConvertNikonRaw, {"CO,Coord Order: NEZ", "UP,A1,,1000,2000,50"}, nikonA1},
        {"Nikon ENZ", mirvane::ConvertNikonRaw, {"CO,Coord Order: ENZ", "UP,A1,,2000,1000,50"}, nikonA1},
        {"Nikon ENZ, then NEZ", mirvane::ConvertNikonRaw,
         {"CO,Coord Order: ENZ", "CO,Coord Order: NEZ", "UP,A1,,1000,2000,50"}, nikonA1},
    };
    for (const mirvane_test::SdrMemberCase& member : mirvane_test::SdrMembers()) {
        const mirvane_test::SdrLines sdr(member);
        const std::string northFirst = sdr.station("1", "1000", "2000", "50", "1.5", "");
        const std::string eastFirst = sdr.station("1", "2000", "1000", "50", "1.5", "");
        const std::string name = member.name;
        cases.push_back({name + " order 1", member.reader, {sdr.header('g', 'm', '1'), northFirst}, 5000001u});
        cases.push_back({name + " order 2", member.reader, {sdr.header('g', 'm', '2'), eastFirst}, 5000001u});
        cases.push_back({name + " order 2, then blank", member.reader,
                         {sdr.header('g', 'm', '2'), sdr.header('g', 'm', ' '), eastFirst}, 5000001u});
        cases.push_back({name + " order 2, then 1", member.reader,
                         {sdr.header('g', 'm', '2'), sdr.header('g', 'm', '1'), northFirst}, 5000001u});
    }
    for (const Case& c : cases) {
        for (const bool numeric : {true, false}) {
            SCOPED_TRACE(c.name + ", " + flavourName(numeric));
            const Imported in = convertAndImport(c.reader, mirvane_test::CrLfLines(c.lines), numeric);
            expectPoints(in, {{c.number, 1000.0, 2000.0, 50.0}});
            EXPECT_TRUE(in.converted.notices.empty());
        }
    }
}

TEST(ConverterReadbackC, ZeissUnitsOfEachBlock) {
    // Station 1, IH 5 ft = 1.524 m. Target 2: HZ 1600 mil = 1600 * 400/6400
    // = 100 gon, V1 90 deg = 100 gon, SD 328.084 ft * 0.3048 = 100.0000032
    // -> 100.000 m. Target 3: HZ 123.3045 DMS = 123 30'45" = 123.5125 deg =
    // 137.2361 gon, V1 in no unit: DMS still, 89.3 = 89 30' = 99.4444 gon,
    // SD 50 m.
    using mirvane_test::ZeissR4;
    const mirvane_test::ZeissBlock none = {"", "", ""};
    const std::string input = mirvane_test::CrLfLines({
        ZeissR4("SC", "1", {{"IH", "5", "ft"}, none, none}),
        ZeissR4("", "2", {{"HZ", "1600", "mil"}, {"V1", "90", "deg"}, {"SD", "328.084", "FT"}}),
        ZeissR4("", "3", {{"HZ", "123.3045", "DMS"}, {"V1", "89.3", ""}, {"SD", "50", "m"}}),
    });
    for (const bool numeric : {true, false}) {
        SCOPED_TRACE(flavourName(numeric));
        const Imported in = convertAndImport(mirvane::ConvertZeiss, input, numeric);
        ASSERT_TRUE(in.run.ok) << in.run.result.report;
        const auto& r = in.run.result;
        ASSERT_EQ(r.measureCount(), 2) << r.report;
        expectStation(r, 1, 1, 1.524, 1);
        expectMeasure(r.measures[1], {2, BASE | VS | DIR | ZEN | SLOPE, 100.0, 100.0, 100.0, 0, 0, 0}, 1);
        expectMeasure(r.measures[2], {3, BASE | VS | DIR | ZEN | SLOPE, 137.2361, 99.4444, 50.0, 0, 0, 0}, 2);
    }
}

TEST(ConverterReadbackC, GsiUnitsDigitsOfAnglesAndLengths) {
    // Mils (digit 5, 1/10000 mil): 1600.0000 mil = 1600 * 400/6400 = 100 gon,
    // 6399.9990 mil = 399.99994 gon; degrees (digit 3, 1/100000 degree):
    // 90 degrees = 100 gon. Feet, 1/1000 ft (digit 1) and 1/10000 ft (digit
    // 7): 15160476.250 ft * 0.3048 = 4620913.161 m; 328.084 ft * 0.3048 =
    // 100.0000032 -> 100.000 m.
    using mirvane_test::GsiWord;
    const std::string input = mirvane_test::CrLfLines({
        "*" + GsiWord("11", '0', '+', "000000000000000S") + " " + GsiWord("42", '0', '+', "000000000000000S") + " " +
            GsiWord("88", '0', '+', "0000000000001500"),
        "*" + GsiWord("11", '0', '+', "000000000000000T") + " " + GsiWord("21", '5', '+', "0000000016000000") + " " +
            GsiWord("22", '3', '+', "0000000009000000") + " " + GsiWord("31", '1', '+', "0000000000328084") + " " +
            GsiWord("87", '0', '+', "0000000000001600"),
        "*" + GsiWord("11", '0', '+', "000000000000000U") + " " + GsiWord("21", '5', '+', "0000000063999990") + " " +
            GsiWord("81", '7', '+', "0000000020000000") + " " + GsiWord("82", '1', '+', "0000015160476250") + " " +
            GsiWord("83", '7', '+', "0000000001000000"),
    });
    for (const bool numeric : {true, false}) {
        SCOPED_TRACE(flavourName(numeric));
        const Imported in = convertAndImport(mirvane::ConvertLeicaGsi, input, numeric);
        ASSERT_TRUE(in.run.ok) << in.run.result.report;
        const auto& r = in.run.result;
        ASSERT_EQ(r.measureCount(), 2) << r.report;
        // S, T, U: prefixes in entries 6, 7, 8.
        expectStation(r, 1, 6000000, 1.5, 1);
        expectMeasure(r.measures[1], {7000000, BASE | VS | DIR | ZEN | SLOPE, 100.0, 100.0, 100.0, 0, 0, 1.6}, 1);
        EXPECT_NEAR(r.measures[2].direction, 399.9999, 1e-9);
        // U, measured: plan class 7; 2000 ft = 609.600 m, 100 ft = 30.480 m.
        expectPoints(in, {{6u * 100000000u + 7u * 1000000u, 4620913.161, 609.6, 30.48}});
    }
}

TEST(ConverterReadbackC, TheStandInStationIsNoPointTheImportNumbersAlike) {
    // Sightings before any station go under a stand-in. "01", "001" and
    // "0 1" are all point 1 in the import, so the stand-in is not 1 but the
    // next number no name of the file becomes: 2, or 3 beside "02".
    struct Case {
        std::vector<std::string> lines;
        std::int32_t standIn, target;
    };
    const Case cases[] = {
        {{"SS,01,1.5,10,20,99"}, 2, 1},
        {{"SS,001,1.5,10,20,99", "SS,7,1.5,10,30,99"}, 2, 1},
        {{"SS,0 1,1.5,10,20,99", "ST,02,,,,1.5", "SS,7,1.5,10,30,99"}, 3, 1},
        // The good data beside it: no name numbered 1, the stand-in is 1.
        {{"SS,10,1.5,10,20,99"}, 1, 10},
    };
    for (const Case& c : cases) {
        for (const bool numeric : {true, false}) {
            SCOPED_TRACE(c.lines[0] + ", " + flavourName(numeric));
            const Imported in = convertAndImport(mirvane::ConvertNikonRaw, mirvane_test::CrLfLines(c.lines), numeric);
            ASSERT_TRUE(in.run.ok) << in.run.result.report;
            const auto& r = in.run.result;
            ASSERT_GE(r.measureCount(), 1) << r.report;
            expectStation(r, 1, c.standIn, 1.0, 1);
            EXPECT_EQ(r.measures[1].target, c.target);
            ASSERT_EQ(in.converted.notices.size(), 1u);
            EXPECT_TRUE(contains(in.converted.notices[0].text, "Записани са под станция " + std::to_string(c.standIn)))
                << in.converted.notices[0].text;
        }
    }
}

TEST(ConverterReadbackC, GeodimeterDistanceGoesOnTheLineOfItsFaceOnly) {
    // A distance follows the angles of the face it was measured in. Target
    // 4 (degrees job): 17 = 84 04'59" = 93.4256 gon, no zenith angle, so
    // turned to face one: 293.4256; 24 = 264 04'49" = 293.4225 gon; the one
    // horizontal distance 32.392 after face one's direction counts once.
    // Target 5 (gon): a distance in each face, each on its own line.
    const std::string input = mirvane_test::CrLfLines({"23=0012", "2=100", "3=1.500", "5=4", "6=1.600",
                                                       "17=84.0459", "24=264.0449", "11=32.392", "23=0011", "5=5",
                                                       "24=10.0000", "25=99.0000", "9=50.000", "17=210.0000",
                                                       "18=301.0000", "9=50.002"});
    for (const bool numeric : {true, false}) {
        SCOPED_TRACE(flavourName(numeric));
        const Imported in = convertAndImport(mirvane::ConvertGeodimeter, input, numeric);
        ASSERT_TRUE(in.run.ok) << in.run.result.report;
        const auto& r = in.run.result;
        ASSERT_EQ(r.measureCount(), 4) << r.report;
        expectStation(r, 1, 100, 1.5, 1);
        expectMeasure(r.measures[1], {4, BASE | VS | DIR | HORIZ, 293.4225, 0, 0, 32.392, 0, 1.6}, 1);
        expectMeasure(r.measures[2], {4, BASE | VS | DIR, 293.4256, 0, 0, 0, 0, 1.6}, 2);
        expectMeasure(r.measures[3], {5, BASE | VS | DIR | ZEN | SLOPE, 10.0, 99.0, 50.0, 0, 0, 1.6}, 3);
        // Face two as read, R 210 turned by the import, Z 301 kept.
        expectMeasure(r.measures[4], {5, BASE | VS | DIR | ZEN | SLOPE, 10.0, 301.0, 50.002, 0, 0, 1.6}, 4);
    }
}

TEST(ConverterReadbackC, AHorizontalSightingWithoutDirectionKeepsItsZenithAngle) {
    // Target P1: zenith angle 100 gon, horizontal distance 400 m, height
    // difference 0.25 m, no direction, no signal height (0). The keyword
    // line carries "Vs 0.000", "Z 100.0000", D and h as a levelling sight's
    // fillers look, but in a sighting's order (D before h): Z and Vs are
    // measured values, in both flavours; h has no numeric column.
    const std::string input =
        mirvane_test::CrLfLines({"2=S1", "3=1.550", "5=P1", "8=100.0000", "11=400.000", "10=0.250"});
    for (const bool numeric : {true, false}) {
        SCOPED_TRACE(flavourName(numeric));
        const Imported in = convertAndImport(mirvane::ConvertGeodimeter, input, numeric);
        ASSERT_TRUE(in.run.ok) << in.run.result.report;
        const auto& r = in.run.result;
        ASSERT_EQ(r.measureCount(), 1) << r.report;
        const std::uint32_t height = numeric ? 0u : HDIFF;
        expectMeasure(r.measures[1], {r.measures[1].target, BASE | VS | ZEN | HORIZ | height, 0, 100.0, 0, 400.0,
                                      numeric ? 0.0 : 0.25, 0.0},
                      1);
    }
}

TEST(ConverterReadbackC, AHeightDifferenceAloneBeforeAnyStationNamesTheStandInAlike) {
    // Point 1 with only a height difference, then P1, before any station:
    // the stand-in station cannot be 1, a point of the file, in either
    // flavour, although the numeric one has no line for point 1.
    const std::string input =
        mirvane_test::CrLfLines({"5=1", "10=0.250", "5=P1", "7=100.0000", "8=99.0000"});
    for (const bool numeric : {true, false}) {
        SCOPED_TRACE(flavourName(numeric));
        const Imported in = convertAndImport(mirvane::ConvertGeodimeter, input, numeric);
        ASSERT_TRUE(in.run.ok) << in.run.result.report;
        const auto& r = in.run.result;
        ASSERT_EQ(r.stationCount(), 2) << r.report;
        EXPECT_EQ(r.stations[1].number, 2) << r.report;
        ASSERT_EQ(r.measureCount(), numeric ? 1 : 2) << r.report;
        if (!numeric) expectMeasure(r.measures[1], {1, BASE | HDIFF | VS, 0, 0, 0, 0, 0.25, 0}, 1);
        const MeasureRecord& p1 = r.measures[static_cast<std::size_t>(r.measureCount())];
        EXPECT_DOUBLE_EQ(p1.direction, 100.0);
        EXPECT_DOUBLE_EQ(p1.zenith, 99.0);
    }
}

TEST(ConverterReadbackC, AGeodimeterStationWithoutANameTakesAStandInInBothFlavours) {
    // The second set-up has a blank name: it is not the target P9 named
    // just before it (without values) but a stand-in, 1, which no point of
    // the file is called, in both flavours. The job states its units (23).
    const std::string input = mirvane_test::CrLfLines(
        {"23=0011", "2=S1", "3=1.500", "5=P1", "7=10.0000", "5=P9", "2= ", "3=0.600", "5=P2", "7=20.0000"});
    for (const bool numeric : {true, false}) {
        SCOPED_TRACE(flavourName(numeric));
        const Imported in = convertAndImport(mirvane::ConvertGeodimeter, input, numeric);
        ASSERT_TRUE(in.run.ok) << in.run.result.report;
        const auto& r = in.run.result;
        ASSERT_EQ(r.stationCount(), 3) << r.report;
        EXPECT_EQ(r.stations[2].number, 1) << r.report;
        EXPECT_FLOAT_EQ(r.stations[2].instrumentHeight, 0.6f);
        ASSERT_EQ(r.measureCount(), 2) << r.report;
        EXPECT_DOUBLE_EQ(r.measures[2].direction, 20.0);
        ASSERT_EQ(in.converted.notices.size(), 1u);
        EXPECT_TRUE(contains(in.converted.notices[0].text, "Станция без име!")) << in.converted.notices[0].text;
    }
}

TEST(ConverterReadbackC, Gts6DownloadWithNamelessStationsTakesStandInsTheImportAccepts) {
    // A GTS-2xx download whose set-ups have no name. S +00043575 = 43.575,
    // V 0970930 = 97.0930, Hz +1317260 = 131.7260, D +00043520 = 43.520.
    // The file names the points 1 and 2, so the first set-up is 3 and the
    // second 4: their sightings stay apart.
    const std::string framed = std::string("\x02_'_(_)1.540_+1_ ?+00043575m0970930+1317260g+00043520_,1.600_") +
                               "1A2B\x03\r\n" + "\x02_+2_ ?+00012000m1000000+0500000g+00012000_,1.600_" +
                               "3C4D\x03\r\n" + "\x02_'_)1.500_+1_ ?+00020000m1000000+2000000g+00020000_,1.700_" +
                               "5E6F\x03\r\n";
    for (const bool numeric : {true, false}) {
        SCOPED_TRACE(flavourName(numeric));
        const Imported in = convertAndImport(mirvane::ConvertTopconGts6, framed, numeric);
        ASSERT_TRUE(in.run.ok) << in.run.result.report;
        const auto& r = in.run.result;
        ASSERT_EQ(r.stationCount(), 3) << r.report;  // and the end row
        ASSERT_EQ(r.measureCount(), 3) << r.report;
        expectStation(r, 1, 3, 1.54, 1);
        expectStation(r, 2, 4, 1.5, 3);
        // The keyword line gives the horizontal distance beside the slope one.
        const std::uint32_t flags = BASE | VS | DIR | ZEN | SLOPE | (numeric ? 0 : HORIZ);
        expectMeasure(r.measures[1], {1, flags, 131.726, 97.093, 43.575, numeric ? 0 : 43.52, 0, 1.6}, 1);
        expectMeasure(r.measures[2], {2, flags, 50.0, 100.0, 12.0, numeric ? 0 : 12.0, 0, 1.6}, 2);
        expectMeasure(r.measures[3], {1, flags, 200.0, 100.0, 20.0, numeric ? 0 : 20.0, 0, 1.7}, 3);
        ASSERT_EQ(in.converted.notices.size(), 2u);
        EXPECT_TRUE(contains(in.converted.notices[0].text, "Станция без име!\nЗаписани са под станция 3"))
            << in.converted.notices[0].text;
        EXPECT_TRUE(contains(in.converted.notices[1].text, "Записани са под станция 4"));
    }
}

TEST(ConverterReadbackC, ALocalOriginIsAPointAndItsTargetsRowsArrive) {
    // Set up on the origin 0, 0, 0; target 2 at slope 153.55, Hz 100, Z 100
    // gon: X = 153.55 * sin(100) * cos(100) = 0, Y = 153.55 * sin(100) *
    // sin(100) = 153.55, H = 0 + 1.5 - 1.5 + 153.55 * cos(100) = 0. Target 3
    // is a failed shot, no distance, recorded at 0, 0, 0: no row for it.
    struct Case {
        const char* name;
        mirvane::ReaderFunction reader;
        std::string input;
        std::uint32_t origin, target;  // register numbers of the rows
    };
    using mirvane_test::GsiWord;
    const Case cases[] = {
        {"Nikon", mirvane::ConvertNikonRaw,
         mirvane_test::CrLfLines({"UP,100,,0,0,0", "ST,100,,,,1.5", "SS,2,1.5,153.55,100,100", "MC,2,,0,153.55,0",
                                  "SS,3,1.5,,60,100", "MC,3,,0,0,0"}),
         6000100u, 7000002u},
        {"GSI", mirvane::ConvertLeicaGsi,
         mirvane_test::CrLfLines({
             "*" + GsiWord("11", '0', '+', "0000000000000100") + " " + GsiWord("84", '0', '+', "0000000000000000") +
                 " " + GsiWord("85", '0', '+', "0000000000000000") + " " +
                 GsiWord("86", '0', '+', "0000000000000000") + " " + GsiWord("88", '0', '+', "0000000000001500"),
             "*" + GsiWord("11", '0', '+', "0000000000000002") + " " + GsiWord("21", '2', '+', "0000000010000000") +
                 " " + GsiWord("22", '2', '+', "0000000010000000") + " " +
                 GsiWord("31", '0', '+', "0000000000153550") + " " + GsiWord("87", '0', '+', "0000000000001500") +
                 " " + GsiWord("81", '0', '+', "0000000000153550") + " " +
                 GsiWord("82", '0', '+', "0000000000000000") + " " + GsiWord("83", '0', '+', "0000000000000000"),
             "*" + GsiWord("11", '0', '+', "0000000000000003") + " " + GsiWord("21", '2', '+', "0000000006000000") +
                 " " + GsiWord("22", '2', '+', "0000000010000000") + " " +
                 GsiWord("87", '0', '+', "0000000000001500") + " " + GsiWord("81", '0', '+', "0000000000000000") +
                 " " + GsiWord("82", '0', '+', "0000000000000000") + " " +
                 GsiWord("83", '0', '+', "0000000000000000"),
         }),
         7000100u, 7000002u},
    };
    for (const Case& c : cases) {
        for (const bool numeric : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + ", " + flavourName(numeric));
            const Imported in = convertAndImport(c.reader, c.input, numeric);
            ASSERT_TRUE(in.run.ok) << in.run.result.report;
            const auto& r = in.run.result;
            ASSERT_EQ(r.measureCount(), 2) << r.report;
            expectStation(r, 1, 100, 1.5, 1);
            EXPECT_EQ(r.measures[1].target, 2);
            EXPECT_NEAR(r.measures[1].slopeDistance, 153.55, 1e-9);
            EXPECT_EQ(r.measures[2].target, 3);
            EXPECT_NEAR(r.measures[2].direction, 60.0, 1e-9);
            expectPoints(in, {{c.origin, 0.0, 0.0, 0.0}, {c.target, 0.0, 153.55, 0.0}});
        }
    }
}

TEST(ConverterReadbackC, SdrStationInFeetAtStatePlaneCoordinates) {
    // An SDR3x job in feet: station 1 at northing 15160476.250 ft, easting
    // 2000 ft, height 100 ft -> 4620913.161, 609.600, 30.480 m (0.3048 m a
    // foot); Vi 5 ft = 1.524 m; a slope distance of 100 ft = 30.480 m.
    for (const mirvane_test::SdrMemberCase& member : mirvane_test::SdrMembers()) {
        if (!member.wide) continue;  // only the wide fields hold a northing of 8 digits and 3 decimals
        const mirvane_test::SdrLines sdr(member);
        const std::string input = mirvane_test::CrLfLines({sdr.header('g', 'f'),
                                                           sdr.station("1", "15160476.250", "2000", "100", "5", ""),
                                                           sdr.observation("F1", "2", "100", "100", "50", "")});
        for (const bool numeric : {true, false}) {
            SCOPED_TRACE(std::string(member.name) + ", " + flavourName(numeric));
            const Imported in = convertAndImport(member.reader, input, numeric);
            ASSERT_TRUE(in.run.ok) << in.run.result.report;
            const auto& r = in.run.result;
            ASSERT_EQ(r.measureCount(), 1) << r.report;
            expectStation(r, 1, 1, 1.524, 1);
            EXPECT_NEAR(r.measures[1].slopeDistance, 30.48, 1e-9);
            expectPoints(in, {{5000001u, 4620913.161, 609.6, 30.48}});
        }
    }
}

namespace {

// The files below: station 1 and its sightings;
// each sighting's direction, zenith angle and slope distance as the import
// reads them.
struct Sighting {
    std::int32_t target;
    double R, Z, S;
};

void expectSightings(const impxd::MeasureImport& r, const std::vector<Sighting>& expected) {
    ASSERT_EQ(r.measureCount(), static_cast<int>(expected.size())) << r.report;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("sighting " + std::to_string(i + 1));
        const auto& m = r.measures[static_cast<int>(i) + 1];
        EXPECT_EQ(m.target, expected[i].target);
        EXPECT_NEAR(m.direction, expected[i].R, 1e-9);
        EXPECT_NEAR(m.zenith, expected[i].Z, 1e-9);
        EXPECT_NEAR(m.slopeDistance, expected[i].S, 1e-9);
    }
}

// A GTS-6 "?" record: S and D in thousandths, V and Hz in ten-thousandths,
// the length letter after S and the angle letter after Hz.
std::string Gts6Sighting(const char* s, char lengthLetter, const char* v, const char* hz, char angleLetter) {
    return std::string(" ?") + s + lengthLetter + v + hz + angleLetter + s;
}

// An SDR header whose angle or distance code is `code` (the member's column).
std::string SdrHeaderWithCode(const mirvane_test::SdrMemberCase& member, bool angle, char code) {
    std::string header = mirvane_test::SdrLines(member).header();
    header[(member.kolida ? 42u : 40u) + (angle ? 0u : 1u)] = code;
    return header;
}

}  // namespace

TEST(ConverterReadbackC, EachStatedUnitHoldsFromItsLineOnALaterMetreHeaderIsMetres) {
    // Feet and angles in another unit first, then metres and gon.
    // Geodimeter 23=0024 (feet, mils): Vi 5 ft = 1.524 m, R 1600 mil = 100
    // gon, Z 1500 mil = 93.75 gon, S 100 ft = 30.480 m; 23=0011 (metres,
    // gon): S 100 m. SDR (degrees, feet, then gon, metres): Vi 5 ft = 1.524,
    // R 180 deg = 200 gon, Z 90 deg = 100 gon, S 30.480; then Vi 1.5, S 100.
    // GTS-6 "f" and "d": S 100 ft = 30.480, V 90 deg = 100 gon, Hz 180 deg
    // = 200 gon; "m" and "g": S 100 m, V 99, Hz 10.
    struct Case {
        std::string name;
        mirvane::ReaderFunction reader;
        std::string input;
        Sighting first;
        std::vector<double> vi;  // of the stations in order
    };
    const Sighting inDegreesAndFeet = {2, 200.0, 100.0, 30.48};
    std::vector<Case> cases = {
        {"Geodimeter", mirvane::ConvertGeodimeter,
         mirvane_test::CrLfLines({"23=0024", "2=1", "3=5", "5=2", "6=5", "7=1600", "8=1500", "9=100", "23=0011",
                                  "2=3", "3=1.5", "5=4", "7=10", "8=90", "9=100"}),
         {2, 100.0, 93.75, 30.48}, {1.524, 1.5}},
        {"GTS-6", mirvane::ConvertTopconGts6,
         mirvane_test::UnderscoreRecords({"'1", ")1.5", "+2", Gts6Sighting("000100000", 'f', "0900000", "01800000", 'd'),
                                          ",1.6", "'3", ")1.5", "+4",
                                          Gts6Sighting("000100000", 'm', "0900000", "00100000", 'g'), ",1.6"}),
         inDegreesAndFeet, {1.5, 1.5}},
        {"GTS-7", mirvane::ConvertTopconGts7,
         mirvane_test::CrLfLines({"UNITS F,D", "STN 1,5", "BS 2,5", "SD 180,90,100", "UNITS M,G", "STN 3,1.5",
                                  "BS 4,1.6", "SD 10,90,100"}),
         inDegreesAndFeet, {1.524, 1.5}},
        // SCR raw flags 10: feet, DDD.MMSS; 01: metres, gon. Its station
        // record carries no flags.
        {"SCR raw", mirvane::ConvertSokkiaScrRaw,
         mirvane_test::CrLfLines({"M,1,1,,1.5,x,x,0,0,0", "EA,1,10,2,5,x,100,90,180", "EA,1,01,4,1.6,x,100,90,10"}),
         inDegreesAndFeet, {1.5}},
        // Pentax decimal degrees: 180 and 90 deg = 200 and 100 gon.
        {"Pentax", mirvane::ConvertPentax,
         mirvane_test::CrLfLines({"UNITS F D", "STA 1", "INH 5", "PPT 2", "RTH 180", "RTV 90", "RTD 100",
                                  "UNITS M G", "STA 3", "INH 1.5", "PPT 4", "RTH 10", "RTV 90", "RTD 100"}),
         inDegreesAndFeet, {1.524, 1.5}},
    };
    for (const mirvane_test::SdrMemberCase& member : mirvane_test::SdrMembers()) {
        const mirvane_test::SdrLines sdr(member);
        cases.push_back({member.name, member.reader,
                         mirvane_test::CrLfLines({sdr.header('d', 'f'), sdr.station("1", "0", "0", "0", "5", ""),
                                                  sdr.observation("F1", "2", "100", "90", "180", ""),
                                                  sdr.header('g', 'm'), sdr.station("3", "0", "0", "0", "1.5", ""),
                                                  sdr.observation("F1", "4", "100", "90", "10", "")}),
                         inDegreesAndFeet, {1.524, 1.5}});
    }
    for (const Case& c : cases) {
        for (const bool numeric : {true, false}) {
            SCOPED_TRACE(c.name + ", " + flavourName(numeric));
            const Imported in = convertAndImport(c.reader, c.input, numeric);
            ASSERT_TRUE(in.run.ok) << in.run.result.report;
            const auto& r = in.run.result;
            expectSightings(r, {c.first, {4, 10.0, 90.0, 100.0}});
            // n counts the end row.
            ASSERT_EQ(r.stationCount(), static_cast<int>(c.vi.size()) + 1) << r.report;
            for (std::size_t i = 0; i < c.vi.size(); ++i) {
                EXPECT_NEAR(r.stations[static_cast<int>(i) + 1].instrumentHeight, c.vi[i], 1e-6);
            }
        }
    }
}

TEST(ConverterReadbackC, UnitsOfOtherReadersTheReaderDoesNotKnowStopTheConversion) {
    // Station 1 and target 2 (R 10, Z 99, S 100 in metres and gon), then a
    // unit the reader does not know: the box names that line, target 2
    // arrives with its values and nothing after the line does.
    struct Case {
        std::string name;
        mirvane::ReaderFunction reader;
        std::string input;
        std::string refused;  // the line the box names
    };
    const std::vector<std::string> geodimeterBefore = {"23=0011", "2=1", "3=1.5", "5=2", "7=10", "8=99", "9=100"};
    std::vector<Case> cases;
    // Geodimeter: length digit 5, angle digit 5, a value without the angle
    // digit, pressure and temperature digits alone.
    for (const char* units : {"23=0051", "23=0015", "23=001", "23=11"}) {
        std::vector<std::string> lines = geodimeterBefore;
        lines.insert(lines.end(), {units, "5=3", "7=20", "9=50"});
        cases.push_back({units, mirvane::ConvertGeodimeter, mirvane_test::CrLfLines(lines), units});
    }
    // GTS-6: a length letter "x", an angle letter "r"; its boxes name a
    // record by what follows its mark.
    const std::string target2 = Gts6Sighting("000100000", 'm', "0990000", "00100000", 'g');
    for (const std::string& unknown : {Gts6Sighting("000050000", 'x', "0990000", "00200000", 'g'),
                                       Gts6Sighting("000050000", 'm', "0990000", "00200000", 'r')}) {
        cases.push_back({"GTS-6 " + unknown, mirvane::ConvertTopconGts6,
                         mirvane_test::UnderscoreRecords({"'1", ")1.5", "+2", target2, ",1.6", "+3", unknown, ",1.6"}),
                         unknown.substr(2)});
    }
    // SDR: a distance code and an angle code after the member's last one,
    // a letter in the angle column, and (Sokkia) the digit 0 the Sokkia
    // codes do not use.
    for (const mirvane_test::SdrMemberCase& member : mirvane_test::SdrMembers()) {
        const mirvane_test::SdrLines sdr(member);
        std::vector<std::string> headers = {SdrHeaderWithCode(member, false, member.kolida ? '2' : '3'),
                                            SdrHeaderWithCode(member, true, member.kolida ? '3' : '4'),
                                            SdrHeaderWithCode(member, true, 'x')};
        if (!member.kolida) headers.push_back(SdrHeaderWithCode(member, false, '0'));
        for (const std::string& header : headers) {
            cases.push_back({std::string(member.name) + " " + header, member.reader,
                             mirvane_test::CrLfLines({sdr.header(), sdr.station("1", "0", "0", "0", "1.5", ""),
                                                      sdr.observation("F1", "2", "100", "99", "10", ""), header,
                                                      sdr.observation("F1", "3", "50", "99", "20", "")}),
                             header});
        }
    }
    // GTS-7 (its boxes name what follows the keyword), SCR raw and Pentax.
    for (const char* units : {"Y,G", "M,R"}) {
        cases.push_back({std::string("GTS-7 ") + units, mirvane::ConvertTopconGts7,
                         mirvane_test::CrLfLines({"UNITS M,G", "STN 1,1.5", "BS 2,1.6", "SD 10,99,100",
                                                  std::string("UNITS ") + units, "BS 3,1.6", "SD 20,99,50"}),
                         std::string(" ") + units});
    }
    for (const char* flags : {"21", "03", "0x"}) {
        const std::string unknown = std::string("EA,1,") + flags + ",3,1.6,x,50,99,20";
        cases.push_back({"SCR raw " + unknown, mirvane::ConvertSokkiaScrRaw,
                         mirvane_test::CrLfLines({"M,1,1,,1.5,x,x,0,0,0", "EA,1,01,2,1.6,x,100,99,10", unknown}),
                         unknown});
    }
    for (const char* units : {"UNITS Y", "UNITS M MILS"}) {
        cases.push_back({units, mirvane::ConvertPentax,
                         mirvane_test::CrLfLines({"STA 1", "INH 1.5", "PPT 2", "RTH 10", "RTV 99", "RTD 100", units,
                                                  "PPT 3", "RTH 20", "RTD 50"}),
                         units});
    }
    for (const Case& c : cases) {
        for (const bool numeric : {true, false}) {
            SCOPED_TRACE(c.name + ", " + flavourName(numeric));
            const Imported in = convertAndImport(c.reader, c.input, numeric);
            ASSERT_TRUE(in.run.ok) << in.run.result.report;
            expectSightings(in.run.result, {{2, 10.0, 99.0, 100.0}});
            ASSERT_EQ(in.converted.notices.size(), 1u);
            const std::string& text = in.converted.notices[0].text;
            EXPECT_TRUE(contains(text, "Непозната мерна единица")) << text;
            EXPECT_EQ(text.substr(text.size() - std::min(text.size(), c.refused.size() + 1)), "\n" + c.refused);
        }
    }
}

TEST(ConverterReadbackC, SdrStationWithoutANameTakesAStandInInBothFlavours) {
    // Two SDR set-ups whose name field holds blanks, or control characters
    // only: no text the import could number. The file names the points 1
    // and 2, so the first set-up becomes 3 and the second 4, and each keeps
    // its own sightings. R, Z, S as written (gon, metres).
    const std::string namelessNames[] = {"", std::string("\x0b\x01 \x7f", 4)};
    for (const mirvane_test::SdrMemberCase& member : mirvane_test::SdrMembers()) {
        const mirvane_test::SdrLines sdr(member);
        for (const std::string& nameless : namelessNames) {
            const std::string input = mirvane_test::CrLfLines(
                {sdr.header('g', 'm'), sdr.station(nameless, "", "", "", "1.5", ""),
                 sdr.observation("F1", "1", "100", "100", "50", ""), sdr.observation("F1", "2", "50", "99", "150", ""),
                 sdr.station(nameless, "", "", "", "1.6", ""), sdr.observation("F1", "1", "80", "100", "200", "")});
            for (const bool numeric : {true, false}) {
                SCOPED_TRACE(std::string(member.name) + ", name of " + std::to_string(nameless.size()) +
                             " characters, " + flavourName(numeric));
                const Imported in = convertAndImport(member.reader, input, numeric);
                ASSERT_TRUE(in.run.ok) << in.run.result.report << in.converted.dpi;
                const auto& r = in.run.result;
                ASSERT_EQ(r.stationCount(), 3) << r.report << in.converted.dpi;  // and the end row
                expectStation(r, 1, 3, 1.5, 1);
                expectStation(r, 2, 4, 1.6, 3);
                expectSightings(r, {{1, 50.0, 100.0, 100.0}, {2, 150.0, 99.0, 50.0}, {1, 200.0, 100.0, 80.0}});
                ASSERT_EQ(in.converted.notices.size(), 2u);
                EXPECT_TRUE(contains(in.converted.notices[0].text, "Станция без име!\nЗаписани са под станция 3"))
                    << in.converted.notices[0].text;
                EXPECT_TRUE(contains(in.converted.notices[1].text, "Станция без име!\nЗаписани са под станция 4"))
                    << in.converted.notices[1].text;
            }
        }
    }
}

TEST(ConverterReadbackC, SdrSightingsBeforeAnyStationAndANamelessStationTakeTwoStandIns) {
    // Sightings before any station go under the stand-in station, a set-up
    // without a name under a stand-in of its own: the two are different
    // places. Targets 10 and 11 leave 1 and 2 free; target 1 moves both on
    // (2 and 3).
    struct Case {
        const char* target;
        std::int32_t targetNumber, standIn, nameless;
    };
    const Case cases[] = {{"10", 10, 1, 2}, {"1", 1, 2, 3}};
    for (const mirvane_test::SdrMemberCase& member : mirvane_test::SdrMembers()) {
        const mirvane_test::SdrLines sdr(member);
        for (const Case& c : cases) {
            const std::string input = mirvane_test::CrLfLines(
                {sdr.header('g', 'm'), sdr.observation("F1", c.target, "100", "100", "50", ""),
                 sdr.station("", "", "", "", "1.6", ""), sdr.observation("F1", "11", "80", "100", "200", "")});
            for (const bool numeric : {true, false}) {
                SCOPED_TRACE(std::string(member.name) + ", target " + c.target + ", " + flavourName(numeric));
                const Imported in = convertAndImport(member.reader, input, numeric);
                ASSERT_TRUE(in.run.ok) << in.run.result.report << in.converted.dpi;
                const auto& r = in.run.result;
                ASSERT_EQ(r.stationCount(), 3) << r.report << in.converted.dpi;  // and the end row
                expectStation(r, 1, c.standIn, 1.0, 1);
                expectStation(r, 2, c.nameless, 1.6, 2);
                expectSightings(r, {{c.targetNumber, 50.0, 100.0, 100.0}, {11, 200.0, 100.0, 80.0}});
                ASSERT_EQ(in.converted.notices.size(), 2u);
                EXPECT_TRUE(contains(in.converted.notices[0].text,
                                     "Записани са под станция " + std::to_string(c.standIn)));
                EXPECT_TRUE(contains(in.converted.notices[1].text,
                                     "Станция без име!\nЗаписани са под станция " + std::to_string(c.nameless)))
                    << in.converted.notices[1].text;
            }
        }
    }
}

TEST(ConverterReadbackC, SdrSightingWithoutValuesAmongLevellingLinesIsNoLevellingSightInEitherFlavour) {
    // A levelling set-up (back 10, fore 11) and then a sighting to 12 whose
    // only value is S 0: in the numeric file its name and Vs alone would
    // read as a further levelling sight; measuring nothing, it is no
    // sighting in either flavour. Beside it a sighting to 12 with S 5 m, the
    // good data at its edge.
    for (const mirvane_test::SdrMemberCase& member : mirvane_test::SdrMembers()) {
        const mirvane_test::SdrLines sdr(member);
        for (const char* slope : {"0", "5"}) {
            const std::string input = mirvane_test::CrLfLines(
                {sdr.header('g', 'm'), sdr.sight("10", "10", "1.5", "BS"), sdr.sight("11", "10", "1.0", "FS"),
                 sdr.observation("F1", "12", slope, "", "", "")});
            for (const bool codes : {true, false}) {
                SCOPED_TRACE(std::string(member.name) + ", S " + slope + (codes ? ", codes" : ""));
                const mirvane_test::Conversion numeric = mirvane_test::Convert(member.reader, input, true, codes);
                const mirvane_test::Conversion keyword = mirvane_test::Convert(member.reader, input, false, codes);
                DpiRun numericRun, keywordRun;
                readDpi(numeric.dpi, numericRun);
                readDpi(flavourparity::numericShare(keyword.dpi), keywordRun);
                ASSERT_TRUE(numericRun.ok) << numericRun.result.report << numeric.dpi;
                ASSERT_TRUE(keywordRun.ok) << keywordRun.result.report;
                const auto& r = numericRun.result;
                ASSERT_EQ(r.stationCount(), 2) << r.report << numeric.dpi;  // and the end row
                // 10 -> 11: h = 1.5 - 1.0 = 0.5 over 10 + 10 m.
                expectStation(r, 1, 10, 0.0, 1);
                EXPECT_EQ(r.measures[1].target, 11);
                EXPECT_NEAR(r.measures[1].heightDiff, 0.5, 1e-9);
                if (std::string(slope) == "0") {
                    // Nothing measured: no sighting in either flavour, and the line is named.
                    EXPECT_EQ(r.measureCount(), 1) << r.report << numeric.dpi;
                    EXPECT_TRUE(contains(r.report, "няма измерена стойност")) << r.report;
                    EXPECT_TRUE(contains(keywordRun.result.report, "няма измерена стойност"))
                        << keywordRun.result.report;
                } else {
                    ASSERT_GE(r.measureCount(), 2) << r.report << numeric.dpi;
                    EXPECT_EQ(r.measures[r.measureCount()].target, 12) << r.report << numeric.dpi;
                }
                EXPECT_EQ(flavourparity::firstDifference(r, keywordRun.result, numericRun.codes.table), "")
                    << numeric.dpi << "\n" << keyword.dpi << "\n" << r.report << "\n" << keywordRun.result.report;
            }
        }
    }
}
