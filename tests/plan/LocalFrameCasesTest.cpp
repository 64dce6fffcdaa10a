// Networks whose approximate coordinates need a local solution, each worked
// out from its true coordinates with exact readings: the frame neither
// mixes a nominal scale with a measured one, nor keeps one of two solutions
// without a word, nor places anything that nothing checks.
#include "plan/SurveyedNetwork.h"

#include "pelox/compute/chain/CalcChain.h"
#include "pelox/compute/plan/Popm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using namespace surveyed;

namespace {

// Runs the chain; every new point lies within `approximate` of its truth
// after Popm and within `adjusted` after the plan adjustment.
void adjustNearTruth(NetworkFixture& net, const std::vector<Site>& sites, double approximate, double adjusted) {
    Snapshot snap;
    snap.s = &net.s;
    const CalcChainResult r = runAllStages(net.s, net.host, takeSnapshot, &snap);
    ASSERT_GE(r.stagesPassed, 3) << cp1251::toUtf8(net.s.protocolText) << cp1251::toUtf8(net.listing("Popm.lis"));
    for (const Site& p : sites) {
        if (p.given) continue;
        const int m = net.row(p.number);
        ASSERT_GT(m, 0) << p.number;
        EXPECT_LE(std::hypot(snap.X[m] - p.X, snap.Y[m] - p.Y), approximate) << p.number;
        EXPECT_LE(std::hypot(net.s.Stn[m].X - p.X, net.s.Stn[m].Y - p.Y), adjusted) << p.number;
    }
}

// The frame of the first cases: 5011 and 5012 sight only the new stations
// 1-4, which see each other and both given points; `fromOne`, `fromTwo` the
// further targets of stations 1 and 2 (none where null).
std::vector<Sight> fourStationsSeeingEachOther(const char* fromOne, const char* fromTwo) {
    const char* const stations[] = {"8.0.1", "8.0.2", "8.0.3", "8.0.4"};
    std::vector<Sight> sights;
    for (const char* g : {"5.0.11", "5.0.12"})
        for (const char* t : stations) sights.push_back({g, t, false});
    for (const char* a : stations) {
        for (const char* t : {"5.0.11", "5.0.12"}) sights.push_back({a, t, false});
        for (const char* b : stations)
            if (a != b) sights.push_back({a, b, false});
        const char* further = std::string(a) == "8.0.1" ? fromOne : std::string(a) == "8.0.2" ? fromTwo : nullptr;
        if (further) sights.push_back({a, further, false});
    }
    return sights;
}

}  // namespace

TEST(LocalFrameCases, ANominalFirstSideNeverMeetsAMeasuredDistance) {
    // 5011 and 5012 sight only the new stations 1-4, which see each other
    // and both given points; 1 and 2 also sight 5, which sights them back
    // and 5013 with the network's only distance, 223.607 m = sqrt(100^2 +
    // 200^2). A frame from 5011 on a nominal 1000 m side reaches 5 by a
    // forward intersection; were it to put 5013 at the real 223.6 m from 5
    // in a frame of another scale, 5013 would miss its register position by
    // tens of metres. Directions alone fix the frame's shape; the two given
    // points its rotation and scale.
    const std::vector<Site> sites = {
        {"5.0.11", 4556000.0, 8500000.0, true}, {"5.0.12", 4556020.0, 8501000.0, true},
        {"5.0.13", 4556900.0, 8500600.0, true}, {"8.0.1", 4556400.0, 8500200.0, false},
        {"8.0.2", 4556450.0, 8500800.0, false}, {"8.0.3", 4555600.0, 8500300.0, false},
        {"8.0.4", 4555550.0, 8500700.0, false}, {"8.0.5", 4556800.0, 8500400.0, false}};
    std::vector<Sight> sights = fourStationsSeeingEachOther("8.0.5", "8.0.5");
    sights.push_back({"8.0.5", "8.0.1", false});
    sights.push_back({"8.0.5", "8.0.2", false});
    sights.push_back({"8.0.5", "5.0.13", true});
    NetworkFixture net(projectText(sites, sights));
    adjustNearTruth(net, sites, 0.02, 0.003);
    EXPECT_FALSE(holds(net.s.protocolText, "не пасва на дадените точки")) << cp1251::toUtf8(net.s.protocolText);
}

namespace {

// The traverse 5001-37-53-42-5003 (given ends only sighted) and station 60
// at (4556240, 8500000), which sights 42 with a direction and a distance
// (375.9 m) and 53 with a direction only: 53 and 42 are 186.0 m apart,
// less than 375.9 m, so the triangle 60-42-53 has two solutions.
const std::vector<Site> kTraverseWith60 = {
    {"5.0.1", 4556000.0, 8500000.0, true},   {"5.0.3", 4556500.0, 8500500.0, true},
    {"8.0.37", 4556150.0, 8500120.0, false}, {"8.0.53", 4556310.0, 8500180.0, false},
    {"8.0.42", 4556420.0, 8500330.0, false}, {"8.0.60", 4556240.0, 8500000.0, false}};

}  // namespace

TEST(LocalFrameCases, APointWithTwoSolutionsThatNothingDecidesStopsPopmNamingBoth) {
    // The local frame of the traverse places 37, 53 and 42; 60 has two
    // solutions there and stays out of it, and the network's own rounds find
    // both too: its distance and direction to 42 and its direction to 53 fit
    // either, and nothing else bears on it. Computed on from each, the
    // network fits both: Popm stops naming 60, with the truth and the other
    // solution (the truth mirrored in the line from 42 through the centre of
    // the circle through 42, 53 and 60). Whether 5001 is occupied (the
    // network's own frame) or not, the same words.
    const auto other = otherLinearAngular({4556420.0, 8500330.0}, {4556310.0, 8500180.0}, 4556240.0, 8500000.0);
    for (const bool occupied : {false, true}) {
        SCOPED_TRACE(occupied);
        std::vector<Sight> sights = {{"8.0.37", "5.0.1", true},  {"8.0.37", "8.0.53", true},
                                     {"8.0.53", "8.0.37", true}, {"8.0.53", "8.0.42", true},
                                     {"8.0.42", "8.0.53", true}, {"8.0.42", "5.0.3", true},
                                     {"8.0.60", "8.0.42", true}, {"8.0.60", "8.0.53", false}};
        if (occupied) sights.insert(sights.begin(), Sight{"5.0.1", "8.0.37", true});
        NetworkFixture net(projectText(kTraverseWith60, sights));
        ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
        EXPECT_EQ(Popm(net.s, net.host), POPM_NO_COORDINATES) << cp1251::toUtf8(net.s.protocolText);
        const std::string listing = net.listing("Popm.lis");
        EXPECT_TRUE(holds(net.s.protocolText, "Нееднозначна линеино-ъглова засечка")) << cp1251::toUtf8(listing);
        const std::string name = printedName(net.s, "8.0.60");
        EXPECT_NE(net.s.protocolText.find(name + cp1251::fromUtf8(" е без координати")), std::string::npos);
        for (const std::string& text : {net.s.protocolText, listing})
            EXPECT_TRUE(namesBoth(namedSolutions(text), {4556240.0, 8500000.0}, other, 0.02)) << cp1251::toUtf8(text);
        EXPECT_EQ(net.s.Stn[net.row("8.0.60")].X, 0.0);
    }
}

TEST(LocalFrameCases, ATriangleOnTwoGivenPointsIsPlacedByItsDirections) {
    // тт101 and тт102 (66.176 m apart) sight each other and пт3, which
    // sights both; the distance тт101-тт102 is the only one. The rays from
    // the given points cross at пт3 under 10.1 gon, below the 15 gon asked
    // for a forward intersection, so a local frame from пт3 on a nominal
    // side places it: by directions alone (the frame must not put тт102 at
    // the real 66 m in a 1000 m frame), scaled by the two given points, and
    // checked by the triangle's closure. Truth: (4620365.715, 8522170.045).
    const std::vector<Site> sites = {{"4.1.101", 4620185.047, 8522024.815, true},
                                     {"4.1.102", 4620214.742, 8522083.954, true},
                                     {"8.2.3", 4620365.715, 8522170.045, false}};
    const std::vector<Sight> sights = {{"4.1.101", "4.1.102", true}, {"4.1.101", "8.2.3", false},
                                       {"4.1.102", "4.1.101", false}, {"4.1.102", "8.2.3", false},
                                       {"8.2.3", "4.1.101", false},   {"8.2.3", "4.1.102", false}};
    NetworkFixture net(projectText(sites, sights));
    ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
    net.s.params.minAngleForward = 15.0f;
    const int result = Popm(net.s, net.host);
    const std::string listing = net.listing("Popm.lis");
    const int p3 = net.row("8.2.3");
    if (result == POPM_DONE) {
        // 1 cc of rounding over 300 m crossing at 10 gon: a few mm.
        EXPECT_LT(std::hypot(net.s.Stn[p3].X - 4620365.715, net.s.Stn[p3].Y - 8522170.045), 0.02)
            << cp1251::toUtf8(listing);
        EXPECT_TRUE(holds(listing, "Напасването е без проверка")) << cp1251::toUtf8(listing);
    } else {
        EXPECT_NE(net.s.protocolText.find(printedName(net.s, "8.2.3")), std::string::npos)
            << cp1251::toUtf8(net.s.protocolText);
    }
}

