// Weights of the averaged observations from station row a to target row b,
// by the working weight models of the run state (0..3). They report a missing
// or inconsistent table row by a protocol line and a fixed result and never
// stop a stage themselves.
#pragma once

#include "pelox/store/ProjectStore.h"

// The a-priori error of an averaged plan observation of k sets by the
// working weight model: its variance [cc^2 for a direction, mm^2 for a
// distance] and its weight m0^2 / variance relative to the unit weight (for
// a direction plainly 1 under model 0 and k under model 1). Both -1.0 where
// the model counts the sets and k is below 1, or the variance it forms is
// not positive.
struct APriori {
    double variance = -1.0;
    double weight = -1.0;
    bool valid() const { return weight >= 0.0; }
};
APriori directionAPriori(const ProjectStore& s, int k, double D);  // over a line of D m
APriori distanceAPriori(const ProjectStore& s, int k, double d);   // a distance of d m

// The length [m] a direction from a to b is weighed over: the distance
// measured from a to b, else from b to a, else `currentLength` (that of the
// coordinates), else 10000 m where neither is 0.5 m or more.
double weighedLength(const ProjectStore& s, int a, int b, double currentLength);

// Direction weight: model 0: 1; 1: k; 2: m0^2 / (Mr^2 + rho^2 mc^2 / D^2);
// 3: k times that. -1.0 when a has no direction to b or its k is below 1.
double ftejp(ProjectStore& s, int a, int b);

// Distance weight [cc^2/mm^2]: m0^2 / (a + b' d)^2, with the centring variance
// added by models 2 and 3, multiplied by k by models 1 and 3. -1.0 when a has
// no distance to b, its k is below 1 or the variance is not positive.
double ftejd(ProjectStore& s, int a, int b);

// Height-difference weight relative to m0h^2 (geometric or trigonometric
// levelling; odd models multiply by k). 0.0 for a reverse row (k 0); 1.0 with
// a protocol line when the row, its length, its zenith angle or a positive
// variance is missing.
double Ph(ProjectStore& s, int a, int b);

// The kinds of the values one Nh row from a to b averages, each with the
// a-priori variance [mm^2] of one value of it: measured height differences
// (a level's legs) over their own mean length, trigonometric ones by the
// zenith-angle model (trig < 0: neither point has a zenith angle to the
// other). A row whose kinds were not told apart counts one value of the
// mode's kind.
struct HeightDiffKinds {
    int levelValues = 0, trigValues = 0;
    double level = 0.0, trig = 0.0;
    // 1 / variance of the mean of all values weighted by their variances.
    double inverseOfMean() const;
};
HeightDiffKinds heightDiffKinds(ProjectStore& s, int a, int b, const NhRow& row);
