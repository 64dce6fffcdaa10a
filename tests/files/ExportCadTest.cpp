/*
 * Pins the text that exportCad writes for small stores built in memory, and calls some drawing
 * helpers directly for cases that are awkward to reach through a whole export. Each export goes
 * through written(), which hands back the bytes and, where asked, the function's result. Host
 * supplies the answer to a question and keeps the questions and closing messages for checking.
 * Expected text is written in UTF-8 with plain line ends and passes through file() to match the
 * exported bytes. Tests that care only about the drawing compare the layer's records and leave the
 * header out.
 */
#include "files/ExportTestSupport.h"
#include "pelox/files/ExportCad.h"
#include "pelox/files/ExportDrawing.h"

#include <cstring>

using namespace exporttest;

namespace {

// Cuts out what stands between the layer's opening and closing lines. If either is missing, the
// result is a text that matches no record, so the comparison fails readably and substr never gets
// npos.
std::string records(const std::string& bytes) {
    const std::string from = "LAYER CADASTER\r\n", to = "END_LAYER\r\n";
    const size_t a = bytes.find(from), b = bytes.find(to);
    if (a == std::string::npos || b == std::string::npos) return "<no layer>";
    return bytes.substr(a + from.size(), b - a - from.size());
}

}  // namespace

TEST(ExportCad, AdjustedNetworkWithPointsAndLinks) {
    auto s = drawingNetwork();
    Host host;
    bool result = false;
    const int flags = drawing::cadFlag::BasePoints | drawing::cadFlag::PlanLinks | drawing::cadFlag::LevelLinks;
    const std::string bytes = written([&](TextFile& f) { return exportCad(*s, f, 500, flags, host); }, &result);
    EXPECT_TRUE(result);
    EXPECT_TRUE(host.questions.empty());
    // At 1:500 labels sit 2 * 500 / 1000 = 1 m from their points. A link drawn in halves meets at
    // the midpoint: between 7 and нр3 X is (4702000 + 4703900) / 2 = 4702950, with code 13 on the
    // first half and 14 on the second. Each half is a record of its own and counts in the 7 lines.
    // The COORDTYPE text is given as raw bytes, outside file(), which would convert it.
    const std::string expected =
        file("HEADER\nVERSION 2.00\nEKNM 99999\nNAME Тест\nPROGRAM PeloxWin\nDATE 05.03.2026\nSCALE 1:500\n"
             "FIRM Фирма\nREFERENCE 0.0 0.0\nWINDOW 4701234.0 8502000.0  4703900.0 8503000.0\n"
             "PLANDATA 05.03.2026\nPLANNUMBER\nPLANSIGN\n") +
        "COORDTYPE 1970,\x81\xA0\xAB\xB2\xA8\xA9\xB1\xAA\xA0\r\n" +
        file("END_HEADER\n\nLAYER CADASTER\n"
             "P  2    тт1  4701234.000  8502000.000  500.000 4 3\n"
             "P 12    пт2  4701300.000  8502100.000    0.000 4 0\n"
             "P 25    нр3  4703900.000  8503000.000  510.250 5 9\n"
             "P 17      7  4702000.000  8502500.000  505.000 5 9\n"
             "T  1 1 4701235.000 8502001.000 100.000\n \"тт1\"\n"
             "T  1 2 4701301.000 8502101.000 100.000\n \"пт2\"\n"
             "T  7 3 4703901.000 8503001.000 100.000\n \"нр3\"\n"
             "T  7 4 4702001.000 8502501.000 100.000\n \"7\"\n"
             "L 172 1 3\nпт2 4701300.000 8502100.000; тт1 4701234.000 8502000.000\n"
             "L  13 2 0\nнр3 4703900.000 8503000.000; тт1 4701234.000 8502000.000\n"
             "L  13 3 0\n7 4702000.000 8502500.000; нр3 4702950.000 8502750.000\n"
             "L  14 4 0\n7 4702950.000 8502750.000; нр3 4703900.000 8503000.000\n"
             "L  13 5 0\nтт1 4701234.000 8502000.000; нр3 4702567.000 8502500.000\n"
             "L  14 6 0\nтт1 4702567.000 8502500.000; нр3 4703900.000 8503000.000\n"
             "L  13 7 0\n7 4702000.000 8502500.000; нр3 4703900.000 8503000.000\n"
             "END_LAYER\n\nCONTROL CADASTER\nNUMBER_POINTS  4\nNUMBER_LINES  7\nNUMBER_SYMBOLS  0\n"
             "NUMBER_TEXTS  4\nNUMBER_CONTURS  0\nEND_CONTROL");
    EXPECT_EQ(bytes, expected);
    ASSERT_EQ(host.informations.size(), 1u);
    EXPECT_EQ(host.informations[0], "Pelox| Изведени точки от геодезическата основа: 4\n"
                                    " Изведени планови връзки (линии): 7\n Изведени надписи: 4\n");
}

