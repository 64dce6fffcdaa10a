// Traverses of the plan network: the computation of one traverse held in
// pathList, the searches for included and closed traverses, and the chain
// services that the network scheme view uses.
//
// For the scheme view and the exports:
//   findClosedTraverses(s, 2)    refills closedTraverses (rows 1..count-1:
//                                label position and overTolerance)
//   findPlanChain(...)           shortest chain between the last two picks
//   refindClosedLoop(s, row, k)  the chain of a stored closed figure
//   Poligon(s, 1, n, 0, m)       the summation text of pathList[1..n]
#pragma once

#include <string>
#include <vector>

class ComputeHost;
struct ProjectStore;

// Misclosures of a traverse and their weights (1 / cofactor).
struct TraverseMisclosures {
    double Fb = 0.0;    // angular [gon]
    double Fx = 0.0;    // [m]
    double Fy = 0.0;    // [m]
    double pFb = 0.0;
    double pFx = 0.0;
    double pFy = 0.0;
    // A leg had no length (no distance, none from coordinates either): the
    // traverse was not evaluated and its text is the one line saying so.
    bool legWithoutLength = false;
};

// Largest closed or included traverses the searches store (rows 1..limit).
constexpr int TRAVERSE_TABLE_LIMIT = 4001;

// Computes the traverse pathList[start] .. pathList[end] (equal points for a
// closed traverse) and returns its table text (cp1251), or "" when it was
// rejected (a leg without directions both ways, total length below 0.5 m, a
// duplicate closed traverse, a full table). A traverse with a leg without a
// length is not evaluated: its text is one line naming the leg, the
// misclosures stay 0 and legWithoutLength is set. Mode <= 1 gives coordinates to
// traverse points without them (and records start and end point in
// scratchRows / scratchPoints); mode >= 1 stores a closed traverse in row
// closedTraverseCount of closedTraverses (counted by the caller), or takes
// the count back for a duplicate. The misclosures are always set (0 when
// rejected before they were computed).
std::string Poligon(ProjectStore& s, int start, int end, int mode, TraverseMisclosures& out);

// What Poligon takes from a leg that the legs' own data alone decide: its
// observations, length, weights and the bearing by the two orientations.
struct PoligonLeg {
    int rvu = 0;
    double puv = 0.0, pvu = 0.0, D = 0.0;
    bool d1 = false, d2 = false;
    double q1 = 0.0, q2 = 0.0, Qd = 0.0;
    double cosTi = 0.0, sinTi = 0.0;
};

// The legs of many traverses computed one after another on the same network
// (the included traverses share most of theirs), each looked up, weighed and
// formatted once. Only a leg between two points with coordinates, whose
// weighing wrote nothing to the protocol, is kept: nothing a traverse
// changes reaches it.
struct PoligonLegs {
    std::vector<int> slot;  // by the Np row of the leg's start: 1 + index into `legs`, 0 not kept
    std::vector<PoligonLeg> legs;
    std::vector<std::string> rows;  // each leg's row of the table, filled at its first listing
};

// Poligon with the legs kept in `legs` for the next traverse.
std::string Poligon(ProjectStore& s, int start, int end, int mode, TraverseMisclosures& out, PoligonLegs& legs);

// Walks around one face of the network from a to b into pathList[1..]. The
// last position written (closed when pathList at it equals a); -1 when b does
// not observe a or the walk ends nowhere; minus the step count past 900 steps.
int walkClosedTraverse(ProjectStore& s, int a, int b);

// Mode 0: stage VII of Popm (lists the closed traverses, estimates 9..11).
// Mode 2: silent refill of closedTraverses and closedTraverseCount. Returns 1.
int findClosedTraverses(ProjectStore& s, int mode);

// Stage VI of Popm: included traverses between oriented given points,
// estimates 6..8. Returns 1.
int sumIncludedTraverses(ProjectStore& s, ComputeHost& host);

// Included traverses from the given point s0 to the oriented given points
// first..end-1; count (in/out) numbers them, fb/fx/fy[1..] take their
// normalised misclosures (room for TRAVERSE_TABLE_LIMIT + 1 entries). 1.
int findIncludedTraverses(ProjectStore& s, ComputeHost& host, int s0, int first, int end, int& count, float* fb,
                          float* fx, float* fy);

// list[1..count] holds picked Stn rows; the shortest chain between the last
// two replaces the last pick, count grows and list[1..count] is copied to
// pathList. 1 done (also with fewer than two picks); -1 when the two points
// cannot be joined or the chain does not fit into `capacity` entries of the
// list (positions 0..capacity-1) or pathList.
int findPlanChain(ProjectStore& s, int& count, int* list, int capacity);

// Drops the excursions and inner loops of the closed walk pathList[1..e] until
// one simple loop remains; its last position, or 0 when none remains.
int reduceToSimpleLoop(ProjectStore& s, int e);
