// The local solution: a frame from one station with a free orientation,
// fitted onto the given points it holds.
#include "pelox/compute/plan/ApproxLocalFrame.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/ApproxGeometry.h"
#include "pelox/platform/Cp1251.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace approx {

namespace {

// Every local coordinate stays positive, as the methods need.
constexpr double LOCAL_ORIGIN = 1.0e7;  // [m]
// The first side of a frame that no distance fixes; the fit scales it.
constexpr double NOMINAL_SIDE = 1000.0;  // [m]

// Coordinates and orientations of every point.
struct PointStates {
    std::vector<double> X, Y, O;
    bool placed(int i) const { return X[i] > 0.0 && Y[i] > 0.0; }
};

PointStates takeStates(const ProjectStore& s) {
    PointStates p;
    const int N = s.networkPointCount;
    p.X.assign(static_cast<size_t>(N), 0.0);
    p.Y = p.O = p.X;
    for (int i = 1; i < N; ++i) {
        p.X[i] = s.Stn[i].X;
        p.Y[i] = s.Stn[i].Y;
        p.O[i] = s.Stn[i].orientation;
    }
    return p;
}

void putStates(ProjectStore& s, const PointStates& p) {
    for (int i = 1; i < s.networkPointCount; ++i) {
        s.Stn[i].X = p.X[i];
        s.Stn[i].Y = p.Y[i];
        s.Stn[i].orientation = p.O[i];
    }
}

// A station that can seed a frame: unplaced or unoriented, and itself or one
// of its targets without coordinates.
bool canSeed(const ProjectStore& s, const PointStates& network, int c) {
    if (!isStation(s, c)) return false;
    if (!network.placed(c)) return true;
    if (network.O[c] >= 0.0) return false;
    for (int r = npBegin(s, c); r < npEnd(s, c); ++r)
        if (!network.placed(s.Np[r].n)) return true;
    return false;
}

// First direction of c with a measured distance; 0 when none.
int measuredSide(ProjectStore& s, int c) {
    for (int r = npBegin(s, c); r < npEnd(s, c); ++r)
        if (s.Np[r].n != c && measuredDistance(s, c, s.Np[r].n) > 0.0) return r;
    return 0;
}

// First direction of c to a station that sights c back (both are then
// oriented at once), else to a station, else any; 0 when none.
int nominalSide(ProjectStore& s, int c) {
    int station = 0, any = 0;
    for (int r = npBegin(s, c); r < npEnd(s, c); ++r) {
        const int t = s.Np[r].n;
        if (t == c) continue;
        if (isStation(s, t) && findDirection(s, t, c) > 0) return r;
        if (station == 0 && isStation(s, t)) station = r;
        if (any == 0) any = r;
    }
    return station > 0 ? station : any;
}

// The local frame of `seed`: its coordinates, 0 where it placed nothing.
// With a measured side the methods place the seed's targets themselves;
// otherwise the target of `side` is put NOMINAL_SIDE away.
PointStates buildFrame(ProjectStore& s, int seed, int side, int& rounds) {
    const int N = s.networkPointCount;
    for (int i = 1; i < N; ++i) {
        s.Stn[i].X = s.Stn[i].Y = 0.0;
        s.Stn[i].orientation = compute::NO_ORIENTATION;
    }
    s.Stn[seed].X = s.Stn[seed].Y = LOCAL_ORIGIN;
    s.Stn[seed].orientation = 0.0;
    if (side > 0) {
        const int t = s.Np[side].n;
        s.Stn[t].X = LOCAL_ORIGIN + NOMINAL_SIDE * cosG(s.Np[side].p);
        s.Stn[t].Y = LOCAL_ORIGIN + NOMINAL_SIDE * sinG(s.Np[side].p);
    }
    const int firstNew = s.firstNewPoint;
    s.firstNewPoint = 1;  // in the frame no point is given
    {
        ListingMute mute;
        rounds = runRounds(s, true, nullptr);
    }
    s.firstNewPoint = firstNew;
    return takeStates(s);
}

// Similarity X + iY -> centre + z (local - localCentre), z = zr + i zi.
struct Fit {
    double lX = 0, lY = 0, gX = 0, gY = 0, zr = 1, zi = 0;
    void apply(double X, double Y, double& outX, double& outY) const {
        outX = gX + zr * (X - lX) - zi * (Y - lY);
        outY = gY + zi * (X - lX) + zr * (Y - lY);
    }
};

// Least-squares fit of the frame onto the given points; false when the
// given points coincide in the frame.
bool fitFrame(const PointStates& frame, const PointStates& network, const std::vector<int>& given, bool withScale,
              Fit& f) {
    const double n = static_cast<double>(given.size());
    for (const int i : given) {
        f.lX += frame.X[i] / n;
        f.lY += frame.Y[i] / n;
        f.gX += network.X[i] / n;
        f.gY += network.Y[i] / n;
    }
    double a = 0.0, b = 0.0, q = 0.0;
    for (const int i : given) {
        const double lx = frame.X[i] - f.lX, ly = frame.Y[i] - f.lY;
        const double gx = network.X[i] - f.gX, gy = network.Y[i] - f.gY;
        a += gx * lx + gy * ly;
        b += gy * lx - gx * ly;
        q += lx * lx + ly * ly;
    }
    const double m = withScale ? q : std::hypot(a, b);
    if (!(m > 0.0) || !(q > 0.0)) return false;
    f.zr = a / m;
    f.zi = b / m;
    return std::isfinite(f.zr) && std::isfinite(f.zi);
}

// Tolerance [m] of the fit (see placeByLocalSolution): the frame carries
// its orientation from station to station, so its errors grow as an open
// traverse's do.
double fitTolerance(const ProjectStore& s, const PointStates& network, const std::vector<int>& given, int rounds) {
    double cX = 0.0, cY = 0.0;
    for (const int i : given) {
        cX += network.X[i] / static_cast<double>(given.size());
        cY += network.Y[i] / static_cast<double>(given.size());
    }
    double span = 0.0;
    for (const int i : given) span = std::max(span, 2.0 * std::hypot(network.X[i] - cX, network.Y[i] - cY));
    const double approximate = 0.003 * std::sqrt(static_cast<double>(s.networkPointCount)) * s.params.a;
    const double carried = 3.0 * s.m0 / (compute::CC_PER_GON * compute::RHO) * span * std::sqrt(double(rounds));
    return approximate + carried;
}

// Lists the fit and places the frame's points without coordinates; -1 when a
// residual exceeds the tolerance.
int placeFittedFrame(ProjectStore& s, int seed, const PointStates& frame, const PointStates& network,
                     const std::vector<int>& given, bool withScale, const Fit& f, double tolerance) {
    listLine(s, nullptr, "\n\t  Локално решение от станция %s със свободна ориентация\n", stnName(s, seed).c_str());
    const char* scaleSource = withScale ? cp1251::lit(" (от дадените точки)") : "";
    listLine(s, nullptr, "\t  Завъртане %9.4lf [гон], мащаб %10.6lf%s\n", mod400(azimuth(f.zr, f.zi)),
             std::hypot(f.zr, f.zi), scaleSource);
    listLine(s, nullptr, "\t  Разлики в дадените точки (допуск %.3lf m):\n", tolerance);
    int worst = 0;
    double worstV = 0.0;
    for (const int i : given) {
        double X, Y;
        f.apply(frame.X[i], frame.Y[i], X, Y);
        const double vX = network.X[i] - X, vY = network.Y[i] - Y;
        listLine(s, nullptr, "\t  %11s  vX=%8.3lf  vY=%8.3lf\n", stnName(s, i).c_str(), vX, vY);
        const double v = std::hypot(vX, vY);
        if (!(v <= worstV)) {
            worstV = v;
            worst = i;
        }
    }
    if (!(worstV <= tolerance)) {
        const std::string name = stnName(s, worst);
        s.protocolText += cp1251::format(
            "\n      --->  Локалното решение от станция %s не пасва на дадените точки: в точка %s разликата е "
            "%.3lf m при допуск %.3lf m\n",
            stnName(s, seed).c_str(), name.c_str(), worstV, tolerance);
        listLine(s, nullptr,
                 "\t   --->  Локалното решение не пасва на дадените точки: в точка %s разликата е %.3lf m при "
                 "допуск %.3lf m\n",
                 name.c_str(), worstV, tolerance);
        return -1;
    }
    int placed = 0;
    for (int i = 1; i < s.networkPointCount; ++i) {
        if (!frame.placed(i) || network.placed(i)) continue;
        double X, Y;
        f.apply(frame.X[i], frame.Y[i], X, Y);
        if (!placePoint(s, i, X, Y)) continue;
        ++placed;
        listLine(s, nullptr, " %11s %11.3lf %11.3lf %8.4lf Локално решение от %11s\n", stnName(s, i).c_str(), X, Y,
                 s.Stn[i].orientation, stnName(s, seed).c_str());
    }
    return placed;
}

}  // namespace