// The free station FS2 (user code FS, entry 6) and detail point 2 share the
// serial 2: each record names its point as the register shows it, the P
// record and the label FS2, the survey point 2.
TEST(ExportCad, AFreeStationAndADetailPointOfOneSerialKeepTheirNames) {
    auto s = newStore();
    // The point number below holds entry index 6, so the test means nothing if the code lands
    // elsewhere in the table.
    ASSERT_EQ(addCodeEntry("FS"), 6);
    Network net;
    net.points = {{makePointNumber(5, 6, 2), 4701000.0, 8502000.0, 500.0, 9}};
    net.firstNewPoint = 1;
    net.into(*s);
    s->planStage = 3;
    addDetail(*s, 2, 4701010.0, 8502010.0, 501.0);
    Host host;
    const int flags = drawing::cadFlag::BasePoints | drawing::cadFlag::SurveyPoints;
    const std::string bytes = written([&](TextFile& f) { return exportCad(*s, f, 1000, flags, host); });
    EXPECT_EQ(records(bytes), file("P 17    FS2  4701000.000  8502000.000  500.000 5 9\n"
                                   "T  7 1 4701002.000 8502002.000 100.000\n \"FS2\"\n"
                                   "P  28      2  4701010.000  8502010.000  501.000 1 0\n"));
    // addCodeEntry changed the shared table; building it anew keeps FS out of tests that run later
    // in the process.
    initCodeTable();
}

TEST(ExportCad, PointTextsSitTwoPaperMillimetresOff) {
    // The offset is 2 * scale / 1000 cut to whole metres: 500 / 1000 gives 0 at 1:250, 2000 / 1000
    // gives 2 at 1:1000, and the last case adds 3,000,000 to both coordinates.
    const struct {
        int scale;
        const char* text;
    } cases[] = {{250, "T  1 1 4701234.000 8502000.000 100.000\n"},
                 {1000, "T  1 1 4701236.000 8502002.000 100.000\n"},
                 // 2 * scale is past the int range here: 3000 km, not a wrapped negative offset.
                 {1500000000, "T  1 1 7701234.000 11502000.000 100.000\n"}};
    for (const auto& c : cases) {
        auto s = drawingNetwork();
        Host host;
        const std::string bytes =
            written([&](TextFile& f) { return exportCad(*s, f, c.scale, drawing::cadFlag::BasePoints, host); });
        EXPECT_NE(bytes.find(file(c.text)), std::string::npos) << c.scale;
    }
}

