// Breadth-first transfer of orientation angles and the adjustment run.
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/plan/Orientation.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/ApproxGeometry.h"
#include "pelox/compute/solver/EnvelopeGraphs.h"
#include "pelox/compute/solver/EnvelopeSolver.h"

#include <algorithm>
#include <vector>

using namespace approx;

namespace {

// Mean of orientation values that may lie on both sides of zero.
double meanAcrossZero(const std::vector<double>& o) {
    const double lo = *std::min_element(o.begin(), o.end());
    const double hi = *std::max_element(o.begin(), o.end());
    // Values just above 0 and just below 400 belong together, so the high ones count as negative.
    // For 399 and 1 the sum is -1 + 1 = 0 and so is the mean; the plain mean would be 200, the
    // opposite direction.
    const bool wraps = lo < 5.0 && hi > 395.0;
    double sum = 0.0;
    for (double x : o) sum += wraps && x > 395.0 ? x - 400.0 : x;
    return mod400(sum / static_cast<double>(o.size()));
}

// Queue of stations reached from the oriented given stations (pathList);
// returns its length, `seeds` the number of given stations at its head.
int buildTransferQueue(ProjectStore& s, int& seeds) {
    const int N = s.networkPointCount;
    std::vector<unsigned char> reached(static_cast<size_t>(N) + 1, 0);
    int count = 0;
    // Only given stations seed the queue; a new point that already has an angle gets a fresh one
    // if the search reaches it.
    for (int v = 1; v < s.firstNewPoint; ++v)
        if (isOriented(s, v)) {
            s.pathList[++count] = v;
            reached[v] = 1;
        }
    seeds = count;
    // count grows inside the loop, so stations appended here are expanded in their turn; reached
    // admits each one once, which ends the loop.
    for (int q = 1; q <= count; ++q) {
        const int v = s.pathList[q];
        for (int r = npBegin(s, v); r < npEnd(s, v); ++r) {
            const int t = s.Np[r].n;
            // The line must be observed from both ends, because carryAngles combines t's direction
            // to v with v's direction to t.
            if (reached[t] || findDirection(s, t, v) == 0) continue;
            reached[t] = 1;
            s.pathList[++count] = t;
        }
    }
    return count;
}

void carryAngles(ProjectStore& s, int seeds, int count) {
    std::vector<double> o;
    // Starts behind the seeds, whose angles stay as given. The queue order matters: the station
    // that brought v in comes earlier and has its angle by now.
    for (int q = seeds + 1; q <= count; ++q) {
        const int v = s.pathList[q];
        o.clear();
        for (int r = npBegin(s, v); r < npEnd(s, v); ++r) {
            const int A = s.Np[r].n;
            const int back = isOriented(s, A) ? findDirection(s, A, v) : 0;
            if (back == 0) continue;
            // The azimuth from A to v turned by 200 is that from v to A; less v's reading to A it
            // gives v's orientation. With A oriented at 10 and reading v at 50, a is 260, and v
            // reading A at 300 gives 260 - 300 + 400 = 360.
            const double a = mod400(s.Stn[A].orientation + s.Np[back].p + 200.0);
            o.push_back(mod400(a - s.Np[r].p + 400.0));
        }
        if (!o.empty()) s.Stn[v].orientation = meanAcrossZero(o);
    }
}

// Both passes of the adjustment and the residuals; -1 on any failure.
int adjustOrientations(ProjectStore& s) {
    if (buildOrientationGraph(s) <= 0) return -1;
    const int n = s.unknownIndex[s.networkPointCount] - 1;
    const int size = s.scratchRows[n + 1] + 8;
    // formOrientationNormals clears what it uses of both (from index 1) at
    // each pass.
    double* const A = s.normalMatrix.room(static_cast<size_t>(size));
    double* const b = s.normalTerms.room(static_cast<size_t>(n) + 9);
    if (!A || !b) return -1;
    A[0] = b[0] = 0.0;  // index 0 stands for an element that no unknown owns
    int equations = 0;
    if (formOrientationNormals(s, A, b, equations) < 1) return -1;
    if (Issm(s, A, b, ISSM_SOLVE) < 1) return -1;
    applyOrientationCorrections(s, b);
    // Formed again at the corrected angles, so the inverse and the residual sum used below belong
    // to the second pass.
    if (formOrientationNormals(s, A, b, equations) < 1) return -1;
    if (Issm(s, A, b, ISSM_INVERSE) < 1) return -1;
    applyOrientationCorrections(s, b);
    // Without surplus equations the division has no positive divisor. With 12 equations, 3
    // unknowns and b[n + 1] = 900, me is sqrt(900 / 9) = 10.0.
    if (equations > n) {
        const double me = std::sqrt(std::max(b[n + 1], 0.0) / (equations - n));
        s.protocolText += cp1251::format("%15s- средна кв. грешка за ед. тежест%50s me = %.1lf\n", " ", " ", me);
    }
    return RezultPon(s, A, equations) < 1 ? -1 : 1;
}

}  // namespace