int firstNewPointWithoutCoordinates(const ProjectStore& s) {
    for (int c = s.firstNewPoint; c < s.networkPointCount; ++c)
        if (!hasPositiveXY(s, c)) return c;
    return 0;
}

int placeByLocalSolution(ProjectStore& s, LocalFrameSeeds& seeds) {
    const int N = s.networkPointCount;
    seeds.tried.resize(static_cast<size_t>(N) + 1, 0);
    const PointStates network = takeStates(s);
    const std::size_t protocolSize = s.protocolText.size();
    // A frame seeded on a measured side has the network's scale.
    for (const bool measured : {true, false}) {
        for (int seed = 1; seed < N; ++seed) {
            if (seeds.tried[seed] || !canSeed(s, network, seed)) continue;
            const int measuredRow = measuredSide(s, seed);
            if (measured != (measuredRow > 0)) continue;
            const int side = measured ? 0 : nominalSide(s, seed);
            if (!measured && side == 0) continue;
            int rounds = 0;
            const PointStates frame = buildFrame(s, seed, side, rounds);
            putStates(s, network);
            s.protocolText.resize(protocolSize);
            std::vector<int> given;
            bool reachesNew = false;
            for (int i = 1; i < N; ++i) {
                if (!frame.placed(i)) continue;
                if (i < s.firstNewPoint && network.placed(i)) given.push_back(i);
                if (!network.placed(i)) reachesNew = true;
            }
            Fit fit;
            if (given.size() < 2 || !reachesNew || !fitFrame(frame, network, given, !measured, fit)) {
                // A station the frame placed and oriented would build it again.
                for (int i = 1; i < N; ++i)
                    if (frame.placed(i) && frame.O[i] >= 0.0) seeds.tried[i] = 1;
                seeds.tried[seed] = 1;
                continue;
            }
            return placeFittedFrame(s, seed, frame, network, given, !measured, fit,
                                    fitTolerance(s, network, given, rounds));
        }
    }
    return 0;
}

}  // namespace approx
