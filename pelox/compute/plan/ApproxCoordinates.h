// Approximate coordinates of the new points of the plan network: the
// methods, each of which sweeps every point of Stn in row order, computes the
// points it can (a point computed early in a sweep serves later ones), stores
// X and Y and writes one listing line per computed point. Each returns 1;
// the caller learns the outcome from Stn alone. No method stores a value that
// is not finite or not positive.
#pragma once

#include <map>
#include <string>
#include <vector>

struct ProjectStore;

// Direct problem: oriented new stations from their nearest known target (W),
// then every target of an oriented known station (P).
int computePolarPoints(ProjectStore& s);

// Forward intersection of the two best-crossing rays to known points, from
// the point's own directions and from oriented known stations; the crossing
// angle must exceed minAngleForward.
int forwardIntersection(ProjectStore& s);

// Resection from three directions of the point to known points: of the
// triples rated Q = alpha^2 + beta^2 + gamma^2 below (400 - 2 minAngleResection)^2
// the one that the point's other directions agree with most (a direction
// with a gross error leaves the others disagreeing), then the one that
// fixes the point best (it moves least when an angle is off by a cc), never
// one that puts the point on (or near) the circle through its three known
// points.
int resection(ProjectStore& s);

// Linear intersection from two measured distances to known points; the
// other observations of the point (a third distance, a direction) pick one
// of the two solutions. A point
// whose crossings they do not tell apart gets one listing line at the end
// of the call.
int linearIntersection(ProjectStore& s);

// The two crossings of a linear intersection that the other observations
// do not tell apart, by Stn row of the point.
struct UndecidedCrossing {
    double X1, Y1, X2, Y2;
};
using UndecidedCrossings = std::map<int, UndecidedCrossing>;

// The same, noting in *undecided each point whose two crossings the other
// observations do not tell apart (the last pair met), and listing nothing
// for it; listUndecidedCrossings then writes one line for each noted point
// that is still without coordinates.
int linearIntersection(ProjectStore& s, std::string* echo, UndecidedCrossings* undecided);
void listUndecidedCrossings(ProjectStore& s, const UndecidedCrossings& undecided);

// Pairs of new points each with distances to exactly two placed points and
// a distance between them: of the four combinations of their crossings the
// one alone that fits that distance places both. Returns how many points it
// placed.
int placeDistancePairs(ProjectStore& s);

// A ray from an oriented placed station and the point's own directions to
// two placed points (the ray meets the circle through them, twice in
// general): the point is placed where one solution alone agrees with every
// observation of the point; two that agree leave it without coordinates.
int rayAndAngle(ProjectStore& s, std::string* echo);

// Linear-angular intersection: distance and direction to the nearest known
// target and the direction to the farthest one.
int linearAngularIntersection(ProjectStore& s);

// The same methods, each also appending its listing lines (cp1251) to *echo
// when echo is set.
int computePolarPoints(ProjectStore& s, std::string* echo);
int forwardIntersection(ProjectStore& s, std::string* echo);
int resection(ProjectStore& s, std::string* echo);
int linearIntersection(ProjectStore& s, std::string* echo);
int linearAngularIntersection(ProjectStore& s, std::string* echo);

// The crossing of two rays at a point [gon, 0..100]: of the oriented placed
// stations a and b towards `point`, in the local frame from `seed` (0: in
// the network).
struct RayCrossing {
    double angle = 0.0;
    int point = 0, a = 0, b = 0, seed = 0;
};

// Stage VIII of Popm: rounds of the methods for every new point without
// coordinates (in row order, each point trying them in turn until one places
// it) and of the single-station abris of the new points placed but not yet
// oriented, until a round changes nothing. A method called on the network
// as its previous call left it is not run again; the lines of that call are
// repeated instead, so the coordinates and the texts are those of running it.
// Pairs of points that distances alone fix together come next, then points
// still without coordinates get a local solution (a frame of their own
// fitted onto its given points) and the rounds go on; last, the points
// placed one upon another are solved again together (refineChainedPoints).
// 1; -1 when no local frame that holds two given points is checked and fits
// (stop message written). `narrowInFrame`, when set, gets the widest of the
// crossings narrower than allowed that left a given point out of a local
// frame, for the reason of a point left without coordinates.
int approximateCoordinates(ProjectStore& s, RayCrossing* narrowInFrame = nullptr);

// Why point c stayed without coordinates (cp1251), from its directions and
// distances to the points placed, and from the narrow crossing that kept a
// local frame bearing on it from its given points: for the surveyor, beside
// the stop.
std::string whyWithoutCoordinates(ProjectStore& s, int c, const RayCrossing& narrowInFrame = {});

// Points that the rounds placed one upon another (a resection on resected
// points) carry the errors of those before them on, a few centimetres at the
// first link and metres a few links on. The points marked in `movable` (by
// Stn row) are solved again together by all their directions and distances
// where some observation disagrees with them by more than its a-priori
// error; the result stands only where every observation then agrees within
// five a-priori errors (else all stay as they were, and the abris shows the
// disagreement). The stations marked in `orientedHere` are oriented again
// where they or a target moved. Lists each point moved; returns how many.
int refineChainedPoints(ProjectStore& s, const std::vector<char>& movable, const std::vector<char>& orientedHere);

// Capacity of the work lists the methods keep in pathList.
constexpr int APPROX_LIST_LIMIT = 4001;
