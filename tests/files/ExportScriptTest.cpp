/*
 * Runs exportScript() on small project stores and compares the AutoCAD script it writes, and the
 * boxes it raises, with expected text. written() gives each run a fresh file and returns its
 * bytes, while a Host answers the questions and records the messages. Expected text is typed in
 * UTF-8 with plain line ends and goes through file() to become cp1251 with CR LF before it is
 * compared. With plan stage 3 the network tables are drawn without a question; a store with no
 * finished computation brings a question first and, after OK, the register points. Coordinates
 * stand in the script as Y,X,z, the reverse of the store's X, Y.
 */
#include "files/ExportTestSupport.h"
#include "pelox/files/ExportDrawing.h"
#include "pelox/files/ExportScript.h"

#include <cmath>
#include <cstring>

using namespace exporttest;
namespace cf = drawing::cadFlag;

namespace {

// Only the first test compares this text whole; the others look for their own section. The blocks
// are drawn at unit size and get their real size from the factor of each insert, 1.0000 at 1:1000
// and 0.5000 at 1:500. Blank lines count here: in an AutoCAD script an empty line is an Enter,
// which ends commands such as line or layer, so none may be dropped.
const char* const preamble =
    "line 0.0,0.0 1.0,1.0\n\nnew y\n\nucs WORLD\nunits 2 3 3 4 100.00 y\nosnap NONE\nlayer m OGO\n\n"
    "style NUMBERS simplex 0.0 0.8 15.0 n n n\n"
    "color BYBLOCK\ncircle 0,0 0.06\npline -1.75,-1.01 1.75,-1.01 0.0,2.02 c\nblock TT 0,0 all\n\n"
    "circle 0,0 0.06\ncircle 0,0 0.75\ncircle 0,0 1\narc 0.0,-0.875 -0.875,0.0 0.0,0.875\n"
    "line 0.0,1.0 0.0,0.75   0.0,-1.0 0.0,-0.75\n\nblock PT 0,0 all\n\n"
    "circle 0,0 0.06\ncircle 0,0 0.75\nblock LT 0,0 all\n\n"
    "circle 0,0 0.06\npline -1.0,-1.0 1.0,-1.0 1.0,1.0 -1.0,1.0 c\nblock OT 0,0 all\n\n"
    "circle 0,0 0.06\ncircle 0,0 1.0\n"
    "line 0.0,-1.0 0.0,-0.5   0.0,1.0 0.0,0.5   -1.0,0.0 -0.5,0.0   1.0,0.0 0.5,0.0\n\nblock OS 0,0 all\n\n"
    "circle 0,0 0.06\ncircle 0,0 1.0\nline 1<-50.0 1<150.0   1<50.0 1<250.0\n\n"
    "arc 0.2<50.0 0.2<100.0 0.2<150\narc 0.2<-50.0 0.2<-100.0 0.2<-150\n"
    "arc 0.3<50.0 0.3<100.0 0.3<150\narc 0.3<-50.0 0.3<-100.0 0.3<-150\n"
    "arc 0.4<50.0 0.4<100.0 0.4<150\narc 0.4<-50.0 0.4<-100.0 0.4<-150\n"
    "arc 0.5<50.0 0.5<100.0 0.5<150\narc 0.5<-50.0 0.5<-100.0 0.5<-150\n"
    "arc 0.6<50.0 0.6<100.0 0.6<150\narc 0.6<-50.0 0.6<-100.0 0.6<-150\n"
    "arc 0.7<50.0 0.7<100.0 0.7<150\narc 0.7<-50.0 0.7<-100.0 0.7<-150\n"
    "arc 0.8<50.0 0.8<100.0 0.8<150\narc 0.8<-50.0 0.8<-100.0 0.8<-150\n"
    "arc 0.9<50.0 0.9<100.0 0.9<150\narc 0.9<-50.0 0.9<-100.0 0.9<-150\n"
    "block NR 0,0 all\n\n";

// The text between the first `from` (included) and the last "zoom e".
std::string part(const std::string& bytes, const char* from) {
    // The search runs on raw file bytes, so `from` has to be ASCII text within one line; a '\n' in
    // it would not match the CR LF of the file.
    const size_t a = bytes.find(from);
    // rfind is needed because the script already has a "zoom e" right after the block definitions,
    // and a forward search would stop there.
    const size_t b = bytes.rfind("zoom e\r\n");
    if (a == std::string::npos || b == std::string::npos || b < a) return "<none>";
    return bytes.substr(a, b - a);
}

}  // namespace

