// Picking a summation path through the plan network and the text of the
// traverse it gives; a pick that cannot be reached.
#include "plan/PlanNetwork.cpp"
#include "views/SchemeFixture.h"

#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"
#include "pelox/views/SchemeQueries.h"

#include <gtest/gtest.h>

#include <string>

using namespace scheme;

namespace {

// S given and oriented, P1..P3 new, linked round S-P1-P2-P3-S; P4 is seen
// from S only (no direction back), so no chain leads to it.
struct Loop {
    popmtest::PlanNetwork net;
    int S, P1, P2, P3, P4;
    SchemeModel model;

    explicit Loop(bool diagonal = false)
    {
        initCodeTable();
        S = net.addGiven(5000.0, 5000.0);
        P1 = net.addNew(5300.0, 5100.0);
        P2 = net.addNew(5400.0, 5400.0);
        P3 = net.addNew(5100.0, 5500.0);
        P4 = net.addNew(4900.0, 5300.0, true);
        net.link(S, P1);
        net.link(P1, P2);
        net.link(P2, P3);
        net.link(P3, S);
        net.direction(S, P4);
        if (diagonal)
            net.link(S, P2);
        ProjectStore& s = net.build();
        for (int i = 1; i < s.networkPointCount; ++i)
            s.Stn[i].orientation = popmtest::PlanNetwork::trueOrientation(i);
        s.Stn[S].X = 5000.0;
        s.Stn[S].Y = 5000.0;
        s.koorDat.planSystem = planSystemLocal();  // no map sheets at these coordinates
        s.Stn[s.networkPointCount].firstDpi = 21;  // the working measurements, as Pogi leaves them
        int flags = SCHEME_PLAN;
        model.rebuild(s, flags, COLORMODE_TYPE, deriveColours(BLACK));
    }
};

}  // namespace

TEST(SchemeSummation, ClosedTraversePickedRoundTheLoop)
{
    Loop loop;
    ProjectStore& s = loop.net.store();
    SchemePath path;
    std::string message;
    const Colour before = loop.model.records[loop.P2].colour;
    for (int p : {loop.S, loop.P1, loop.P1, loop.P2, loop.P3, loop.S})
        path.add(s, loop.model, false, p, message);
    EXPECT_EQ(message, "");
    ASSERT_EQ(path.count(), 5);  // the repeated P1 adds nothing
    EXPECT_EQ(s.pathList[1], loop.S);
    EXPECT_EQ(s.pathList[5], loop.S);
    // The path's points and links are highlighted.
    EXPECT_EQ(loop.model.records[loop.P2].colour, highlightColour(before));
    EXPECT_EQ(loop.model.links[loop.model.linkBetween(loop.P1, loop.P2)].colour, PATH_LINK);

    const std::string text = path.summationText(s, false);
    // "%48s\n%21d точки    " of the closed heading and 4 points, each run of
    // eleven blanks shortened by fourteen characters, then the traverse.
    const std::string heading = std::string(15, ' ') + cp1251::lit("   Затворен полигон") + "\n" +
                                std::string(6, ' ') + cp1251::lit("4 точки    ");
    EXPECT_EQ(text.substr(0, heading.size()), heading);
    EXPECT_NE(text.find(cp1251::lit("O(начало)=")), std::string::npos);
    EXPECT_GT(text.size(), heading.size() + 100);
}

TEST(SchemeSummation, IncludedPathAndUnreachablePick)
{
    Loop loop;
    ProjectStore& s = loop.net.store();
    SchemePath path;
    std::string message;
    EXPECT_EQ(path.add(s, loop.model, false, loop.S, message), PathPick::Added);
    // P2 is reached through P1 or P3: the chain is inserted.
    EXPECT_EQ(path.add(s, loop.model, false, loop.P2, message), PathPick::Added);
    EXPECT_EQ(path.count(), 3);
    EXPECT_EQ(s.pathList[3], loop.P2);

    EXPECT_EQ(path.add(s, loop.model, false, loop.P4, message), PathPick::NoChain);
    EXPECT_EQ(path.count(), 3);
    EXPECT_EQ(message, cp1251::format("Няма път от точка %s до точка %s", stnName(s, loop.P2).c_str(),
                                      stnName(s, loop.P4).c_str()));
    EXPECT_EQ(loop.model.records[loop.P4].colour, UNREACHABLE);

    const std::string text = path.summationText(s, false);
    const std::string heading = std::string(15, ' ') + cp1251::lit("   Включен  полигон") + "\n" +
                                std::string(6, ' ') + cp1251::lit("3 точки    ");
    EXPECT_EQ(text.substr(0, heading.size()), heading);

    // Fewer than three positions give no text.
    SchemePath shortPath;
    shortPath.add(s, loop.model, false, loop.S, message);
    EXPECT_EQ(shortPath.summationText(s, false), "");
}

TEST(SchemeSummation, ClosedLevelLineCountsEveryPosition)
{
    auto s = schemetest::squareNetwork();
    SchemeModel model;
    int flags = SCHEME_LEVELLING;
    ASSERT_EQ(model.rebuild(*s, flags, COLORMODE_TYPE, deriveColours(BLACK)).result, 1);
    SchemePath path;
    std::string message;
    for (int p : {1, 3, 1})
        EXPECT_EQ(path.add(*s, model, true, p, message), PathPick::Added) << p;
    ASSERT_EQ(path.count(), 3);
    const std::string text = path.summationText(*s, true);
    const std::string heading = cp1251::lit("          Затворен нивелачен ход от 3 точки\n");
    EXPECT_EQ(text.substr(0, heading.size()), heading);
    EXPECT_GT(text.size(), heading.size());
}

TEST(SchemeSummation, ClosedTraverseLabelPickedAndWalkedAgain)
{
    Loop loop(true);
    ProjectStore& s = loop.net.store();
    // A count above 1 makes the rebuild search the closed traverses again.
    s.closedTraverseCount = 2;
    int flags = SCHEME_PLAN;
    const RebuildResult r = loop.model.rebuild(s, flags, COLORMODE_TYPE, deriveColours(BLACK));
    ASSERT_EQ(r.result, 1) << cp1251::toUtf8(r.message);
    // One label per closed traverse the search found (at least the faces
    // either side of the diagonal S-P2).
    ASSERT_GE(s.closedTraverseCount, 3);
    ASSERT_EQ(loop.model.labelEnd, loop.model.detailEnd + s.closedTraverseCount - 1);
    const DrawingRecord& label = loop.model.records[loop.model.detailEnd];
    EXPECT_STREQ(label.name, "1");
    EXPECT_EQ(label.colour, s.closedTraverses[1].overTolerance ? WHITE : rgb(200, 200, 0));

    SchemeGeometry g;
    g.setViewport(loop.model, 800, 600);
    g.showAll(loop.model);
    const int x = g.pixelX(label), y = g.pixelY(label);
    EXPECT_EQ(pickFigureLabel(loop.model, g, x + 15, y - 20), loop.model.detailEnd);
    EXPECT_EQ(pickFigureLabel(loop.model, g, x + 21, y), 0);

    SchemePath path;
    const int n = path.takeClosedFigure(s, false, 1);
    ASSERT_GE(n, 4);
    EXPECT_EQ(path.count(), n);
    EXPECT_EQ(s.pathList[1], s.pathList[n]);
    const std::string text = path.summationText(s, false);
    EXPECT_NE(text.find(cp1251::lit("Затворен полигон")), std::string::npos);
    EXPECT_EQ(path.takeClosedFigure(s, false, 0), 0);
}
