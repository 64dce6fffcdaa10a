// Coordinate files: the system's ".kor" text and its DOS flavour, and the
// converter's K1-K3 headers with point and benchmark rows.
#include "ImpxdFixtures.h"

#include "impxd/CoordImport.h"
#include "pelox/store/SurveyRanges.h"

#include <cstdlib>
#include <vector>

using namespace impxdtest;

namespace {

struct KorRun {
    bool ok = false;
    std::vector<PointRecord> points;
    std::string report;
    Codes codes;
};

void readKor(const std::string& bytes, KorRun& run) {
    TempDir dir;
    run.ok = impxd::readCoordinateFile(dir.file("points.kor", bytes), run.codes.table, run.points, run.report);
}

struct ExpectedPoint {
    std::uint32_t number;
    int heightClass;
    double X, Y, H;
    float mx, my, r, mh;
};

void expectPoint(const PointRecord& p, const ExpectedPoint& e, int index) {
    SCOPED_TRACE("point " + std::to_string(index));
    EXPECT_EQ(p.number, e.number);
    EXPECT_EQ(p.heightClass, e.heightClass);
    EXPECT_NEAR(p.X, e.X, 1e-9);
    EXPECT_NEAR(p.Y, e.Y, 1e-9);
    EXPECT_NEAR(p.H, e.H, 1e-9);
    EXPECT_FLOAT_EQ(p.mx, e.mx);
    EXPECT_FLOAT_EQ(p.my, e.my);
    EXPECT_FLOAT_EQ(p.r, e.r);
    EXPECT_FLOAT_EQ(p.mh, e.mh);
}

// A row of the system's coordinate file after its name.
std::string systemRow(int cls, double X, double Y, int hcls, double H, double mx, double my, double r, double mh) {
    return fmt("%3d %11.3lf %11.3lf%3d %9.4lf  %5.1lf  %5.1lf%8.3lf%8.2lf\r\n", cls, X, Y, hcls, H, mx, my, r, mh);
}

std::string systemKor(bool dosFlavour) {
    const std::string caption = cp(" Номер Клас      X           Y    Клас   H         Mx     My    Rxy      Mh");
    const auto name = [&](const char* utf8) {
        return dosFlavour ? fmt("%6s", mik(cp(utf8)).c_str()) : fmt("%8s", cp(utf8).c_str());
    };
    std::string d = (dosFlavour ? cp1251::toOem(cp("ОБЕКТ: Тест")) : cp("ОБЕКТ: Тест")) + "\r\n";
    d += "Par korsys 1970  nzon 9  Xo 4700000 Yo 8500000\r\n";
    d += (dosFlavour ? mik(caption) : caption) + "\r\n";
    d += name("тт25") + systemRow(3, 4712345.678, 8512345.123, 4, 512.3456, 2.5, 3.1, 0.125, 4.25);
    d += name("123") + systemRow(0, 4700001.5, 8500002.25, 0, 0.0, 0.0, 0.0, 0.0, 0.0);  // no height
    d += name("нр7") + systemRow(12, 4705000.0, 8505000.0, 5, 100.0, 1.0, 1.0, -0.5, 2.0);
    return d;
}

// The converter's point row and benchmark row.
std::string converterRow(const std::string& name, int cls, const char* X, const char* Y, int hcls, const char* H) {
    return name + " " + std::to_string(cls) + " " + X + " " + Y + " " + std::to_string(hcls) + " " + H +
           "    0.0    0.0   0.000    0.00\n";
}
std::string benchmarkRow(const char* name, int hcls, double H) {
    return fmt("%10s", name) + " 9 000.00 000.00 " + std::to_string(hcls) + " " + fmt("%8.4f", H) +
           "   0.0    0.0   0.000    0.00\n";
}

}  // namespace

