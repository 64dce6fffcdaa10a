#include "files/ExportTestSupport.h"
#include "pelox/files/ExportDpi.h"
#include "pelox/files/ExportRun.h"
#include "pelox/files/ExportTargets.h"
#include "pelox/store/FaceTwo.h"
#include "pelox/store/Instruments.h"

using namespace exporttest;
namespace mf = measureFlags;

namespace {

MeasureRecord measure(std::int32_t target, double R, double Z, double S, double D, double h, float Vs,
                      std::uint32_t flags) {
    MeasureRecord m{};
    m.target = target;
    m.direction = R;
    m.zenith = Z;
    m.slopeDistance = S;
    m.horizDistance = D;
    m.heightDiff = h;
    m.signalHeight = Vs;
    m.flags = flags;
    return m;
}

// Station тт25 of class 5 with a full face II sighting of пт12345 (class 5), a
// horizontal distance to detail point 12345 and a measurement that takes no
// part; untyped station 12345 without measurements; station 7, which takes
// no part, with a measurement that does.
std::unique_ptr<ProjectStore> dataFile() {
    auto s = newStore();
    s->commDat.object = cp1251::fromUtf8("Тест");
    NetworkParams& p = s->params;
    p.Klasp = 5;
    p.Mr = 10;
    p.a = 5;
    p.b = 3;
    p.c = 0;
    p.tci = 2;
    p.tcs = 2;
    p.Klasv = 7;
    p.Mz = 15;
    p.tvi = 1;
    p.tvs = 1;
    s->stations[1] = StationRecord{makePointNumber(5, 1, 25), 1, 0, 1.5f, stationFlags::TakesPart, {}};
    s->stations[2] = StationRecord{12345, 4, 0, 0.0f, stationFlags::TakesPart, {}};
    s->stations[3] = StationRecord{7, 4, 0, 1.0f, 0, {}};
    s->stations[4].first = 5;
    s->stationCount = 4;
    s->measurements[1] = measure(makePointNumber(5, 2, 12345), 10.0, 250.0, 100.123, 99.5, 1.2345, 1.6f,
                                 mf::TakesPart | mf::DirectionMeasured | mf::ZenithMeasured | mf::SlopeMeasured |
                                     mf::SignalHeightGiven | mf::DirectionInPlan | mf::ZenithInPlan | mf::SlopeInPlan |
                                     mf::HeightDiffInHeight);
    s->measurements[2] = measure(12345, 123.4567, 0.0, 0.0, 50.25, 0.0, -16.0f,
                                 mf::TakesPart | mf::DirectionMeasured | mf::HorizMeasured | mf::HorizInPlan);
    s->measurements[3] = measure(99, 1.0, 100.0, 0.0, 10.0, 0.0, 1.0f, mf::DirectionMeasured | mf::DirectionInPlan);
    s->measurements[4] = measure(98, 1.0, 100.0, 0.0, 10.0, 0.0, 1.0f, mf::TakesPart | mf::DirectionInPlan);
    return s;
}

// The same with numbers the numeric flavour holds: пт2345 and untyped
// station 2345 in place of пт12345 and 12345.
std::unique_ptr<ProjectStore> numericDataFile() {
    auto s = dataFile();
    s->measurements[1].target = makePointNumber(5, 2, 2345);
    s->stations[2].number = 2345;
    return s;
}

}  // namespace

TEST(ExportDpi, DosPointNumbers) {
    const struct {
        std::int32_t number;
        long station, target;
    } cases[] = {
        {makePointNumber(0, 1, 25), 100025, 100025},
        {makePointNumber(0, 5, 25), 200025, 200025},
        {makePointNumber(0, 6, 25), 150025, 150025},
        {makePointNumber(0, 2, 12345), 112345, 112345},
        {makePointNumber(9, 4, 7), 130007, 130007},  // the class never shows
        {12345, 2345, 12345},
        {25, 25, 25},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dosStationNumber(c.number), c.station) << c.number;
        EXPECT_EQ(dosTargetNumber(c.number), c.target) << c.number;
    }
}

TEST(ExportDpi, FaceTwoHalfTurn) {
    EXPECT_DOUBLE_EQ(faceTwoHalfTurn(10.0, 250.0), 210.0);
    EXPECT_DOUBLE_EQ(faceTwoHalfTurn(350.0, 200.0), 150.0);
    EXPECT_DOUBLE_EQ(faceTwoHalfTurn(350.0, 199.9), 350.0);
}