int transferOrientations(ProjectStore& s) {
    s.protocolText +=
        cp1251::format("            Пренасяне на ориентировъчните ъгли (Предварително ъглово изравнение):\n");
    s.listingFile.printf(
        "\n\n\t IV. Пренасяне на ориентировачни ъгли\n\t     (Предварително ъглово изравнение на мрежата)");
    int seeds = 0;
    const int count = buildTransferQueue(s, seeds);
    // No oriented given station, or none reached from them: no angle is changed and the result
    // still counts as success.
    if (seeds == 0 || count == seeds) return 1;
    carryAngles(s, seeds, count);
    // Runs on the carried angles before the adjustment changes them. Its result does not stop the
    // run; large differences show in the texts and in grossErrorCount.
    checkReciprocalAzimuths(s);
    return adjustOrientations(s);
}

int checkReciprocalAzimuths(ProjectStore& s) {
    const int before = s.grossErrorCount;
    const int N = s.networkPointCount;
    const double bound = 20.0 * s.m0;
    bool first = true;
    auto difference = [&s](int j, int r, int back, double& Aik, double& Aki) {
        const int c = s.Np[r].n;
        Aik = mod400(s.Stn[j].orientation + s.Np[r].p);
        Aki = mod400(s.Stn[c].orientation + s.Np[back].p + 200.0);
        // Gon to cc, the unit of bound: 0.01 gon becomes 100, which passes the bound of 200 that
        // m0 = 10 gives.
        return reduceDifference(Aik - Aki) * 10000.0;
    };
    auto partner = [&s](int j, int r) {
        const int c = s.Np[r].n;
        // A pair is handled from its lower row only, so it is neither listed nor counted twice; 0
        // also stands for a line without a reciprocal direction.
        if (c < j || !isOriented(s, c)) return 0;
        return findDirection(s, c, j);
    };
    for (int j = 1; j < N; ++j) {
        if (!isOriented(s, j)) continue;
        bool flagged = false;
        for (int r = npBegin(s, j); r < npEnd(s, j) && !flagged; ++r) {
            const int back = partner(j, r);
            double Aik = 0, Aki = 0;
            if (back > 0 && std::fabs(difference(j, r, back, Aik, Aki)) > bound) flagged = true;
        }
        if (!flagged) continue;
        if (first) {
            first = false;
            s.protocolText +=
                cp1251::format("      ---> Големи разлики! Ориентировъчни ъгли. Вижте подробния анализ!\n");
            s.listingFile.printf("\n\t       ---> Голяма разлика при пренасяне на ориентировъчни ъгли:\n");
        }
        // One difference above the bound lists all of the station's pairs from here, the small
        // ones too, so that the odd one can be told from its neighbours.
        for (int r = npBegin(s, j); r < npEnd(s, j); ++r) {
            const int back = partner(j, r);
            if (back == 0) continue;
            double Aik = 0, Aki = 0;
            const double v = difference(j, r, back, Aik, Aki);
            s.listingFile.printf("\n\t  %11s %11s Aik=%9.4lf  Aki=%9.4lf  v=%8.4lf\n", stnName(s, j).c_str(),
                                 stnName(s, s.Np[r].n).c_str(), Aik, Aki, listedValue(v, 4));
            if (std::fabs(v) > 20000.0) ++s.grossErrorCount;
        }
    }
    // Only differences above 20000 cc (2 gon) raise the count, so a station can be listed and the
    // result still be 1.
    return s.grossErrorCount > before ? -1 : 1;
}
