// Detail survey: orientation from a known point, polar points worked out by
// hand, the detail-point file and the coded lines.
#include "levelling/LevellingNetwork.h"

#include "pelox/compute/detail/CodedLine.h"
#include "pelox/compute/detail/Geosn.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

void setCode(ProjectStore& s, int row, const char* code) { std::strncpy(s.Dpi[row].code, code, MEASURECODESIZE - 1); }

// Station S (1000, 1000, H 50) sees the known point K (1100, 1000, H 51)
// with R = 50: the bearing is 0, so the orientation is 350 gon. Its detail
// rows come first in the block; Geosn turns the block so that K leads.
class GeosnStation : public ::testing::Test {
protected:
    NetworkFixture net;
    ProjectStore& s = net.s;

    void SetUp() override {
        net.stn({"3.0.1", "4.0.2"});
        s.Stn[1].X = 1100, s.Stn[1].Y = 1000, s.Stn[1].H = 51.0;
        s.Stn[2].X = 1000, s.Stn[2].Y = 1000, s.Stn[2].H = 50.0;
        s.commDat.object = "Test";
        net.dpi(2, "1 R=150 D=100 h=1.5");
        net.dpi(2, "2 R=50 D=50 h=1.5");
        net.dpi(2, "3 R=100 D=-100");          // distance from coordinates, no height difference
        net.dpi(2, "4 R=250 D=20 h=-0.5");
        net.dpi(2, "5 R=-1 D=30 h=0");         // no direction: no point
        net.dpi(2, "3.0.1 R=50 D=100.2 h=0.5");
        setCode(s, 1, "101");
        setCode(s, 2, "1");
        setCode(s, 3, "1");
        setCode(s, 4, "401");
        // The station occupied twice in the data file; Pogi merged the two.
        for (int j = 1; j <= 2; ++j) {
            s.stations[j].number = s.Stn[2].number;
            s.stations[j].flags = stationFlags::TakesPart;
        }
        s.stationCount = 3;
    }
};

TEST_F(GeosnStation, PolarPointsFileAndLines) {
    ASSERT_EQ(Geosn(s, net.host), GEOSN_DONE) << cp1251::toUtf8(s.protocolText);
    ASSERT_EQ(s.detailPointCount, 5);
    struct Expected {
        int number;
        double X, Y, H;
    };
    // X = 1000 + cos(O + R) D, Y = 1000 + sin(O + R) D, O = 350 gon.
    const Expected expected[] = {{1, 1000.0, 1100.0, 51.5},
                                 {2, 1050.0, 1000.0, 51.5},
                                 {3, 1000.0 + 100.0 / std::sqrt(2.0), 1000.0 + 100.0 / std::sqrt(2.0), 100000.0},
                                 {4, 980.0, 1000.0, 49.5}};
    for (int i = 1; i <= 4; ++i) {
        const DetailPoint& p = s.detailPoints[i];
        EXPECT_EQ(p.number, expected[i - 1].number);
        EXPECT_NEAR(p.X, expected[i - 1].X, 1e-6) << i;
        EXPECT_NEAR(p.Y, expected[i - 1].Y, 1e-6) << i;
        EXPECT_NEAR(p.H, expected[i - 1].H, 1e-6) << i;
    }
    std::ifstream in(net.folder / "proj" / "Results" / "proj.kpt", std::ios::binary);
    const std::string kpt(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(kpt, cp1251::fromUtf8("Обект: Test\r\n") +
                       "       1     1000.000     1100.000       51.500  101 \r\n"
                       "       2     1050.000     1000.000       51.500  1 \r\n"
                       // A point without height: its column blank, never 0.000.
                       "       3     1070.711     1070.711" + std::string(15, ' ') + "1 \r\n"
                       "       4      980.000     1000.000       49.500  401 \r\n");

    // K: computed 1100.200, 1000.000, 50.500 - both marks stay visible.
    const std::string lis = net.listing("Geosn.lis");
    // Columns: R ends in 26, Z in 35, S in 45, D in 55 (its marker in 56),
    // X in 68, Y in 82, H in 93, each marker right of its number.
    EXPECT_NE(lis.find("  50.000" + std::string(19, ' ') + "   100.200       -0.200*        0.000      0.500*\r\n"),
              std::string::npos);
    // A distance derived from coordinates keeps its "k" beside it, a blank
    // before the point's X.
    EXPECT_NE(lis.find("          3" + std::string(9, ' ') + "100.000" + std::string(19, ' ') +
                       "   100.000k    1070.711      1070.711\r\n"),
              std::string::npos);
    EXPECT_TRUE(holds(s.protocolText, "Брой станции: 1\n"));
    EXPECT_TRUE(holds(s.protocolText, "Брой изчислени подробни точки: 4 \n"));

    // Codes 101, 1, 1, 401: one closed line 1-2-3-4-1.
    ASSERT_EQ(s.codedLineCount, 1);
    const CodedLine& l = s.codedLines[1];
    EXPECT_EQ(l.colour, codedLineColour::Closed);
    EXPECT_EQ(l.lineCode, 1);
    ASSERT_EQ(l.end - l.first, 5);
    const int vertices[] = {1, 2, 3, 4, 1};
    for (int v = 0; v < 5; ++v) EXPECT_EQ(s.scratchRows[l.first + v], vertices[v]);
    EXPECT_EQ(net.host.waitDepth, 0);
    EXPECT_GT(net.host.waitCalls, 0);
}

TEST_F(GeosnStation, WithoutDetailPointsOrListing) {
    std::filesystem::remove_all(net.folder / "proj" / "Results");
    EXPECT_EQ(Geosn(s, net.host), GEOSN_FAILED);
    EXPECT_TRUE(holds(s.protocolText, "Не се отваря файла Geosn.lis"));

    for (int r = 1; r <= 5; ++r) s.Dpi[r].target = 3000000 + r;  // no detail observation left
    s.protocolText.clear();
    EXPECT_EQ(Geosn(s, net.host), GEOSN_DONE);
    EXPECT_TRUE(holds(s.protocolText, "      ---> Няма подробни точки!\n\n"));
}

// True when some number of `text` runs into the next one: a decimal number
// directly followed by a digit or a sign.
bool numbersTouch(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '.') continue;
        std::size_t j = i + 1;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        if (j > i + 1 && j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '-'))
            return true;
    }
    return false;
}

