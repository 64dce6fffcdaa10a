// The fit of a local frame onto the given points it holds, and how far each
// given point may miss: the error that the a-priori errors of the frame's
// observations carry to it through the frame's geometry.
#pragma once

#include "pelox/compute/plan/approx/Placement.h"

#include <vector>

namespace approx {

// X + iY -> centre + z (local - localCentre), z = zr + i zi.
struct Similarity {
    double lX = 0, lY = 0, gX = 0, gY = 0, zr = 1, zi = 0;
    void apply(double X, double Y, double& outX, double& outY) const {
        outX = gX + zr * (X - lX) - zi * (Y - lY);
        outY = gY + zi * (X - lX) + zr * (Y - lY);
    }
};

// Inverse of a small symmetric positive-definite matrix (n x n, row-major)
// by Gauss-Jordan; false where it is singular.
bool invertSmall(std::vector<double>& A, int n);

// Least-squares fit of the frame onto the given points: a rotation and a
// translation, and with `withScale` a scale; false where the given points
// coincide in the frame.
bool fitSimilarity(const Placement& local, const Placement& network, const std::vector<int>& given, bool withScale,
                   Similarity& fit);

// How far each given point may miss [m]: `limit` times the largest standard
// error of its residual in the fit, the residuals' covariance being
// (I - P) z C z' (I - P)' with C the cofactors of the given points'
// coordinates in the adjusted frame (Q, 2k x 2k, X before Y of each), z the
// fit's rotation and scale, and P the projector on what the fit absorbs.
std::vector<double> givenTolerances(const Placement& fitted, const std::vector<int>& given, bool withScale,
                                    const Similarity& fit, const std::vector<double>& Q, double limit);

}  // namespace approx