// Directions 1<->2 and 1<->3 are seen from both ends and give one solid line each, drawn from the
// later row. Direction 4->3 has no return, so it is split at the midpoint: (8502500 + 8503000) / 2
// = 8502750 and (4702000 + 4703900) / 2 = 4702950, solid from the observing station and dashed
// beyond. The summary counts the two halves separately, hence 4 lines for 3 links. Heights are not
// asked for, so z is 0.000 throughout. Point 7 has type 0 and is expected with NR, the block of
// the row before it.
TEST(ExportScript, AdjustedNetworkWithPointsAndPlanLinks) {
    auto s = drawingNetwork();
    Host host;
    bool result = false;
    const std::string bytes =
        written([&](TextFile& f) { return exportScript(*s, f, 1000, cf::BasePoints | cf::PlanLinks, host); }, &result);
    EXPECT_TRUE(result);
    EXPECT_EQ(bytes, file(std::string(preamble) +
                          "zoom e\nlayer s OGO\n\ncolor red\n"
                          "insert TT 8502000.000,4701234.000,0.000 1.0000  0.00\ntext s NUMBERS\n"
                          "8502002.000,4701234.000,0.000 2.0000 100.00\nтт1\n"
                          "insert PT 8502100.000,4701300.000,0.000 1.0000  0.00\ntext s NUMBERS\n"
                          "8502102.000,4701300.000,0.000 2.0000 100.00\nпт2\n"
                          "color BYLAYER\n"
                          "insert NR 8503000.000,4703900.000,0.000 1.0000  0.00\ntext s NUMBERS\n"
                          "8503002.000,4703900.000,0.000 2.0000 100.00\nнр3\n"
                          "insert NR 8502500.000,4702000.000,0.000 1.0000  0.00\ntext s NUMBERS\n"
                          "8502502.000,4702000.000,0.000 2.0000 100.00\n7\n"
                          "linetype l Dashed acad.lin s Dashed\n\nltscale 10.0000\n"
                          "color red\nlinetype s BYLAYER\n\n"
                          "line 8502100.000,4701300.000,0.000 8502000.000,4701234.000,0.000\n\n"
                          "color BYLAYER\n"
                          "line 8503000.000,4703900.000,0.000 8502000.000,4701234.000,0.000\n\n"
                          "line 8502500.000,4702000.000,0.000 8502750.000,4702950.000,0.000\n\n"
                          "linetype s Dashed\n\n"
                          "line 8502750.000,4702950.000,0.000 8503000.000,4703900.000,0.000\n\n"
                          "linetype s BYLAYER\n\n"
                          "zoom e\n"));
    // The whole summary is one box, its parts joined by line breaks, and it is shown once at the
    // end of a successful export.
    ASSERT_EQ(host.informations.size(), 1u);
    EXPECT_EQ(host.informations[0], "Pelox| Изведени точки от геодезическата основа: 4\n"
                                    " Изведени планови връзки (линии): 4\n Изведени надписи: 4\n");
}

