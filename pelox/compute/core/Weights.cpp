#include "pelox/compute/core/Weights.h"

#include "pelox/compute/core/ComputeConstants.h"
#include "pelox/compute/core/Finders.h"
#include "pelox/platform/Cp1251.h"

#include <cmath>
#include <string>

using compute::RHO;

APriori directionAPriori(const ProjectStore& s, int k, double D) {
    APriori e;
    const int model = s.planWeightModel;
    if (model == 0) {
        e.variance = s.m0Squared;
        e.weight = 1.0;
        return e;
    }
    if (k < 1) return e;
    if (model == 1) {
        e.variance = s.m0Squared / k;
        e.weight = k;
        return e;
    }
    double v = static_cast<double>(s.params.Mr) * s.params.Mr + s.centringVarianceCc / (D * D);
    if (model == 3) v /= k;
    if (!(v > 0.0)) return e;
    e.variance = v;
    e.weight = s.m0Squared / v;
    return e;
}

APriori distanceAPriori(const ProjectStore& s, int k, double d) {
    APriori e;
    if (k < 1) return e;
    const double meter = s.bPerMetre * d + s.params.a;
    double v = meter * meter;
    if (s.planWeightModel == 1) v /= k;
    if (s.planWeightModel >= 2) {
        v += s.centringVariance;
        if (s.planWeightModel == 3) v /= k;
    }
    if (!(v > 0.0)) return e;
    e.variance = v;
    e.weight = s.m0Squared / v;
    return e;
}

double weighedLength(const ProjectStore& s, int a, int b, double currentLength) {
    int d = findDistance(s, a, b);
    if (d == 0) d = findDistance(s, b, a);
    double D = d ? std::fabs(s.Nd[d].d) : 0.0;
    if (D < 0.5) D = currentLength;
    if (D < 0.5) D = 10000.0;
    return D;
}

double ftejp(ProjectStore& s, int a, int b) {
    if (s.planWeightModel == 0) return 1.0;
    const int j = findDirection(s, a, b);
    if (j == 0) {
        s.protocolText += cp1251::format("  ** ftejp - Грешен алгоритъм \n");
        return -1.0;
    }
    const double D = s.planWeightModel >= 2 ? weighedLength(s, a, b, pointDistance(s, a, b)) : 0.0;
    const APriori e = directionAPriori(s, s.Np[j].k, D);
    if (!e.valid()) {
        s.protocolText += cp1251::format("  !! ftejp - Грешен алгоритъм \n");
        return -1.0;
    }
    return e.weight;
}

double ftejd(ProjectStore& s, int a, int b) {
    const int j = findDistance(s, a, b);
    const APriori e = j ? distanceAPriori(s, s.Nd[j].k, s.Nd[j].d) : APriori{};
    if (!e.valid()) {
        s.protocolText += cp1251::format("  **! ftejd - Грешен алгоритъм \n");
        return -1.0;
    }
    return e.weight;
}

namespace {

// A-priori variance [mm^2] of one measured height difference (a level's
// leg) over `length` m: mdh [mm] for a line of 1 km.
double levelVariance(const ProjectStore& s, double length) {
    return static_cast<double>(s.params.mdh) * s.params.mdh * length * 0.001;
}

// A-priori variance [mm^2] of one trigonometric height difference from a to
// b over `length` m, by the zenith-angle model; -1 when neither point has a
// zenith angle to the other.
double trigVariance(ProjectStore& s, int a, int b, double length) {
    const int z1 = findZenith(s, a, b);
    const int z2 = findZenith(s, b, a);
    if (z1 == 0 && z2 == 0) return -1.0;
    const double Z = z1 && z2 ? (s.Nz[z1].z + s.Nz[z2].z) * 0.5 : z1 ? s.Nz[z1].z : s.Nz[z2].z;
    const double c = std::cos(Z / RHO);
    const double e = s.bPerMetre * length + s.params.a;
    const double curvature = 2e-6 * length * length;
    double v = e * e * c * c + length * length * s.zenithVarianceMm + curvature * curvature;
    if (s.heightWeightModel == 2 || s.heightWeightModel == 3) v += s.heightSetupVariance;
    return v;
}

}  // namespace

HeightDiffKinds heightDiffKinds(ProjectStore& s, int a, int b, const NhRow& row) {
    HeightDiffKinds kinds;
    kinds.levelValues = row.levelValues;
    kinds.trigValues = row.trigValues;
    // A row whose kinds were not told apart is of the mode's kind.
    if (kinds.levelValues < 0 || kinds.trigValues < 0 || kinds.levelValues + kinds.trigValues <= 0) {
        kinds.levelValues = s.trigLevelling == 0 ? 1 : 0;
        kinds.trigValues = 1 - kinds.levelValues;
    }
    const double len = std::fabs(row.s);
    const auto lengthOf = [len](double own) { return std::fabs(own) >= 0.5 ? std::fabs(own) : len; };
    if (kinds.levelValues > 0) kinds.level = levelVariance(s, lengthOf(row.levelLength));
    if (kinds.trigValues > 0) kinds.trig = trigVariance(s, a, b, lengthOf(row.trigLength));
    return kinds;
}

double HeightDiffKinds::inverseOfMean() const {
    double inverse = 0.0;
    if (levelValues > 0) inverse += levelValues / level;
    if (trigValues > 0) inverse += trigValues / trig;
    return inverse;
}

double Ph(ProjectStore& s, int a, int b) {
    const int j = findHeightDiff(s, a, b);
    if (j == 0) {
        s.protocolText += cp1251::format("  ** Ph - Грешен алгоритъм \n");
        return 1.0;
    }
    const NhRow& row = s.Nh[j];
    const int k = row.k;
    if (k < 1) return 0.0;  // reverse row
    const int endRow = s.Stn[s.networkPointCount].firstNh;
    if (j >= endRow || std::fabs(row.s) < 0.5) {
        s.protocolText += cp1251::format("  ** Phik - Грешен алгоритъм \n");
        return 1.0;
    }
    const HeightDiffKinds kinds = heightDiffKinds(s, a, b, row);
    if (kinds.trigValues > 0 && kinds.trig < 0.0) {
        // Every weight of such a link comes here, in every stage: the
        // protocol says it once.
        const std::string line = cp1251::format("  ** Phiz - Грешен алгоритъм \n");
        if (s.protocolText.find(line) == std::string::npos) s.protocolText += line;
        return 1.0;
    }
    if (!(kinds.level >= 0.0 && kinds.trig >= 0.0)) {
        s.protocolText += cp1251::format("  ** Phik - Грешен алгоритъм \n");
        return 1.0;
    }
    // Each value by its own kind, whatever the levelling mode: the mean of
    // the values weighted by their variances has the variance 1 / inverse.
    // The models that count the sets take that; the others the variance of
    // one value of such a mean, n / inverse.
    const double inverse = kinds.inverseOfMean();
    if (!(inverse > 0.0) || !std::isfinite(inverse)) {
        s.protocolText += cp1251::format("  ** Phik - Грешен алгоритъм \n");
        return 1.0;
    }
    const int n = kinds.levelValues + kinds.trigValues;
    return (s.heightWeightModel % 2 ? static_cast<double>(k) / n : 1.0 / n) * s.m0hSquared * inverse;
}