TEST(ExportCad, RegisterAfterTheQuestionOrNothing) {
    for (bool ok : {false, true}) {
        auto s = newStore();
        s->koorDat = makeKoorDat(planSystemLocal(), 0, heightSystemLocal());
        s->params.EKNM = 12345;
        addRegisterPoint(*s, makeRegisterNumber(1, 8, 15), 100.5, 200.3);
        addRegisterPoint(*s, makeRegisterNumber(3, 2, 123456), 150.0, 250.0, 12.5, 2);
        // The plan stage decides here: a height stage of 3 does not prevent the question.
        s->planStage = 2;
        s->heightStage = 3;
        Host host;
        host.answer = ok;
        // Starts as the opposite of the expected value, so the check below passes only if the
        // export's own result arrives.
        bool result = !ok;
        // Only PlanLinks is asked for, yet after a yes the register's points are listed and no
        // line is drawn: this list does not depend on BasePoints.
        const std::string bytes =
            written([&](TextFile& f) { return exportCad(*s, f, 1000, drawing::cadFlag::PlanLinks, host); }, &result);
        ASSERT_EQ(host.questions.size(), 1u);
        EXPECT_EQ(host.questions[0], "  Не е извършено изчисление.\nЩе бъде изведен списъкът на точките?");
        EXPECT_EQ(result, ok);
        if (!ok) {
            EXPECT_EQ(bytes, "");
            EXPECT_TRUE(host.informations.empty());
            continue;
        }
        EXPECT_NE(bytes.find("EKNM 12345\r\n"), std::string::npos);
        EXPECT_NE(bytes.find("WINDOW 100.5 200.3  150.0 250.0\r\n"), std::string::npos);
        EXPECT_NE(bytes.find("COORDTYPE \x8B\xAE\xAA\xA0\xAB\xAD\xA0\x2C\x8B\xAE\xAA\xA0\xAB\xAD\r\n"),
                  std::string::npos);
        // Names as the register shows them; one of 8 characters stays apart from the code.
        EXPECT_EQ(records(bytes), file("P  2   тт15      100.500      200.300    0.000 8 0\n"
                                       "P 17 от123456      150.000      250.000   12.500 2 2\n"));
        EXPECT_NE(bytes.find("NUMBER_POINTS  2\r\nNUMBER_LINES  0\r\n"), std::string::npos);
        ASSERT_EQ(host.informations.size(), 1u);
        EXPECT_EQ(host.informations[0], "Pelox| Изведени точки от геодезическата основа: 2\n");
    }
}

TEST(ExportCad, MapSheetGridInWhole2500mCells) {
    // The network spans X 4701234 to 4703900 and Y 8502000 to 8503000, widened outward to
    // 4700000..4705000 and 8500000..8505000. That is two cells each way, hence three lines in each
    // direction and four labels. At 1:1000 a label sits 4 m below its cell's north edge and 2 m in
    // from the west edge: 4702500 - 4 and 8500000 + 2.
    auto s = drawingNetwork();
    Host host;
    const std::string bytes =
        written([&](TextFile& f) { return exportCad(*s, f, 1000, drawing::cadFlag::MapSheets, host); });
    EXPECT_EQ(records(bytes),
              file("L 175 1 0\n1 4700000.000 8500000.000; 2 4700000.000 8505000.000\n"
                   "L 175 2 0\n1 4702500.000 8500000.000; 2 4702500.000 8505000.000\n"
                   "L 175 3 0\n1 4705000.000 8500000.000; 2 4705000.000 8505000.000\n"
                   "L 175 4 0\n1 4700000.000 8500000.000; 2 4705000.000 8500000.000\n"
                   "L 175 5 0\n1 4700000.000 8502500.000; 2 4705000.000 8502500.000\n"
                   "L 175 6 0\n1 4700000.000 8505000.000; 2 4705000.000 8505000.000\n"
                   "T  21 1 4702496.000 8500002.000 100.000\n \"K-9-4-Б-в-(121)\"\n"
                   "T  21 2 4702496.000 8502502.000 100.000\n \"K-9-4-Б-в-(122)\"\n"
                   "T  21 3 4704996.000 8500002.000 100.000\n \"K-9-4-Б-в-(105)\"\n"
                   "T  21 4 4704996.000 8502502.000 100.000\n \"K-9-4-Б-в-(106)\"\n"));
    EXPECT_NE(bytes.find("NUMBER_LINES  6\r\nNUMBER_SYMBOLS  0\r\nNUMBER_TEXTS  4\r\n"), std::string::npos);
}

TEST(ExportCad, SheetLabelOffsetsOfAHugeScaleDoNotWrap) {
    auto s = drawingNetwork();
    Host host;
    // Both products, 6e9 and 3e9, exceed a 32-bit int, so the offsets must be worked out in a
    // wider type.
    const std::string bytes =
        written([&](TextFile& f) { return exportCad(*s, f, 1500000000, drawing::cadFlag::MapSheets, host); });
    // First cell: north edge 4,702,500 less 4 * 1.5e9 / 1000, west edge 8,500,000 plus 2 * 1.5e9 / 1000.
    EXPECT_NE(bytes.find(file("T  21 1 -1297500.000 11500000.000 100.000\n")), std::string::npos);
}