TEST(ExportScript, RegisterBlocksAndColours) {
    auto s = newStore();
    // Entry k - 1 is the type of register point k. The order matters, since a point of type 0 is
    // placed after the two of type 9 to show which block and colour it gets.
    const std::uint32_t types[] = {1, 1, 9, 9, 0, 4};
    for (std::uint32_t k = 1; k <= 6; ++k)
        addRegisterPoint(*s, makeRegisterNumber(types[k - 1], 0, k), 100.0 + k, 200.0 + k, k == 1 ? 100.5 : 100000.0);
    Host host;
    const std::string bytes = written([&](TextFile& f) { return exportScript(*s, f, 1000, cf::Heights, host); });
    // newStore() sets no computation stage, so the export asks before it lists the register. Host
    // answers OK by default, and the points are written although BasePoints is not among the
    // flags.
    ASSERT_EQ(host.questions.size(), 1u);
    std::string points = "layer s OGO\n\ncolor red\n"
                         "insert TT 201.000,101.000,100.500 1.0000  0.00\ntext s NUMBERS\n"
                         "203.000,101.000,100.500 2.0000 100.00\nтт1\n"
                         "insert TT 202.000,102.000,0.000 1.0000  0.00\ntext s NUMBERS\n"
                         "204.000,102.000,0.000 2.0000 100.00\nтт2\n";
    // Types 9 and 0 have no prefix in a new project's table; type 4 is лт.
    const char* const labels[] = {"", "", "", "3", "4", "5", "лт6"};
    // The labels array is indexed by k itself, which is why its first three slots are empty. For k
    // = 3 the block goes to 203,103 and the label 2 m east of it, at 205,103. Points 5 and 6 must
    // not bring a colour line of their own, so an extra one would break the exact comparison.
    for (int k = 3; k <= 6; ++k) {
        if (k <= 4) points += "color yellow\n";  // every point of type 7 and up; type 4 after them keeps LT
        points += cp1251::format("insert LT %d.000,%d.000,0.000 1.0000  0.00\ntext s NUMBERS\n"
                                 "%d.000,%d.000,0.000 2.0000 100.00\n",
                                 200 + k, 100 + k, 202 + k, 100 + k) +
                  labels[k] + "\n";
    }
    EXPECT_EQ(part(bytes, "layer s OGO"), file(points));
    ASSERT_EQ(host.informations.size(), 1u);
    EXPECT_EQ(host.informations[0], "Pelox| Изведени точки от геодезическата основа:  6\n"
                                    " Изведени точки от геодезическата основа: 6\n"
                                    " Изведени нивелачни връзки (линии): 0\n Изведени надписи: 0\n");
}

// With no earlier point to take a block from, a point of type 0 must still name one that the
// script defines, here LT. The scale of 500 gives the insert factor 500 / 1000 = 0.5000.
TEST(ExportScript, UntypedRegisterPointBeforeAnyTypedOneGetsABlock) {
    auto s = newStore();
    addRegisterPoint(*s, makeRegisterNumber(0, 0, 5), 10.0, 20.0);
    Host host;
    const std::string bytes = written([&](TextFile& f) { return exportScript(*s, f, 500, 0, host); });
    // This text does not pass through file(), so the CR LF is spelled out.
    EXPECT_NE(bytes.find("insert LT 20.000,10.000,0.000 0.5000  0.00\r\n"), std::string::npos);
}

// The question comes before the first write: after Cancel even the block definitions are absent
// and no summary is shown. Stage 2 is what brings the question up, as drawingNetwork() otherwise
// leaves the plan adjustment done.
TEST(ExportScript, CancelledQuestionWritesNothing) {
    auto s = drawingNetwork();
    s->planStage = 2;
    Host host;
    host.answer = false;
    // Starts as true so that the false checked below can only come from the writer.
    bool result = true;
    const std::string bytes = written([&](TextFile& f) { return exportScript(*s, f, 1000, 0x3fff, host); }, &result);
    EXPECT_FALSE(result);
    EXPECT_EQ(bytes, "");
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0], "  Не е извършено изчисление.\nЩе бъде изведен списъкът на точките?");
    EXPECT_TRUE(host.informations.empty());
}