TEST(CoordImport, SystemFileAndItsDosFlavour) {
    for (const bool dos : {false, true}) {
        SCOPED_TRACE(dos ? "DOS" : "cp1251");
        KorRun run;
        readKor(systemKor(dos), run);
        ASSERT_TRUE(run.ok) << run.report;
        ASSERT_EQ(run.points.size(), 3u);
        // RegisterNumber = type*10^8 + class*10^6 + number.
        expectPoint(run.points[0], {103000025, 4, 4712345.678, 8512345.123, 512.3456, 2.5f, 3.1f, 0.125f, 4.25f}, 0);
        // Height 0 in class 0 is the written form of "no height".
        expectPoint(run.points[1], {123, 0, 4700001.5, 8500002.25, 100000.0, 0, 0, 0, 0}, 1);
        expectPoint(run.points[2], {512000007, 5, 4705000.0, 8505000.0, 100.0, 1.0f, 1.0f, -0.5f, 2.0f}, 2);
        EXPECT_EQ(run.codes.entry(6), "");
        EXPECT_EQ(run.report.find(cp("не е въведен")), std::string::npos) << run.report;
    }
}

TEST(CoordImport, ConverterHeadersWithBenchmarkRows) {
    const std::string K1numeric =
        cp("Обект: SDR3x координати на станции\n"
           "Номер Клас      X           Y    Клас   H         Mx     My    Ms       Mh\n") +
        " 1970  9 0000000.000 0000000.000  0    0.0000    0.0    0.0   0.000    0.00\n";
    const std::string K1keyword = cp("Обект: SDR3x координати на станции\n") +
                                  " Par Xo 000000.000 Yo 000000.000\n" +
                                  cp(" Номер Клас      X           Y    Клас   H         Mx     My    Rxy      Mh\n");
    const std::string K2keyword = cp("Обект: Leica GSI координати на станции\n") +
                                  "Par korsys 1970  nzon 9  Xo 000000.000 Yo 000000.000\n" +
                                  cp("Номер Клас      X           Y    Клас   H         Mx     My    Rxy      Mh\n");
    const std::string K3numeric =
        cp("Обект: Zeiss - координати на станции\n"
           "Номер  Клас      X           Y     Клас   H         Mx     My    Ms       Mh\n") +
        " 1970   9 0000000.000 0000000.000   0    0.0000    0.0    0.0   0.000    0.00\n";
    const std::string rows = converterRow("100025", 5, "4712345.678", "8512345.123", 3, "512.346") +
                             converterRow(fmt("%7s", "ST 4"), 6, "4712000.000", "8512000.500", 4, "500.1234") +
                             benchmarkRow("BM1", 4, 498.1234);

    struct Case {
        const char* name;
        std::string header;
        std::uint32_t first;  // the numeric flavour keeps the DOS numbering of its DPI file
    };
    const Case cases[] = {{"K1 numeric", K1numeric, 105000025},
                          {"K1 keyword", K1keyword, 5100025},
                          {"K2 keyword", K2keyword, 5100025},
                          {"K3 numeric", K3numeric, 105000025}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KorRun run;
        readKor(c.header + rows, run);
        ASSERT_TRUE(run.ok) << run.report;
        ASSERT_EQ(run.points.size(), 3u) << run.report;
        expectPoint(run.points[0], {c.first, 3, 4712345.678, 8512345.123, 512.346, 0, 0, 0, 0}, 0);
        expectPoint(run.points[1], {606000004, 4, 4712000.0, 8512000.5, 500.1234, 0, 0, 0, 0}, 1);
        // A benchmark: plan class 9, no plan position.
        expectPoint(run.points[2], {709000001, 4, 0, 0, 498.1234, 0, 0, 0, 0}, 2);
        EXPECT_EQ(run.codes.entry(6), "ST");
        EXPECT_EQ(run.codes.entry(7), "BM");
    }
}

