// Coordinates and orientations of the points as the approximate coordinates
// place them: a working copy beside the point table, by Stn row. The methods
// read it; only the stage's own steps change it, and the stage writes it
// into Stn once, at its end.
#pragma once

#include <vector>

struct ProjectStore;

namespace approx {

// How a point came to its coordinates, as its listing line names it.
enum class How {
    Earlier,  // had them when the stage began (given, traverse, register)
    PolarStation,
    PolarTarget,
    Forward,
    Resection,
    Linear,
    LinearAngular,
    RayAndAngle,
    DistancePair,
    LocalFrame
};

// How and from which points (Stn rows) a point was placed, and whether any
// observation beyond those that fix it checks it.
struct Made {
    How how = How::Earlier;
    int from[3] = {0, 0, 0};
    bool unchecked = false;
};

struct Placement {
    std::vector<double> X, Y;  // [m]; 0: no coordinates
    std::vector<double> O;     // orientation [gon]; below 0: none
    std::vector<Made> made;
    // Grows with every change, so that what was found on the placement as it
    // stood can be told from what is found after.
    long version = 0;

    bool placed(int i) const { return X[i] > 0.0 && Y[i] > 0.0; }
    bool oriented(int i) const { return O[i] >= 0.0; }
    int size() const { return static_cast<int>(X.size()); }

    // Places point i; false, with nothing changed, where X or Y is not
    // finite and positive (0 and below mean "no coordinates" to every reader).
    bool place(int i, double x, double y, const Made& how = Made{});
    void orient(int i, double o);
    // Takes point i out again: no coordinates, no orientation.
    void remove(int i);
};

// Every point with no coordinates and no orientation.
Placement emptyPlacement(int networkPointCount);

// The coordinates and orientations of Stn rows 1..networkPointCount-1.
Placement takePlacement(const ProjectStore& s);

}  // namespace approx