// The height classes of the rows are 3, 0, 9 and 9. A colour line is due only where the class
// group changes, so there is one between rows 2 and 3 and none after rows 1 or 3. Levelling links
// are not split when seen from one end: 1->3 gives one full line and the pair 3<->4 another, 2 in
// all.
TEST(ExportScript, LevellingLinksAndHeightClassColours) {
    auto s = drawingNetwork();
    Host host;
    const std::string bytes =
        written([&](TextFile& f) { return exportScript(*s, f, 1000, cf::BasePoints | cf::LevelLinks, host); });
    // Row 3 is the first of height class 5 and up after one below.
    EXPECT_NE(bytes.find(file("2\ncolor BYLAYER\ninsert NR 8503000.000")), std::string::npos);
    // These two searches expect nothing: no colour line may follow the label of the first point,
    // and after the last label the colour must go to blue for the links, not back to BYLAYER.
    EXPECT_EQ(bytes.find(file("1\ncolor")), std::string::npos);
    EXPECT_EQ(bytes.find(file("7\ncolor BYLAYER")), std::string::npos);
    EXPECT_NE(bytes.find(file("7\ncolor blue\n"
                              "line 8502000.000,4701234.000,0.000 8503000.000,4703900.000,0.000\n\n"
                              "line 8502500.000,4702000.000,0.000 8503000.000,4703900.000,0.000\n\n"
                              "zoom e\n")),
              std::string::npos);
    ASSERT_EQ(host.informations.size(), 1u);
    EXPECT_NE(host.informations[0].find(" Изведени нивелачни връзки (линии): 2\n"), std::string::npos);
}

// Both links from point 1 lack a return direction, so each is drawn as a solid and a dashed half.
// The line type has to be set back to BYLAYER before the second link, or its first half would come
// out dashed too, and once more after the last one for whatever is drawn next.
TEST(ExportScript, OneWayLinkAfterAnotherLeavesTheDashedTypeAgain) {
    auto s = newStore();
    Network net;
    // Points 2 and 3 lie 10 m from point 1, one along X and one along Y. The midpoints 0,5 and 5,0
    // therefore tell the two links apart in the Y,X output.
    net.points = {{makePointNumber(5, 1, 1), 0.0, 0.0, 0.0, 0},
                  {makePointNumber(5, 1, 2), 10.0, 0.0, 0.0, 0},
                  {makePointNumber(5, 1, 3), 0.0, 10.0, 0.0, 0}};
    net.directions = {{1, 2}, {1, 3}};
    net.into(*s);
    // Stage 3 sends the export to the network tables; without it the question would come up and
    // the register, empty here, would be listed.
    s->planStage = 3;
    Host host;
    const std::string bytes = written([&](TextFile& f) { return exportScript(*s, f, 1000, cf::PlanLinks, host); });
    EXPECT_EQ(part(bytes, "linetype l Dashed"),
              file("linetype l Dashed acad.lin s Dashed\n\nltscale 10.0000\ncolor BYLAYER\n"
                   "linetype s BYLAYER\n\nline 0.000,0.000,0.000 0.000,5.000,0.000\n\n"
                   "linetype s Dashed\n\nline 0.000,5.000,0.000 0.000,10.000,0.000\n\n"
                   "linetype s BYLAYER\n\nline 0.000,0.000,0.000 5.000,0.000,0.000\n\n"
                   "linetype s Dashed\n\nline 5.000,0.000,0.000 10.000,0.000,0.000\n\n"
                   "linetype s BYLAYER\n\n"));
}

// Detail points are written in three passes, each on its own layer: the points, their numbers,
// then their heights. Number and height share one insertion point 0.5 m east of the point; BL puts
// the number above it and TL the height below, so they do not overlap. The Heights flag changes
// only z, while the printed height stays 5.50 in both cases.
TEST(ExportScript, SurveyPointsWithAndWithoutHeights) {
    const struct {
        int flags;
        const char *z1, *label1;
    } cases[] = {{cf::SurveyPoints | cf::Heights, "5.500", "5.50"}, {cf::SurveyPoints, "0.000", "5.50"}};
    for (const auto& c : cases) {
        auto s = drawingNetwork();
        addDetail(*s, 100101, 10.0, 20.0, 5.5);  // six digits, labelled whole
        addDetail(*s, 102, 11.0, 21.0, 100000.0);
        Host host;
        const std::string bytes = written([&](TextFile& f) { return exportScript(*s, f, 1000, c.flags, host); });
        // The joins below need std::string operands, since two plain character pointers cannot be
        // added.
        const std::string z1 = c.z1, label1 = c.label1;
        EXPECT_EQ(part(bytes, "layer m KPT_points"),
                  file("layer m KPT_points\n\nlayer c YELLOW KPT_points\n\ncolor BYLAYER\n"
                       "point 20.000,10.000," + z1 + "\npoint 21.000,11.000,0.000\n"
                       "layer m KPT_nomera\n\nlayer c YELLOW KPT_nomera\n\ncolor BYLAYER\n"
                       "text s NUMBERS j BL\n20.500,10.000," + z1 + " 1.0000 100.00\n100101\n"
                       "text s NUMBERS j BL\n21.500,11.000,0.000 1.0000 100.00\n102\n"
                       "layer m KPT_koti\n\nlayer c YELLOW KPT_koti\n\ncolor BYLAYER\n"
                       // The height label says the point's height, 3D or
                       // not; the point without one has none.
                       "text s NUMBERS j TL\n20.500,10.000," + z1 + " 1.0000 100.00\n" + label1 + "\n"))
            << c.flags;
        ASSERT_EQ(host.informations.size(), 1u);
        EXPECT_NE(host.informations[0].find(" Изведени подробни точки: 2\n"), std::string::npos);
    }
}