// A detail point's height at the edges of the heights: the station's height
// plus h (point 1: +1.5, point 4: -0.5), where -10000 m is a height like any
// other, 10000 m is no height, and a sum from 10000 m up is none either.
TEST_F(GeosnStation, DetailHeightsAtTheEdgesOfTheStationsHeight) {
    struct Case {
        double stationH;
        double H1, H4;  // expected heights of points 1 and 4
    };
    // 100000: no height (below -10000 m or from 10000 m up the sum is none).
    const Case cases[] = {{-10000.0, -9998.5, 100000.0},  {-9999.0, -9997.5, -9999.5}, {9998.0, 9999.5, 9997.5},
                          {9999.0, 100000.0, 9998.5},     {10000.0, 100000.0, 100000.0},
                          {100000.0, 100000.0, 100000.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stationH);
        s.Stn[2].H = c.stationH;
        ASSERT_EQ(Geosn(s, net.host), GEOSN_DONE) << cp1251::toUtf8(s.protocolText);
        ASSERT_EQ(s.detailPoints[1].number, 1);
        ASSERT_EQ(s.detailPoints[4].number, 4);
        EXPECT_EQ(s.detailPoints[1].H, c.H1);
        EXPECT_EQ(s.detailPoints[4].H, c.H4);
    }
}