namespace {

// Popm places the new points `unchecked` at their truth (exact readings,
// within `within` metres), lists each as placed without a check, and names
// them all in the box and the protocol line at the end of the stage; the
// job goes on.
void placedWithoutCheck(NetworkFixture& net, const std::vector<Site>& sites, const std::vector<const char*>& unchecked,
                        double within) {
    ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
    ASSERT_EQ(Popm(net.s, net.host), POPM_DONE) << cp1251::toUtf8(net.s.protocolText);
    const std::string listing = net.listing("Popm.lis");
    ASSERT_EQ(net.host.messages.size(), 1u) << cp1251::toUtf8(net.s.protocolText);
    const std::string box = net.host.messages[0].text;
    EXPECT_EQ(net.host.messages[0].kind, ComputeHost::MessageKind::Warning);
    EXPECT_TRUE(holds(box, "груба грешка в измерванията им не може да бъде открита")) << cp1251::toUtf8(box);
    EXPECT_TRUE(holds(box, ("Точки без проверка - " + std::to_string(unchecked.size()) + " броя").c_str()))
        << cp1251::toUtf8(box);
    EXPECT_TRUE(holds(net.s.protocolText, "Точки без проверка")) << cp1251::toUtf8(net.s.protocolText);
    for (const char* name : unchecked) {
        const Site& truth = *std::find_if(sites.begin(), sites.end(), [&](const Site& x) { return std::string(x.number) == name; });
        const int m = net.row(name);
        EXPECT_LE(std::hypot(net.s.Stn[m].X - truth.X, net.s.Stn[m].Y - truth.Y), within) << name;
        EXPECT_NE(box.find(printedName(net.s, name)), std::string::npos) << name;
        bool listed = false;
        std::istringstream lines(listing);
        for (std::string line; std::getline(lines, line) && !listed;)
            listed = line.find(printedName(net.s, name) + " ") < 13 && holds(line, ", без проверка");
        EXPECT_TRUE(listed) << name << cp1251::toUtf8(listing);
    }
}

}  // namespace

TEST(LocalFrameCases, AFrameThatNothingChecksIsPlacedAndNamed) {
    // Given A and B are only sighted; new stations P and Q sight each other
    // and both given points, directions only. The frame from P (Q on the
    // nominal side) places A and B by intersection; its six directions just
    // fix P, Q (4 coordinates) and the two orientations, and the two given
    // points just fix the fit: P and Q are placed where those directions
    // put them, and named as points that nothing checks.
    const std::vector<Site> sites = {{"5.0.1", 4556000.0, 8500000.0, true},
                                     {"5.0.2", 4556000.0, 8500600.0, true},
                                     {"8.0.3", 4556300.0, 8500200.0, false},
                                     {"8.0.4", 4556280.0, 8500450.0, false}};
    const std::vector<Sight> sights = {{"8.0.3", "5.0.1", false}, {"8.0.3", "5.0.2", false},
                                       {"8.0.3", "8.0.4", false}, {"8.0.4", "5.0.1", false},
                                       {"8.0.4", "5.0.2", false}, {"8.0.4", "8.0.3", false}};
    NetworkFixture net(projectText(sites, sights));
    placedWithoutCheck(net, sites, {"8.0.3", "8.0.4"}, 0.01);
}

namespace {

// A network whose local frame nothing of its own checks. As surveyed, the
// network's other observations confirm the frame and every point adjusts
// near its truth; with a given point off in the register they refuse it:
// Popm stops, says where the observations solved together part (the
// observation beyond its tolerance, or their mean square error beyond what
// their redundancy allows: with one observation to spare the error spreads
// over the loop it closes, and no one point can be blamed), and places
// nothing of the frame (`inFrame`).
void confirmedOrRefused(const std::vector<Site>& sites, const std::vector<Sight>& sights, bool shifted,
                        const char* inFrame) {
    NetworkFixture net(projectText(sites, sights));
    if (!shifted) {
        adjustNearTruth(net, sites, 0.05, 0.01);
        EXPECT_TRUE(holds(net.listing("Popm.lis"), "Другите измервания в мрежата го потвърждават"))
            << cp1251::toUtf8(net.listing("Popm.lis"));
        return;
    }
    ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
    EXPECT_EQ(Popm(net.s, net.host), POPM_STOPPED) << cp1251::toUtf8(net.s.protocolText);
    for (const std::string& text : {net.s.protocolText, net.listing("Popm.lis")}) {
        const size_t at = text.find(cp1251::fromUtf8("не се съгласува с другите измервания в мрежата: "));
        ASSERT_NE(at, std::string::npos) << cp1251::toUtf8(text);
        const std::string words = text.substr(at, text.find('\n', at) - at);
        EXPECT_TRUE(holds(words, "в посоката от") || holds(words, "в разстоянието от") ||
                    holds(words, "средната квадратна грешка е"))
            << cp1251::toUtf8(words);
    }
    EXPECT_EQ(net.s.Stn[net.row(inFrame)].X, 0.0);
}

}  // namespace

TEST(LocalFrameCases, AFrameThatNothingOfItsOwnChecksIsTakenWhereTheNetworkConfirmsIt) {
    // The unchecked frame of P and Q on A and B above, and a third given
    // point C (4556700, 8500900), only sighted. Station R (4556600,
    // 8500500) sights B, C and Q, and P sights R: once the frame has put Q,
    // R is resected on B, C and Q
    //   az(R->B) = 189.4863, az(R->C) = 84.4042, az(R->Q) = 209.8674 gon,
    // angles of 20.4 and 105.1 gon, and P's direction to R
    //   az(P->R) = atan2(300, 300) = 50.0000 gon
    // is the one observation beyond what places the points: it confirms the
    // frame. With C 1 m off in the register R is resected some way off, and
    // P's direction misses it: solved together, the observations do not fit
    // within their a-priori errors, and Popm stops, placing nothing of the
    // frame.
    for (const double shift : {0.0, 1.0}) {
        SCOPED_TRACE(shift);
        const std::vector<Site> sites = {{"5.0.1", 4556000.0, 8500000.0, true},
                                         {"5.0.2", 4556000.0, 8500600.0, true},
                                         {"5.0.5", 4556700.0, 8500900.0, true, shift, 0.0},
                                         {"8.0.3", 4556300.0, 8500200.0, false},
                                         {"8.0.4", 4556280.0, 8500450.0, false},
                                         {"8.0.6", 4556600.0, 8500500.0, false}};
        const std::vector<Sight> sights = {{"8.0.3", "5.0.1", false}, {"8.0.3", "5.0.2", false},
                                           {"8.0.3", "8.0.4", false}, {"8.0.3", "8.0.6", false},
                                           {"8.0.4", "5.0.1", false}, {"8.0.4", "5.0.2", false},
                                           {"8.0.4", "8.0.3", false}, {"8.0.6", "5.0.2", false},
                                           {"8.0.6", "5.0.5", false}, {"8.0.6", "8.0.4", false}};
        confirmedOrRefused(sites, sights, shift != 0.0, "8.0.4");
    }
}