// A height of 10000 m or more up to 100000 m is a point without one: z 0,
// as is every height when the heights are not asked for.
TEST(ExportScript, HeightsAtTheEdgeOfNoHeight) {
    // The limit works upwards only: 9999.9999 passes unchanged and 10000.0 becomes 0, but -10000.0
    // is kept. NaN must also come out as 0, so that it never reaches the script as text AutoCAD
    // cannot read.
    const struct {
        double H, z;
    } cases[] = {{9999.9999, 9999.9999}, {10000.0, 0.0},   {-10000.0, -10000.0},
                 {0.0, 0.0},             {100000.0, 0.0},  {std::nan(""), 0.0}};
    for (const auto& c : cases) {
        EXPECT_EQ(drawing::drawingHeight(c.H, cf::SurveyPoints | cf::Heights), c.z) << c.H;
        EXPECT_EQ(drawing::drawingHeight(c.H, cf::SurveyPoints), 0.0) << c.H;
    }
}

// drawingNetwork() holds no detail points, so asking for survey lines must leave no KPT_ layer
// behind. The lack of data is told in the ordinary summary and does not stop the export.
TEST(ExportScript, NoSurveyDataIsReported) {
    auto s = drawingNetwork();
    Host host;
    const std::string bytes = written([&](TextFile& f) { return exportScript(*s, f, 1000, cf::SurveyLines, host); });
    EXPECT_EQ(bytes.find("KPT_"), std::string::npos);
    ASSERT_EQ(host.informations.size(), 1u);
    EXPECT_NE(host.informations[0].find(" Няма данни за геодезическа снимка! \n"), std::string::npos);
}