TEST(ExportDpi, NumericFlavour) {
    auto s = numericDataFile();
    bool result = false;
    const std::string bytes = written(
        [&](TextFile& f) { return exportDpiDos(*s, f, cp1251::fromUtf8("PELOX - Тест")); }, &result);
    ASSERT_TRUE(dosUnwritablePoints(*s).empty());
    EXPECT_TRUE(result);
    EXPECT_EQ(bytes, file("Обект: PELOX - Тест\n"
                          "5 10 5 3 0 2 2 0 7 15 1 1 0 0\n"
                          "  Nst      Vi     Nt     Vs       R          Z          S\n"
                          "100025   1.500\n"
                          "                 112345  1.600   210.0000   250.0000   100.123\n"
                          "                  12345 16.000  -123.4567     0.0000  -  50.250  *\n"
                          "2345   0.000  *\n"));
}

TEST(ExportDpi, AFaceTwoReadingIsGivenBackOnlyWhereItsZenithAngleIsWritten) {
    // The store holds face II directions reduced to face I; the file gives the
    // reading only on a line whose zenith angle tells the reader it is face
    // II, else the reader would take the reading for a face I direction.
    const std::uint32_t measured = mf::TakesPart | mf::DirectionMeasured | mf::ZenithMeasured;
    const struct {
        const char* name;
        std::uint32_t flags;
        const char* numericR;  // the R column as written
        const char* keywordR;  // the R slot, or nothing
    } cases[] = {
        {"both used", measured | mf::DirectionInPlan | mf::ZenithInPlan, "   210.0000", " R 210.0000 "},
        {"zenith not used in the plan", measured | mf::DirectionInPlan, "   210.0000", " R  10.0000 "},
        {"zenith not measured", mf::TakesPart | mf::DirectionMeasured | mf::DirectionInPlan | mf::ZenithInPlan,
         "    10.0000", " R 210.0000 "},
        {"direction not used in the plan", measured | mf::ZenithInPlan, "  -210.0000", nullptr},
        // What stands in the field of a direction not measured is no reading:
        // the file says "none".
        {"direction not measured", mf::TakesPart | mf::ZenithMeasured | mf::ZenithInPlan, "  -  0.0000", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = dataFile();
        s->stations[2].flags = 0;
        s->measurements[1] = measure(makePointNumber(0, 2, 8), 10.0, 250.0, 0.0, 0.0, 0.0, 1.6f, c.flags);
        s->stations[2].first = 2;
        const std::string numeric = written([&](TextFile& f) { return exportDpiDos(*s, f, "T"); });
        EXPECT_NE(numeric.find(" 16.000" + std::string(c.numericR) + "   "), std::string::npos) << numeric;
        const std::string keyword = written([&](TextFile& f) { return exportDpi(*s, f, false); });
        if (c.keywordR)
            EXPECT_NE(keyword.find(cp1251::fromUtf8("Nt         пт8 ") + c.keywordR), std::string::npos)
                << cp1251::toUtf8(keyword);
        else
            EXPECT_EQ(keyword.find(" R "), std::string::npos) << keyword;
    }
}

TEST(ExportDpi, KeywordFlavour) {
    auto s = dataFile();
    const std::string bytes = written([&](TextFile& f) { return exportDpi(*s, f, false); });
    const std::string blank12(12, ' '), blank10(10, ' ');
    EXPECT_EQ(bytes, file("ОБЕКТ: Тест\n"
                          " Parm Klasp 5 Mr 10.0 a 5.0 b 3.0 c 0.0 tci 2.0 tcs 2.0\n"
                          " Parm Klasv 7 Mz 15.0 tvi 1.0 tvs 1.0\n"
                          "Stn       тт25 KL5  Vi  1.500\n"
                          "Nt     пт12345  R 210.0000  S  100.123  Z  250.0000  Vs 1.600  h   1.2345  KL5 \n"
                          "Nt       12345 " + blank12 + " D   50.250 " + blank12 + blank10 + blank10 + "\n"
                          "Stn      12345 Vi  0.000\n"));
}

TEST(ExportDpi, MikVariantConvertsObjectLineAndNamesAndDropsStationPadding) {
    auto s = dataFile();
    const std::string bytes = written([&](TextFile& f) { return exportDpi(*s, f, true); });
    const std::string blank12(12, ' '), blank10(10, ' ');
    // MIK: cp1251 0xC0..0xFF lowered by 0x40.
    const std::string expected = std::string("\x8E\x81\x85\x8A\x92: \x92\xA5\xB1\xB2\r\n") +
                                 " Parm Klasp 5 Mr 10.0 a 5.0 b 3.0 c 0.0 tci 2.0 tcs 2.0\r\n"
                                 " Parm Klasv 7 Mz 15.0 tvi 1.0 tvs 1.0\r\n"
                                 "Stn \xB2\xB2" "25 KL5  Vi  1.500\r\n"
                                 "Nt     \xAF\xB2" "12345  R 210.0000  S  100.123  Z  250.0000  Vs 1.600  h   1.2345  KL5 \r\n"
                                 "Nt       12345 " + blank12 + " D   50.250 " + blank12 + blank10 + blank10 + "\r\n"
                                 "Stn 12345 Vi  0.000\r\n";
    EXPECT_EQ(bytes, expected);
}

TEST(ExportDpi, NoStationTakingPartGivesTheHeadLinesOnly) {
    auto s = dataFile();
    for (int i = 1; i < 4; ++i) s->stations[i].flags = 0;
    const std::string numeric = written([&](TextFile& f) { return exportDpiDos(*s, f, "T"); });
    EXPECT_EQ(numeric, file("Обект: T\n5 10 5 3 0 2 2 0 7 15 1 1 0 0\n"
                            "  Nst      Vi     Nt     Vs       R          Z          S\n"));
    const std::string keyword = written([&](TextFile& f) { return exportDpi(*s, f, false); });
    EXPECT_EQ(keyword, file("ОБЕКТ: Тест\n Parm Klasp 5 Mr 10.0 a 5.0 b 3.0 c 0.0 tci 2.0 tcs 2.0\n"
                            " Parm Klasv 7 Mz 15.0 tvi 1.0 tvs 1.0\n"));
}

TEST(ExportDpi, BrokenValuesArePrintedAsZeroAndRowsStayInTheTables) {
    auto s = numericDataFile();
    s->stations[2].flags = 0;
    s->stations[3].flags = 0;
    s->stations[1].instrumentHeight = std::numeric_limits<float>::quiet_NaN();
    s->measurements[1].direction = std::numeric_limits<double>::infinity();
    s->measurements[1].slopeDistance = std::numeric_limits<double>::quiet_NaN();
    s->stations[2].first = MAXMEASURES + 50;  // a corrupt end row
    const std::string numeric = written([&](TextFile& f) { return exportDpiDos(*s, f, "T"); });
    EXPECT_EQ(numeric.find("nan"), std::string::npos);
    EXPECT_EQ(numeric.find("inf"), std::string::npos);
    EXPECT_NE(numeric.find("100025   0.000"), std::string::npos);
    const std::string keyword = written([&](TextFile& f) { return exportDpi(*s, f, false); });
    EXPECT_EQ(keyword.find("nan"), std::string::npos);
    EXPECT_EQ(keyword.find("inf"), std::string::npos);
}

// A number the numeric flavour writes must read back as the same point. With
// the prefixes of a new project (6) or a full table (20), as the import
// reads a six-digit number led by 10..28 as (type + 9) and four digits.
TEST(ExportDpi, ANumberTheNumericFlavourCannotHoldIsNamedNotRenamed) {
    const struct {
        std::int32_t number;
        bool station;
        int usedCodes;
        bool holds;
    } cases[] = {
        {makePointNumber(0, 1, 9999), false, 6, true},    // 109999
        {makePointNumber(0, 1, 9999), true, 6, true},
        {makePointNumber(0, 1, 10000), false, 6, false},  // 100000 reads as тт0
        {makePointNumber(0, 2, 10001), false, 6, false},  // 110001 reads as пт1
        {makePointNumber(7, 5, 25), true, 6, true},       // 200025, the class never shows
        {makePointNumber(0, 11, 1), false, 20, false},    // 200001 reads as type 5
        {makePointNumber(0, 19, 1), false, 20, true},     // 280001
        {99999, false, 6, true},                          // detail points below 10^5 as they are
        {150001, false, 6, true},                         // 15: type 6, not in a new project's table
        {150001, false, 7, false},                        // ... but in one with a user code
        {290000, false, 20, true},                        // 29 leads no type
        {9999, true, 6, true},
        {10000, true, 6, false},                          // a station keeps 4 digits: 0
        {150001, true, 6, false},                         // written 1
        {makePointNumber(9, 0, 12345), false, 6, false},  // a classed detail point keeps 4 digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + (c.station ? " station" : " target"));
        EXPECT_EQ(dosNumberHolds(c.number, c.station, c.usedCodes), c.holds);
    }
}

// Station тт101 renumbered to the plain number 150001 and target пт10001:
// the numeric flavour writes nothing, and the export's box names both, as
// the register names them; the keyword flavour writes them whole.
TEST(ExportDpi, TheNumericExportRefusesWithABoxNamingThePoints) {
    auto s = numericDataFile();
    s->stations[1].number = 150001;
    s->measurements[1].target = makePointNumber(5, 2, 10001);
    s->measurements[2].target = 150001;  // once in the list
    const std::vector<std::int32_t> unwritable = dosUnwritablePoints(*s);
    ASSERT_EQ(unwritable.size(), 2u);
    EXPECT_EQ(unwritable[0], 150001);
    EXPECT_EQ(unwritable[1], makePointNumber(5, 2, 10001));
    bool result = true;
    EXPECT_EQ(written([&](TextFile& f) { return exportDpiDos(*s, f, "T"); }, &result), "");
    EXPECT_FALSE(result);
    const std::string keyword = cp1251::toUtf8(written([&](TextFile& f) { return exportDpi(*s, f, false); }));
    EXPECT_NE(keyword.find("Stn     150001 Vi"), std::string::npos) << keyword;
    EXPECT_NE(keyword.find("Nt     пт10001 "), std::string::npos) << keyword;

    filetest::TempDir dir;
    Host host;
    ExportRequest r;
    r.type = EXPORT_DPI_DOS;
    r.target = dir.file("net.dpi");
    EXPECT_TRUE(runExport(*s, r, host));
    EXPECT_FALSE(std::filesystem::exists(r.target));
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0].rfind("PELOX|Цифровият DPI формат не може да запише", 0), 0u) << host.errors[0];
    // A point's class, which the numeric flavour never shows, is named too.
    EXPECT_NE(host.errors[0].find("\n  150001  пт10001 (клас 5)\n"), std::string::npos) << host.errors[0];
}

