// Computation of one traverse: carried bearings and coordinates, misclosures
// with their tolerances, the table text, and the distribution of the
// misclosures into the new points of the traverse.
#include "pelox/compute/plan/Traverse.h"

#include "pelox/compute/core/FixedFormat.h"
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/solver/TraverseLinks.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/Weights.h"
#include "pelox/compute/plan/ApproxGeometry.h"

#include <vector>

using namespace approx;

namespace {

// (pi/2000)^2: the squared transverse shift [mm^2] per squared metre of
// distance that an angular variance of 1 cc^2 gives.
constexpr double ANGLE_POSITION_FACTOR = 2.4673994843135078e-6;
constexpr double GROSS_LINEAR_M = 50.0;

// |1 / w|, 0 for a weight that gives no finite cofactor.
double cofactor(double w) {
    const double q = std::fabs(1.0 / w);
    return std::isfinite(q) ? q : 0.0;
}

double weightOf(double Q) {
    const double p = 1.0 / Q;
    return Q > 0.0 && std::isfinite(p) ? p : 0.0;
}

// What the rows and the distribution take from a leg of the first pass: its
// observations and the sums carried to its end (length, coordinates by the
// mean bearings). The distribution moves only points without coordinates,
// which no leg's length or bearing of the first pass depended on, so the
// second pass reads these instead of looking the leg up again.
struct Leg {
    int u, v;
    double puv, pvu, D;
    double L, Xi, Yi;
    int kept;  // index into the kept legs, -1 none
};

struct PoligonRun {
    ProjectStore& s;
    int start, end, mode;
    int S, E;
    double OS, OE;
    int status = 0;          // 0 coordinates may be given, 1 start/end unusable, 2 a leg without length
    int shortU = 0, shortV = 0;  // the first leg without length
    // sums of a pass
    double Qb = 0, Vx = 0, Vy = 0, Vs = 0, SX = 0, SY = 0, L = 0;
    double O = 0, X = 0, Y = 0, Xi = 0, Yi = 0;
    double prevQ2 = 0;
    // pass 1 results
    double total = 0, Fxi = 0, Fyi = 0;
    std::vector<Leg> legs{};
    PoligonLegs* kept = nullptr;
};

double legLength(ProjectStore& s, int u, int v, bool& d1, bool& d2) {
    const int r1 = findDistance(s, u, v), r2 = findDistance(s, v, u);
    d1 = r1 > 0;
    d2 = r2 > 0;
    double D = 0.0;
    const double k1 = d1 ? s.Nd[r1].k : 0.0, k2 = d2 ? s.Nd[r2].k : 0.0;
    if (k1 + k2 > 0.0) D = ((d1 ? k1 * s.Nd[r1].d : 0.0) + (d2 ? k2 * s.Nd[r2].d : 0.0)) / (k1 + k2);
    if (D < 0.5 && s.Stn[u].X > 0.5 && s.Stn[v].X > 0.5) D = pointDistance(s, u, v);
    return D;
}

// What the leg u -> v (direction row ruv) gives by itself; false (protocol
// line written) when it lacks a direction either way.
bool legFacts(ProjectStore& s, int u, int v, int ruv, PoligonLeg& f) {
    f = PoligonLeg{};
    const int rvu = findDirection(s, v, u);
    if (ruv == 0 || rvu == 0) {
        s.protocolText += cp1251::format("      --->  Poligon - Грешен алгоритъм !\n");
        return false;
    }
    f.rvu = rvu;
    f.puv = s.Np[ruv].p;
    f.pvu = s.Np[rvu].p;
    const double T1 = mod400(s.Stn[u].orientation + f.puv);
    const double T2 = mod400(s.Stn[v].orientation + f.pvu + 200.0);
    double Ti = 0.5 * (T1 + T2);
    if (std::fabs(T1 - T2) > 395.0) Ti += 200.0;
    f.cosTi = cosG(Ti);
    f.sinTi = sinG(Ti);
    f.D = legLength(s, u, v, f.d1, f.d2);
    f.q1 = cofactor(ftejp(s, u, v));
    f.q2 = cofactor(ftejp(s, v, u));
    f.Qd = 0.0;
    if (f.d1 || f.d2) {
        const double p = (f.d1 ? std::fabs(ftejd(s, u, v)) : 0.0) + (f.d2 ? std::fabs(ftejd(s, v, u)) : 0.0);
        f.Qd = p > 0.0 ? 1.0 / p : 0.0;
        if (f.d1 && f.d2) f.Qd *= 0.5;
    }
    return true;
}

// The leg u -> v from the kept legs, or worked out (and kept where it may
// be); its index among the kept legs in `kept`, -1 where it is not kept.
bool legOf(PoligonRun& run, int u, int v, PoligonLeg& f, int& kept) {
    ProjectStore& s = run.s;
    const int ruv = findDirection(s, u, v);
    kept = -1;
    PoligonLegs* legs = run.kept;
    if (legs && ruv > 0) {
        if (legs->slot.size() <= static_cast<size_t>(ruv)) legs->slot.resize(static_cast<size_t>(ruv) + 1, 0);
        if (const int k = legs->slot[static_cast<size_t>(ruv)]; k > 0) {
            f = legs->legs[static_cast<size_t>(k - 1)];
            kept = k - 1;
            return true;
        }
    }
    const size_t told = s.protocolText.size();
    if (!legFacts(s, u, v, ruv, f)) return false;
    // A point without coordinates may get them from a traverse, which
    // changes a length or weight taken from coordinates.
    if (legs && ruv > 0 && s.protocolText.size() == told && s.Stn[u].X >= 0.1 && s.Stn[v].X >= 0.1) {
        legs->legs.push_back(f);
        legs->rows.emplace_back();
        kept = static_cast<int>(legs->legs.size()) - 1;
        legs->slot[static_cast<size_t>(ruv)] = kept + 1;
    }
    return true;
}

// The first pass over the legs: carried bearings and coordinates, the sums of the
// misclosures' cofactors, run.legs. False (protocol line written) when a leg
// lacks a direction either way.
bool runLegs(PoligonRun& run) {
    ProjectStore& s = run.s;
    run.Qb = run.Vx = run.Vy = run.Vs = run.SX = run.SY = run.L = 0.0;
    run.prevQ2 = 0.0;
    run.O = run.OS;
    run.X = run.Xi = s.Stn[run.S].X;
    run.Y = run.Yi = s.Stn[run.S].Y;
    const double XE = s.Stn[run.E].X, YE = s.Stn[run.E].Y;
    run.legs.clear();
    run.legs.reserve(static_cast<size_t>(run.end - run.start));
    PoligonLeg f;
    for (int k = run.start; k < run.end; ++k) {
        const int u = s.pathList[k], v = s.pathList[k + 1];
        int kept = -1;
        if (!legOf(run, u, v, f, kept)) return false;
        const double puv = f.puv, pvu = f.pvu, D = f.D;
        const double T = mod400(run.O + puv);
        if (D < 0.5 && run.status != 2) {
            run.status = 2;
            run.shortU = u;
            run.shortV = v;
        }
        const double q1 = f.q1, q2 = f.q2;
        const double C = q1 + run.prevQ2;
        run.prevQ2 = q2;
        run.Qb += q1 + q2;
        const double Qd = f.Qd;
        const double dXE = XE - run.X, dYE = YE - run.Y;
        const double fa = ANGLE_POSITION_FACTOR * C;
        const double c = cosG(T), sn = sinG(T);
        run.Vx += Qd * c * c + dYE * dYE * fa;
        run.Vy += Qd * sn * sn + dXE * dXE * fa;
        run.Vs += Qd + (dXE * dXE + dYE * dYE) * fa;
        run.SX += run.X;
        run.SY += run.Y;
        run.X += D * c;
        run.Y += D * sn;
        run.Xi += D * f.cosTi;
        run.Yi += D * f.sinTi;
        run.L += D;
        double O = T + 200.0;
        if (O >= 400.0) O -= 400.0;
        O -= pvu;
        if (O < 0.0) O += 400.0;
        run.O = O;
        run.legs.push_back(Leg{u, v, puv, pvu, D, run.L, run.Xi, run.Yi, kept});
    }
    return true;
}

// Appends the rows of run.legs and, for mode <= 1 between two
// usable points, gives the new points of the traverse their coordinates.
void writeLegs(PoligonRun& run, std::string& text) {
    ProjectStore& s = run.s;
    std::string nameV;  // of the leg before: its end is this leg's start
    for (size_t k = 0; k < run.legs.size(); ++k) {
        const Leg& leg = run.legs[k];
        std::string* kept = leg.kept >= 0 ? &run.kept->rows[static_cast<size_t>(leg.kept)] : nullptr;
        if (kept && !kept->empty()) {
            text += *kept;
            nameV.clear();
        } else {
            const size_t from = text.size();
            // "%15s%11s %11s |%9.4lf %10.4lf |%8.3lf | \n" with "|": the rows
            // are most of the listing of a large network.
            text.append(14, ' ');
            text += '|';
            appendRight(text, k == 0 || nameV.empty() ? stnName(s, leg.u) : nameV, 11);
            text += ' ';
            nameV = stnName(s, leg.v);
            appendRight(text, nameV, 11);
            text += " |";
            appendFixed(text, leg.puv, 9, 4);
            appendFixed(text, leg.pvu, 11, 4);
            text += " |";
            appendFixed(text, leg.D, 8, 3);
            text += " | \n";
            if (kept) kept->assign(text, from, std::string::npos);
        }
        if (run.mode <= 1 && run.status == 0 && s.Stn[leg.v].X < 0.1 && run.total > 0.0) {
            const double share = leg.L / run.total;
            if (placePoint(s, leg.v, leg.Xi + run.Fxi * share, leg.Yi + run.Fyi * share)) {
                s.scratchRows[leg.v] = run.S;
                s.scratchPoints[leg.v] = run.E;
            }
        }
    }
}

// The duplicate test and the row of a closed traverse (mode >= 1); false for
// a duplicate or a full table, the count taken back.
bool storeClosedTraverse(ProjectStore& s, double labelX, double labelY, int S, int next, int marks) {
    const int row = s.closedTraverseCount;
    // Row 0 is no traverse: comparing with it would drop a loop of a local
    // system whose label lies within a metre of the origin.
    for (int j = 1; j < row && j < MAXPOINTS; ++j)
        if (std::fabs(s.closedTraverses[j].labelX - labelX) < 1.0 &&
            std::fabs(s.closedTraverses[j].labelY - labelY) < 1.0) {
            --s.closedTraverseCount;
            return false;
        }
    if (row < 1 || row > TRAVERSE_TABLE_LIMIT) {
        --s.closedTraverseCount;
        return false;
    }
    ClosedLoop& loop = s.closedTraverses[row];
    loop.labelX = labelX;
    loop.labelY = labelY;
    loop.start = S;
    loop.next = next;
    loop.overTolerance = static_cast<std::uint8_t>(marks);
    return true;
}

}  // namespace