TEST(GeosnTest, LongSightsAndLargeCoordinatesKeepABlankBetweenNumbers) {
    // Orientation sights of 1 km and more, signal heights of 10 m and more and
    // coordinates of a national system: every number stands apart, under its
    // title, in the order of the titles.
    NetworkFixture net;
    ProjectStore& s = net.s;
    net.stn({"3.0.1", "4.0.2"});
    s.Stn[1].X = 4556500.0, s.Stn[1].Y = 8500000.0, s.Stn[1].H = 1250.0;
    s.Stn[2].X = 4555000.0, s.Stn[2].Y = 8500000.0, s.Stn[2].H = 1200.0;
    net.dpi(2, "3.0.1 R=0 Z=98.5 S=1500.4 D=1500.0 h=50.5 Vs=12.5");
    net.dpi(2, "7 R=100 Z=99.5 S=12345.678 D=12345.5 h=-2.25 Vs=10.25");
    s.stations[1].number = s.Stn[2].number;
    s.stations[1].flags = stationFlags::TakesPart;
    s.stationCount = 2;
    ASSERT_EQ(Geosn(s, net.host), GEOSN_DONE) << cp1251::toUtf8(s.protocolText);
    ASSERT_EQ(s.detailPointCount, 2);
    EXPECT_NEAR(s.detailPoints[1].X, 4555000.0, 1e-6);
    EXPECT_NEAR(s.detailPoints[1].Y, 8512345.5, 1e-6);

    const std::string lis = net.listing("Geosn.lis");
    const std::size_t headingAt = lis.find("Th");
    ASSERT_NE(headingAt, std::string::npos);
    const std::size_t headingStart = lis.rfind('\n', headingAt) + 1;
    const std::string heading = lis.substr(headingStart, lis.find('\r', headingStart) - headingStart);
    const std::size_t detailStart = lis.find("          7 ", headingStart);
    ASSERT_NE(detailStart, std::string::npos);
    const std::string detail = lis.substr(detailStart, lis.find('\r', detailStart) - detailStart);
    const std::size_t knownStart = lis.rfind('\n', lis.find(" 1500.400", headingStart)) + 1;
    const std::string known = lis.substr(knownStart, lis.find('\r', knownStart) - knownStart);
    for (const std::string& line : {detail, known}) EXPECT_FALSE(numbersTouch(line)) << line;

    // Each number ends in the column where its title ends.
    auto endsUnder = [&heading](const std::string& line, const char* number, const char* title) {
        const std::size_t n = line.find(number), t = heading.find(title);
        return n != std::string::npos && t != std::string::npos && n + std::strlen(number) == t + std::strlen(title);
    };
    EXPECT_TRUE(endsUnder(detail, "10.250", "Th")) << detail;
    EXPECT_TRUE(endsUnder(detail, "100.000", " R")) << detail;
    EXPECT_TRUE(endsUnder(detail, "99.500", " Z")) << detail;
    EXPECT_TRUE(endsUnder(detail, "12345.678", " S")) << detail;
    EXPECT_TRUE(endsUnder(detail, "12345.500", " D")) << detail;
    EXPECT_TRUE(endsUnder(detail, "4555000.000", "X(Vx)")) << detail;
    EXPECT_TRUE(endsUnder(detail, "8512345.500", "Y(Vy)")) << detail;
    EXPECT_TRUE(endsUnder(detail, "1197.750", "H(Vh)")) << detail;
    EXPECT_TRUE(endsUnder(known, "1500.400", " S")) << known;
    EXPECT_TRUE(endsUnder(known, "1500.000", " D")) << known;
}

// Station 4.0.3 at (1000, 1000), H 50, sights the known points 3.0.1
// (1100, 1000) and 3.0.2 (1000, 1100) with the given readings, and the detail
// point 9 with R = 50, D = 100.
void twoKnownPoints(NetworkFixture& net, const char* toFirst, const char* toSecond) {
    ProjectStore& s = net.s;
    net.stn({"3.0.1", "3.0.2", "4.0.3"});
    s.Stn[1].X = 1100, s.Stn[1].Y = 1000;
    s.Stn[2].X = 1000, s.Stn[2].Y = 1100;
    s.Stn[3].X = 1000, s.Stn[3].Y = 1000, s.Stn[3].H = 50.0;
    net.dpi(3, std::string("3.0.1 ") + toFirst);
    net.dpi(3, std::string("3.0.2 ") + toSecond);
    net.dpi(3, "9 R=50 D=100");
    s.stations[1].number = s.Stn[3].number;
    s.stations[1].flags = stationFlags::TakesPart;
    s.stationCount = 2;
}

TEST(GeosnTest, ADamagedDirectionEndsInBoundedTime) {
    // A direction of 1e17 gon put straight into the working table: the
    // orientation residual is reduced in one step, not in 10^14 turns.
    NetworkFixture net;
    twoKnownPoints(net, "R=1e17", "R=1e12");
    ASSERT_EQ(Geosn(net.s, net.host), GEOSN_DONE);
    const std::string lis = net.listing("Geosn.lis");
    EXPECT_EQ(lis.find("inf"), std::string::npos);
    EXPECT_EQ(lis.find("nan"), std::string::npos);
}

