/*
 * Looks up a row of an averaged observation table by station and target, and computes plan
 * distances from coordinates. The four finders differ only in the table and first-row member they
 * hand to findRow, which scans the station's rows and keeps all the bounds. Rows count from 1, so
 * 0 can stand for "not found".
 */
#include "pelox/compute/core/Finders.h"

#include <cmath>

namespace {

// First row in [first(a), first(a+1)) of `table` whose n equals b.
template <typename Row>
int findRow(const ProjectStore& s, const Row* table, int NetworkPoint::*first, int a, int b, int* out) {
    int found = 0;
    if (a >= 1 && a < s.networkPointCount && s.networkPointCount < MAXPOINTS) {
        int lo = s.Stn[a].*first;
        // The next station's first row closes this one's: starts of 4 and 7 give rows 4, 5 and 6,
        // equal starts give none.
        int hi = s.Stn[a + 1].*first;
        if (lo < 1) lo = 1;
        if (hi > MAXMEASURES) hi = MAXMEASURES;
        for (int r = lo; r < hi; ++r) {
            if (table[r].n == b) {
                found = r;
                break;
            }
        }
    }
    if (out) *out = found;
    return found;
}

}  // namespace

int findDirection(const ProjectStore& s, int a, int b, int* row) {
    return findRow(s, s.Np, &NetworkPoint::firstNp, a, b, row);
}

int findDistance(const ProjectStore& s, int a, int b, int* row) {
    return findRow(s, s.Nd, &NetworkPoint::firstNd, a, b, row);
}

int findZenith(const ProjectStore& s, int a, int b, int* row) {
    return findRow(s, s.Nz, &NetworkPoint::firstNz, a, b, row);
}

int findHeightDiff(const ProjectStore& s, int a, int b, int* row) {
    return findRow(s, s.Nh, &NetworkPoint::firstNh, a, b, row);
}

double pointDistance(const ProjectStore& s, int i, int j) {
    if (i < 0 || j < 0 || i >= MAXPOINTS || j >= MAXPOINTS) return 0.0;
    const NetworkPoint& p = s.Stn[i];
    const NetworkPoint& q = s.Stn[j];
    if (p.X < 0.01 || q.X < 0.01) return 0.0;
    return std::hypot(q.X - p.X, q.Y - p.Y);
}