// The points span Y 8502000 to 8503000 and X 4701234 to 4703900. At 1:1000 the inner lines lie 10
// m outside that span and the frame 7 m further, so its west side is 8502000 - 17 = 8501983. Five
// outlines, each 0.1 m larger than the last, make it look thick. No client is set, so a
// placeholder is printed, and the 03.2026 comes from Host::today(), whose months count from 0.
TEST(ExportScript, FrameAndTitleBlock) {
    auto s = drawingNetwork();
    Host host;
    const std::string bytes = written([&](TextFile& f) { return exportScript(*s, f, 1000, cf::Frame, host); });
    EXPECT_EQ(part(bytes, "layer m RAMKA"),
              file("layer m RAMKA\n\nlayer c WHITE RAMKA\n\ncolor BYLAYER\nstyle TITLE romant 0.0 1.0 0.0 n n n\n"
                   "pline 8501983.000,4701217.000 8503017.000,4701217.000 8503017.000,4703917.000 "
                   "8501983.000,4703917.000 c\n"
                   "pline 8501982.900,4701216.900 8503017.100,4701216.900 8503017.100,4703917.100 "
                   "8501982.900,4703917.100 c\n"
                   "pline 8501982.800,4701216.800 8503017.200,4701216.800 8503017.200,4703917.200 "
                   "8501982.800,4703917.200 c\n"
                   "pline 8501982.700,4701216.700 8503017.300,4701216.700 8503017.300,4703917.300 "
                   "8501982.700,4703917.300 c\n"
                   "pline 8501982.600,4701216.600 8503017.400,4701216.600 8503017.400,4703917.400 "
                   "8501982.600,4703917.400 c\n"
                   "line 8501990.000,4701217.000 8501990.000,4703917.000\n\n"
                   "line 8503010.000,4701217.000 8503010.000,4703917.000\n\n"
                   "line 8501983.000,4701224.000 8503017.000,4701224.000\n\n"
                   "line 8501983.000,4703910.000 8503017.000,4703910.000\n\n"
                   "text s TITLE j BC\n8502500.000,4703919.000 6.0000 100.00\nСХЕМА НА ГЕОДЕЗИЧЕСКАТА ОСНОВА\n"
                   "text s TITLE j BL\n8501990.000,4703919.000 3.0000 100.00\nКоординатна система: 1970г.\n"
                   "text s TITLE j BR\n8503010.000,4703919.000 3.0000 100.00\nОбект: Тест\n"
                   "text s TITLE j TL\n8501990.000,4701216.000 3.0000 100.00\nВЪЗЛОЖИТЕЛ!\n"
                   "text s TITLE j TL\n8501990.000,4701211.500 3.0000 100.00\nгр.София/03.2026г.\n"
                   "text s TITLE j TC\n8502500.000,4701216.000 4.0000 100.00\nМ 1 : 1000\n"
                   "text s TITLE j TC\n8502500.000,4701210.500 4.0000 100.00\n1 см = 10 м\n"
                   "text s TITLE j TR\n8503010.000,4701216.000 3.0000 100.00\nИзпълнител: Фирма\n"
                   "text s TITLE j TR\n8503010.000,4701211.500 3.0000 100.00\nРъководител:............................\n"
                   "text s TITLE j TR\n8503010.000,4701207.000 3.0000 100.00\n/Иван/\n"));
    // The frame size has a box of its own, shown before the summary. It is the frame plus 20 mm
    // each way: 2700 m north to south at 1:1000 gives 2700 + 20 = 2720, and 1034 m across gives
    // 1054.
    ASSERT_EQ(host.informations.size(), 2u);
    EXPECT_EQ(host.informations[0], "PELOX|Размер на външната рамка: 2720 x 1054 mm");
    EXPECT_EQ(host.informations[1].rfind("Pelox|", 0), 0u);
}

TEST(ExportScript, LocalSystemAndClientInTheTitleBlock) {
    auto s = drawingNetwork();
    // A local plan system replaces the 1970 name in the title block. The client below is converted
    // first because the store keeps its texts in cp1251.
    s->koorDat = makeKoorDat(planSystemLocal(), 0, heightSystemLocal());
    s->commDat.client = cp1251::fromUtf8("Община");
    Host host;
    const std::string bytes = written([&](TextFile& f) { return exportScript(*s, f, 1000, cf::Frame, host); });
    EXPECT_NE(bytes.find(file("\nКоординатна система: Локална\n")), std::string::npos);
    EXPECT_NE(bytes.find(file("\nОбщина\n")), std::string::npos);
}

TEST(ExportScript, FrameLeavesFarOutliersOut) {
    // Nine points at the origin and one 1000 m north: the mean is 100 m, the
    // mean deviation 180 m, so the outlier (900 m off) is beyond four times it.
    auto s = newStore();
    for (std::uint32_t k = 1; k <= 9; ++k) addRegisterPoint(*s, makeRegisterNumber(1, 0, k), 0.0, 0.0);
    addRegisterPoint(*s, makeRegisterNumber(1, 0, 10), 1000.0, 0.0);
    Host host;
    // The returned bytes are dropped on purpose; the box with the frame size is enough to show
    // which points were counted.
    written([&](TextFile& f) { return exportScript(*s, f, 1000, cf::Frame, host); });
    ASSERT_EQ(host.informations.size(), 2u);
    // Frame of the point at the origin alone: 2 * (10 + 7) m wide both ways.
    EXPECT_EQ(host.informations[0], "PELOX|Размер на външната рамка: 54 x 54 mm");
}

