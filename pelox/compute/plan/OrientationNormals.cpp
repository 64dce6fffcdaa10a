// Normal equations, corrections and residuals of the adjustment of
// orientation angles. Unknowns: one correction [cc] per oriented station,
// numbered through unknownIndex / scratchPoints as the orientation graph set
// them; the matrix is packed by scratchRows.
#include "pelox/compute/plan/Orientation.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/Statistics.h"
#include "pelox/compute/core/Weights.h"
#include "pelox/compute/plan/ApproxGeometry.h"
#include "pelox/compute/solver/EnvelopeSolver.h"

#include <memory>
#include <new>

using namespace approx;

namespace {

// One observation equation: unknown j (and jt for a reciprocal pair, else
// 0), its weight p and free term f [cc].
struct Equation {
    int j, jt;
    double p, f;
};

// Unknown of Stn row m, or 0 when it owns none.
int unknownOf(const ProjectStore& s, int m) {
    // scratchPoints leads from a Stn row to its position k. A position owns an unknown only where
    // unknownIndex rises after it: with 1, 1, 2 at positions 1 to 3, position 1 owns none and
    // position 2 owns unknown 1.
    const int k = s.scratchPoints[m];
    if (k < 1 || k >= s.networkPointCount) return 0;
    return s.unknownIndex[k + 1] > s.unknownIndex[k] ? s.unknownIndex[k] : 0;
}

void reportBadWeight(ProjectStore& s) { s.protocolText += cp1251::format("  ** Osnu - Грешен алгоритъм! \n"); }

// Calls visit(eq) for every equation in the order of the positions and of
// the stations' rows; -1 (reported) when a weight is not above minWeight
// (not positive when minWeight is 0).
template <class Visit>
int forEachEquation(ProjectStore& s, double minWeight, Visit visit) {
    const int N = s.networkPointCount, ng = s.firstNewPoint;
    auto bad = [minWeight](double w) { return minWeight > 0.0 ? w < minWeight : !(w > 0.0); };
    for (int k = 1; k < N; ++k) {
        const int j = s.unknownIndex[k];
        if (s.unknownIndex[k + 1] <= j) continue;
        const int v = s.pathList[k];
        for (int r = npBegin(s, v); r < npEnd(s, v); ++r) {
            const int t = s.Np[r].n;
            double a = s.Stn[v].orientation + s.Np[r].p;
            if (a >= 400.0) a -= 400.0;
            const double w = ftejp(s, v, t);
            if (bad(w)) {
                reportBadWeight(s);
                return -1;
            }
            // Between two given points the azimuth is known from coordinates, so the equation
            // holds only this station's unknown, and the sight back gives its own equation from
            // the other end.
            if (v < ng && t < ng) {
                const double f = reduceDifference(azimuthBetween(s, v, t) - a) * 10000.0;
                visit(Equation{j, 0, w, f});
                continue;
            }
            // A reciprocal pair gives one equation, formed from the end with the lower row;
            // without a sight back or an unknown at the other end there is none.
            const int back = findDirection(s, t, v);
            const int jt = back > 0 && v < t ? unknownOf(s, t) : 0;
            if (jt == 0) continue;
            // The sum of two angles below 400 and the half turn can reach almost 1000, hence two
            // reductions: 399 + 399 + 200 = 998, then 598, then 198.
            double b = s.Stn[t].orientation + s.Np[back].p + 200.0;
            if (b >= 400.0) b -= 400.0;
            if (b >= 400.0) b -= 400.0;
            const double wr = ftejp(s, t, v);
            if (bad(wr)) {
                reportBadWeight(s);
                return -1;
            }
            // The difference of two azimuths carries the errors of both, so the inverse weights
            // add: weights 4 and 4 give 2.
            visit(Equation{j, jt, w * wr / (w + wr), reduceDifference(b - a) * 10000.0});
        }
    }
    return 1;
}

}  // namespace

