/*
 * Builds the normal equations of the levelling adjustment and later writes their solution back
 * into the heights. formLevellingNormals fills A, an envelope whose diagonal positions are in
 * scratchRows, and the right-hand side b; applyHeightCorrections reads the solved b and the
 * diagonal of A through the same index. Both walk pathList, and unknownIndex is addressed by
 * position in that list, not by point number.
 */
#include "pelox/compute/levelling/Pinm.h"

#include "pelox/compute/core/Weights.h"
#include "pelox/compute/levelling/LevelLine.h"
#include "pelox/compute/solver/EnvelopeSolver.h"
#include "pelox/platform/Cp1251.h"

#include <cmath>

using namespace levelling;

int formLevellingNormals(ProjectStore& s, double* A, double* b, int pass) {
    const int N = s.networkPointCount;
    const int n = s.unknownIndex[N] - 1;
    const int E = s.scratchRows[n + 1];
    s.scratchRows[n + 2] = E + 1;
    s.protocolText += cp1251::format("            Образуване на системата нормални уравнения\n");
    if (pass == 1)
        s.protocolText += cp1251::format("              - размер на ненулевата зона: %d      брой неизвестни: %d\n",
                                         E + 1, n);
    for (int i = 1; i <= E; ++i) A[i] = 0.0;
    for (int i = 1; i <= n + 1; ++i) b[i] = 0.0;
    for (int j = 1; j < N; ++j) {
        const int a = s.pathList[j];
        const int u = heightUnknownNumber(s, a);
        for (int r = nhBegin(s, a); r < nhEnd(s, a); ++r) {
            if (s.Nh[r].k < 1) continue;
            const int e = s.Nh[r].n;
            const int v = heightUnknownNumber(s, e);
            // Computed minus measured, in mm. With H 100.000 at a, 102.003 at e, h 2.000 and p 1,
            // l is 3 and b[v] gains 3. If e is the only unknown and this the only row, the
            // solution is +3, which applyHeightCorrections subtracts to reach 102.000.
            const double l = (s.Stn[e].H - s.Stn[a].H - s.Nh[r].h) * 1000.0;
            const double p = Ph(s, a, e);
            b[n + 1] += p * l * l;
            if (u) {
                A[s.scratchRows[u]] += p;
                b[u] -= p * l;
            }
            if (v) {
                A[s.scratchRows[v]] += p;
                b[v] += p * l;
            }
            if (u && v) {
                const int idx = envelopeIndex(s.scratchRows, u, v);
                if (idx == 0) {
                    s.protocolText += cp1251::format("  ** Osnu - Елемент извън профила \n");
                    return -2;
                }
                A[idx] -= p;
            }
        }
    }
    return 1;
}

int applyHeightCorrections(ProjectStore& s, const double* A, const double* b, const double* diagonal) {
    const int N = s.networkPointCount;
    for (int k = 1; k < N; ++k) {
        const int v = s.pathList[k];
        if (!isHeightUnknown(s, v)) continue;
        const int j = s.unknownIndex[k];
        const double correction = b[j] * 0.001;
        const double q = A[s.scratchRows[j]];
        // Points handled before a failing one keep their corrected heights.
        if (!std::isfinite(correction) || !std::isfinite(q) || q * diagonal[j] < ENVELOPE_PIVOT_RATIO) {
            s.protocolText += cp1251::format("  Отрицателен диагонален коефицент\n");
            return -2;
        }
        s.Stn[v].H -= correction;
        s.Stn[v].mh = static_cast<float>(q);
    }
    return 1;
}
