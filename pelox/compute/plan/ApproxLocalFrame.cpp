// The local solution: a frame from one station with a free orientation,
// built on a copy of the network's tables and fitted onto the given points
// it holds.
#include "pelox/compute/plan/ApproxLocalFrame.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/ApproxGeometry.h"
#include "pelox/platform/Cp1251.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace approx {

namespace {

// Every local coordinate stays positive, as the methods need.
constexpr double LOCAL_ORIGIN = 1.0e7;  // [m]
// The first side of a frame that no distance fixes; the fit scales it.
constexpr double NOMINAL_SIDE = 1000.0;  // [m]

// So many first sides of a seed are tried where a frame reaches fewer than
// two given points.
constexpr size_t NOMINAL_SIDES_PER_SEED = 3;

// After a frame that holds two given points but does not fit, so many more
// seeds are tried before the best of them stops the stage.
constexpr int OTHER_SEEDS_AFTER_MISFIT = 8;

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

// Has c a direction with a measured distance?
bool hasMeasuredSide(ProjectStore& s, int c) {
    for (int r = npBegin(s, c); r < npEnd(s, c); ++r)
        if (s.Np[r].n != c && measuredDistance(s, c, s.Np[r].n) > 0.0) return true;
    return false;
}

// Directions of c that a frame may put NOMINAL_SIDE long, at most
// NOMINAL_SIDES_PER_SEED: to the stations that sight c back (both are then
// oriented at once), then to other stations, then to any point. Another side
// starts the frame on another base, whose intersections may reach given
// points that a short or narrow first base does not.
std::vector<int> nominalSides(ProjectStore& s, int c) {
    std::vector<int> backSighted, stations, others;
    for (int r = npBegin(s, c); r < npEnd(s, c); ++r) {
        const int t = s.Np[r].n;
        if (t == c) continue;
        if (isStation(s, t) && findDirection(s, t, c) > 0)
            backSighted.push_back(r);
        else
            (isStation(s, t) ? stations : others).push_back(r);
    }
    for (const std::vector<int>* more : {&stations, &others})
        backSighted.insert(backSighted.end(), more->begin(), more->end());
    if (backSighted.size() > NOMINAL_SIDES_PER_SEED) backSighted.resize(NOMINAL_SIDES_PER_SEED);
    return backSighted;
}

// The tables the rounds of a frame read, copied from the network: every
// point without coordinates or orientation, the directions, and the
// distances only where the frame takes its scale from them. A frame whose
// first side is nominal uses no distance at all, so that its scale is one
// throughout and the fit supplies it.
class FrameTables {
public:
    explicit FrameTables(const ProjectStore& s) : f_(reusedStore()) {
        ProjectStore& f = f_;
        const int N = s.networkPointCount;
        f.networkPointCount = N;
        f.firstNewPoint = 1;  // in the frame no point is given
        f.params = s.params;
        f.m0 = s.m0;
        f.m0Squared = s.m0Squared;
        f.planWeightModel = s.planWeightModel;
        f.centringVariance = s.centringVariance;
        f.centringVarianceCc = s.centringVarianceCc;
        f.aSquared = s.aSquared;
        f.bPerMetre = s.bPerMetre;
        for (int i = 1; i <= N; ++i) f.Stn[i] = s.Stn[i];
        std::copy(s.Np + 1, s.Np + s.Stn[N].firstNp + 1, f.Np + 1);
        std::copy(s.Nd + 1, s.Nd + s.Stn[N].firstNd + 1, f.Nd + 1);
        ndBegins_.resize(static_cast<size_t>(N) + 1);
        for (int i = 1; i <= N; ++i) ndBegins_[i] = s.Stn[i].firstNd;
        firstDistance_ = s.Nd[1];
    }

    // Clears the frame and seeds it; with `side` > 0 the frame has no
    // distances and the target of that direction of `seed` is put
    // NOMINAL_SIDE away.
    ProjectStore& start(int seed, int side) {
        ProjectStore& f = clear(side == 0);
        f.Stn[seed].X = f.Stn[seed].Y = LOCAL_ORIGIN;
        f.Stn[seed].orientation = 0.0;
        if (side > 0) {
            const int t = f.Np[side].n;
            f.Stn[t].X = LOCAL_ORIGIN + NOMINAL_SIDE * cosG(f.Np[side].p);
            f.Stn[t].Y = LOCAL_ORIGIN + NOMINAL_SIDE * sinG(f.Np[side].p);
        }
        return f;
    }