TEST(GeosnTest, OrientationAcrossTheZeroDirection) {
    // Single orientations 399.99 and 0.01 gon: the mean is 0, not 200.
    NetworkFixture net;
    ProjectStore& s = net.s;
    twoKnownPoints(net, "R=0.01", "R=99.99");
    s.planWeightModel = 0;
    ASSERT_EQ(Geosn(s, net.host), GEOSN_DONE);
    ASSERT_EQ(s.detailPointCount, 2);
    EXPECT_NEAR(s.detailPoints[1].X, 1000.0 + 100.0 / std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(s.detailPoints[1].Y, 1000.0 + 100.0 / std::sqrt(2.0), 1e-6);
    EXPECT_GE(s.detailPoints[1].H, 10000.0);  // no height difference
    EXPECT_NE(net.listing("Geosn.lis").find("     0.0000 \r\n"), std::string::npos);
}

TEST(CodedLineTest, LineCodes) {
    struct Case {
        int n;
        const char* code;
        int group;
    };
    for (const Case c : {Case{4, "102304", 304}, Case{2, "102304", 102}, Case{1, "102304", 0}, Case{1, "", 0},
                         Case{3, "abc", 0}, Case{59, "859 wall", 859}, Case{7, "7007", 7}})
        EXPECT_EQ(parseLineCode(c.n, c.code), c.group) << c.code << " line " << c.n;
}

// Detail points 1.. with the given codes along X (detailPointCount holds the
// number of points plus 1).
std::unique_ptr<ProjectStore> detailPointsAlongX(const std::vector<const char*>& codes,
                                                 const std::vector<double>& X) {
    auto store = std::make_unique<ProjectStore>();
    for (size_t i = 0; i < codes.size(); ++i) {
        store->detailPoints[i + 1].X = X[i];
        std::strcpy(store->detailPoints[i + 1].code, codes[i]);
    }
    store->detailPointCount = static_cast<int>(codes.size()) + 1;
    return store;
}

TEST(CodedLineTest, StartsJoinsAndLimits) {
    // 101 101 1 1 | 801 far away: the first start is dropped, the stretch
    // 2-3-4 ends at the join (red); 5 joins to 4, its nearest earlier point.
    auto store = detailPointsAlongX({"101", "101", "1", "1", "801"}, {0, 10, 20, 30, 35});
    ProjectStore& s = *store;
    CodedLine lines[8];
    int vertices[16];
    int count = 0;
    ASSERT_EQ(buildCodedLines(s, count, lines, 8, vertices, 16), CODED_LINES_DONE);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(lines[1].colour, codedLineColour::Joined);
    ASSERT_EQ(lines[1].end - lines[1].first, 3);
    EXPECT_EQ(vertices[lines[1].first], 2);
    EXPECT_EQ(vertices[lines[1].first + 2], 4);
    EXPECT_EQ(lines[2].colour, codedLineColour::EndOfData);
    ASSERT_EQ(lines[2].end - lines[2].first, 2);
    EXPECT_EQ(vertices[lines[2].first], 4);
    EXPECT_EQ(vertices[lines[2].first + 1], 5);
    // A table too small for the lines stops at its end.
    EXPECT_EQ(buildCodedLines(s, count, lines, 2, vertices, 16), CODED_LINES_TABLE_FULL);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(buildCodedLines(s, count, lines, 8, vertices, 4), CODED_LINES_TABLE_FULL);
    s.detailPointCount = 0;
    EXPECT_EQ(buildCodedLines(s, count, lines, 8, vertices, 16), CODED_LINES_NONE_OR_LIMIT);
}

TEST(CodedLineTest, LinesInNumberOrderWithTheFirstGroupOfALine) {
    // Rows 1, 2, 4 carry lines 3 and 5; rows 3, 5, 6 line 4. Row 5 names
    // line 4 twice: its first group (4, continue) counts, not 404 (close),
    // so line 4 runs on through row 6.
    auto store = detailPointsAlongX({"3005", "3005", "4", "3005", "404004", "4"}, {10, 20, 30, 40, 50, 60});
    const ProjectStore& s = *store;
    CodedLine lines[8];
    int vertices[32];
    int count = 0;
    ASSERT_EQ(buildCodedLines(s, count, lines, 8, vertices, 32), CODED_LINES_DONE);
    ASSERT_EQ(count, 3);
    struct Expected {
        int lineCode;
        std::vector<int> rows;
    };
    const Expected expected[] = {{3, {1, 2, 4}}, {4, {3, 5, 6}}, {5, {1, 2, 4}}};
    for (int l = 1; l <= 3; ++l) {
        const Expected& e = expected[l - 1];
        EXPECT_EQ(lines[l].lineCode, e.lineCode);
        EXPECT_EQ(lines[l].colour, codedLineColour::EndOfData);
        ASSERT_EQ(lines[l].end - lines[l].first, static_cast<int>(e.rows.size())) << l;
        for (size_t k = 0; k < e.rows.size(); ++k) EXPECT_EQ(vertices[lines[l].first + k], e.rows[k]) << l;
    }
}

}  // namespace