TEST(CoordImport, FaultyRowsAreReportedAndBinaryFilesRefused) {
    std::string d = cp("ОБЕКТ: Тест\n");                                                    // 1
    d += "Par korsys 1970  nzon 9  Xo 4700000 Yo 8500000\n";                                 // 2
    d += fmt("%8s", "1") + systemRow(0, 4700000.0, 8500000.0, 1, 10.0, 0, 0, 0, 0);          // 3
    d += fmt("%8s", "2") + "  0 4700x00.000 8500000.000  1   10.0000    0.0    0.0   0.000    0.00\n";  // 4
    d += fmt("%8s", "3") + systemRow(120, 4700000.0, 8500000.0, 1, 10.0, 0, 0, 0, 0);        // 5 class > 99
    d += fmt("%8s", "4") + "  0 4700000.000 8500000.000  1   10.0000    0.0    0.0   0.000";   // 6 cut
    KorRun run;
    readKor(d, run);
    ASSERT_TRUE(run.ok) << run.report;
    ASSERT_EQ(run.points.size(), 1u);
    EXPECT_EQ(run.points[0].number, 1u);
    for (int line : {4, 5, 6})
        EXPECT_TRUE(contains(run.report, "Ред " + std::to_string(line) + " не е въведен")) << run.report;

    // The binary point file of a project shares the extension.
    PointRecord binary[2] = {};
    binary[0].number = 5;
    KorRun refused;
    readKor(std::string(reinterpret_cast<const char*>(binary), sizeof binary), refused);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.points.empty());
    EXPECT_TRUE(contains(refused.report, "не е текстов файл")) << refused.report;
}

TEST(CoordImport, ADpiFileOpenedAsCoordinatesTakesNothingAndReportsEachLine) {
    // The numeric flavour: its parameter line has ten and more whole numbers.
    const std::string numeric = cp("Обект: SDR3x измервания в метри и гради\n") +   // 1
                                "7  40   5   5    0   1  2  0  5  60   3   5\n" +    // 2
                                "NS   I      NT   T        R         Z          S\n" +  // 3
                                "1  1.500\n" +                                           // 4
                                "               2  1.600   10.0000  100.0000    50.000 *\n";  // 5
    const std::string system = cp("Обект: Тест\n") + "7 25 3 2 1 4 6 0 5 40 2 3 0 0\n" +
                               "  Nst      Vi     Nt     Vs       R          Z          S\n" +
                               "100025   1.550\n" +
                               "                 200025  1.600    12.3456    99.1234   123.456  *\n";
    const std::string keyword = cp("ОБЕКТ: Тест\n") + " Parm Klasp 7 Mr 25.0 a 3.0 b 2.0 c 1.0 tci 4.0 tcs 6.0\n" +
                                " Parm Klasv 5 Mz 40.0 tvi 2.0 tvs 3.0\n" + "Stn       тт25 KL3  Vi  1.550\n" +
                                "Nt         пт7  R  12.3456  S  123.456  Z   99.1234  Vs 1.600  h   1.2345  KL2 \n";
    for (const std::string* file : {&numeric, &system, &keyword}) {
        KorRun run;
        readKor(*file, run);
        EXPECT_FALSE(run.ok);
        EXPECT_TRUE(run.points.empty());
        EXPECT_TRUE(contains(run.report, "Ред 2 не е въведен")) << run.report;
        EXPECT_TRUE(contains(run.report, "Ред 5 не е въведен")) << run.report;
        EXPECT_TRUE(contains(run.report, "Въведени точки: 0, невъведени редове: 4")) << run.report;
        EXPECT_TRUE(contains(run.report, "Във файла няма точки, които могат да бъдат въведени.")) << run.report;
        EXPECT_TRUE(contains(run.report, "приличат на измервания: изберете \"DPI файл\"")) << run.report;
    }
    // The shape is the lines', not their words: an object line that begins
    // like a keyword line and a point NS 12 leave a coordinate file one.
    KorRun edge;
    readKor("Stn Bryag\n" + converterRow("NS 12", 6, "4712000", "8512000", 4, "500"), edge);
    ASSERT_TRUE(edge.ok) << edge.report;
    ASSERT_EQ(edge.points.size(), 1u);
    EXPECT_DOUBLE_EQ(edge.points[0].X, 4712000.0);
    // A file of coordinate rows with one such line among them takes the rows only.
    KorRun mixed;
    readKor(cp("Обект: x\n") + converterRow("5", 6, "4712000.000", "8512000.500", 4, "500.123") +
                "7  40   5   5    0   1  2  0  5  60   3   5\n",
            mixed);
    ASSERT_TRUE(mixed.ok);
    ASSERT_EQ(mixed.points.size(), 1u);
    EXPECT_TRUE(contains(mixed.report, "Ред 3 не е въведен: не е ред с координати")) << mixed.report;
}

