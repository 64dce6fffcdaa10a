/*
 * Runs the envelope solver on the normal equations held in the store and turns its result codes
 * into protocol lines. The unknowns must already be numbered, because the size of the system comes
 * from unknownIndex and the matrix layout from scratchRows. One entry solves or inverts from the
 * unreduced matrix, the other only inverts a matrix that is already factorised.
 */
#include "pelox/compute/solver/EnvelopeSolver.h"

#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <cmath>

int Issm(ProjectStore& s, double* A, double* x, int mode) {
    const int N = s.networkPointCount;
    s.protocolText += mode == ISSM_INVERSE
                          ? cp1251::format("            Изчисляване на тежестните коефициенти")
                          : cp1251::format("            Решаване на системата нормални уравнения");
    if (N < 2 || N >= MAXPOINTS) {
        s.protocolText += cp1251::format("\n  ** Issm - Няма неизвестни! \n");
        return ENVELOPE_BAD_LAYOUT;
    }
    const int n = s.unknownIndex[N] - 1;
    // The system needs one element past its unknowns: scratchRows[n + 1] closes the last row and
    // x[n + 1] holds the sum of squares.
    if (n < 1 || n + 1 >= MAXMEASURES) {
        s.protocolText += cp1251::format("\n  ** Issm - Няма неизвестни! \n");
        return ENVELOPE_BAD_LAYOUT;
    }
    EnvelopeFault fault;
    const int result = solveEnvelope(n, s.scratchRows, A, x, mode, &fault);
    if (result == ENVELOPE_NO_MEMORY) {
        s.protocolText += cp1251::format("\n  ** Issm - Няма памет за работния ред! \n");
        return result;
    }
    if (result == ENVELOPE_BAD_LAYOUT) {
        s.protocolText += cp1251::format("\n  ** Issm - Грешен профил на матрицата! \n");
        return result;
    }
    if (result == ENVELOPE_BAD_PIVOT) {
        // A positive pivot was refused for being too small against its original diagonal. A pivot
        // that is not finite shares the message for negative ones.
        if (std::isfinite(fault.pivot) && fault.pivot > 0.0)
            s.protocolText += cp1251::format("\n  ** Issm - Изродена система (нулев диагонален елемент)! \n");
        else
            s.protocolText += cp1251::format("\n  ** Issm - Отрицателен диагонален елемент! \n");
        if (std::isfinite(fault.pivot))
            s.protocolText += cp1251::format("\n  i= %d Rm[i]= %lf \n", fault.row, fault.pivot);
        // The point that owns the unknown: its position k has
        // unknownIndex[k] <= row < unknownIndex[k+1].
        for (int k = 1; k < N; ++k)
            if (s.unknownIndex[k] <= fault.row && fault.row < s.unknownIndex[k + 1]) {
                // The fault counts unknowns in elimination order, so pathList is needed to get
                // back to the Stn row. With unknownIndex 1, 3, 6 a fault in unknown 4 belongs to
                // position 2.
                const int row = s.pathList[k];
                const std::string name = row >= 1 && row < N ? networkPointName(s, s.Stn[row].number) : "";
                s.protocolText += cp1251::format("\n  i= %d k= %d nt= %s\n", fault.row, row, name.c_str());
                break;
            }
        return result;
    }
    // The pivots can all pass while the right-hand side still brings in a value that is not
    // finite.
    if (!std::isfinite(x[n + 1])) {
        s.protocolText += cp1251::format("\n  ** Issm - Нечислов резултат! \n");
        return ENVELOPE_BAD_PIVOT;
    }
    // A weighted sum of squares: rounding may leave it a hair below zero.
    if (x[n + 1] < 0.0) x[n + 1] = 0.0;
    s.protocolText += cp1251::format("       [pff.%d] = %.1lf\n", n, x[n + 1]);
    return ENVELOPE_OK;
}

// A must hold the factors, and unknownIndex and scratchRows must still describe the same system.
// pffK serves only the protocol line, where a value that is not finite is shown as 0.0.
int IssmInverse(ProjectStore& s, double* A, double pffK) {
    const int n = s.unknownIndex[s.networkPointCount] - 1;
    s.protocolText += cp1251::format("            Изчисляване на тежестните коефициенти");
    s.protocolText += cp1251::format("       [pff.%d] = %.1lf\n", n, std::isfinite(pffK) ? pffK : 0.0);
    if (invertFactorised(n, s.scratchRows, A) != ENVELOPE_OK) {
        s.protocolText += cp1251::format("\n  ** Issm - Няма памет за работния ред! \n");
        return ENVELOPE_NO_MEMORY;
    }
    return ENVELOPE_OK;
}
