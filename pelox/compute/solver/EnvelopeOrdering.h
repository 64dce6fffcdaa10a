// Reverse Cuthill-McKee ordering of the points of a network, so that the
// unknowns that meet in the normal equations lie close together and the
// envelope of the normal matrix stays narrow.
#pragma once

#include <string>
#include <vector>

// Points 1..pointCount and their links. The neighbours of point m are
// links[first[m]] .. links[first[m+1]-1]; a link is listed at both ends.
// The arrays are sized from the network that fills them.
struct PointGraph {
    int pointCount = 0;                 // N - 1
    std::vector<int> first;             // entries 1..pointCount+1
    std::vector<int> links;             // entries from 1
    std::vector<int> degree;            // ordering degree of each point
    std::vector<unsigned char> marks;   // 1: still to be numbered, 0: placed

    // Empty lists for `points` points, all marked, degree 0. False when the
    // memory cannot be had.
    bool reset(int points);
    // Sets the list pointers from the number of links of each point
    // (counts[1..pointCount]) and sizes `links`; false without memory.
    bool allocateLists(const std::vector<int>& counts);
    int listLength(int m) const { return first[m + 1] - first[m]; }
};

// Orders every list by ascending degree of its entries; entries of equal
// degree keep their order.
void sortListsByDegree(PointGraph& graph);

// Fills level[1..pointCount] with the distance in links from `root` (-1 where
// unreachable) and returns the number of the last level.
int levelStructure(const PointGraph& graph, std::vector<int>& level, int root);

// A point far out of the component of `start`: a point of the last level of
// smallest degree (lowest row on ties), searched from end to end until the
// depth has twice come out as before.
int Fnroot(const PointGraph& graph, std::vector<int>& level, int start);

// Cuthill-McKee numbering of the component of `root` into pathList from
// `next` on; unmarks what it places and returns the next free position.
int Rcm(PointGraph& graph, int* pathList, int root, int next);

// Numbers every point still marked into pathList[next..pointCount] component
// by component and reverses that stretch; pathList[1..next-1] keeps the points
// placed before. pathList holds at least pointCount+1 entries. 1 done, -1
// (with its protocol line) when the result is no permutation.
int Genrcm(PointGraph& graph, int* pathList, int next, std::string& protocol);