TEST(CoordImport, CoordinatesBeyondASurveyAreRefusedAndABadHeightLosesOnlyTheHeight) {
    // Heights run from -10000 m to below 10000 m; from 10000 m up to the marker 100000
    // a height means "no height"; anything else is no height at all. Either
    // way the point keeps its plan position, without height class or height
    // error, and the report names the row and the value, except for the
    // marker itself and 0 in class 0, the files' own ways of writing none.
    enum Note { NONE, AS_NONE, REFUSED };
    const struct {
        const char* X;
        const char* Y;
        const char* H;
        bool taken;
        double storedH;
        int heightClass;
        Note note;
    } cases[] = {
        {"99999999.999", "8500000.000", "100.000", true, 100.0, 4, NONE},
        {"100000000.000", "8500000.000", "100.000", false, 0, 0, NONE},
        {"4700000.000", "-100000000.000", "100.000", false, 0, 0, NONE},
        {"4700000.000", "8500000.000", "-9999.9999", true, -9999.9999, 4, NONE},
        {"4700000.000", "8500000.000", "-10000.000", true, -10000.0, 4, NONE},
        {"4700000.000", "8500000.000", "-10000.001", true, 100000.0, 0, REFUSED},
        {"4700000.000", "8500000.000", "9999.9999", true, 9999.9999, 4, NONE},
        {"4700000.000", "8500000.000", "10000.000", true, 100000.0, 0, AS_NONE},
        {"4700000.000", "8500000.000", "12345.678", true, 100000.0, 0, AS_NONE},
        {"4700000.000", "8500000.000", "100000.000", true, 100000.0, 0, NONE},
        {"4700000.000", "8500000.000", "100000.5", true, 100000.0, 0, REFUSED},
        {"4700000.000", "8500000.000", "-99999999.000", true, 100000.0, 0, REFUSED},
        {"4700000.000", "8500000.000", "0.000", true, 0.0, 4, NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.X) + " " + c.Y + " " + c.H);
        KorRun run;
        readKor(cp("Обект: x\n") + "5 6 " + c.X + " " + c.Y + " 4 " + c.H + "  1.0  1.0  0.000  2.50\n", run);
        ASSERT_EQ(run.points.size(), c.taken ? 1u : 0u) << run.report;
        if (!c.taken) {
            EXPECT_TRUE(contains(run.report, "Ред 2 не е въведен: координата извън обхвата")) << run.report;
            EXPECT_FALSE(contains(run.report, "приличат на измервания")) << run.report;  // coordinates all the same
            continue;
        }
        EXPECT_DOUBLE_EQ(run.points[0].X, std::atof(c.X));
        EXPECT_DOUBLE_EQ(run.points[0].Y, std::atof(c.Y));
        EXPECT_DOUBLE_EQ(run.points[0].H, c.storedH);
        EXPECT_EQ(run.points[0].heightClass, c.heightClass);
        EXPECT_FLOAT_EQ(run.points[0].mh, c.heightClass == 0 ? 0.0f : 2.5f);
        EXPECT_FLOAT_EQ(run.points[0].mx, 1.0f);
        EXPECT_FALSE(contains(run.report, "Ред 2 не е въведен")) << run.report;
        const std::string asNone = std::string("Ред 2: точката е въведена без кота (кота от 10000 m нагоре означава "
                                               "\"без кота\"): ") + c.H + "\n";
        const std::string refused =
            std::string("Ред 2: котата е извън обхвата и не е въведена; точката е въведена без кота: ") + c.H + "\n";
        EXPECT_EQ(contains(run.report, asNone), c.note == AS_NONE) << run.report;
        EXPECT_EQ(contains(run.report, refused), c.note == REFUSED) << run.report;
    }
}