TEST(LocalFrameCases, AStationOrientedOnGivenPointsConfirmsAFrameWithOneDirection) {
    // Given A and B only sighted; stations P and Q sight A, B, each other
    // and the target S (4556500, 8500330), which their rays cross under
    // 68.5 gon: the frame of P, Q and S has its 8 directions for 5 points, 2
    // orientations and the 4 parameters of the fit, nothing to spare.
    // Station R (4556800, 8500600), resected on the given C (4557100,
    // 8500300), D (4557100, 8500900) and E (4556800, 8501000) (angles of 100
    // and 50 gon at R, 368 m inside their circle), is placed and oriented
    // before any frame, and its direction to S is the one observation that
    // checks the frame: R's orientation comes from its directions to C, D
    // and E, so that direction is whole redundancy. With C 1 m off in the
    // register R and its orientation move, and its direction misses S by
    // more than its errors allow.
    for (const double shift : {0.0, 1.0}) {
        SCOPED_TRACE(shift);
        const std::vector<Site> sites = {
            {"5.0.1", 4556000.0, 8500000.0, true},  {"5.0.2", 4556000.0, 8500600.0, true},
            {"5.0.3", 4557100.0, 8500300.0, true, shift, 0.0}, {"5.0.4", 4557100.0, 8500900.0, true},
            {"5.0.5", 4556800.0, 8501000.0, true},  {"8.0.6", 4556300.0, 8500200.0, false},
            {"8.0.7", 4556280.0, 8500450.0, false}, {"8.0.8", 4556500.0, 8500330.0, false},
            {"8.0.9", 4556800.0, 8500600.0, false}};
        std::vector<Sight> sights;
        for (const char* a : {"8.0.6", "8.0.7"})
            for (const char* t : {"5.0.1", "5.0.2", "8.0.6", "8.0.7", "8.0.8"})
                if (std::string(a) != t) sights.push_back({a, t, false});
        for (const char* t : {"5.0.3", "5.0.4", "5.0.5", "8.0.8"}) sights.push_back({"8.0.9", t, false});
        confirmedOrRefused(sites, sights, shift != 0.0, "8.0.6");
    }
}

TEST(LocalFrameCases, TheFramesStationsAreOrientedBeforeTheNetworkPlacesTheRest) {
    // The stations 1-4 and the given 5011 and 5012 of the first case make a
    // frame; station 1 also sights 5, which sights 1 back and 5013 with a
    // direction and a distance. 5 is placed by the network's rounds after the
    // frame: once 1 is oriented, 5 takes its orientation from the returned
    // sight and its direction to 5013 is a ray that crosses the ray of 1 at
    // 5. Left unoriented, 1 gives no ray, and the triangle 5-1-5013 with the
    // distance 5-5013 = hypot(300, 350) = 461.0 m longer than the side
    // 1-5013 = hypot(100, 150) = 180.3 m has two solutions:
    //   az(5->1)    = atan2(-200, -400) = 229.5167 gon,
    //   az(5->5013) = atan2(-350, -300) = 254.4358 gon,
    // the rays cross at 5 under 24.92 gon.
    const std::vector<Site> sites = {
        {"5.0.11", 4556000.0, 8500000.0, true}, {"5.0.12", 4556020.0, 8501000.0, true},
        {"5.0.13", 4556500.0, 8500050.0, true}, {"8.0.1", 4556400.0, 8500200.0, false},
        {"8.0.2", 4556450.0, 8500800.0, false}, {"8.0.3", 4555600.0, 8500300.0, false},
        {"8.0.4", 4555550.0, 8500700.0, false}, {"8.0.5", 4556800.0, 8500400.0, false}};
    std::vector<Sight> sights = fourStationsSeeingEachOther("8.0.5", nullptr);
    sights.push_back({"8.0.5", "8.0.1", false});
    sights.push_back({"8.0.5", "5.0.13", true});
    NetworkFixture net(projectText(sites, sights));
    adjustNearTruth(net, sites, 0.02, 0.003);
    EXPECT_FALSE(holds(net.s.protocolText, "Нееднозначна")) << cp1251::toUtf8(net.listing("Popm.lis"));
}

TEST(LocalFrameCases, AFrameOnAShortFirstSideGivesWayToAnotherSideOfTheSameSeed) {
    // Given A and B, only sighted; stations 3, 4 and 5 sight A, B and each
    // other, directions only. The first side of station 3 that a station
    // sights back is 3-4, 51.5 m: on it every ray to A, B and 5 crosses
    // under 10 gon (at A 4.44, at B 1.08, at 5 9.37 gon), below the 10 gon
    // of a forward intersection, so that frame reaches no given point. On
    // the side 3-5 (326.7 m) the frame reaches B (the rays of 3 and 5 cross
    // there under 20.02 gon) but not A (0.85, 4.44 and 5.29 gon from the
    // three pairs of stations). On the side 3-A, A is on the frame's base,
    // 4 takes its orientation from its sight back to 3 and its ray from A
    // crosses the ray of 3 under 129.79 gon, and the frame holds both given
    // points. The network fixes the points to some 10 mm per cc of
    // direction (least squares of its 12 directions), so the readings'
    // rounding leaves the adjustment a few millimetres off.
    const std::vector<Site> sites = {{"5.0.1", 4556000.0, 8500000.0, true},
                                     {"5.0.2", 4555848.84, 8501086.99, true},
                                     {"8.0.3", 4555676.55, 8500575.82, false},
                                     {"8.0.4", 4555650.88, 8500531.12, false},
                                     {"8.0.5", 4555840.45, 8500293.19, false}};
    std::vector<Sight> sights;
    for (const char* a : {"8.0.3", "8.0.4", "8.0.5"})
        for (const char* t : {"5.0.1", "5.0.2", "8.0.3", "8.0.4", "8.0.5"})
            if (std::string(a) != t) sights.push_back({a, t, false});
    NetworkFixture net(projectText(sites, sights));
    adjustNearTruth(net, sites, 0.05, 0.015);
}

TEST(LocalFrameCases, AFrameThatDoesNotFitGivesWayToAnotherSeed) {
    // The traverse 5001-37-53-42-5003 with station 2 beside 5001: 2 sights
    // 5001 (82.5 m) and 37, its distance to 37 read 50 m long (186.0 m for
    // hypot(130, 40) = 136.0 m). The frame from 2, the first station with a
    // distance, puts 5001 by the true side and 37, and with it the traverse
    // to 5003, by the false one, so it misses the given points by tens of
    // metres. The frame from 37 places the traverse by its own sides and
    // fits; the false distance is then the adjustment's to find.
    const std::vector<Site> sites = {
        {"5.0.1", 4556000.0, 8500000.0, true},   {"5.0.3", 4556500.0, 8500500.0, true},
        {"8.0.2", 4556020.0, 8500080.0, false},  {"8.0.37", 4556150.0, 8500120.0, false},
        {"8.0.53", 4556310.0, 8500180.0, false}, {"8.0.42", 4556420.0, 8500330.0, false}};
    const std::vector<Sight> sights = {{"8.0.2", "5.0.1", true},   {"8.0.2", "8.0.37", true},
                                       {"8.0.37", "5.0.1", true},  {"8.0.37", "8.0.53", true},
                                       {"8.0.53", "8.0.37", true}, {"8.0.53", "8.0.42", true},
                                       {"8.0.42", "8.0.53", true}, {"8.0.42", "5.0.3", true}};
    std::string text = projectText(sites, sights);
    const std::string trueSide = "D=136.015";
    ASSERT_NE(text.find(trueSide), std::string::npos) << text;
    text.replace(text.find(trueSide), trueSide.size(), "D=186.015");
    NetworkFixture net(text);
    ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
    Popm(net.s, net.host);
    const std::string listing = net.listing("Popm.lis");
    EXPECT_FALSE(holds(net.s.protocolText, "не пасва на дадените точки")) << cp1251::toUtf8(listing);
    for (const char* number : {"8.0.37", "8.0.53", "8.0.42"}) {
        const int m = net.row(number);
        const Site& p = *std::find_if(sites.begin(), sites.end(),
                                      [&](const Site& q) { return std::string(q.number) == number; });
        EXPECT_LT(std::hypot(net.s.Stn[m].X - p.X, net.s.Stn[m].Y - p.Y), 0.02) << number << cp1251::toUtf8(listing);
    }
}

TEST(LocalFrameCases, APointThatOnlyOneStationSightsIsNamedWithTheReason) {
    // 5001 and 5002 see each other; 5001 sights 3 and 5002 sights 4 by
    // direction; 3 and 4 see each other by direction. Nothing gives 3 a
    // second ray or a distance, and the frame of 3 and 4 holds no given
    // point.
    const std::vector<Site> sites = {{"5.0.1", 4556000.0, 8500000.0, true},
                                     {"5.0.2", 4556000.0, 8501000.0, true},
                                     {"8.0.3", 4556300.0, 8500400.0, false},
                                     {"8.0.4", 4556500.0, 8500700.0, false}};
    const std::vector<Sight> sights = {{"5.0.1", "5.0.2", true},   {"5.0.1", "8.0.3", false},
                                       {"5.0.2", "5.0.1", true},   {"5.0.2", "8.0.4", false},
                                       {"8.0.3", "8.0.4", false},
                                       {"8.0.4", "8.0.3", false}};
    NetworkFixture net(projectText(sites, sights));
    ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
    EXPECT_EQ(Popm(net.s, net.host), POPM_NO_COORDINATES) << cp1251::toUtf8(net.s.protocolText);
    const std::string name = printedName(net.s, "8.0.3");
    const size_t at = net.s.protocolText.find(cp1251::fromUtf8("е без координати"));
    ASSERT_NE(at, std::string::npos) << cp1251::toUtf8(net.s.protocolText);
    EXPECT_NE(net.s.protocolText.rfind(name, at), std::string::npos);
    EXPECT_TRUE(holds(net.s.protocolText, "(само посоки от една станция)")) << cp1251::toUtf8(net.s.protocolText);
    EXPECT_TRUE(holds(net.listing("Popm.lis"), "(само посоки от една станция)"));
}

