// The plan network as the approximate coordinates read it: the averaged
// directions and distances of Pogi, never written, with the observations
// towards each point indexed once, and the a-priori errors of the project.
// A View is how the methods see it: in the network's own frame, or in a
// local frame where no point is given and, on a nominal first side, no
// distance counts.
#pragma once

#include "pelox/compute/plan/ApproxGeometry.h"
#include "pelox/compute/plan/approx/Placement.h"

#include <vector>

struct ProjectStore;

namespace approx {

// The rows of other points aimed at each point: for target i the pairs
// (station, row) at positions begin[i]..begin[i+1]-1, in station order and
// row order within a station.
struct RowsByTarget {
    std::vector<int> begin;
    std::vector<int> station;
    std::vector<int> row;
};

class Network {
public:
    explicit Network(const ProjectStore& store);
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    const ProjectStore& s;
    const int N;         // networkPointCount
    const int firstNew;  // firstNewPoint
    const RowsByTarget sightings;  // every Np row, by target
    const RowsByTarget measured;   // the first Nd row of each station towards a target

    // A-priori errors, as the measure of fit takes them.
    const double m0;           // direction [cc]
    const double centringCc2;  // centring of both ends as a direction error at 1 m [cc^2 m^2]
    const double centringMm2;  // centring of both ends [mm^2]
    const double a, bPerMetre;  // distance a + b' d [mm]

    // A plan point (levelling alone makes none).
    bool inPlan(int i) const;
};

struct View {
    const Network& net;
    int firstNew;    // the first point the methods may place
    bool distances;  // do the measured distances count?

    const ProjectStore& s() const { return net.s; }
    int N() const { return net.N; }
    bool isNew(int i) const { return i >= firstNew; }

    // The measured distance between a and b: the row a->b, the row b->a, or
    // the mean of both; 0 when neither exists or distances do not count.
    double measuredDistance(int a, int b) const;
    // The row of i's direction to the nearest placed point that a distance
    // below 20000 m is measured to (the first on equal distances), with
    // that distance in `d`; 0 where there is none.
    int nearestMeasured(const Placement& p, int i, double& d) const;
    // A point the rounds must place: a plan point of the view's new points
    // without coordinates.
    bool toPlace(const Placement& p, int i) const { return isNew(i) && !p.placed(i) && net.inPlan(i); }
};

// The network's own view: its given points fixed, every distance counted.
inline View networkView(const Network& net) { return View{net, net.firstNew, true}; }
// A local frame's view: no point given.
inline View frameView(const Network& net, bool distances) { return View{net, 1, distances}; }

// Azimuth [gon] from point i to point j of the placement.
inline double azimuthIn(const Placement& p, int i, int j) { return azimuth(p.X[j] - p.X[i], p.Y[j] - p.Y[i]); }
inline double distanceIn(const Placement& p, int i, int j) {
    return std::hypot(p.X[j] - p.X[i], p.Y[j] - p.Y[i]);
}

}  // namespace approx