int formOrientationNormals(ProjectStore& s, double* A, double* b, int& equations) {
    // The entry after the last position holds the next free number, one more than the count of
    // unknowns.
    const int n = s.unknownIndex[s.networkPointCount] - 1;
    const int* rowStart = s.scratchRows;
    for (int i = 1; i < rowStart[n + 1]; ++i) A[i] = 0.0;
    for (int i = 1; i <= n + 1; ++i) b[i] = 0.0;
    equations = 0;
    bool outside = false;
    const int result = forEachEquation(s, 0.0, [&](const Equation& e) {
        ++equations;
        A[rowStart[e.j]] += e.p;
        // The signs follow from corrections being subtracted from O: the misclosure becomes f +
        // x[j] - x[jt]. With one equation to a given point and f = 20 cc, x is -20 and O grows by
        // 0.0020 gon.
        b[e.j] -= e.p * e.f;
        b[n + 1] += e.p * e.f * e.f;
        if (e.jt == 0) return;
        A[rowStart[e.jt]] += e.p;
        // Index 0 means the packed matrix has no place for this pair. The visitor cannot stop the
        // loop, so the flag turns into a failure after it.
        const int idx = envelopeIndex(rowStart, e.j, e.jt);
        if (idx == 0) outside = true;
        else A[idx] -= e.p;
        b[e.jt] += e.p * e.f;
    });
    if (result < 1) return -1;
    if (outside) {
        reportBadWeight(s);
        return -1;
    }
    s.protocolText += cp1251::format("%25sРазмер на ненулевата зона: %d         [pff]= %.1lf \n", " ", rowStart[n + 1],
                                     b[n + 1]);
    return 1;
}

int applyOrientationCorrections(ProjectStore& s, const double* x) {
    const int N = s.networkPointCount;
    for (int k = 1; k < N; ++k) {
        const int j = s.unknownIndex[k];
        // A correction that is not finite leaves its station's angle unchanged.
        if (s.unknownIndex[k + 1] <= j || !std::isfinite(x[j])) continue;
        double& O = s.Stn[s.pathList[k]].orientation;
        O = mod400(O - x[j] * 0.0001);
    }
    return 1;
}

// Reads the angles as they stand now, so the corrections must be applied before this call for f to
// be the adjusted residual.
int RezultPon(ProjectStore& s, const double* A, int equations) {
    std::unique_ptr<float[]> Mv(new (std::nothrow) float[static_cast<size_t>(equations) + 8]());
    if (!Mv) {
        s.protocolText += cp1251::format(" RezultPon! Не може да се задели памет за Mv !\n");
        return -1;
    }
    const int* rowStart = s.scratchRows;
    // An element outside the envelope counts as zero.
    auto Q = [&](int r, int c) {
        const int idx = envelopeIndex(rowStart, r, c);
        return idx > 0 ? A[idx] : 0.0;
    };
    int count = 0;
    const int result = forEachEquation(s, 0.0001, [&](const Equation& e) {
        // The inverse weight of the residual is that of the observation less that of its adjusted
        // value: with p = 2, diagonal terms 0.1 and 0.2 and a cross term of 0.05, it is 0.5 - 0.2
        // = 0.3.
        const double q = e.jt == 0 ? std::fabs(1.0 / e.p - Q(e.j, e.j))
                                   : std::fabs(1.0 / e.p - (Q(e.j, e.j) + Q(e.jt, e.jt) - 2.0 * Q(e.j, e.jt)));
        // Mv is filled from index 1, and the bound keeps the last write inside its equations + 8
        // entries. An equation with q of zero is left out, so count may be below equations.
        if (q > 0.0 && count < equations + 7) Mv[++count] = static_cast<float>(e.f / std::sqrt(q));
    });
    if (result < 1) return -1;
    Fin(s, 4, count, Mv.get());
    s.protocolText += cp1251::format("%15s- ср. кв. грешка от пренасянето на ориентировъчните ъгли:%19.1f [cc]\n", " ",
                                     s.accuracyEstimates[4].sigma);
    s.listingFile.write(formatStatistics(s, 4));
    return 1;
}