TEST(ExportCad, GridOfAnExtentFarBeyondAnyFrameIsLeftOut) {
    drawing::Extent e;
    e.take(0.0, 0.0);
    // At 2500 m a cell this is 400 million rows, so the grid is marked as not drawable.
    e.take(1e12, 5.0);
    EXPECT_FALSE(drawing::sheetGrid(e).drawable);
    drawing::Extent empty;  // nothing drawn: no cell at all
    int calls = 0;
    drawing::forEachGridLine(drawing::sheetGrid(empty), [&](double, double, double, double) { ++calls; });
    drawing::forEachGridCell(drawing::sheetGrid(empty), [&](double, double) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(ExportCad, ClosedFigureLabelsMoveLaterNeighboursAndTheMovesAddUp) {
    ClosedLoop table[5]{};
    const double start[5][2] = {{0, 0}, {100.0, 100.0}, {100.05, 500.0}, {300.0, 100.1}, {100.0, 100.0}};
    for (int i = 1; i < 5; ++i) {
        table[i].labelX = start[i][0];
        table[i].labelY = start[i][1];
    }
    // A label pushes later ones that are close to it in X or Y alone, by 2 m in both coordinates
    // at 1:1000. Label 1 moves 2 (X 0.05 apart), 3 (Y 0.1 apart) and 4 (same place, to 102). Label
    // 2, now at X 102.05, moves 4 again, to 104. Label 3 is then 1.9 from it in Y and leaves it.
    // The passes must run in order, since each uses positions already moved.
    for (int i = 1; i < 5; ++i) drawing::spreadLaterLabels(table, i, 5, 1000);
    const double moved[5][2] = {{0, 0}, {100.0, 100.0}, {102.05, 502.0}, {302.0, 102.1}, {104.0, 104.0}};
    for (int i = 1; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(table[i].labelX, moved[i][0]) << i;
        EXPECT_DOUBLE_EQ(table[i].labelY, moved[i][1]) << i;
    }
}

TEST(ExportCad, ConventionalSigns) {
    // In the five and six digit codes the sign is the two digits before the last three: 161045
    // gives 61, 75123 gives 75. Of the short ones, 60 and 99 stand for themselves and 45 gives
    // none. A leading blank and a trailing letter are tolerated; a minus, no digits or a number
    // too large give 0, no sign.
    const struct {
        const char* code;
        int sign;
    } cases[] = {{"161045", 61}, {"45", 0}, {"abc", 0}, {"", 0}, {"60", 60}, {"99", 99},
                 {"75123", 75},  {"1100", 0}, {"-61", 0}, {" 61x", 61}, {"99999999999999999999999", 0}};
    for (const auto& c : cases) EXPECT_EQ(conventionalSign(c.code), c.sign) << c.code;
}

TEST(ExportCad, SurveyPointsAndSigns) {
    auto s = drawingNetwork();
    addDetail(*s, 101, 10.0, 20.0, 5.5, "161045");
    // A height of 100000 marks a point without one and is written as 0.000.
    addDetail(*s, 102, 11.0, 21.0, 100000.0, "45");
    addDetail(*s, 103, 12.0, 22.0, 7.0, "abc");
    Host host;
    const std::string bytes = written([&](TextFile& f) {
        // BasePoints is not set, so the network's points stay out and their total is 0. Only code
        // 161045 yields a sign, placed on the point itself.
        return exportCad(*s, f, 1000, drawing::cadFlag::SurveyPoints | drawing::cadFlag::ConventionalSigns, host);
    });
    EXPECT_EQ(records(bytes), file("P  28    101       10.000       20.000    5.500 1 0\n"
                                   "P  28    102       11.000       21.000    0.000 1 0\n"
                                   "P  28    103       12.000       22.000    7.000 1 0\n"
                                   "S  61 1 10.000 20.000 100.000 1.00\n"));
    ASSERT_EQ(host.informations.size(), 1u);
    EXPECT_EQ(host.informations[0], "Pelox| Изведени точки от геодезическата основа: 0\n"
                                    " Изведени нивелачни връзки (линии): 0\n Изведени надписи: 0\n"
                                    " Изведени подробни точки: 3\n Изведени условни знаци: 1\n");
}

TEST(ExportCad, NoSurveyDataIsReportedAndTheSheetsAreStillDrawn) {
    auto s = drawingNetwork();
    // This count is one past the last index, so 1 means no detail points.
    s->detailPointCount = 1;
    Host host;
    const std::string bytes = written([&](TextFile& f) {
        return exportCad(*s, f, 1000, drawing::cadFlag::SurveyPoints | drawing::cadFlag::MapSheets, host);
    });
    const std::string layer = records(bytes);
    EXPECT_EQ(layer.find("P  28"), std::string::npos);
    // rfind at position 0 tests the start of the text: the very first record is already a sheet
    // line.
    EXPECT_EQ(layer.rfind("L 175 1 0\r\n", 0), 0u);
    ASSERT_EQ(host.informations.size(), 1u);
    EXPECT_NE(host.informations[0].find(" Няма данни за геодезическа снимка! \n"), std::string::npos);
}

TEST(ExportCad, SurveyLinesJoinConsecutiveVertices) {
    auto s = drawingNetwork();
    addDetail(*s, 201, 1.0, 2.0, 0.0, "101");
    addDetail(*s, 202, 3.0, 4.0, 0.0, "201");
    addDetail(*s, 203, 5.0, 6.0, 0.0, "201");
    s->codedLineCount = 1;  // the detail survey found lines
    Host host;
    const std::string bytes =
        written([&](TextFile& f) { return exportCad(*s, f, 1000, drawing::cadFlag::SurveyLines, host); });
    // Three vertices give two records, the second starting where the first ended, while the
    // summary counts them as one profile.
    EXPECT_EQ(records(bytes), file("L  13 1 0\n201 1.000 2.000; 202 3.000 4.000\n"
                                   "L  13 2 0\n202 3.000 4.000; 203 5.000 6.000\n"));
    // A depth of 0 shows that each wait begun was also ended.
    EXPECT_EQ(host.waitDepth, 0);
    ASSERT_EQ(host.informations.size(), 1u);
    EXPECT_NE(host.informations[0].find(" Изведени профили от снимката: 1\n"), std::string::npos);
}

TEST(ExportCad, ScaleBelowOneIsDrawnAtTheDefault) {
    auto s = drawingNetwork();
    Host host;
    const std::string bytes = written([&](TextFile& f) { return exportCad(*s, f, 0, 0, host); });
    EXPECT_NE(bytes.find("SCALE 1:1000\r\n"), std::string::npos);
}

TEST(ExportCad, ClosedTraverseNumbersWithTheirMarks) {
    auto s = closedTriangles();
    Host host;
    const std::string bytes =
        written([&](TextFile& f) { return exportCad(*s, f, 1000, drawing::cadFlag::ClosedTraverses, host); });
    // Entry 0 is no figure, so a count of 2 means at least one. Without this check an empty layer
    // would match an empty expected text.
    ASSERT_GE(s->closedTraverseCount, 2);
    std::string expected;
    for (int i = 1; i < s->closedTraverseCount; ++i) {
        // Label positions are read after the export, as the call left them in the store. At 1:1000
        // the number sits 1 m before the mark in both coordinates, and each figure writes its T
        // record before its S.
        const ClosedLoop& c = s->closedTraverses[i];
        expected += cp1251::format("T  20 %d %.3f %.3f 100.000\n \"%d\"\n", i, c.labelX - 1, c.labelY - 1, i);
        expected += cp1251::format("S 167 %d %.3f %.3f 100.000 4.00\n", i, c.labelX, c.labelY);
    }
    EXPECT_EQ(records(bytes), file(expected));
    EXPECT_NE(bytes.find(cp1251::format("NUMBER_SYMBOLS  %d\r\nNUMBER_TEXTS  %d\r\n", s->closedTraverseCount - 1,
                                        s->closedTraverseCount - 1)),
              std::string::npos);
}
