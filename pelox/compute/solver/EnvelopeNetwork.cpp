/*
 * Checks the point and observation tables before they are used as indices, and lays out the packed
 * rows of the normal matrix. The layout depends on the numbering in unknownIndex and on how far
 * each position is coupled. Its result goes to scratchRows, or to an array of the caller's choice.
 */
#include "pelox/compute/solver/EnvelopeNetwork.h"

#include "pelox/platform/Cp1251.h"

#include <algorithm>

namespace envelope {

bool planTablesValid(const ProjectStore& s, bool* badTarget) {
    if (badTarget) *badTarget = false;
    const int N = s.networkPointCount;
    if (N < 1 || N >= MAXPOINTS || s.firstNewPoint < 1 || s.firstNewPoint > N) return false;
    // The row pointers of all points are checked first, because the second pass follows them into
    // Np and Nd.
    for (int m = 1; m < N; ++m) {
        if (npBegin(s, m) < 1 || npEnd(s, m) < npBegin(s, m) || npEnd(s, m) >= MAXMEASURES) return false;
        if (ndBegin(s, m) < 1 || ndEnd(s, m) < ndBegin(s, m) || ndEnd(s, m) >= MAXMEASURES) return false;
    }
    for (int m = 1; m < N; ++m) {
        for (int r = npBegin(s, m); r < npEnd(s, m); ++r)
            if (s.Np[r].n < 1 || s.Np[r].n >= N) {
                if (badTarget) *badTarget = true;
                return false;
            }
        for (int r = ndBegin(s, m); r < ndEnd(s, m); ++r)
            if (s.Nd[r].n < 1 || s.Nd[r].n >= N) {
                if (badTarget) *badTarget = true;
                return false;
            }
    }
    return true;
}

int setEnvelopePointers(ProjectStore& s, const std::vector<int>& reach) {
    const int N = s.networkPointCount;
    const int n = s.unknownIndex[N] - 1;
    if (n < 1) {
        s.protocolText += cp1251::format(" **  Profil - Няма неизвестни! \n");
        return -2;
    }
    s.scratchRows[0] = 0;
    envelopePointers(N - 1, s.unknownIndex, reach, s.scratchRows);
    return 1;
}

void envelopePointers(int positions, const int* firstUnknown, const std::vector<int>& reach, int* rowStart) {
    const int n = firstUnknown[positions + 1] - 1;
    rowStart[1] = 1;
    int last = 1;
    for (int k = 1; k <= positions; ++k) {
        // With two unknowns per position, firstUnknown 1, 3, 5, 7 and reach[1] = 2, last becomes
        // 4. Rows 1 and 2 then hold 4 and 3 elements, so rowStart begins 1, 5, 8.
        last = std::min(n, std::max(last, firstUnknown[reach[k] + 1] - 1));
        for (int j = firstUnknown[k]; j < firstUnknown[k + 1]; ++j) rowStart[j + 1] = rowStart[j] + last - j + 1;
    }
}

}  // namespace envelope