    // Clears the tables and puts every point of `placed` in place, in the
    // network's coordinates and with its distances: the rounds then go on
    // from the network's points and a fitted frame's.
    ProjectStore& startFrom(const PointStates& placed) {
        ProjectStore& f = clear(true);
        for (int i = 1; i < f.networkPointCount; ++i)
            if (placed.placed(i)) {
                f.Stn[i].X = placed.X[i];
                f.Stn[i].Y = placed.Y[i];
            }
        return f;
    }

private:
    ProjectStore& clear(bool withDistances) {
        ProjectStore& f = f_;
        f.protocolText.clear();  // what the methods say in a frame is about the frame
        const int N = f.networkPointCount;
        for (int i = 1; i <= N; ++i) {
            f.Stn[i].X = f.Stn[i].Y = 0.0;
            f.Stn[i].orientation = compute::NO_ORIENTATION;
            f.Stn[i].firstNd = withDistances ? ndBegins_[i] : 1;
        }
        f.Nd[1] = withDistances ? firstDistance_ : NdRow{};
        return f;
    }

    // One store serves every frame of the program (the computation runs on
    // one thread): making its tables anew for each local solution would cost
    // more than the frame's rounds.
    static ProjectStore& reusedStore() {
        static const std::unique_ptr<ProjectStore> store = std::make_unique<ProjectStore>();
        return *store;
    }

    ProjectStore& f_;
    std::vector<int> ndBegins_;
    NdRow firstDistance_{};  // Nd row 1, which a frame without distances makes its sentinel
};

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

// Misclosures of observations at their targets [m]: the worst and where,
// and how many observations there are beyond the unknowns they fix.
struct Misclosures {
    double worst = 0.0;
    int worstPoint = 0;
    int redundancy = 0;
};

// A frame fitted onto the network, with what checks it: the residuals at
// its given points (when more of them are held than the fit needs) and the
// misclosures of its own observations beyond those that place its points.
struct FittedFrame {
    int seed = 0;
    bool withScale = false;
    PointStates local, fitted;  // fitted: in the network's coordinates
    std::vector<int> given;
    Fit fit;
    int placedCount = 0;
    int fitRedundancy = 0;
    Misclosures own;
    double tolerance = 0.0;
    double worstGiven = 0.0;
    int worstGivenPoint = 0;
    int firstNew = 0;  // first point without coordinates that it places
    // Given points that the frame reached by rays alone, put in by the
    // similarity that its rays fix: the fit reproduces them, so only the
    // frame's own observations or the network's check it.
    std::vector<int> givenOnRays;

