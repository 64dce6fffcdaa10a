/*
 * Builds the normal equations of the plan adjustment and carries their solution back to the
 * points. In each pass Osnu fills A and x at the current coordinates, the system is solved outside
 * these functions, and applyCorrections subtracts the solution from the points. Once A holds the
 * inverse, storeCofactors takes each new point's cofactors from it. All three rely on the same
 * numbering through unknownsOf and pathList, and on the same profile in scratchRows, so neither
 * may change between forming the system and reading its results.
 */
#include "pelox/compute/core/FiniteTables.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/ClosePoints.h"
#include "pelox/compute/plan/PipmSteps.h"
#include "pelox/compute/plan/observations/PlanObservation.h"
#include "pelox/compute/solver/EnvelopeNetwork.h"
#include "pelox/compute/solver/EnvelopeSolver.h"
#include "pelox/platform/Cp1251.h"

#include <cmath>

using namespace envelope;

namespace pipm {

// A point's unknowns stand together: dx, dy, then the orientation, which is therefore found from
// the end, one before the next point's first unknown. A new point with directions that starts at 5
// gets 5, 6 and 7, and the next point starts at 8; a given point with directions starting at 8 has
// only w = 8. The last point needs the end entry unknownIndex[N].
Unknowns unknownsOf(const ProjectStore& s, int m) {
    Unknowns u;
    const int k = s.scratchPoints[m];
    const int first = s.unknownIndex[k];
    if (isNewPoint(s, m)) {
        u.x = first;
        u.y = first + 1;
    }
    if (hasDirections(s, m)) u.w = s.unknownIndex[k + 1] - 1;
    return u;
}

namespace {

// Adds to the symmetric element (i, j); absent unknowns (0) are skipped.
struct NormalMatrix {
    const int* rowStart;
    double* A;
    bool outside = false;
    void add(int i, int j, double v) {
        if (i == 0 || j == 0) return;
        const int at = envelopeIndex(rowStart, i, j);
        // Elements of A count from 1, so 0 means that the profile has no place for this pair. The
        // flag stays set and Osnu tests it once after all observations.
        if (at == 0) {
            outside = true;
            return;
        }
        A[at] += v;
    }
};

void addRight(double* x, int i, double v) {
    if (i) x[i] += v;
}

// One observation's row with weight p into the normal equations.
void accumulate(NormalMatrix& N, double* x, const planobs::Row& row, double p) {
    const int* idx = row.unknown;
    const double* c = row.coefficient;
    const double f = row.misclosure;
    // With p = 3 and coefficients 2 and -2 for unknowns 5 and 6, this adds 12 to (5,5), -12 to
    // (5,6) and 12 to (6,6). Starting j at i adds each mixed product once, which relies on a row
    // naming no unknown twice.
    for (int i = 0; i < planobs::Row::SLOTS; ++i) {
        if (!idx[i]) continue;
        addRight(x, idx[i], p * c[i] * f);
        for (int j = i; j < planobs::Row::SLOTS; ++j)
            if (idx[j]) N.add(idx[i], idx[j], p * c[i] * c[j]);
    }
}

// A negative weight is reported and used by its absolute value, so -2 becomes 2. A NaN is reported
// too, but ends as 0 like an infinite weight, and the observation then adds nothing to the
// equations.
double usableWeight(ProjectStore& s, double p) {
    if (!(p > 0.0)) {
        s.protocolText += cp1251::format("  ** Osnu - Грешен алгоритъм! \n");
        p = std::fabs(p);
    }
    return std::isfinite(p) ? p : 0.0;
}

void reportLargeTerm(ProjectStore& s, int e, int t, double f) {
    if (std::fabs(f) > 12000.0)
        s.protocolText += cp1251::format("      ---> Голяма стойност на свободния член за:  %s   %s   %.1lf\n",
                                         networkPointName(s, s.Stn[e].number).c_str(),
                                         networkPointName(s, s.Stn[t].number).c_str(), f);
}

}  // namespace

int reportTooClose(ProjectStore& s, int e, int t) {
    s.protocolText += closePointsLine(s, e, t);
    return -2;
}

int Osnu(ProjectStore& s, double* A, double* x, int mode) {
    const int N = s.networkPointCount;
    const int n = unknownCount(s);
    const int M = n + 1;
    s.protocolText += cp1251::format("            Образуване на системата нормални уравнения \n");
    // Appends one element for the extra row M that belongs to [pff]. It has to be set before A is
    // cleared, as it bounds that loop, and scratchRows needs room up to index n + 2.
    s.scratchRows[M + 1] = s.scratchRows[M] + 1;
    if (mode == 1)
        s.protocolText += cp1251::format("%14s- размер на ненулевата зона: %d         брой неизвестни: %d \n", " ",
                                         s.scratchRows[M + 1], n);
    // Everything below is added to what is there, so leftovers of an earlier pass or solution
    // would distort the new system.
    for (int i = 1; i <= s.scratchRows[M + 1]; ++i) A[i] = 0.0;
    for (int i = 1; i <= M; ++i) x[i] = 0.0;
    NormalMatrix normals{s.scratchRows, A};

    for (int k = 1; k < N; ++k) {
        const int e = s.pathList[k];
        const Unknowns ue = unknownsOf(s, e);
        const NetworkPoint& pe = s.Stn[e];
        for (int r = npBegin(s, e); r < npEnd(s, e); ++r) {
            const int t = s.Np[r].n;
            const Side side = sideBetween(s, e, t);
            // Tested before the row is formed, since its coefficients depend on the side. Leaving
            // here means A and x are only partly filled and must not be solved.
            if (side.S < MIN_SIDE) return reportTooClose(s, e, t);
            const planobs::Row row =
                planobs::directionRow(ue, unknownsOf(s, t), side.dX, side.dY, s.Np[r].p, pe.orientation);
            // The a-priori weight of a direction depends on the length of the side, so the row has
            // to be formed first.
            const double p = usableWeight(s, planobs::directionAPriori(s, e, r, row.length).weight);
            accumulate(normals, x, row, p);
            x[M] += p * row.misclosure * row.misclosure;
            if (mode == 1) reportLargeTerm(s, e, t, row.misclosure);
        }
        for (int r = ndBegin(s, e); r < ndEnd(s, e); ++r) {
            const int t = s.Nd[r].n;
            const Side side = sideBetween(s, e, t);
            if (side.S < MIN_SIDE) return reportTooClose(s, e, t);
            const planobs::Row row = planobs::distanceRow(ue, unknownsOf(s, t), side.dX, side.dY, s.Nd[r].d);
            const double p = usableWeight(s, planobs::distanceAPriori(s, r).weight);
            accumulate(normals, x, row, p);
            x[M] += p * row.misclosure * row.misclosure;
            if (mode == 1) reportLargeTerm(s, e, t, row.misclosure);
        }
    }
    if (normals.outside) {
        s.protocolText += cp1251::format("      ---> Osnu - елемент извън профила на матрицата! \n");
        return -2;
    }
    s.protocolText += cp1251::format("%96s[pff] = %.1lf\n", " ", x[M]);
    return 1;
}

int applyCorrections(ProjectStore& s, const double* x) {
    const int N = s.networkPointCount;
    for (int k = 1; k < N; ++k) {
        const int m = s.pathList[k];
        const Unknowns u = unknownsOf(s, m);
        NetworkPoint& p = s.Stn[m];
        if (u.w) {
            // Checked point by point: when a later correction fails, the points before it in
            // pathList have already been moved.
            if (!std::isfinite(x[u.w])) {
                s.protocolText += cp1251::format("  *** Нечислова поправка на ориентировъчен ъгъл\n");
                return -2;
            }
            // The correction is in cc, 0.0001 gon each. An orientation of 0.0010 gon with x = 25
            // becomes -0.0015 and is wrapped to 399.9985.
            p.orientation = wrapGon(p.orientation - x[u.w] * 0.0001);
        }
        if (u.x) {
            if (!std::isfinite(x[u.x]) || !std::isfinite(x[u.y])) {
                s.protocolText += cp1251::format("  *** Нечислова поправка на координати\n");
                return -2;
            }
            // Corrections are in millimetres and coordinates in metres, so x = 12 lowers the
            // coordinate by 0.012.
            p.X -= x[u.x] * 0.001;
            p.Y -= x[u.y] * 0.001;
        }
    }
    return 1;
}

int storeCofactors(ProjectStore& s, const double* A) {
    const int N = s.networkPointCount;
    for (int k = 1; k < N; ++k) {
        const int m = s.pathList[k];
        const Unknowns u = unknownsOf(s, m);
        if (!u.x) continue;
        NetworkPoint& p = s.Stn[m];
        const double qxx = A[envelopeIndex(s.scratchRows, u.x, u.x)];
        const double qyy = A[envelopeIndex(s.scratchRows, u.y, u.y)];
        // The negated comparisons reject a NaN as well as zero and negative values, before
        // errorEllipse can turn them into zero errors.
        if (!(qxx > 0.0) || !(qyy > 0.0) || !std::isfinite(qxx) || !std::isfinite(qyy)) {
            s.protocolText += cp1251::format("  *** Отрицателен диагонален коефицент\n");
            return -2;
        }
        const double qxy = A[envelopeIndex(s.scratchRows, u.x, u.y)];
        // Stored as float: an enormous centring error gives cofactors
        // beyond its range, which would list the point as a perfect one.
        if (!fitsFloat(qxx) || !fitsFloat(qyy) || !fitsFloat(qxy)) {
            s.protocolText += cp1251::format("  *** Недопустими тегловни коефициенти на точка %s\n",
                                             networkPointName(s, p.number).c_str());
            return -2;
        }
        p.Qxx = static_cast<float>(qxx);
        p.Qyy = static_cast<float>(qyy);
        p.Qxy = static_cast<float>(qxy);
    }
    return 1;
}

}  // namespace pipm