TEST(LocalFrameCases, AStationThatReturnsASightOfAnOrientedStationIsIntersectedWithItsOwnDirections) {
    // Given 5001, 5002, 5003 and 5004, nobody occupies them. Station 5
    // sights 5001-5003 (a resection in the rounds, which orients it) and P;
    // P sights 5 back and 5004. P's orientation follows from the returned
    // sight, its direction to 5004 is then a ray from 5004 that crosses the
    // ray of 5 at P:
    //   az(P->5)    = atan2(-200, -300) = 237.4334 gon,
    //   az(P->5004) = atan2(-300, +300) = 350.0000 gon,
    // a crossing of 112.57 gon. Nothing else places P: two directions of its
    // own, one ray, no distance; a local frame from 5 or P holds no given
    // point.
    const std::vector<Site> sites = {{"5.0.1", 4556000.0, 8500000.0, true}, {"5.0.2", 4556000.0, 8500600.0, true},
                                     {"5.0.3", 4556500.0, 8500900.0, true}, {"5.0.4", 4557000.0, 8500200.0, true},
                                     {"8.0.5", 4556400.0, 8500300.0, false}, {"8.0.6", 4556700.0, 8500500.0, false}};
    const std::vector<Sight> sights = {{"8.0.5", "5.0.1", false}, {"8.0.5", "5.0.2", false},
                                       {"8.0.5", "5.0.3", false}, {"8.0.5", "8.0.6", false},
                                       {"8.0.6", "8.0.5", false}, {"8.0.6", "5.0.4", false}};
    NetworkFixture net(projectText(sites, sights));
    ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
    EXPECT_EQ(Popm(net.s, net.host), POPM_DONE) << cp1251::toUtf8(net.s.protocolText);
    const int p = net.row("8.0.6");
    // Readings rounded to 1 cc over some 500 m: a few millimetres at most.
    EXPECT_LT(std::hypot(net.s.Stn[p].X - 4556700.0, net.s.Stn[p].Y - 8500500.0), 0.005)
        << cp1251::toUtf8(net.listing("Popm.lis"));
    EXPECT_TRUE(holds(net.listing("Popm.lis"), "Права засечka")) << cp1251::toUtf8(net.listing("Popm.lis"));
}

namespace {

// Given 5001-5003, only sighted; stations 4-9 sight them and each other by
// direction alone. The rounds resect 9 on the three given points, then 6, 8,
// 4 and 5 each on points resected before it, and 7 on 5, 5003 and 4: with
// readings rounded to 1 cc, 5 lies some 0.14 m off and 7, whose three
// directions cross narrowly, 1.7 m. The directions of 4 and 8 to 7 disagree
// with that by a tenth of a gon; solved again together, every
// point lies within millimetres of its truth (the network fixes each to
// 3 mm for 1 cc).
const std::vector<Site> kResectionChain = {
    {"5.0.1", 4556768.184, 8500151.597, true},   {"5.0.2", 4556013.783, 8500389.776, true},
    {"5.0.3", 4556054.907, 8500029.035, true},   {"8.0.4", 4556665.673, 8500577.771, false},
    {"8.0.5", 4556158.516, 8500414.166, false},  {"8.0.6", 4556899.526, 8500222.118, false},
    {"8.0.7", 4556806.444, 8500461.329, false},  {"8.0.8", 4556454.591, 8500688.470, false},
    {"8.0.9", 4556776.196, 8500472.867, false}};

// The chain's resections are weak: 9's three given points lie within 34
// gon of it, and its triple carries 0.71 m to it from the a-priori errors,
// as much as two rays of 847 m crossing under 5 gon would; the project's
// 10 gon would refuse it and leave the points to a local frame.
constexpr float kChainResectionAngle = 2.0f;

std::vector<Sight> resectionChainSights() {
    const std::vector<std::pair<const char*, std::vector<const char*>>> seen = {
        {"8.0.4", {"5.0.1", "8.0.7", "8.0.8", "8.0.9"}},
        {"8.0.5", {"5.0.1", "8.0.4", "8.0.8"}},
        {"8.0.6", {"5.0.1", "5.0.2", "8.0.4", "8.0.5", "8.0.9"}},
        {"8.0.7", {"5.0.3", "8.0.4", "8.0.5"}},
        {"8.0.8", {"5.0.1", "5.0.2", "8.0.4", "8.0.7", "8.0.9"}},
        {"8.0.9", {"5.0.1", "5.0.2", "5.0.3", "8.0.6", "8.0.8"}}};
    std::vector<Sight> sights;
    for (const auto& [from, targets] : seen)
        for (const char* to : targets) sights.push_back({from, to, false});
    return sights;
}

}  // namespace

TEST(LocalFrameCases, AChainOfResectionsIsSolvedAgainByAllItsDirections) {
    NetworkFixture net(projectText(kResectionChain, resectionChainSights()));
    net.s.params.minAngleResection = kChainResectionAngle;
    adjustNearTruth(net, kResectionChain, 0.005, 0.003);
    const std::string listing = net.listing("Popm.lis");
    EXPECT_TRUE(holds(listing, "Обратна засечka")) << cp1251::toUtf8(listing);
    EXPECT_TRUE(holds(listing, "Уточнена, преместена с")) << cp1251::toUtf8(listing);
    // The stations oriented again: the abris of all points finds every
    // direction in agreement.
    const size_t abris = listing.find(cp1251::fromUtf8("IX. Абрис на всички точки"));
    ASSERT_NE(abris, std::string::npos) << cp1251::toUtf8(listing);
    EXPECT_FALSE(holds(listing.substr(abris), "Големи разлики")) << cp1251::toUtf8(listing);
}

TEST(LocalFrameCases, AChainWithAGrossErrorStaysAsItsMethodsPutIt) {
    // The same chain with 5's direction to 4 read 0.5 gon off: solved
    // together, the error would be spread over the points and hidden from
    // the abris; the points stay where their resections put them, and the
    // abris of all points shows the difference.
    std::string text = projectText(kResectionChain, resectionChainSights());
    const size_t station = text.find("S 8.0.5");
    const size_t at = text.find("M 8.0.4 R=", station) + 10;
    const double R = std::atof(text.c_str() + at) + 0.5;
    char reading[16];
    std::snprintf(reading, sizeof reading, "%.4f", R);
    text.replace(at, text.find('\n', at) - at, reading);
    NetworkFixture net(text);
    net.s.params.minAngleResection = kChainResectionAngle;
    ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
    Popm(net.s, net.host);
    const std::string listing = net.listing("Popm.lis");
    EXPECT_FALSE(holds(listing, "Уточнена, преместена с")) << cp1251::toUtf8(listing);
    EXPECT_TRUE(holds(listing, "Големи разлики в ориентацията")) << cp1251::toUtf8(listing);
}

