// Reverse Cuthill-McKee numbering on small graphs worked out by hand.
#include "pelox/compute/solver/EnvelopeOrdering.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Links in the order given, both ends; degree = number of links.
PointGraph makeGraph(int points, const std::vector<std::pair<int, int>>& links) {
    PointGraph g;
    g.reset(points);
    std::vector<int> counts(points + 1, 0);
    for (auto [a, b] : links) ++counts[a], ++counts[b];
    g.allocateLists(counts);
    std::vector<int> fill(g.first.begin(), g.first.end());
    for (auto [a, b] : links) {
        g.links[fill[a]++] = b;
        g.links[fill[b]++] = a;
    }
    for (int m = 1; m <= points; ++m) g.degree[m] = g.listLength(m);
    sortListsByDegree(g);
    return g;
}

TEST(EnvelopeOrdering, PathWithAPointPlacedBefore) {
    // 3 - 1 - 4 - 2, point 5 without links placed first. The root search
    // ends at 3; numbering from 3 gives 3 1 4 2, reversed 2 4 1 3.
    PointGraph g = makeGraph(5, {{3, 1}, {1, 4}, {4, 2}});
    std::vector<int> path(7, 0);
    path[1] = 5;
    g.marks[5] = 0;
    std::vector<int> level;
    EXPECT_EQ(3, Fnroot(g, level, 1));
    std::string protocol;
    ASSERT_EQ(1, Genrcm(g, path.data(), 2, protocol));
    EXPECT_EQ((std::vector<int>{0, 5, 2, 4, 1, 3}), std::vector<int>(path.begin(), path.begin() + 6));
    EXPECT_EQ("", protocol);
}

TEST(EnvelopeOrdering, StarKeepsFillOrderOnEqualDegrees) {
    // Centre 1 with leaves filled as 4, 2, 3 (all of degree 1). The root is
    // leaf 3 (the lowest row of the last level from leaf 2); from it the
    // centre, then the leaves in list order 4, 2; reversed 2 4 1 3.
    PointGraph g = makeGraph(4, {{1, 4}, {1, 2}, {1, 3}});
    std::vector<int> level;
    EXPECT_EQ(1, levelStructure(g, level, 1));
    EXPECT_EQ(2, levelStructure(g, level, 2));
    EXPECT_EQ(3, Fnroot(g, level, 1));
    std::vector<int> path(6, 0);
    std::string protocol;
    ASSERT_EQ(1, Genrcm(g, path.data(), 1, protocol));
    EXPECT_EQ((std::vector<int>{0, 2, 4, 1, 3}), std::vector<int>(path.begin(), path.begin() + 5));
}

TEST(EnvelopeOrdering, ComponentsAreNumberedInTurnAndReversedTogether) {
    // Components {1, 3} and {2, 4}. From 1 the search swings between 3 and 1
    // until the depth 1 has come twice and stops at 3: numbering 3 1; from 2
    // likewise 4 2. Positions 3 1 4 2 reversed: 2 4 1 3.
    PointGraph g = makeGraph(4, {{1, 3}, {2, 4}});
    std::vector<int> path(6, 0);
    std::string protocol;
    ASSERT_EQ(1, Genrcm(g, path.data(), 1, protocol));
    EXPECT_EQ((std::vector<int>{0, 2, 4, 1, 3}), std::vector<int>(path.begin(), path.begin() + 5));
}

TEST(EnvelopeOrdering, ReportsACountThatIsNoPermutation) {
    // Point 3 unmarked but never placed: two positions for three points.
    PointGraph g = makeGraph(3, {{1, 2}});
    g.marks[3] = 0;
    std::vector<int> path(5, 0);
    std::string protocol;
    EXPECT_EQ(-1, Genrcm(g, path.data(), 1, protocol));
    EXPECT_NE(std::string::npos, protocol.find("num!=kt3 4"));

    // Point 1 placed in position 1 yet still marked, point 3 never placed:
    // the count comes out right, the permutation test catches it.
    PointGraph h = makeGraph(3, {{1, 2}});
    h.marks[3] = 0;
    std::vector<int> again(5, 0);
    again[1] = 1;
    std::string second;
    EXPECT_EQ(-1, Genrcm(h, again.data(), 2, second));
    EXPECT_NE(std::string::npos, second.find("Rcm"));
}

}  // namespace
