// Point names of current instruments: the code part before the number, the
// recode table that maps any code part to a prefix, and what the report says
// of the names the register cannot number.
#include "ImpxdFixtures.h"

#include "impxd/PointNames.h"
#include "impxd/RecodeTable.h"

using namespace impxdtest;

namespace {

// The recode table of the tests: every code part of the names below but
// that of 1003A. The fixture's prefixes: тт 1, пт 2, от 3, лт 4, нр 5.
const char* const kRecodeLines[][2] = {
    {"STLEV", "тт"}, {"KRYSHA", "пт"},     {"AMILA", "от"},  {"GDEM", "лт"},
    {"STAZLIB", "нр"}, {"ANG-CHIESA", "тт"}, {"TB1-2-", "пт"}, {"TB1-3-", "от"},
};

std::string recodeFile() {
    std::string d = "; codes of the field book\r\n";
    for (const auto& entry : kRecodeLines) d += cp(std::string("A ") + entry[0] + " " + entry[1] + "\r\n");
    return d;
}

// The DPI text read with the recode table above.
void readWithRecodeTable(const std::string& dpi, DpiRun& run) {
    TempDir dir;
    impxd::MeasureOptions options;
    options.recodePath = dir.file("field.cnv", recodeFile());
    readDpi(dpi, run, options);
}

}  // namespace

// The number is the digits at the end of a name; the code part is all that
// stands before them.
TEST(InstrumentNames, EachNameWithAndWithoutARecodeTable) {
    const struct {
        const char* name;
        const char* whyWithout;  // the reason without a recode table
        const char* code;        // what the report lists
        int type;                // with the table; -1: still refused
        long serial;
    } cases[] = {
        {"STLEV", "името на точката няма номер", "STLEV", 1, 0},
        {"KRYSHA", "името на точката няма номер", "KRYSHA", 2, 0},
        {"AMILA2", "кодът на точката е по-дълъг от 2 букви", "AMILA", 3, 2},
        {"GDEM5415", "кодът на точката е по-дълъг от 2 букви", "GDEM", 4, 5415},
        {"STAZLIB3", "кодът на точката е по-дълъг от 2 букви", "STAZLIB", 5, 3},
        {"ANG-CHIESA01", "в кода на точката има знаци, които не са букви", "ANG-CHIESA", 1, 1},
        {"TB1-2-09", "в кода на точката има знаци, които не са букви", "TB1-2-", 2, 9},
        {"TB1-3-09", "в кода на точката има знаци, които не са букви", "TB1-3-", 3, 9},
        {"1003A", "след номера на точката има букви", "1003A", -1, 0},
    };
    impxd::RecodeTable recode;
    for (const auto& entry : kRecodeLines) recode.add(entry[0], cp(entry[1]));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Codes codes;
        impxd::NameResolver bare(codes.table, nullptr);
        impxd::ResolvedName out;
        const char* why = nullptr;
        EXPECT_FALSE(bare.resolve(c.name, false, out, why));
        ASSERT_NE(why, nullptr);
        EXPECT_STREQ(why, c.whyWithout);
        EXPECT_EQ(bare.unnumberableCodes(), c.code);

        impxd::NameResolver mapped(codes.table, &recode);
        why = nullptr;
        EXPECT_EQ(mapped.resolve(c.name, false, out, why), c.type >= 0);
        if (c.type >= 0) {
            EXPECT_EQ(out.type, c.type);
            EXPECT_EQ(out.serial, c.serial);
            EXPECT_EQ(mapped.unnumberableCodes(), "");
        } else {
            EXPECT_STREQ(why, c.whyWithout);
        }
        EXPECT_EQ(codes.entry(6), "");  // no long code became a prefix
    }
}