// Target 226484858 (class 2, type 26, serial 484858) has no prefix in the
// table: the keyword flavour would write "Nt 484858 ... KL2", which reads
// back as point 484858 of class 2. The keyword and MIK flavours refuse before
// a file is made, with a box naming it and its type; so does type 7, the
// first entry the table leaves empty, while type 6 (user code FS, the last
// entry used) is written whole.
TEST(ExportDpi, TheKeywordExportsRefuseAPointWhoseTypeHasNoPrefix) {
    const struct {
        int type;
        const char* named;  // in the box; nullptr: written
    } cases[] = {{26, "484858 (тип 26)"}, {7, "484858 (тип 7)"}, {6, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto s = dataFile();
        ASSERT_EQ(addCodeEntry("FS"), 6);
        const std::int32_t target = makePointNumber(2, c.type, 484858);
        s->measurements[2].target = target;
        const std::vector<std::int32_t> unwritable = keywordUnwritablePoints(*s);
        for (const bool mik : {false, true}) {
            bool result = !c.named;
            const std::string bytes = written([&](TextFile& f) { return exportDpi(*s, f, mik); }, &result);
            EXPECT_EQ(result, !c.named) << mik;
            if (!c.named) {
                EXPECT_NE(bytes.find("Nt    FS484858 "), std::string::npos) << bytes;
                EXPECT_NE(bytes.find(" KL2 \r\n"), std::string::npos) << bytes;
            } else {
                EXPECT_EQ(bytes, "") << mik;
            }
        }
        if (!c.named) {
            EXPECT_TRUE(unwritable.empty());
            initCodeTable();
            continue;
        }
        EXPECT_EQ(unwritable, std::vector<std::int32_t>{target});
        for (const int type : {EXPORT_DPI, EXPORT_DOS_TEST}) {
            SCOPED_TRACE(type);
            filetest::TempDir dir;
            Host host;
            ExportRequest r;
            r.type = type;
            r.target = dir.file("net.dpi");
            s->planStage = 3;
            EXPECT_TRUE(runExport(*s, r, host));
            EXPECT_FALSE(std::filesystem::exists(r.target));
            EXPECT_FALSE(std::filesystem::exists(dir.file("Davrek/net.dpi")));
            ASSERT_EQ(host.errors.size(), 1u);
            EXPECT_EQ(host.errors[0], std::string("PELOX|DPI файлът с ключови думи не може да запише имената на тези "
                                                  "точки: типът им няма представка в таблицата на проекта и те биха "
                                                  "се прочели като други точки:\n  ") +
                                          c.named +
                                          "\n\nФайлът не е записан. Дайте представки на типовете им или ги "
                                          "преименувайте.");
        }
        initCodeTable();
    }
}

// An instrument height just below 10000 m, which the import takes, is written
// as the highest height three decimals print (9999.999), never as 10000.000,
// which the import refuses; -10000 m itself is a height and stays as it is.
TEST(ExportDpi, AnInstrumentHeightThatWouldRoundOntoTheLimitStaysBelowIt) {
    const struct {
        float Vi;
        const char* keyword;
        const char* numeric;
    } cases[] = {
        {9999.9995f, "Vi 9999.999\r\n", "100025  9999.999\r\n"},
        {-10000.0f, "Vi -10000.000\r\n", "100025  -10000.000\r\n"},
        {1.5f, "Vi  1.500\r\n", "100025   1.500\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Vi);
        auto s = numericDataFile();
        s->stations[1].instrumentHeight = c.Vi;
        const std::string keyword = written([&](TextFile& f) { return exportDpi(*s, f, false); });
        EXPECT_NE(keyword.find(c.keyword), std::string::npos) << keyword;
        const std::string numeric =
            written([&](TextFile& f) { return exportDpiDos(*s, f, cp1251::fromUtf8("PELOX - Тест")); });
        EXPECT_NE(numeric.find(c.numeric), std::string::npos) << numeric;
    }
}

namespace {

// The stations of dataFile() of two instruments: тт25 of "тт.dpi", 12345 of
// instrument 2 without a name.
std::unique_ptr<ProjectStore> twoInstruments(bool numeric = false) {
    auto s = numeric ? numericDataFile() : dataFile();
    s->stations[1].importBlock = 1;
    s->stations[2].importBlock = 2;
    setInstrumentName(*s, 1, cp1251::fromUtf8("тт.dpi"));
    return s;
}

}  // namespace

// Each flavour gives the station line where an instrument begins, with the
// station's name as that line gives it, and the instrument by its name or
// its number; the file itself holds only the layout's lines. A file of one
// instrument, named or not, gives none.
TEST(ExportDpi, InstrumentMarksNameTheStationLines) {
    auto s = twoInstruments();
    DpiInstrumentMarks marks;
    const std::string keyword = written([&](TextFile& f) { return exportDpi(*s, f, false, &marks); });
    EXPECT_EQ(keyword.find("Ins"), std::string::npos);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].line, 4);  // after the three head lines
    EXPECT_EQ(cp1251::toUtf8(marks[0].station), "тт25");
    EXPECT_EQ(cp1251::toUtf8(marks[0].instrument), "тт.dpi");
    EXPECT_EQ(marks[1].line, 7);  // after тт25's two sightings that take part
    EXPECT_EQ(marks[1].station, "12345");
    EXPECT_EQ(cp1251::toUtf8(marks[1].instrument), "Инструмент 2");
    const std::string mik = written([&](TextFile& f) { return exportDpi(*s, f, true); });
    EXPECT_EQ(mik.find("Ins"), std::string::npos);
    auto n = twoInstruments(true);
    const std::string numeric = written([&](TextFile& f) { return exportDpiDos(*n, f, "T", &marks); });
    EXPECT_EQ(numeric.find("Ins"), std::string::npos);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].line, 4);
    EXPECT_EQ(marks[0].station, "100025");
    EXPECT_EQ(marks[1].line, 7);
    EXPECT_EQ(marks[1].station, "2345");

    // One instrument, named: none.
    s->stations[2].importBlock = 1;
    const std::string one = written([&](TextFile& f) { return exportDpi(*s, f, false, &marks); });
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(one, written([&](TextFile& f) { return exportDpi(*dataFile(), f, false); }));
}