// A file as a surveyor keeps it: a point whose height the stages could not
// give (written with the marker), coordinates in whole metres, typed in full
// and stopped after the height, and a tide-gauge benchmark on the datum.
TEST(CoordImport, NoHeightMarkerWholeMetresAndABenchmarkAtZeroAreTakenAsMeant) {
    for (const bool lastLineEnded : {true, false}) {
        SCOPED_TRACE(lastLineEnded ? "last line ended" : "no line end after the last line");
        const std::string d = cp("Обект: Бряг\n") +
                              "  100   5 4620512.250 8523004.500  4 100000.0000    1.0    1.0   0.000    0.00\n" +
                              "  101   5 4620700 8523100 4 630 0 0 0 0\n" +
                              "  102 5 4620800 8523200 4 631\n" +
                              "BM7 9 000.00 000.00 2 0.0000   0.0    0.0   0.000    1.50" +
                              (lastLineEnded ? "\n" : "");
        KorRun run;
        readKor(d, run);
        ASSERT_TRUE(run.ok) << run.report;
        ASSERT_EQ(run.points.size(), 4u) << run.report;
        expectPoint(run.points[0], {5000100, 0, 4620512.25, 8523004.5, 100000.0, 1, 1, 0, 0}, 0);
        expectPoint(run.points[1], {5000101, 4, 4620700.0, 8523100.0, 630.0, 0, 0, 0, 0}, 1);
        expectPoint(run.points[2], {5000102, 4, 4620800.0, 8523200.0, 631.0, 0, 0, 0, 0}, 2);
        // BM is the first prefix the file adds (entry 6); plan class 9.
        expectPoint(run.points[3], {609000007, 2, 0, 0, 0.0, 0, 0, 0, 1.5f}, 3);
        EXPECT_EQ(run.report.find(cp("не е въведен")), std::string::npos) << run.report;
    }
    // Short rows alone: the last one may end without a line end.
    KorRun hand;
    readKor(cp("Обект: x\n") + "101 5 4620700 8523100 4 630\n102 5 4620800 8523200 4 631", hand);
    ASSERT_EQ(hand.points.size(), 2u) << hand.report;
    EXPECT_DOUBLE_EQ(hand.points[1].H, 631.0);
    // Among full rows, a last line that stops after the height was cut.
    KorRun cut;
    readKor(cp("Обект: x\n") + "101 5 4620700 8523100 4 630 0 0 0 0\n102 5 4620800 8523200 4 631", cut);
    ASSERT_EQ(cut.points.size(), 1u) << cut.report;
    EXPECT_TRUE(contains(cut.report, "Ред 3 не е въведен: непълен ред")) << cut.report;
}

// Without a recode table the names the import cannot number are listed at
// the end, with the hint to the table that would number them.
TEST(CoordImport, NamesThatCannotBeNumberedAreListedOnce) {
    KorRun run;
    readKor(cp("Обект: x\n") + converterRow("GDEM5415", 6, "4712000.000", "8512000.500", 4, "500.123") +
                converterRow("GDEM5416", 6, "4712001.000", "8512000.500", 4, "500.123") +
                converterRow("1003A", 6, "4712002.000", "8512000.500", 4, "500.123") +
                converterRow("ST4", 6, "4712003.000", "8512000.500", 4, "500.123"),
            run);
    ASSERT_TRUE(run.ok) << run.report;
    ASSERT_EQ(run.points.size(), 1u);
    EXPECT_TRUE(contains(run.report, "Ред 4 не е въведен: след номера на точката има букви 1003A")) << run.report;
    EXPECT_TRUE(contains(run.report, "номерирани: GDEM 1003A\n")) << run.report;
    EXPECT_TRUE(contains(run.report, "Прекодиращ файл ги свързва")) << run.report;
}

// A row with all its fields is taken, in whole metres too, whether or not
// the file ends its last line.
TEST(CoordImport, AWholeMetreRowOnAnUnendedLastLineIsTaken) {
    for (const char* lastRow : {"101 5 4620700 8523100 4 630 0 0 0 0", "101 5 4620700 8523100 4 630 0 0 0 0.00"}) {
        for (const bool ended : {false, true}) {
            SCOPED_TRACE(std::string(lastRow) + (ended ? " ended" : " unended"));
            KorRun run;
            readKor(std::string("OBJ\r\n") + lastRow + (ended ? "\r\n" : ""), run);
            ASSERT_TRUE(run.ok) << run.report;
            ASSERT_EQ(run.points.size(), 1u) << run.report;
            // Type 0, class 5, number 101: 5 * 10^6 + 101.
            expectPoint(run.points[0], {5000101, 4, 4620700.0, 8523100.0, 630.0, 0, 0, 0, 0}, 0);
            EXPECT_FALSE(contains(run.report, "не е въведен")) << run.report;
        }
    }
    // A row that lost a whole field is still incomplete.
    KorRun cut;
    readKor("OBJ\r\n101 5 4620700 8523100 4 630 0 0 0", cut);
    EXPECT_TRUE(cut.points.empty());
    EXPECT_TRUE(contains(cut.report, "Ред 2 не е въведен: непълен ред")) << cut.report;
}