    // Where the given points check the fit, they decide: the misclosures
    // of a large frame's own observations show how its chains of
    // approximate points drift apart, which the adjustment removes. Where
    // they do not, only the frame's own observations can confirm it.
    bool checked() const { return fitRedundancy > 0 || own.redundancy > 0; }
    bool ownDecides() const { return fitRedundancy <= 0; }
    double worst() const { return ownDecides() ? own.worst : worstGiven; }
    bool fits() const { return checked() && worst() <= tolerance; }
    // How far it misses, in tolerances; a frame without a check comes last.
    double miss() const {
        return checked() ? worst() / tolerance : std::numeric_limits<double>::infinity();
    }
};

// Tolerance [m] of the frame (see placeByLocalSolution): the frame carries
// its orientation and its distances from station to station, round after
// round, so its errors grow as an open traverse's do; how many points the
// frame or the network holds besides does not matter.
double frameTolerance(const ProjectStore& s, const FittedFrame& f, int rounds) {
    double cX = 0.0, cY = 0.0;
    for (const int i : f.given) {
        cX += f.fitted.X[i] / static_cast<double>(f.given.size());
        cY += f.fitted.Y[i] / static_cast<double>(f.given.size());
    }
    double span = 0.0;
    for (const int i : f.given) span = std::max(span, 2.0 * std::hypot(f.fitted.X[i] - cX, f.fitted.Y[i] - cY));
    const double approximate = 0.003 * std::sqrt(double(rounds)) * s.params.a;
    const double carried = 3.0 * s.m0 / (compute::CC_PER_GON * compute::RHO) * span * std::sqrt(double(rounds));
    return approximate + carried;
}

// Misclosures in the coordinates p of the observations that involve an
// unknown point (`unknown` by row; every other placed point is held): each
// station's directions against their mean orientation (as a shift at the
// target) and, `withDistances`, the distances. The redundancy is the
// observations less the unknowns: two coordinates per unknown point, an
// orientation per station that no direction between held points orients,
// less the `datum` that a fit supplies.
Misclosures misclosures(ProjectStore& s, const PointStates& p, const std::vector<char>& unknown, int datum,
                        bool withDistances) {
    Misclosures out;
    const int N = s.networkPointCount;
    int observations = 0, unknowns = -datum;
    for (int c = 1; c < N; ++c)
        if (unknown[c]) unknowns += 2;
    auto note = [&](double v, int at) {
        if (!(v <= out.worst)) {
            out.worst = v;
            out.worstPoint = at;
        }
    };
    auto counted = [&](int c, int t) { return t != c && p.placed(t) && (unknown[c] || unknown[t]); };
    for (int c = 1; c < N; ++c) {
        if (!p.placed(c)) continue;
        // A held station's directions to held points fix its orientation;
        // only a station without them has it as an unknown.
        double sumSin = 0.0, sumCos = 0.0;
        int count = 0, held = 0;
        for (int r = npBegin(s, c); r < npEnd(s, c); ++r) {
            const int t = s.Np[r].n;
            if (t == c || !p.placed(t)) continue;
            const double O = azimuth(p.X[t] - p.X[c], p.Y[t] - p.Y[c]) - s.Np[r].p;
            sumSin += sinG(O);
            sumCos += cosG(O);
            if (counted(c, t))
                ++count;
            else
                ++held;
        }
        if (count > 0) {
            observations += count;
            if (held == 0) ++unknowns;
            const double O = azimuth(sumCos, sumSin);
            for (int r = npBegin(s, c); r < npEnd(s, c); ++r) {
                const int t = s.Np[r].n;
                if (!counted(c, t)) continue;
                const double v =
                    reduceDifference(mod400(azimuth(p.X[t] - p.X[c], p.Y[t] - p.Y[c]) - O - s.Np[r].p));
                note(std::fabs(v) / compute::RHO * std::hypot(p.X[t] - p.X[c], p.Y[t] - p.Y[c]), t);
            }
        }
        if (!withDistances) continue;
        for (int r = ndBegin(s, c); r < ndEnd(s, c); ++r) {
            const int t = s.Nd[r].n;
            if (!counted(c, t)) continue;
            ++observations;
            note(std::fabs(std::hypot(p.X[t] - p.X[c], p.Y[t] - p.Y[c]) - s.Nd[r].d), t);
        }
    }
    out.redundancy = observations - unknowns;
    return out;
}

// The frame of `seed` (side 0: on its measured sides) fitted onto the
// given points it holds; false when it holds fewer than two, or no point
// that the network lacks.
bool fitSeed(ProjectStore& s, FrameTables& tables, const PointStates& network, int seed, int side, FittedFrame& f,
             RayCrossing* narrow) {
    const int N = s.networkPointCount;
    ProjectStore& frameStore = tables.start(seed, side);
    int rounds = runRounds(frameStore, true, nullptr);
    f = FittedFrame{};
    f.seed = seed;
    f.withScale = side > 0;
    int heldGiven = 0;
    for (int i = 1; i < s.firstNewPoint; ++i) heldGiven += network.placed(i) && hasPositiveXY(frameStore, i);
    if (heldGiven < 2) {
        f.givenOnRays = placeGivenOnRays(frameStore, s);
        if (!f.givenOnRays.empty()) {
            // The similarity fixes the frame's scale, as the fit would.
            f.withScale = true;
            rounds += runRounds(frameStore, true, nullptr);
        }
    }
    f.local = takeStates(frameStore);
    for (int i = 1; i < N; ++i) {
        if (!f.local.placed(i)) continue;
        ++f.placedCount;
        if (i < s.firstNewPoint && network.placed(i)) f.given.push_back(i);
        if (!network.placed(i) && f.firstNew == 0) f.firstNew = i;
    }
    if (f.given.size() < 2 && narrow) noteNarrowCrossing(frameStore, s.firstNewPoint, seed, *narrow);
    if (f.given.size() < 2 || f.firstNew == 0 || !fitFrame(f.local, network, f.given, f.withScale, f.fit)) return false;
    f.fitted = f.local;
    for (int i = 1; i < N; ++i)
        if (f.local.placed(i)) f.fit.apply(f.local.X[i], f.local.Y[i], f.fitted.X[i], f.fitted.Y[i]);
    f.fitRedundancy = f.givenOnRays.empty() ? 2 * static_cast<int>(f.given.size()) - (f.withScale ? 4 : 3) : 0;
    for (const int i : f.given) {
        const double v = std::hypot(network.X[i] - f.fitted.X[i], network.Y[i] - f.fitted.Y[i]);
        if (!(v <= f.worstGiven)) {
            f.worstGiven = v;
            f.worstGivenPoint = i;
        }
    }
    f.tolerance = frameTolerance(s, f, rounds);
    std::vector<char> inFrame(static_cast<size_t>(N), 0);
    for (int i = 1; i < N; ++i) inFrame[i] = f.fitted.placed(i);
    f.own = misclosures(s, f.fitted, inFrame, f.withScale ? 4 : 3, !f.withScale);
    return true;
}

// The listing of the fit: rotation, scale, the residuals at the given
// points where they check it, and the misclosures of the frame's own
// observations.
void listFit(ProjectStore& s, const PointStates& network, const FittedFrame& f) {
    listLine(s, nullptr, "\n\t  Локално решение от станция %s със свободна ориентация\n", stnName(s, f.seed).c_str());
    const char* scaleSource = f.withScale ? cp1251::lit(" (от дадените точки)") : "";
    listLine(s, nullptr, "\t  Завъртане %9.4lf [гон], мащаб %10.6lf%s\n", mod400(azimuth(f.fit.zr, f.fit.zi)),
             std::hypot(f.fit.zr, f.fit.zi), scaleSource);
    if (f.fitRedundancy > 0) {
        listLine(s, nullptr, "\t  Разлики в дадените точки (допуск %.3lf m):\n", f.tolerance);
        for (const int i : f.given)
            listLine(s, nullptr, "\t  %11s  vX=%8.3lf  vY=%8.3lf\n", stnName(s, i).c_str(),
                     network.X[i] - f.fitted.X[i], network.Y[i] - f.fitted.Y[i]);
    } else if (!f.givenOnRays.empty()) {
        std::string names;
        for (const int i : f.givenOnRays) names += (names.empty() ? "" : ",") + stnName(s, i);
        listLine(s, nullptr, "\t  Напасването е без проверка: дадените точки%s са в решението по лъчите към тях\n",
                 names.c_str());
    } else {
        listLine(s, nullptr,
                 "\t  Напасването е без проверка: двете дадени точки определят завъртането и мащаба\n");
    }
    if (f.own.redundancy > 0 && f.ownDecides())
        listLine(s, nullptr,
                 "\t  Несъвпадения на измерванията в решението: най-голямото е %.3lf m в точка %s (допуск %.3lf m)\n",
                 f.own.worst, stnName(s, f.own.worstPoint).c_str(), f.tolerance);
    else if (f.own.redundancy > 0)
        listLine(s, nullptr, "\t  Несъвпадения на измерванията в решението: най-голямото е %.3lf m в точка %s\n",
                 f.own.worst, stnName(s, f.own.worstPoint).c_str());
    else
        listLine(s, nullptr, "\t  Измерванията в решението нямат излишни\n");
}

// The stop of a frame that does not fit, that nothing checks, or (with
// `network`) that the network's other observations do not confirm.
void reportMisfit(ProjectStore& s, const FittedFrame& f, const Misclosures* network = nullptr) {
    const std::string seed = stnName(s, f.seed);
    if (!f.checked() && !(network && network->redundancy > 0)) {
        const std::string name = stnName(s, f.firstNew);
        s.protocolText += cp1251::format(
            "\n      --->  Локалното решение от станция %s е без проверка: нищо не потвърждава точка %s\n",
            seed.c_str(), name.c_str());
        listLine(s, nullptr, "\t   --->  Локалното решение е без проверка: нищо не потвърждава точка %s\n",
                 name.c_str());
        return;
    }
    const bool atGiven = !network && !f.ownDecides();
    const Misclosures& own = network ? *network : f.own;
    const std::string name = stnName(s, atGiven ? f.worstGivenPoint : own.worstPoint);
    const double v = atGiven ? f.worstGiven : own.worst;
    const char* what = network  ? cp1251::lit("не се съгласува с другите измервания в мрежата")
                       : atGiven ? cp1251::lit("не пасва на дадените точки")
                                 : cp1251::lit("не се съгласува със своите измервания");
    s.protocolText += cp1251::format(
        "\n      --->  Локалното решение от станция %s %s: в точка %s разликата е %.3lf m при допуск %.3lf m\n",
        seed.c_str(), what, name.c_str(), v, f.tolerance);
    listLine(s, nullptr, "\t   --->  Локалното решение %s: в точка %s разликата е %.3lf m при допуск %.3lf m\n",
             what, name.c_str(), v, f.tolerance);
}

// The network's other observations on a frame that nothing of its own
// checks: on a copy of the tables the rounds go on from the network's
// points and the frame's, and the observations that involve a point the
// network lacked are compared, the network's points held.
Misclosures checkByNetwork(ProjectStore& s, FrameTables& tables, const PointStates& network, const FittedFrame& f) {
    const int N = s.networkPointCount;
    PointStates placed = network;
    for (int i = 1; i < N; ++i)
        if (f.local.placed(i) && !network.placed(i)) {
            placed.X[i] = f.fitted.X[i];
            placed.Y[i] = f.fitted.Y[i];
        }
    ProjectStore& copy = tables.startFrom(placed);
    runRounds(copy, true, nullptr);
    const PointStates after = takeStates(copy);
    std::vector<char> unknown(static_cast<size_t>(N), 0);
    for (int i = 1; i < N; ++i) unknown[i] = after.placed(i) && !network.placed(i);
    return misclosures(s, after, unknown, 0, true);
}

// Places and lists the frame's points that the network lacks.
int placeFrame(ProjectStore& s, const PointStates& network, const FittedFrame& f) {
    int placed = 0;
    for (int i = 1; i < s.networkPointCount; ++i) {
        if (!f.local.placed(i) || network.placed(i)) continue;
        if (!placePoint(s, i, f.fitted.X[i], f.fitted.Y[i])) continue;
        ++placed;
        listLine(s, nullptr, " %11s %11.3lf %11.3lf %8.4lf Локално решение от %11s\n", stnName(s, i).c_str(),
                 s.Stn[i].X, s.Stn[i].Y, s.Stn[i].orientation, stnName(s, f.seed).c_str());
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
    seeds.tried.resize(2 * (static_cast<size_t>(N) + 1), 0);
    const PointStates network = takeStates(s);
    FrameTables tables(s);
    FittedFrame best;
    Misclosures bestOther;  // of the best where it has no check of its own
    bool misfit = false;
    int otherSeeds = OTHER_SEEDS_AFTER_MISFIT + 1;
    // A frame seeded on a measured side has the network's scale.
    for (const bool measured : {true, false}) {
        char* tried = seeds.tried.data() + (measured ? 0 : N + 1);
        for (int seed = 1; seed < N && otherSeeds > 0; ++seed) {
            if (tried[seed] || !canSeed(s, network, seed)) continue;
            if (measured != hasMeasuredSide(s, seed)) continue;
            tried[seed] = 1;
            std::vector<char> built(static_cast<size_t>(N), 0);
            bool held = false;
            for (const int side : measured ? std::vector<int>{0} : nominalSides(s, seed)) {
                FittedFrame frame;
                held = fitSeed(s, tables, network, seed, side, frame, seeds.narrow);
                if (!held) {
                    for (int i = 1; i < N; ++i) built[i] |= frame.local.placed(i) && frame.local.O[i] >= 0.0;
                    continue;
                }
                // A frame without a check of its own is taken only where the
                // network's other observations confirm it.
                Misclosures other;
                if (!frame.checked()) other = checkByNetwork(s, tables, network, frame);
                const bool confirmed = other.redundancy > 0 && other.worst <= frame.tolerance;
                if (frame.fits() || confirmed) {
                    listFit(s, network, frame);
                    if (confirmed)
                        listLine(s, nullptr,
                                 "\t  Другите измервания в мрежата го потвърждават: най-голямото несъвпадение е "
                                 "%.3lf m в точка %s (допуск %.3lf m)\n",
                                 other.worst, stnName(s, other.worstPoint).c_str(), frame.tolerance);
                    return placeFrame(s, network, frame);
                }
                // Another seed grows the frame by other methods and in another
                // order, which may avoid a point placed badly.
                if (!misfit || frame.miss() < best.miss()) {
                    best = frame;
                    bestOther = other;
                }
                misfit = true;
                --otherSeeds;
                break;
            }
            // A station that frames on every side placed and oriented would
            // build them again.
            if (!held)
                for (int i = 1; i < N; ++i)
                    if (built[i]) tried[i] = 1;
        }
    }
    if (!misfit) return 0;
    listFit(s, network, best);
    reportMisfit(s, best, best.checked() ? nullptr : &bestOther);
    return -1;
}

}  // namespace approx
