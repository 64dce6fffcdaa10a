#include "pelox/compute/core/Weights.h"

#include "pelox/compute/core/ComputeConstants.h"
#include "pelox/compute/core/Finders.h"
#include "pelox/platform/Cp1251.h"

#include <cmath>
#include <string>

using compute::RHO;

double ftejp(ProjectStore& s, int a, int b) {
    if (s.planWeightModel == 0) return 1.0;
    const int j = findDirection(s, a, b);
    if (j == 0) {
        s.protocolText += cp1251::format("  ** ftejp - Грешен алгоритъм \n");
        return -1.0;
    }
    const int k = s.Np[j].k;
    if (k < 1) {
        s.protocolText += cp1251::format("  !! ftejp - Грешен алгоритъм \n");
        return -1.0;
    }
    if (s.planWeightModel == 1) return k;
    int d = findDistance(s, a, b);
    if (d == 0) d = findDistance(s, b, a);
    double D = d ? std::fabs(s.Nd[d].d) : 0.0;
    if (D < 0.5) D = pointDistance(s, a, b);
    if (D < 0.5) D = 10000.0;
    double v = static_cast<double>(s.params.Mr) * s.params.Mr + s.centringVarianceCc / (D * D);
    if (s.planWeightModel == 3) v /= k;
    if (!(v > 0.0)) {
        s.protocolText += cp1251::format("  !! ftejp - Грешен алгоритъм \n");
        return -1.0;
    }
    return s.m0Squared / v;
}

double ftejd(ProjectStore& s, int a, int b) {
    const int j = findDistance(s, a, b);
    if (j == 0 || s.Nd[j].k < 1) {
        s.protocolText += cp1251::format("  **! ftejd - Грешен алгоритъм \n");
        return -1.0;
    }
    const int k = s.Nd[j].k;
    const double e = s.bPerMetre * s.Nd[j].d + s.params.a;
    double v = e * e;
    if (s.planWeightModel == 1) v /= k;
    if (s.planWeightModel >= 2) {
        v += s.centringVariance;
        if (s.planWeightModel == 3) v /= k;
    }
    if (!(v > 0.0)) {
        s.protocolText += cp1251::format("  **! ftejd - Грешен алгоритъм \n");
        return -1.0;
    }
    return s.m0Squared / v;
}

double Ph(ProjectStore& s, int a, int b) {
    const int j = findHeightDiff(s, a, b);
    if (j == 0) {
        s.protocolText += cp1251::format("  ** Ph - Грешен алгоритъм \n");
        return 1.0;
    }
    const int k = s.Nh[j].k;
    if (k < 1) return 0.0;  // reverse row
    const int endRow = s.Stn[s.networkPointCount].firstNh;
    const double len = std::fabs(s.Nh[j].s);
    if (j >= endRow || len < 0.5) {
        s.protocolText += cp1251::format("  ** Phik - Грешен алгоритъм \n");
        return 1.0;
    }
    double v;
    if (s.trigLevelling == 0) {
        v = static_cast<double>(s.params.mdh) * s.params.mdh * len * 0.001;
    } else {
        const int z1 = findZenith(s, a, b);
        const int z2 = findZenith(s, b, a);
        if (z1 == 0 && z2 == 0) {
            // Every weight of such a link comes here, in every stage: the
            // protocol says it once.
            const std::string line = cp1251::format("  ** Phiz - Грешен алгоритъм \n");
            if (s.protocolText.find(line) == std::string::npos) s.protocolText += line;
            return 1.0;
        }
        const double Z = z1 && z2 ? (s.Nz[z1].z + s.Nz[z2].z) * 0.5 : z1 ? s.Nz[z1].z : s.Nz[z2].z;
        const double c = std::cos(Z / RHO);
        const double e = s.bPerMetre * len + s.params.a;
        const double curvature = 2e-6 * len * len;
        v = e * e * c * c + len * len * s.zenithVarianceMm + curvature * curvature;
        if (s.heightWeightModel == 2 || s.heightWeightModel == 3) v += s.heightSetupVariance;
    }
    if (!(v > 0.0)) {
        s.protocolText += cp1251::format("  ** Phik - Грешен алгоритъм \n");
        return 1.0;
    }
    return (s.heightWeightModel % 2 ? k : 1) * s.m0hSquared / v;
}