// closedTriangles() fills only the network and the stage, so the loops are read from the store
// after the export has run. The expected labels use those same positions, which means this checks
// the order and format of the output, not where a loop's centre should be. At 1:2000 text height
// and circle radius are both 6 m, 3 mm on paper.
TEST(ExportScript, ClosedTraverseNumbers) {
    auto s = closedTriangles();
    Host host;
    const std::string bytes =
        written([&](TextFile& f) { return exportScript(*s, f, 2000, cf::ClosedTraverses, host); });
    // The count is one more than the number of loops, which start at index 1. At least 2 is
    // required so that the loop below adds something and the comparison is not made on an empty
    // layer.
    ASSERT_GE(s->closedTraverseCount, 2);
    std::string expected = "layer m CLOSED_POLIGONS\n\nlayer c BLUE CLOSED_POLIGONS\n\ncolor BYLAYER\n"
                           "style POLIGON simplex 0.0 0.8 0.0 n n n\n";
    for (int i = 1; i < s->closedTraverseCount; ++i) {
        const ClosedLoop& c = s->closedTraverses[i];
        expected += cp1251::format("text s POLIGON j mc\n%.3f,%.3f 6.0000 100.00\n%d\ncircle %.3f,%.3f 6.0000\n",
                                   c.labelY, c.labelX, i, c.labelY, c.labelX);
    }
    EXPECT_EQ(part(bytes, "layer m CLOSED_POLIGONS"), file(expected));
}

// Sheets are 2500 m square, and the extent touches two rows and two columns of them: 3 + 3 grid
// lines and 4 labels, the 6 and 4 of the summary. A label sits 2 m east and 4 m south of its
// sheet's north-west corner, as in 4702500 - 4 = 4702496. The southern row comes first, each row
// from west to east.
TEST(ExportScript, MapSheetGridAndLabels) {
    auto s = drawingNetwork();
    Host host;
    const std::string bytes = written([&](TextFile& f) { return exportScript(*s, f, 1000, cf::MapSheets, host); });
    std::string expected = "layer m KARTNI_LISTI\n\nlayer c 8 KARTNI_LISTI\n\ncolor BYLAYER\n"
                           "style LISTI complex 0.0 1 0.0 n n n\n";
    // Here x is a northing, so these are the horizontal lines; the loop after it draws the
    // vertical ones.
    for (int x : {4700000, 4702500, 4705000})
        expected += cp1251::format("line 8500000.000,%d.000 8505000.000,%d.000\n\n", x, x);
    for (int y : {8500000, 8502500, 8505000})
        expected += cp1251::format("line %d.000,4700000.000 %d.000,4705000.000\n\n", y, y);
    expected += "text s LISTI\n8500002.000,4702496.000 2.5000 100.000\nK-9-4-Б-в-(121)\n"
                "text s LISTI\n8502502.000,4702496.000 2.5000 100.000\nK-9-4-Б-в-(122)\n"
                "text s LISTI\n8500002.000,4704996.000 2.5000 100.000\nK-9-4-Б-в-(105)\n"
                "text s LISTI\n8502502.000,4704996.000 2.5000 100.000\nK-9-4-Б-в-(106)\n"
                "zoom e\nlayer s OGO\n\n";
    EXPECT_NE(bytes.find(file(expected)), std::string::npos);
    ASSERT_EQ(host.informations.size(), 1u);
    EXPECT_EQ(host.informations[0], "Pelox| Изведени картни листи в КС 1970г.:  4\n"
                                    " Изведени точки от геодезическата основа: 0\n"
                                    " Изведени нивелачни връзки (линии): 6\n Изведени надписи: 4\n");
}

// The label offsets grow with the scale, and 2 * 1500000000 = 3000000000 is already above
// 2147483647, the largest 32-bit int. The products must be formed in a wider type or in floating
// point.
TEST(ExportScript, SheetLabelOfAHugeScaleDoesNotWrap) {
    auto s = drawingNetwork();
    Host host;
    const std::string bytes =
        written([&](TextFile& f) { return exportScript(*s, f, 1500000000, cf::MapSheets, host); });
    // East 8,500,000 + 2 * 1.5e9 / 1000, north 4,702,500 - 4 * 1.5e6, height 2.5 * 1.5e6.
    EXPECT_NE(bytes.find(file("text s LISTI\n11500000.000,-1297500.000 3750000.0000 100.000\n")), std::string::npos);
}