// Given points named with the surveyor's codes go through the recode table
// of the measurement import, and arrive under the same numbers as their
// sightings; a name no entry maps is listed with the hint to the table.
TEST(CoordImport, CodedNamesOfGivenPointsGoThroughTheRecodeTable) {
    TempDir dir;
    const std::string cnv = dir.file("field.cnv", cp("; given points\r\nA STLEV тт\r\nA AMILA от\r\nA KRYSHA пт\r\n"));
    const std::string kor = dir.file("given.kor", cp("Обект: x\r\n") +
                                                      converterRow("STLEV1", 6, "4712000.000", "8512000.500", 4, "500.123") +
                                                      converterRow("AMILA2", 6, "4712001.000", "8512000.500", 4, "500.123") +
                                                      converterRow("KRYSHA", 6, "4712002.000", "8512000.500", 4, "500.123") +
                                                      converterRow("GDEM5415", 6, "4712003.000", "8512000.500", 4, "500.123"));
    Codes codes;
    std::vector<PointRecord> points;
    std::string report;
    ASSERT_TRUE(impxd::readCoordinateFile(kor, cnv, codes.table, points, report)) << report;
    // Register numbers type * 10^8 + class * 10^6 + number: тт is type 1,
    // пт 2, от 3; KRYSHA has no number and stands for its prefix alone.
    ASSERT_EQ(points.size(), 3u) << report;
    EXPECT_EQ(points[0].number, 106000001u);
    EXPECT_EQ(points[1].number, 306000002u);
    EXPECT_EQ(points[2].number, 206000000u);
    EXPECT_TRUE(contains(report, "Ред 5 не е въведен: кодът на точката е по-дълъг от 2 букви GDEM5415")) << report;
    EXPECT_TRUE(contains(report, "номерирани: GDEM\n")) << report;
    EXPECT_TRUE(contains(report, "Прекодиращ файл ги свързва")) << report;

    // The measurement import numbers the same names alike (its own encoding
    // of type * 10^6 + number).
    DpiRun dpi;
    impxd::MeasureOptions options;
    options.recodePath = cnv;
    readDpi("Stn STLEV1 Vi 1.500\nNt AMILA2 R 1.0000\nNt KRYSHA R 2.0000\n", dpi, options);
    ASSERT_TRUE(dpi.ok) << dpi.result.report;
    EXPECT_EQ(dpi.result.measures[1].target, 3000002);
    EXPECT_EQ(dpi.result.measures[2].target, 2000000);

    // Without the table the same file takes none of them.
    Codes plain;
    EXPECT_FALSE(impxd::readCoordinateFile(kor, plain.table, points, report));
    EXPECT_TRUE(contains(report, "номерирани: STLEV AMILA KRYSHA GDEM\n")) << report;
}