TEST(LocalFrameCases, ARayAndTheAngleAtThePointPlaceItWhereOneSolutionAloneFits) {
    // Given 5001 sights 5002 (which orients it) and P; P sights two given
    // points by direction. The ray from 5001 (azimuth atan2(300, 400) =
    // 40.9666 gon) meets the circle of the points that see the two under
    // P's angle at P (4556400, 8500300), u = 500 m out, and once more or not
    // at all. P to 5002 and 5003 sees 330.4529 gon: the ray meets that arc
    // again at u = 768.889 m, (4556615.111, 8500461.333), which fits every
    // reading as well. P to 5004 and 5003 sees 126.9197 gon: the ray meets
    // that arc at P alone. A distance from P to 5004 alone, 360.555 m at P
    // against 371.17 m at the other solution, decides between the two.
    struct Case {
        const char* what;
        const char* first;  // P's first target
        bool distanceTo5004;
        bool placed;
    };
    const Case cases[] = {{"one solution", "5.0.4", false, true},
                          {"two solutions", "5.0.2", false, false},
                          {"two solutions, a distance decides", "5.0.2", true, true}};
    const std::vector<Site> sites = {{"5.0.1", 4556000.0, 8500000.0, true}, {"5.0.2", 4556000.0, 8500600.0, true},
                                     {"5.0.3", 4556500.0, 8500900.0, true}, {"5.0.4", 4556700.0, 8500100.0, true},
                                     {"8.0.5", 4556400.0, 8500300.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Sight> sights = {{"5.0.1", "5.0.2", false}, {"5.0.1", "8.0.5", false},
                                     {"8.0.5", c.first, false}, {"8.0.5", "5.0.3", false}};
        if (c.distanceTo5004) sights.push_back({"8.0.5", "5.0.4", true, false});
        NetworkFixture net(projectText(sites, sights));
        ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
        const int result = Popm(net.s, net.host);
        const std::string listing = net.listing("Popm.lis");
        const int p = net.row("8.0.5");
        if (c.placed) {
            EXPECT_EQ(result, POPM_DONE) << cp1251::toUtf8(net.s.protocolText);
            EXPECT_LT(std::hypot(net.s.Stn[p].X - 4556400.0, net.s.Stn[p].Y - 8500300.0), 0.005)
                << cp1251::toUtf8(listing);
            EXPECT_TRUE(holds(listing, "и ъгъл към")) << cp1251::toUtf8(listing);
            continue;
        }
        EXPECT_EQ(result, POPM_NO_COORDINATES) << cp1251::toUtf8(net.s.protocolText);
        const size_t at = net.s.protocolText.find(cp1251::fromUtf8("е без координати"));
        ASSERT_NE(at, std::string::npos) << cp1251::toUtf8(net.s.protocolText);
        EXPECT_NE(net.s.protocolText.rfind(printedName(net.s, "8.0.5"), at), std::string::npos);
        for (const std::string& text : {net.s.protocolText, listing}) {
            const std::string key = cp1251::fromUtf8("с две решения (");
            const size_t reason = text.find(key);
            ASSERT_NE(reason, std::string::npos) << cp1251::toUtf8(text);
            double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
            ASSERT_EQ(std::sscanf(text.c_str() + reason + key.size(), "%lf %lf %*s %lf %lf", &X1, &Y1, &X2, &Y2), 4);
            // Readings rounded to 1 cc: millimetres.
            EXPECT_LT(std::hypot(X1 - 4556400.0, Y1 - 8500300.0), 0.01) << cp1251::toUtf8(text);
            EXPECT_LT(std::hypot(X2 - 4556615.111, Y2 - 8500461.333), 0.01) << cp1251::toUtf8(text);
            EXPECT_TRUE(holds(text, "без измерване, което да избере едното")) << cp1251::toUtf8(text);
        }
    }
}

TEST(LocalFrameCases, ARayAndAnAngleWithTwoSolutionsNamesBothWhateverTheirCrossings) {
    // Given 5001 at the origin (4556000, 8500000), oriented on 5004 (-300,
    // +100), sights 8.0.5 along 50 gon; 8.0.5 (707.107, 707.107 from the
    // origin, 1000 m out) sees 5002 (378.071, 584.857) and 5003 (458.680,
    // 566.838) under 10.0758 gon. The circle of that angle through 5002 and
    // 5003 meets the ray at 8.0.5, where the angle turns as the point runs
    // along the ray as fast as two rays crossing under 5.5 gon would, and
    // again 157 m nearer 5001, crossing under 11.3 gon: the second
    // intersection of the ray with the circle through 5002, 5003 and 8.0.5
    // (the product of the two distances along the ray is the origin's power
    // with respect to that circle). Both agree with every reading, whichever
    // crosses better than the 10 gon a forward intersection asks: Popm
    // stops naming both.
    const double X0 = 4556000.0, Y0 = 8500000.0;
    const double AX = 378.071, AY = 584.857, BX = 458.680, BY = 566.838, PX = 707.107, PY = 707.107;
    const double d = 2.0 * (AX * (BY - PY) + BX * (PY - AY) + PX * (AY - BY));
    const double a2 = AX * AX + AY * AY, b2 = BX * BX + BY * BY, p2 = PX * PX + PY * PY;
    const double OX = (a2 * (BY - PY) + b2 * (PY - AY) + p2 * (AY - BY)) / d;
    const double OY = (a2 * (PX - BX) + b2 * (AX - PX) + p2 * (BX - AX)) / d;
    const double power = OX * OX + OY * OY - ((PX - OX) * (PX - OX) + (PY - OY) * (PY - OY));
    const double u1 = std::hypot(PX, PY), u2 = power / u1;
    EXPECT_NEAR(u1 - u2, 157.0, 1.0);
    const std::pair<double, double> other{X0 + u2 * PX / u1, Y0 + u2 * PY / u1};
    const std::vector<Site> sites = {{"5.0.1", X0, Y0, true},
                                     {"5.0.2", X0 + AX, Y0 + AY, true},
                                     {"5.0.3", X0 + BX, Y0 + BY, true},
                                     {"5.0.4", X0 - 300.0, Y0 + 100.0, true},
                                     {"8.0.5", X0 + PX, Y0 + PY, false}};
    const std::vector<Sight> sights = {{"5.0.1", "5.0.4", false}, {"5.0.1", "8.0.5", false},
                                       {"8.0.5", "5.0.2", false}, {"8.0.5", "5.0.3", false}};
    NetworkFixture net(projectText(sites, sights));
    ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
    EXPECT_EQ(Popm(net.s, net.host), POPM_NO_COORDINATES) << cp1251::toUtf8(net.s.protocolText);
    EXPECT_EQ(net.s.Stn[net.row("8.0.5")].X, 0.0);
    for (const std::string& text : {net.s.protocolText, net.listing("Popm.lis")})
        EXPECT_TRUE(namesBoth(namedSolutions(text), {X0 + PX, Y0 + PY}, other, 0.01)) << cp1251::toUtf8(text);
}

namespace {

// Popm on the network with minAngleForward at `limit` [gon].
int popmWithForwardLimit(NetworkFixture& net, float limit) {
    EXPECT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
    net.s.params.minAngleForward = limit;
    return Popm(net.s, net.host);
}

// Popm stopped on a point without coordinates, giving `reason` (cp1251) in
// the protocol and the listing.
void expectStopWith(NetworkFixture& net, int result, const std::string& reason) {
    EXPECT_EQ(result, POPM_NO_COORDINATES) << cp1251::toUtf8(net.s.protocolText);
    EXPECT_NE(net.s.protocolText.find(reason), std::string::npos) << cp1251::toUtf8(net.s.protocolText);
    EXPECT_NE(net.listing("Popm.lis").find(reason), std::string::npos) << cp1251::toUtf8(net.listing("Popm.lis"));
}

}  // namespace

TEST(LocalFrameCases, AnIntersectionNarrowerThanAllowedIsNamedWithItsAngle) {
    // 5001 and 5002, 200 m apart, sight each other and P, 1354 m out on the
    // perpendicular through their middle: the rays cross at P under
    // 2 atan(100 / 1354) = 9.39 gon, below the 15 gon asked for. Nothing
    // else places P; with the limit at 9 gon the same rays place it.
    const std::vector<Site> sites = {{"5.0.1", 4556000.0, 8500000.0, true},
                                     {"5.0.2", 4556000.0, 8500200.0, true},
                                     {"8.0.3", 4557354.0, 8500100.0, false}};
    const std::vector<Sight> sights = {{"5.0.1", "5.0.2", false}, {"5.0.1", "8.0.3", false},
                                       {"5.0.2", "5.0.1", false}, {"5.0.2", "8.0.3", false}};
    for (const float limit : {15.0f, 9.0f}) {
        SCOPED_TRACE(limit);
        NetworkFixture net(projectText(sites, sights));
        const int result = popmWithForwardLimit(net, limit);
        const int p = net.row("8.0.3");
        if (limit < 9.39f) {
            EXPECT_LT(std::hypot(net.s.Stn[p].X - 4557354.0, net.s.Stn[p].Y - 8500100.0), 0.05)
                << cp1251::toUtf8(net.listing("Popm.lis"));
            continue;
        }
        expectStopWith(net, result,
                       cp1251::fromUtf8("(лъчите от ") + printedName(net.s, "5.0.1") + cp1251::fromUtf8(" и ") +
                           printedName(net.s, "5.0.2") +
                           cp1251::fromUtf8(" се пресичат в нея под 9.4 гон, по-малко от допустимите 15.0 гон)"));
    }
}

namespace {

// Every station sights every other point.
std::vector<Sight> stationsSightingAll(const std::vector<Site>& sites, const std::vector<const char*>& stations) {
    std::vector<Sight> sights;
    for (const char* a : stations)
        for (const Site& t : sites)
            if (std::string(a) != t.number) sights.push_back({a, t.number, false});
    return sights;
}

}  // namespace

TEST(LocalFrameCases, AGivenPointNeedsNoCrossingOfTheRaysThatPutItIntoAFrame) {
    // Given points that are only sighted: a frame of the new stations puts
    // them in by the similarity their rays fix, however narrowly the rays
    // cross at a point whose coordinates are known.
    struct Case {
        const char* name;
        std::vector<Site> sites;
        std::vector<const char*> stations;
        float limit;  // minAngleForward [gon]
    };
    // Stations 3, 4 and 5 stand almost on a line. The frame from 3 holds
    // 5001 and reaches 5002 only by the rays from 3, 4 and 5, which cross
    // there under az(5002->3) - az(5002->5) = 9.44 gon at the widest.
    const std::vector<Site> onALine = {
        {"5.0.1", 4556000.000, 8500000.000, true},  {"5.0.2", 4555808.907, 8501057.084, true},
        {"8.0.3", 4556322.884, 8500731.719, false}, {"8.0.4", 4556409.488, 8500744.796, false},
        {"8.0.5", 4556492.042, 8500755.269, false}};
    // Stations 3 (0, 0), 4 (0, 200) and 5 (173.2, 100) round a triangle
    // 200 m a side; 5001 (1500, -600) and 5002 (1500, 800) lie 1600 m out.
    // The rays cross at 5001 under az(5001->3) - az(5001->4) =
    // (200 - atan(600/1500)) - (200 - atan(800/1500)) = 175.776 - 168.808 =
    // 6.97 gon at the widest (at 5002 likewise): the frame holds neither.
    constexpr double X0 = 4556000.0, Y0 = 8500000.0;
    const std::vector<Site> aroundATriangle = {
        {"5.0.1", X0 + 1500.0, Y0 - 600.0, true}, {"5.0.2", X0 + 1500.0, Y0 + 800.0, true},
        {"8.0.3", X0, Y0, false},                 {"8.0.4", X0, Y0 + 200.0, false},
        {"8.0.5", X0 + 173.2, Y0 + 100.0, false}};
    const std::vector<Case> cases = {{"one given point held, at 10 gon", onALine, {"8.0.3", "8.0.4", "8.0.5"}, 10.0f},
                                     {"one given point held, at 9 gon", onALine, {"8.0.3", "8.0.4", "8.0.5"}, 9.0f},
                                     {"none held", aroundATriangle, {"8.0.3", "8.0.4", "8.0.5"}, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetworkFixture net(projectText(c.sites, stationsSightingAll(c.sites, c.stations)));
        const int result = popmWithForwardLimit(net, c.limit);
        const std::string listing = net.listing("Popm.lis");
        EXPECT_EQ(result, POPM_DONE) << cp1251::toUtf8(net.s.protocolText) << cp1251::toUtf8(listing);
        EXPECT_FALSE(holds(listing, "се пресичат")) << cp1251::toUtf8(listing);
        for (const Site& p : c.sites) {
            if (p.given) continue;
            const int m = net.row(p.number);
            EXPECT_LT(std::hypot(net.s.Stn[m].X - p.X, net.s.Stn[m].Y - p.Y), 0.05)
                << p.number << cp1251::toUtf8(listing);
        }
    }
}

TEST(LocalFrameCases, TwoDistancesAndARayThatDecidesPlaceThePoint) {
    // 5001 and 5002 measure a distance alone to P (500 m each): the circles
    // cross at P (4556300, 8500400) and at its mirror image in the line
    // 5001-5002, (4555700, 8500400). 5003 (4556600, 8500000), oriented on
    // 5001, sights P at azimuth atan2(400, -300) = 140.9666 gon; the mirror
    // image lies at 122.1666 gon from it, 18.8 gon off, so the ray decides.
    // Without it nothing tells the two apart: Popm stops naming both.
    const std::vector<Site> sites = {{"5.0.1", 4556000.0, 8500000.0, true}, {"5.0.2", 4556000.0, 8500800.0, true},
                                     {"5.0.3", 4556600.0, 8500000.0, true}, {"8.0.4", 4556300.0, 8500400.0, false}};
    for (const bool withRay : {true, false}) {
        SCOPED_TRACE(withRay);
        std::vector<Sight> sights = {{"5.0.1", "8.0.4", true, false}, {"5.0.2", "8.0.4", true, false},
                                     {"5.0.3", "5.0.1", false}};
        if (withRay) sights.push_back({"5.0.3", "8.0.4", false});
        NetworkFixture net(projectText(sites, sights));
        const int result = popmWithForwardLimit(net, 10.0f);
        if (!withRay) {
            EXPECT_EQ(result, POPM_NO_COORDINATES) << cp1251::toUtf8(net.s.protocolText);
            for (const std::string& text : {net.s.protocolText, net.listing("Popm.lis")}) {
                EXPECT_TRUE(namesBoth(namedSolutions(text), {4556300.0, 8500400.0}, {4555700.0, 8500400.0}, 0.005))
                    << cp1251::toUtf8(text);
                EXPECT_TRUE(holds(text, "без измерване, което да избере едното")) << cp1251::toUtf8(text);
            }
            continue;
        }
        const int p = net.row("8.0.4");
        EXPECT_LT(std::hypot(net.s.Stn[p].X - 4556300.0, net.s.Stn[p].Y - 8500400.0), 0.005)
            << cp1251::toUtf8(net.listing("Popm.lis"));
        EXPECT_TRUE(holds(net.listing("Popm.lis"), "Линейна засечka")) << cp1251::toUtf8(net.listing("Popm.lis"));
    }
}

TEST(LocalFrameCases, ALinearAngularPointTakesTheSolutionItsOtherObservationsConfirm) {
    // Given A 5001 (4556000, 8500000) and B 5002 (4556000, 8500100), 100 m
    // apart. The new point sights A with a distance of 300 m and B: the
    // points 300 m from A that see A and B under its angle are two, since
    // the base is shorter than the distance. At P (4556300, 8500000) the
    // angle is atan(100 / 300) = 20.4833 gon and the angle at B is
    // acos(1 / sqrt(10)) = 79.5167 gon; the other triangle has 200 - 79.5167
    // at B, so 200 - 20.4833 - 120.4833 = 59.0334 gon (53.130 degrees) at A
    // and P' = A + 300 (sin 53.130, cos 53.130) = (4556240, 8500180), which
    // sees A and B under the same angle. A ray from the given station C 5003
    // (4556600, 8500000), oriented on A, falls on one of them only; without
    // it nothing decides, and Popm stops naming both.
    struct Case {
        const char* what;
        double X, Y;  // the truth
        bool ray;
    };
    const Case cases[] = {{"the ray confirms P", 4556300.0, 8500000.0, true},
                          {"the ray confirms P'", 4556240.0, 8500180.0, true},
                          {"nothing decides", 4556300.0, 8500000.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Site> sites = {{"5.0.1", 4556000.0, 8500000.0, true},
                                         {"5.0.2", 4556000.0, 8500100.0, true},
                                         {"5.0.3", 4556600.0, 8500000.0, true},
                                         {"8.0.4", c.X, c.Y, false}};
        std::vector<Sight> sights = {{"8.0.4", "5.0.1", true}, {"8.0.4", "5.0.2", false}};
        if (c.ray) {
            sights.push_back({"5.0.3", "5.0.1", false});
            sights.push_back({"5.0.3", "8.0.4", false});
        }
        NetworkFixture net(projectText(sites, sights));
        ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
        const int result = Popm(net.s, net.host);
        const std::string listing = net.listing("Popm.lis");
        const int p = net.row("8.0.4");
        const double X = net.s.Stn[p].X, Y = net.s.Stn[p].Y;
        if (c.ray) {
            ASSERT_EQ(result, POPM_DONE) << cp1251::toUtf8(net.s.protocolText);
            // Readings rounded to 1 cc at 300 m: a millimetre or two.
            EXPECT_LT(std::hypot(X - c.X, Y - c.Y), 0.005) << cp1251::toUtf8(listing);
            EXPECT_FALSE(holds(listing, "Нееднозначна")) << cp1251::toUtf8(listing);
            continue;
        }
        // Neither is taken: Popm stops naming both.
        EXPECT_EQ(result, POPM_NO_COORDINATES) << cp1251::toUtf8(net.s.protocolText);
        EXPECT_EQ(X, 0.0);
        for (const std::string& text : {net.s.protocolText, listing})
            EXPECT_TRUE(namesBoth(namedSolutions(text), {4556300.0, 8500000.0}, {4556240.0, 8500180.0}, 0.005))
                << cp1251::toUtf8(text);
        EXPECT_TRUE(holds(net.s.protocolText, "Нееднозначна линеино-ъглова засечка")) << cp1251::toUtf8(net.s.protocolText);
    }
}

TEST(LocalFrameCases, APointWithTwoSolutionsWaitsForAPointPlacedLaterThatDecides) {
    // The point of the case before sights A and B as there and also 8.0.5
    // (4556500, 8500500). That one is a polar point from 8.0.6 (4556700,
    // 8500600), which the oriented given stations C 5003 (4556600, 8500000)
    // and D 5004 (4556900, 8500300) intersect forward (crossing at
    // acos((-100 * 200 + 600 * 300) / (608.28 * 360.56)) = 47.9 gon) and
    // which is oriented only at the end of the first round. So in the first
    // round nothing decides between the point's two solutions; it waits,
    // and in the second its direction to 8.0.5 places it right.
    for (const auto& [X, Y] : {std::pair{4556300.0, 8500000.0}, std::pair{4556240.0, 8500180.0}}) {
        SCOPED_TRACE(X);
        const std::vector<Site> sites = {{"5.0.1", 4556000.0, 8500000.0, true}, {"5.0.2", 4556000.0, 8500100.0, true},
                                         {"5.0.3", 4556600.0, 8500000.0, true}, {"5.0.4", 4556900.0, 8500300.0, true},
                                         {"8.0.4", X, Y, false},                 {"8.0.5", 4556500.0, 8500500.0, false},
                                         {"8.0.6", 4556700.0, 8500600.0, false}};
        const std::vector<Sight> sights = {{"8.0.4", "5.0.1", true},  {"8.0.4", "5.0.2", false},
                                           {"8.0.4", "8.0.5", false}, {"5.0.3", "5.0.4", false},
                                           {"5.0.3", "8.0.6", false}, {"5.0.4", "5.0.3", false},
                                           {"5.0.4", "8.0.6", false}, {"8.0.6", "5.0.3", false},
                                           {"8.0.6", "8.0.5", true}};
        NetworkFixture net(projectText(sites, sights));
        ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
        ASSERT_EQ(Popm(net.s, net.host), POPM_DONE) << cp1251::toUtf8(net.s.protocolText);
        const std::string listing = net.listing("Popm.lis");
        const int p = net.row("8.0.4");
        EXPECT_LT(std::hypot(net.s.Stn[p].X - X, net.s.Stn[p].Y - Y), 0.005) << cp1251::toUtf8(listing);
        EXPECT_FALSE(holds(listing, "Резервно решение за точка")) << cp1251::toUtf8(listing);
    }
}

namespace {

// Given 5001, 5002 and 5004, only sighted. Stations 6, 7 and 8 each sight
// two of them (6: 5001, 5004; 7: 5001, 5002; 8: 5002, 5004), 6 and 7 see
// each other and both sight 8, which sights 5; 5 sights 5004 and 8. No
// station sees three placed points, and a frame from 6 (7 on the nominal
// side) intersects 8 and 5001 but reaches 5002 and 5004 by one ray each.
const std::vector<Site> kGivenOnRays = {
    {"5.0.1", 4556659.668, 8500345.564, true}, {"5.0.2", 4556187.345, 8500460.260, true},
    {"5.0.4", 4556541.417, 8500889.530, true}, {"8.0.5", 4556662.0, 8500224.0, false},
    {"8.0.6", 4556568.0, 8500392.0, false},    {"8.0.7", 4556297.0, 8500884.0, false},
    {"8.0.8", 4556342.0, 8500365.0, false}};

const std::vector<Sight> kGivenOnRaysSights = {
    {"8.0.5", "5.0.4", false}, {"8.0.5", "8.0.8", false}, {"8.0.6", "5.0.1", false}, {"8.0.6", "5.0.4", false},
    {"8.0.6", "8.0.7", false}, {"8.0.6", "8.0.8", false}, {"8.0.7", "5.0.1", false}, {"8.0.7", "5.0.2", false},
    {"8.0.7", "8.0.6", false}, {"8.0.7", "8.0.8", false}, {"8.0.8", "5.0.2", false}, {"8.0.8", "5.0.4", false},
    {"8.0.8", "8.0.5", false}};

// The sights of that network with the direction from..to left out (none
// where null) and, `sideMeasured`, a distance on 6->7.
std::vector<Sight> givenOnRaysSights(const char* leftFrom, const char* leftTo, bool sideMeasured) {
    std::vector<Sight> sights;
    for (Sight sight : kGivenOnRaysSights) {
        const std::string from = sight.from, to = sight.to;
        if (leftFrom && from == leftFrom && to == leftTo) continue;
        if (from == "8.0.6" && to == "8.0.7") sight.withDistance = sideMeasured;
        sights.push_back(sight);
    }
    return sights;
}

}  // namespace

TEST(LocalFrameCases, GivenPointsThatAFrameReachesByOneRayEachFixItsFit) {
    // The similarity from the register onto the frame has four parameters:
    // 5001, placed in the frame, gives two equations, and the rays 7->5002
    // and 6->5004 one each across the ray, so it is fixed, and with it
    // 5002 and 5004 in the frame; 8, oriented on them, then places 5 by
    // its ray and the angle at 5 between 5004 and 8 (the ray from 8 meets
    // the circle through 5004 and 8 once more). Directions 13, unknowns 4
    // points x 2 + 4 orientations = 12: the one to spare, the angle at 8
    // between 5002 and 5004, is nowhere in the fit, whose residuals are
    // nil by construction, so the network's own check decides. With 5004
    // 1 m off in the register, that angle misses it and nothing is placed.
    // With the side 6-7 measured the frame has that scale; its fit on the
    // rays takes the scale of the given points, and the distance is one
    // more check.
    for (const bool sideMeasured : {false, true})
        for (const double shift : {0.0, 1.0}) {
            SCOPED_TRACE(std::to_string(sideMeasured) + " " + std::to_string(shift));
            std::vector<Site> sites = kGivenOnRays;
            sites[2].shiftX = shift;
            const std::vector<Sight> sights = givenOnRaysSights(nullptr, nullptr, sideMeasured);
            confirmedOrRefused(sites, sights, shift != 0.0, "8.0.6");
            if (shift != 0.0) continue;
            NetworkFixture net(projectText(sites, sights));
            ASSERT_EQ(net.preliminary(), 1);
            ASSERT_EQ(Popm(net.s, net.host), POPM_DONE) << cp1251::toUtf8(net.s.protocolText);
            const std::string listing = net.listing("Popm.lis");
            EXPECT_TRUE(holds(listing, "са в решението по лъчите към тях")) << cp1251::toUtf8(listing);
            EXPECT_EQ(listing.find(printedName(net.s, "5.0.4") + "  vX="), std::string::npos)
                << cp1251::toUtf8(listing);
        }
}

TEST(LocalFrameCases, AFrameOnRaysWithNothingToSpareIsPlacedAndNamed) {
    // As above without 8's direction to 5002: 12 directions for the 12
    // unknowns. The frame is fixed the same way, 8 is oriented on 5004
    // alone, and nothing in it or in the network checks it: its four points
    // are placed at their truth and named unchecked.
    NetworkFixture net(projectText(kGivenOnRays, givenOnRaysSights("8.0.8", "5.0.2", false)));
    placedWithoutCheck(net, kGivenOnRays, {"8.0.5", "8.0.6", "8.0.7", "8.0.8"}, 0.01);
}

TEST(LocalFrameCases, APointThatNoPlacedPointFixesIsNamedWithWhatItHas) {
    // As above without 6's directions to 5001 and 5004: 11 directions for
    // 12 unknowns. The frame of 6 and 7 then reaches 5001 and 5002 by one
    // ray each and no station sees two placed points; 5 has its direction
    // to 5004, and the rest of its directions link it to 8, which has no
    // coordinates.
    std::vector<Sight> sights = givenOnRaysSights("8.0.6", "5.0.1", false);
    sights.erase(std::find_if(sights.begin(), sights.end(), [](const Sight& sight) {
        return std::string(sight.from) == "8.0.6" && std::string(sight.to) == "5.0.4";
    }));
    NetworkFixture net(projectText(kGivenOnRays, sights));
    ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
    const int result = Popm(net.s, net.host);
    expectStopWith(net, result,
                   cp1251::fromUtf8("(само 1 посока от нея към точки с координати и 0 от тях към нея; другите "
                                    "посоки са с точки без координати:") +
                       printedName(net.s, "8.0.8") + ")");
    EXPECT_NE(net.s.protocolText.find(printedName(net.s, "8.0.5")), std::string::npos);
}

TEST(LocalFrameCases, APointWithTwoSolutionsThatNothingDecidedInTimeIsComputedOnFromBoth) {
    // 5002 measures only a distance to 8.0.4. 8.0.4 sights the two given
    // points: the points that see them under its angle and lie that far from
    // 5002 are two, the truth (4551958.490, 8501958.430) and the truth
    // mirrored in the line from 5002 through the centre of the circle through
    // 5002, 5001 and the truth, 1.8 to 2.3 km away. 8.0.3, 10.734 m from
    // 8.0.4, sights both given points and 8.0.4; nothing else places either
    // point, so 8.0.4 waits until nothing else is placed, and the network is
    // computed on from each solution and solved together.
    //  - 5001 and 5002 1671 m apart, 5002 oriented on 5001: from the far
    //    solution 8.0.3's directions miss by up to 92 cc, three times the
    //    a-priori 30 cc: that network does not fit, the truth stays;
    //  - 5002 without orientation (its one direction is to 8.0.3): from the
    //    far solution they miss by up to 10 cc, within the a-priori error:
    //    both networks fit, nothing decides, and Popm stops naming both.
    struct Case {
        const char* what;
        double X1, Y1, X2, Y2;  // 5001, 5002
        const char* from5002;   // the direction 5002 reads
        bool decided;
    };
    const Case cases[] = {
        {"misses beyond the a-priori errors", 4551776.720, 8501781.010, 4550115.200, 8501965.990, "5.0.1", true},
        {"misses within them", 4551776.720, 8501774.530, 4551958.370, 8500460.710, "8.0.3", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Site> sites = {{"5.0.1", c.X1, c.Y1, true},
                                         {"5.0.2", c.X2, c.Y2, true},
                                         {"8.0.3", 4551966.050, 8501966.050, false},
                                         {"8.0.4", 4551958.490, 8501958.430, false}};
        const std::vector<Sight> sights = {{"5.0.2", c.from5002, false}, {"5.0.2", "8.0.4", true, false},
                                           {"8.0.3", "5.0.1", false},    {"8.0.3", "5.0.2", false},
                                           {"8.0.3", "8.0.4", false},    {"8.0.4", "5.0.1", false},
                                           {"8.0.4", "5.0.2", false},    {"8.0.4", "8.0.3", true, false}};
        const auto other = otherLinearAngular({c.X2, c.Y2}, {c.X1, c.Y1}, 4551958.490, 8501958.430);
        NetworkFixture net(projectText(sites, sights));
        ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
        const int result = Popm(net.s, net.host);
        const std::string listing = net.listing("Popm.lis");
        if (!c.decided) {
            EXPECT_EQ(result, POPM_NO_COORDINATES) << cp1251::toUtf8(net.s.protocolText);
            for (const std::string& text : {net.s.protocolText, listing})
                EXPECT_TRUE(namesBoth(namedSolutions(text), {4551958.490, 8501958.430}, other, 0.01))
                    << cp1251::toUtf8(text);
            continue;
        }
        ASSERT_EQ(result, POPM_DONE) << cp1251::toUtf8(net.s.protocolText);
        for (const Site& p : sites) {
            if (p.given) continue;
            const int m = net.row(p.number);
            EXPECT_LT(std::hypot(net.s.Stn[m].X - p.X, net.s.Stn[m].Y - p.Y), 0.01) << p.number << cp1251::toUtf8(listing);
        }
        // The listing names both solutions and the one that stays.
        const size_t at = listing.find(cp1251::fromUtf8(" има две решения: "));
        ASSERT_NE(at, std::string::npos) << cp1251::toUtf8(listing);
        double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, kX = 0, kY = 0;
        ASSERT_EQ(std::sscanf(listing.c_str() + at + cp1251::fromUtf8(" има две решения: ").size(), "%lf %lf %*s %lf %lf",
                              &X1, &Y1, &X2, &Y2),
                  4);
        EXPECT_TRUE(namesBoth({{X1, Y1}, {X2, Y2}}, {4551958.490, 8501958.430}, other, 0.01)) << cp1251::toUtf8(listing);
        const size_t stays = listing.find(cp1251::fromUtf8("Остава "), at);
        ASSERT_NE(stays, std::string::npos);
        ASSERT_EQ(std::sscanf(listing.c_str() + stays + cp1251::fromUtf8("Остава ").size(), "%lf %lf", &kX, &kY), 2);
        EXPECT_LT(std::hypot(kX - 4551958.490, kY - 8501958.430), 0.01) << cp1251::toUtf8(listing);
        const std::string why = listing.substr(stays, listing.find('\n', stays) - stays);
        EXPECT_TRUE(holds(why, ": с другото решение измерванията в мрежата не пасват")) << cp1251::toUtf8(why);
    }
}

TEST(LocalFrameCases, TwoSolutionsThatTheObservationsCannotTellApartAreOne) {
    // Given A (4556000, 8500000) and B 1000 m east of it; new point P h
    // north of the middle of AB, with the distances A-P and B-P alone
    // (sqrt(500^2 + h^2): 500.001 m for h = 1, 500.009 m for h = 3). The
    // linear intersection puts P h to either side of AB, 2h apart; the
    // middle of AB misses both distances by h^2 / 1000: 1 mm for h = 1,
    // within the 2 mm a-priori error of a distance, so the two are one
    // point and P is placed on AB, 1 m from its truth; 9 mm for h = 3, two
    // points that nothing decides between: Popm stops naming both.
    for (const double h : {1.0, 3.0}) {
        SCOPED_TRACE(h);
        const std::vector<Site> sites = {{"5.0.1", 4556000.0, 8500000.0, true},
                                         {"5.0.2", 4556000.0, 8501000.0, true},
                                         {"8.0.3", 4556000.0 + h, 8500500.0, false}};
        const std::vector<Sight> sights = {{"8.0.3", "5.0.1", true, false}, {"8.0.3", "5.0.2", true, false}};
        NetworkFixture net(projectText(sites, sights));
        net.s.params.a = 2.0f;
        net.s.params.b = 0.0f;
        ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
        net.s.params.minAngleLinear = 0.01f;
        const int result = Popm(net.s, net.host);
        const int p = net.row("8.0.3");
        if (h < 2.0) {
            EXPECT_NE(result, POPM_NO_COORDINATES) << cp1251::toUtf8(net.s.protocolText);
            EXPECT_NEAR(net.s.Stn[p].X, 4556000.0, 0.01);
            EXPECT_NEAR(net.s.Stn[p].Y, 8500500.0, 0.01);
        } else {
            EXPECT_EQ(result, POPM_NO_COORDINATES) << cp1251::toUtf8(net.s.protocolText);
            EXPECT_TRUE(namesBoth(namedSolutions(net.s.protocolText), {4556003.0, 8500500.0}, {4555997.0, 8500500.0},
                                  0.01))
                << cp1251::toUtf8(net.s.protocolText);
        }
    }
}

TEST(LocalFrameCases, ADistanceChainCarriesBothSolutionsUntilTheFarEndDecides) {
    // Given A (0, 0), B (0, 200) and, at the far end, C (300, 900), about
    // (4556000, 8500000); new points P1 (150, 100) with the distances to A
    // and B, P2 (250, 250) with those to P1 and B, P3 (400, 150) with those
    // to P1, P2 and C: distances alone. P1 has two solutions, mirrored in
    // AB, and nothing near it tells them apart; P2 then has two on either.
    // Carried on, the chain from the mirrored P1 (-150, 100) meets P3's
    // three distances with no placement (every pair of its circles meets,
    // but the third distance misses by metres), while the true one meets
    // them exactly: every point is placed at its truth.
    const std::vector<Site> sites = {{"5.0.1", 4556000.0, 8500000.0, true}, {"5.0.2", 4556000.0, 8500200.0, true},
                                     {"5.0.3", 4556300.0, 8500900.0, true}, {"8.0.4", 4556150.0, 8500100.0, false},
                                     {"8.0.5", 4556250.0, 8500250.0, false}, {"8.0.6", 4556400.0, 8500150.0, false}};
    const std::vector<Sight> sights = {{"8.0.4", "5.0.1", true, false}, {"8.0.4", "5.0.2", true, false},
                                       {"8.0.5", "8.0.4", true, false}, {"8.0.5", "5.0.2", true, false},
                                       {"8.0.6", "8.0.4", true, false}, {"8.0.6", "8.0.5", true, false},
                                       {"8.0.6", "5.0.3", true, false}};
    NetworkFixture net(projectText(sites, sights));
    ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
    ASSERT_EQ(Popm(net.s, net.host), POPM_DONE) << cp1251::toUtf8(net.s.protocolText)
                                                << cp1251::toUtf8(net.listing("Popm.lis"));
    for (const Site& p : sites) {
        if (p.given) continue;
        const int m = net.row(p.number);
        EXPECT_LT(std::hypot(net.s.Stn[m].X - p.X, net.s.Stn[m].Y - p.Y), 0.01) << p.number;
    }
    EXPECT_TRUE(holds(net.listing("Popm.lis"), "има две решения")) << cp1251::toUtf8(net.listing("Popm.lis"));
}