namespace {

std::string computeTraverse(ProjectStore& s, int start, int end, int mode, TraverseMisclosures& out,
                            PoligonLegs* legs) {
    out = TraverseMisclosures{};
    std::string text;
    const int N = s.networkPointCount;
    if (start < 1 || end <= start || end >= MAXPOINTS) return text;
    for (int k = start; k <= end; ++k)
        if (s.pathList[k] < 1 || s.pathList[k] >= N) return text;
    PoligonRun run{s, start, end, mode, s.pathList[start], s.pathList[end], 0.0, 0.0};
    run.kept = legs;
    run.OS = isOriented(s, run.S) ? s.Stn[run.S].orientation : 100.0;
    run.OE = isOriented(s, run.E) ? s.Stn[run.E].orientation : 100.0;
    const NetworkPoint &PS = s.Stn[run.S], &PE = s.Stn[run.E];
    // The misclosures are distributed only between two points with coordinates.
    if (PS.X < 0.02 || PS.Y < 0.02 || !isOriented(s, run.S) || PE.X < 0.02 || PE.Y < 0.02) run.status = 1;

    if (!runLegs(run)) return text;
    // Without a length the misclosures would be the missing leg itself, not
    // errors of the observations.
    if (run.status == 2) {
        out.legWithoutLength = true;
        return cp1251::format("      --->  Полигон от %d точки е пропуснат: страната %s - %s е без дължина\n",
                              end - start, stnName(s, run.shortU).c_str(), stnName(s, run.shortV).c_str());
    }
    double labelX = run.SX / (end - start), labelY = run.SY / (end - start);
    placeLoopLabel(s, labelX, labelY, start, end);
    run.total = run.L;
    if (run.total < 0.5) return text;
    const double XE = PE.X, YE = PE.Y;
    const double Fx = XE - run.X, Fy = YE - run.Y;
    double Fb = run.O - run.OE;
    const double Fs = std::hypot(Fx, Fy);
    run.Fxi = XE - run.Xi;
    run.Fyi = YE - run.Yi;
    const double Fsi = std::hypot(run.Fxi, run.Fyi);
    if (Fb < -300.0) Fb += 400.0;
    if (Fb > 300.0) Fb -= 400.0;
    out.Fb = Fb;
    out.Fx = Fx;
    out.Fy = Fy;
    out.pFb = weightOf(run.Qb);
    out.pFx = weightOf(run.Vx);
    out.pFy = weightOf(run.Vy);
    const double TFb = 0.0005 * s.m0 * std::sqrt(run.Qb);
    const double TFx = 0.005 * s.m0 * std::sqrt(run.Vx);
    const double TFy = 0.005 * s.m0 * std::sqrt(run.Vy);
    const double TFs = 0.005 * s.m0 * std::sqrt(run.Vs);
    int marks = 0;
    auto mark = [&marks](double value, double tolerance) {
        if (std::fabs(value) > tolerance) {
            ++marks;
            return "***";
        }
        return " ";
    };
    const char* mFb = mark(Fb, TFb);
    const char* mFs = mark(Fs, TFs);
    const char* mFx = mark(Fx, TFx);
    const char* mFy = mark(Fy, TFy);
    if (std::fabs(Fx) > GROSS_LINEAR_M) ++s.grossErrorCount;
    if (std::fabs(Fy) > GROSS_LINEAR_M) ++s.grossErrorCount;
    if (mode >= 1 && !storeClosedTraverse(s, labelX, labelY, run.S, s.pathList[start + 1], marks)) return text;
    text = cp1251::format("O(начало)=%8.4lf  O(край)=%8.4lf\n", run.OS, run.OE);
    text += "               ________________________ _____________________ _________\n";
    text += cp1251::lit("              |  от точка   към точка  |   Rik        Rki    |   Sik   |\n");
    text += "              |------------------------|---------------------|---------|\n";

    writeLegs(run, text);
    text += "              |------------------------'---------------------'---------|\n";
    // The tolerances grow with the cofactors: an overflow fills its field
    // with "*" rather than printing "inf".
    text += cp1251::format("%15s   [S]=%8.3lf    Fx=%6.3lf%3s  Fxd=%s  Fxi=%6.3lf |\n", "|", run.total,
                           listedValue(Fx, 3), mFx, listedNumber(TFx, 6, 3).c_str(), listedValue(run.Fxi, 3));
    text += cp1251::format("%15s    Fb=%7.4lf%3s  Fy=%6.3lf%3s  Fyd=%s  Fyi=%6.3lf |\n", "|", listedValue(Fb, 4),
                           mFb, listedValue(Fy, 3), mFy, listedNumber(TFy, 6, 3).c_str(), listedValue(run.Fyi, 3));
    text += cp1251::format("%15s   Fbd=%s     Fs=%6.3lf%3s  Fsd=%s  Fsi=%s |\n", "|", listedNumber(TFb, 7, 4).c_str(),
                           listedValue(Fs, 3), mFs, listedNumber(TFs, 6, 3).c_str(), listedNumber(Fsi, 6, 3).c_str());
    text += "              '--------------------------------------------------------'\n";
    return text;
}

}  // namespace

std::string Poligon(ProjectStore& s, int start, int end, int mode, TraverseMisclosures& out) {
    return computeTraverse(s, start, end, mode, out, nullptr);
}

std::string Poligon(ProjectStore& s, int start, int end, int mode, TraverseMisclosures& out, PoligonLegs& legs) {
    return computeTraverse(s, start, end, mode, out, &legs);
}