// A list typed without a header begins with its first row: it is taken like
// every other, and a correlation no survey has is refused by name. The
// object line of a file with a header is still passed over without a word.
TEST(CoordImport, AFileWithoutHeaderKeepsItsFirstRowAndACorrelationOutsideOneIsRefused) {
    std::string d = fmt("%8s", cp("тт25").c_str()) + systemRow(3, 4712345.678, 8512345.123, 4, 512.3456, 2.5, 3.1, 1.0, 4.25);
    d += fmt("%8s", "123") + systemRow(0, 4700001.5, 8500002.25, 0, 0.0, 0.0, 0.0, -1.0, 0.0);
    d += fmt("%8s", "124") + systemRow(0, 4700003.5, 8500004.25, 0, 0.0, 0.0, 0.0, 1.5, 0.0);  // line 3
    d += fmt("%8s", cp("нр7").c_str()) + systemRow(12, 4705000.0, 8505000.0, 5, 100.0, 1.0, 1.0, -0.5, 2.0);
    KorRun run;
    readKor(d, run);
    ASSERT_TRUE(run.ok) << run.report;
    ASSERT_EQ(run.points.size(), 3u) << cp1251::toUtf8(run.report);
    expectPoint(run.points[0], {103000025, 4, 4712345.678, 8512345.123, 512.3456, 2.5f, 3.1f, 1.0f, 4.25f}, 0);
    expectPoint(run.points[1], {123, 0, 4700001.5, 8500002.25, NOHEIGHT, 0, 0, -1.0f, 0}, 1);
    expectPoint(run.points[2], {512000007, 5, 4705000.0, 8505000.0, 100.0, 1, 1, -0.5f, 2}, 2);
    EXPECT_TRUE(contains(run.report, "Ред 3 не е въведен")) << cp1251::toUtf8(run.report);
    EXPECT_TRUE(contains(run.report, "корелация Rxy извън -1 до 1")) << cp1251::toUtf8(run.report);
    EXPECT_TRUE(contains(run.report, "1.500")) << cp1251::toUtf8(run.report);
    EXPECT_TRUE(contains(run.report, "Въведени точки: 3, невъведени редове: 1")) << cp1251::toUtf8(run.report);

    // Just beside a row: a first line whose name is followed by too few values
    // is a caption of some kind, passed over.
    KorRun headed;
    readKor(cp("ОБЕКТ: 1 2 3 4 5 6 7 8\n") + d, headed);
    EXPECT_EQ(headed.points.size(), 3u) << cp1251::toUtf8(headed.report);
    EXPECT_TRUE(contains(headed.report, "Въведени точки: 3, невъведени редове: 1")) << cp1251::toUtf8(headed.report);

    // The converter's numeric caption names the column Ms, a total error: no correlation, not refused.
    const std::string msCaption = cp("Обект: Zeiss - координати на станции\n"
                                     "Номер  Клас      X           Y     Клас   H         Mx     My    Ms       Mh\n");
    KorRun ms;
    readKor(msCaption + fmt("%8s", "124") + systemRow(0, 4700003.5, 8500004.25, 0, 0.0, 1.2, 1.6, 2.0, 0.0), ms);
    ASSERT_EQ(ms.points.size(), 1u) << cp1251::toUtf8(ms.report);
    EXPECT_EQ(ms.points[0].r, 0.0f);
    EXPECT_FLOAT_EQ(ms.points[0].mx, 1.2f);
}

// A local system with negative coordinates: the points are taken, and the
// report says that the network computations need X and Y of 0.001 m and more.
TEST(CoordImport, NegativeCoordinatesAreTakenAndTheLimitOfTheComputationsNamed) {
    std::string d = cp("ОБЕКТ: Местна система\n");
    d += fmt("%8s", "1") + systemRow(6, -23779.46, 5120.3, 0, 0.0, 0, 0, 0, 0);    // 2
    d += fmt("%8s", "2") + systemRow(6, 1200.0, -0.002, 0, 0.0, 0, 0, 0, 0);       // 3
    d += fmt("%8s", "3") + systemRow(6, 1200.0, 0.001, 0, 0.0, 0, 0, 0, 0);        // 4: at the limit
    d += fmt("%8s", "4") + systemRow(9, 0.0, 0.0, 4, 512.3, 0, 0, 0, 0);          // 5: a benchmark
    KorRun run;
    readKor(d, run);
    ASSERT_EQ(run.points.size(), 4u) << cp1251::toUtf8(run.report);
    EXPECT_DOUBLE_EQ(run.points[0].X, -23779.46);
    const std::string note = "изчисленията на мрежата искат X и Y от поне 0.001 m";
    for (int line : {2, 3}) EXPECT_TRUE(contains(run.report, "Ред " + std::to_string(line))) << line;
    EXPECT_TRUE(contains(run.report, "X = -23779.460, Y = 5120.300")) << cp1251::toUtf8(run.report);
    EXPECT_TRUE(contains(run.report, "X = 1200.000, Y = -0.002")) << cp1251::toUtf8(run.report);
    std::size_t notes = 0;
    for (std::size_t at = run.report.find(cp(note)); at != std::string::npos; at = run.report.find(cp(note), at + 1))
        ++notes;
    EXPECT_EQ(notes, 2u) << cp1251::toUtf8(run.report);
}