// The file: a station STLEV with its sightings, a second station STAZLIB3.
TEST(InstrumentNames, AFileOfSuchNamesThroughThePlugin) {
    const std::string dpi = cp("ОБЕКТ: Нови имена\n") +
                            "Stn STLEV Vi 1.500\n"                      // 2
                            "Nt KRYSHA R 10.0000 S 50.000 Z 100.0000\n"  // 3
                            "Nt AMILA2 R 20.0000\n"                     // 4
                            "Nt GDEM5415 R 30.0000\n"                   // 5
                            "Nt STAZLIB3 R 40.0000\n"                   // 6
                            "Nt ANG-CHIESA01 R 50.0000\n"               // 7
                            "Nt TB1-2-09 R 60.0000\n"                   // 8
                            "Nt TB1-3-09 R 70.0000\n"                   // 9
                            "Nt 1003A R 80.0000\n"                      // 10
                            "Stn STAZLIB3 Vi 1.600\n"                   // 11
                            "Nt AMILA2 R 0.0000\n";                     // 12
    const std::string hint = "Прекодиращ файл ги свързва с дефинирани кодове";

    // Without a table both stations are refused and so is every sighting
    // under them; the report names each code part once.
    DpiRun bare;
    readDpi(dpi, bare);
    EXPECT_FALSE(bare.ok);
    EXPECT_TRUE(contains(bare.result.report, "Ред 2 не е въведен: името на точката няма номер STLEV"))
        << bare.result.report;
    EXPECT_TRUE(contains(bare.result.report, "Ред 12 не е въведен: станцията му не е въведена")) << bare.result.report;
    EXPECT_TRUE(contains(bare.result.report,
                         "Кодове и имена на точки, които не могат да бъдат номерирани: STLEV KRYSHA AMILA GDEM "
                         "STAZLIB ANG-CHIESA TB1-2- TB1-3- 1003A\n"))
        << bare.result.report;
    EXPECT_TRUE(contains(bare.result.report, hint)) << bare.result.report;

    // With the table: PointNumber = type * 10^6 + number (no class).
    DpiRun mapped;
    readWithRecodeTable(dpi, mapped);
    ASSERT_TRUE(mapped.ok) << mapped.result.report;
    const auto& r = mapped.result;
    ASSERT_EQ(r.stationCount(), 3);
    expectStation(r, 1, 1000000, 1.5, 1);  // тт0
    expectStation(r, 2, 5000003, 1.6, 8);  // нр3
    const std::int32_t targets[] = {2000000, 3000002, 4005415, 5000003, 1000001, 2000009, 3000009, 3000002};
    ASSERT_EQ(r.measureCount(), 8);
    for (int row = 1; row <= 8; ++row) EXPECT_EQ(r.measures[row].target, targets[row - 1]) << "row " << row;
    EXPECT_TRUE(contains(r.report, "Ред 10 не е въведен: след номера на точката има букви 1003A")) << r.report;
    EXPECT_TRUE(contains(r.report, "номерирани: 1003A\n")) << r.report;
    EXPECT_EQ(mapped.codes.entry(6), "");  // every code part went to a prefix of the table
    // The list and the hint close the report.
    EXPECT_GT(r.report.find(cp(hint)), r.report.find(cp("Въведени станции: 2, измервания: 8")));
}

// A read that takes a station and no sighting brings nothing to store.
TEST(InstrumentNames, AStationWithoutASightingIsNoImport) {
    const std::string dpi = "Stn 11 Vi 1.500\nNt STLEV R 1.0000\n";
    DpiRun bare;
    readDpi(dpi, bare);
    EXPECT_FALSE(bare.ok);
    EXPECT_TRUE(contains(bare.result.report, "Въведени станции: 1, измервания: 0")) << bare.result.report;
    EXPECT_TRUE(contains(bare.result.report, "Във файла няма измервания, които могат да бъдат въведени.\n"))
        << bare.result.report;

    DpiRun mapped;
    readWithRecodeTable(dpi, mapped);
    ASSERT_TRUE(mapped.ok) << mapped.result.report;
    ASSERT_EQ(mapped.result.measureCount(), 1);
    EXPECT_EQ(mapped.result.measures[1].target, 1000000);  // тт0
}

// A line without a name says so; a name made like a keyword ("R 5") stays a name.
TEST(InstrumentNames, AMissingNameIsNamedAsMissing) {
    DpiRun run;
    readDpi("Stn 11 Vi 1.540\n"            // 1
            "Nt Vs 1.540 R 10.0000\n"      // 2
            "Nt R 5 R 12.0000\n"           // 3
            "Stn Vi 1.540\n"               // 4
            "Nt 12 R 14.0000\n",           // 5
            run);
    ASSERT_TRUE(run.ok) << run.result.report;
    const std::string& report = run.result.report;
    EXPECT_TRUE(contains(report, "Ред 2 не е въведен: липсва име на точка\n")) << report;
    EXPECT_TRUE(contains(report, "Ред 4 не е въведен: липсва име на станцията\n")) << report;
    EXPECT_TRUE(contains(report, "Ред 5 не е въведен: станцията му не е въведена")) << report;
    ASSERT_EQ(run.result.measureCount(), 1);
    EXPECT_EQ(run.result.measures[1].target, 6000005);  // R became prefix 6
    EXPECT_EQ(run.codes.entry(6), "R");
}

// A user code is a whole code part; one that ends in a digit never matches.
TEST(InstrumentNames, ARecodeCodeEndingInADigitIsReported) {
    TempDir dir;
    impxd::MeasureOptions options;
    options.recodePath = dir.file("field.cnv", cp("A AMILA2 от\r\nA TB1-2- пт\r\n"));
    DpiRun run;
    readDpi("Stn 11 Vi 1.500\nNt TB1-2-09 R 1.0000\n", run, options);
    ASSERT_TRUE(run.ok) << run.result.report;
    EXPECT_TRUE(contains(run.result.report, "Ред 1 не е въведен: кодът завършва с цифра, а цифрите в края на "
                                            "името са номерът AMILA2"))
        << run.result.report;
    EXPECT_EQ(run.result.measures[1].target, 2000009);  // пт9
}
