// The local solution: a frame from one station with a free orientation,
// built on a placement of its own, adjusted on its own observations and
// fitted onto the given points it holds.
#include "pelox/compute/plan/approx/LocalFrame.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/approx/FrameFit.h"
#include "pelox/compute/plan/approx/JointSolve.h"
#include "pelox/compute/plan/approx/Measure.h"
#include "pelox/compute/plan/approx/Rounds.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace approx {

namespace {

// Every local coordinate stays positive, as the methods need.
constexpr double LOCAL_ORIGIN = 1.0e7;  // [m]
// The first side of a frame that no distance fixes; the fit scales it.
constexpr double NOMINAL_SIDE = 1000.0;  // [m]
// So many first sides of a seed are tried where a frame reaches fewer than
// two given points.
constexpr std::size_t NOMINAL_SIDES_PER_SEED = 3;
// After a frame that holds two given points but does not fit, so many more
// seeds are tried before the best of them stops the stage.
constexpr int OTHER_SEEDS_AFTER_MISFIT = 8;
// A frame's scale off by more than this [ppm] is no atmospheric correction,
// instrument scale or reduction left out, but a distance gone wrong.
constexpr double LARGEST_SCALE_PPM = 500.0;
// A given point's tolerance is never below what the coordinates' last digit
// leaves [m].
constexpr double SMALLEST_TOLERANCE = 0.002;

// A station that can seed a frame: unplaced or unoriented, and itself or one
// of its targets without coordinates.
bool canSeed(const ProjectStore& s, const Placement& network, int c) {
    if (!isStation(s, c)) return false;
    if (!network.placed(c)) return true;
    if (network.oriented(c)) return false;
    for (int r = npBegin(s, c); r < npEnd(s, c); ++r)
        if (!network.placed(s.Np[r].n)) return true;
    return false;
}

// Has c a direction with a measured distance?
bool hasMeasuredSide(const View& v, int c) {
    const ProjectStore& s = v.s();
    for (int r = npBegin(s, c); r < npEnd(s, c); ++r)
        if (s.Np[r].n != c && v.measuredDistance(c, s.Np[r].n) > 0.0) return true;
    return false;
}

// Directions of c that a frame may put NOMINAL_SIDE long, at most
// NOMINAL_SIDES_PER_SEED: to the stations that sight c back (both are then
// oriented at once), then to other stations, then to any point. Another side
// starts the frame on another base, whose intersections may reach given
// points that a short or narrow first base does not.
std::vector<int> nominalSides(const ProjectStore& s, int c) {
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

// A frame fitted onto the network, with what checks it.
struct Frame {
    int seed = 0;
    // Fitted onto points the network placed, not only onto given ones.
    bool onPlaced = false;
    // Built on measured distances: its scale is the distances', and the fit
    // states how far it is from the given points' [ppm].
    bool measuredScale = false;
    double scaleExplained = 0.0;  // what the distances' a-priori errors explain [ppm]
    Placement local;   // adjusted where its own observations fit
    Placement fitted;  // in the network's coordinates
    std::vector<int> given;
    std::vector<int> givenOnRays;  // put in by the similarity that their rays fix
    int raysRedundancy = 0;        // of that similarity's rays (Anchors::Sighted)
    Similarity fit;
    int firstNew = 0;  // first point without coordinates that it places
    // The frame's own observations after its adjustment.
    int ownRedundancy = 0;
    std::vector<Misfit> own;
    bool ownFits = true;
    // The given points: the fit's redundancy, each point's tolerance, and the
    // one that misses most for its tolerance.
    int fitRedundancy = 0;
    std::vector<double> tolerance;
    int worstGiven = -1;  // index into `given`
    double worstRatio = 0.0;
    std::vector<double> givenX, givenY;  // the network's coordinates of `given`

    double missAt(std::size_t k) const {
        return std::hypot(fitted.X[given[k]] - givenX[k], fitted.Y[given[k]] - givenY[k]);
    }

    double scalePpm() const { return (std::hypot(fit.zr, fit.zi) - 1.0) * 1.0e6; }
    // The scale that measured distances give a frame fitted on its given
    // points is itself a check of them: against what no correction left out
    // of the distances reaches. (On rays the given points are put in by the
    // similarity, which the distances' scale does not check.)
    bool scaleChecks() const { return measuredScale && givenOnRays.empty(); }
    double scaleLimit() const { return std::max(scaleExplained, LARGEST_SCALE_PPM); }
    bool scaleFits() const { return !scaleChecks() || std::fabs(scalePpm()) <= scaleLimit(); }
    bool givenCheck() const { return fitRedundancy > 0 || scaleChecks(); }
    bool checked() const { return givenCheck() || ownRedundancy > 0; }
    bool givenFit() const { return (fitRedundancy <= 0 || worstRatio <= 1.0) && scaleFits(); }
    // Its own observations decide where its given points check nothing.
    bool fits() const { return checked() && givenFit() && (givenCheck() || ownFits); }
    // How far it misses, in tolerances; a frame without a check comes last.
    double miss() const {
        if (!checked()) return std::numeric_limits<double>::infinity();
        double worst = fitRedundancy > 0 ? worstRatio : 0.0;
        if (scaleChecks()) worst = std::max(worst, std::fabs(scalePpm()) / scaleLimit());
        if (const Misfit* m = ownRedundancy > 0 ? worstMisfit(own) : nullptr)
            worst = std::max(worst, std::fabs(m->v) / MISFIT_LIMIT);
        return worst;
    }
};

// The frame of `seed` (side 0: on its measured sides; else the direction
// row of the nominal first side) in a placement of its own; `growing`: a
// large frame grows in sweeps and is solved as it grows (GrowingFrame).
Run buildFrame(const Network& net, int seed, int side, bool growing) {
    const ProjectStore& s = net.s;
    Run frame = runOn(emptyPlacement(net.N));
    Placement& local = frame.placement;
    local.place(seed, LOCAL_ORIGIN, LOCAL_ORIGIN);
    local.orient(seed, 0.0);
    if (growing) frame.frame.seed = seed;
    // Its datum, as adjustFrame holds it.
    frame.anchored.assign(static_cast<std::size_t>(net.N), 0);
    frame.anchoredOrientation = frame.anchored;
    frame.anchored[seed] = 1;
    if (side == 0) frame.anchoredOrientation[seed] = 1;
    if (side > 0) {
        const int t = s.Np[side].n;
        if (growing) frame.frame.nominalEnd = t;
        local.place(t, LOCAL_ORIGIN + NOMINAL_SIDE * cosG(s.Np[side].p), LOCAL_ORIGIN + NOMINAL_SIDE * sinG(s.Np[side].p));
        frame.anchored[t] = 1;
    }
    runRounds(frameView(net, side == 0), frame);
    return frame;
}

// The a-priori error of a scale that the frame's distances fix [ppm]: their
// proportional error, and the error of a scale taken from all of them.
double scaleErrorPpm(const View& fv, const Placement& local) {
    const ProjectStore& s = fv.s();
    double weight = 0.0;  // sum of (d / error)^2
    for (int c = 1; c < fv.N(); ++c) {
        if (!local.placed(c)) continue;
        for (int r = ndBegin(s, c); r < ndEnd(s, c); ++r) {
            const int t = s.Nd[r].n;
            if (t == c || !local.placed(t) || !(s.Nd[r].d > 0.0)) continue;
            const double error = distanceError(fv.net, s.Nd[r].d) / 1000.0;  // [m]
            weight += (s.Nd[r].d / error) * (s.Nd[r].d / error);
        }
    }
    const double proportional = fv.net.bPerMetre / 1000.0;
    const double fromAll = weight > 0.0 ? 1.0 / weight : 0.0;
    return 1.0e6 * std::sqrt(proportional * proportional + fromAll);
}

// Adjusts the frame on its own observations, the datum held by the seed and
// its orientation, or (without distances) the seed and the nominal side's
// end. `Q` receives the cofactors of the given points' coordinates where
// they check the fit. Where the adjusted observations do not fit, one holds
// a gross error that the adjustment would spread over the points: the
// frame stays as its methods placed it, and its given points judge it. A
// frame that holds given points only by their rays has them from the
// network's coordinates, not from its own observations, and one that the
// adjustment cannot fix: nothing of their own checks them. False where the
// adjustment does not settle.
bool adjustFrame(const View& fv, Frame& f, int nominalEnd, std::vector<double>& Q) {
    if (!f.givenOnRays.empty()) return true;
    const int N = fv.N();
    std::vector<char> movable(static_cast<std::size_t>(N), 0), held(static_cast<std::size_t>(N), 0);
    for (int i = 1; i < N; ++i) movable[i] = f.local.placed(i);
    movable[f.seed] = 0;
    if (nominalEnd > 0) movable[nominalEnd] = 0;
    if (nominalEnd == 0) held[f.seed] = 1;
    JointSolve solve(fv, f.local, movable, held);
    Placement adjusted = f.local;
    const bool settles = solve.solve(adjusted);
    if (!settles || (f.fitRedundancy > 0 && !solve.cofactors(f.given, Q))) {
        f.fitRedundancy = 0;
        return settles;
    }
    f.ownRedundancy = solve.redundancy();
    f.own = misfitsTouching(fv, adjusted, movable);
    f.ownFits = f.ownRedundancy <= 0 || fitsWithin(f.own, f.ownRedundancy);
    if (f.ownFits) f.local = adjusted;
    return true;
}

// Builds, adjusts and fits the frame of `seed`; false where it holds fewer
// than two given points or no point that the network lacks. A large frame
// whose adjustment does not settle from the points its methods chained is
// built again, growing in sweeps and solved as it grows.
bool fitSeed(const Network& net, const Placement& network, int seed, int side, Anchors anchors, Frame& f,
             RayCrossing& narrow, bool growing = false) {
    const int N = net.N;
    Run frame = buildFrame(net, seed, side, growing);
    const View fv = frameView(net, side == 0);
    f = Frame{};
    f.seed = seed;
    // Distances a few tens of ppm long (a scale or an atmospheric correction
    // left out, a reduction the surveyor did not expect) would misfit a frame
    // held to their scale: every frame takes the given points' scale (the
    // fit's fourth parameter), and one on measured distances states it.
    f.measuredScale = side == 0;
    f.onPlaced = anchors != Anchors::Given;
    const int anchorsEnd = f.onPlaced ? N : net.firstNew;
    int heldGiven = 0;
    for (int i = 1; i < anchorsEnd; ++i) heldGiven += network.placed(i) && frame.placement.placed(i);
    // Fitted by its rays, a frame takes the points it holds with them, not
    // alone: those the network placed carry what the chains before them
    // left, and a fit on them alone has already failed.
    if (anchors == Anchors::Sighted || heldGiven < 2) {
        f.givenOnRays = anchors == Anchors::Sighted ? placeNetworkOnRays(fv, frame.placement, network, f.raysRedundancy)
                                                    : placeGivenOnRays(fv, frame.placement, network, anchorsEnd);
        if (!f.givenOnRays.empty()) runRounds(fv, frame);
    }
    f.local = frame.placement;
    for (int i = 1; i < N; ++i) {
        if (!f.local.placed(i)) continue;
        if (i < anchorsEnd && network.placed(i)) f.given.push_back(i);
        if (!network.placed(i) && f.firstNew == 0) f.firstNew = i;
    }
    if (f.given.size() < 2 && !f.onPlaced) noteNarrowCrossing(fv, f.local, seed, narrow);
    if (f.given.size() < 2 || f.firstNew == 0) return false;
    f.fitRedundancy = f.givenOnRays.empty() ? 2 * static_cast<int>(f.given.size()) - 4 : 0;
    std::vector<double> Q;
    if (!adjustFrame(fv, f, side > 0 ? net.s.Np[side].n : 0, Q) && !growing && isLargeFrame(fv, f.local))
        return fitSeed(net, network, seed, side, anchors, f, narrow, true);
    if (!fitSimilarity(f.local, network, f.given, true, f.fit)) return false;
    if (f.measuredScale) f.scaleExplained = scaleErrorPpm(fv, f.local) * MISFIT_LIMIT;
    f.fitted = f.local;
    for (int i = 1; i < N; ++i)
        if (f.local.placed(i)) f.fit.apply(f.local.X[i], f.local.Y[i], f.fitted.X[i], f.fitted.Y[i]);
    for (const int i : f.given) {
        f.givenX.push_back(network.X[i]);
        f.givenY.push_back(network.Y[i]);
    }
    if (f.fitRedundancy <= 0) return true;
    f.tolerance = givenTolerances(f.fitted, f.given, true, f.fit, Q, MISFIT_LIMIT);
    for (std::size_t k = 0; k < f.given.size(); ++k) {
        f.tolerance[k] = std::max(f.tolerance[k], SMALLEST_TOLERANCE);
        const double ratio = f.missAt(k) / f.tolerance[k];
        if (f.worstGiven < 0 || ratio > f.worstRatio) {
            f.worstGiven = static_cast<int>(k);
            f.worstRatio = ratio;
        }
    }
    return true;
}

// The network's other observations on a frame that nothing of its own
// checks: the rounds go on from the network's points and the frame's, and
// the observations that touch a point the network lacked are solved
// together, the network's points held.
struct Confirmation {
    int redundancy = 0;
    bool fits = false;
    std::vector<Misfit> misfits;
    Placement solved;
};

Confirmation confirmByNetwork(const Network& net, const Run& run, const Frame& f, bool freeDrifted) {
    const int N = net.N;
    Run copy = run;
    for (int i = 1; i < N; ++i)
        if (f.local.placed(i) && !run.placement.placed(i)) copy.placement.place(i, f.fitted.X[i], f.fitted.Y[i]);
    const View v = networkView(net);
    orientPlaced(v, copy);
    runRounds(v, copy);
    std::vector<char> lacked(static_cast<std::size_t>(N), 0), none(static_cast<std::size_t>(N), 0);
    for (int i = 1; i < N; ++i) lacked[i] = copy.placement.placed(i) && !run.placement.placed(i);
    // A frame on the network's own points takes them as the methods left
    // them, each some centimetres off after a long chain: solved together
    // with the frame's, they are held to nothing but their observations.
    if (freeDrifted && static_cast<int>(run.anchored.size()) == N)
        for (int i = 1; i < N; ++i) lacked[i] = lacked[i] || (copy.placement.placed(i) && !run.anchored[i]);
    JointSolve solve(v, copy.placement, lacked, none);
    solve.solve(copy.placement);
    Confirmation c;
    c.redundancy = solve.redundancy();
    c.misfits = misfitsTouching(v, copy.placement, lacked);
    c.fits = c.redundancy > 0 && fitsWithin(c.misfits, c.redundancy);
    c.solved = copy.placement;
    return c;
}

// A frame on given points may still meet, through the network's other
// observations, points that long chains placed some centimetres off: where
// it misfits them as they lie, they are solved with it, held to nothing but
// their observations. A gross error misfits there too, and there it is the
// observation that misses most, not those of the drifted points.
Confirmation confirmByNetwork(const Network& net, const Run& run, const Frame& f) {
    Confirmation c = confirmByNetwork(net, run, f, f.onPlaced);
    if (c.fits || f.onPlaced) return c;
    Confirmation freed = confirmByNetwork(net, run, f, true);
    return freed.redundancy > 0 ? freed : c;
}

// The listing of the fit: rotation, scale, the residuals at the given
// points with their tolerances, and the frame's own observations.
void listFit(Record& r, const ProjectStore& s, const Frame& f) {
    r.list("\n\t  Локално решение от станция %s със свободна ориентация\n", stnName(s, f.seed).c_str());
    const double scale = std::hypot(f.fit.zr, f.fit.zi);
    if (f.scaleChecks()) {
        const double ppm = f.scalePpm();
        r.list("\t  Завъртане %9.4lf [гон], мащаб %10.6lf (%+.0lf ppm, от дадените точки)\n",
               mod400(azimuth(f.fit.zr, f.fit.zi)), scale, ppm);
        if (std::fabs(ppm) > f.scaleExplained)
            r.list("\t  Мащабът е голям: грешките на дължините обясняват до %.0lf ppm\n", f.scaleExplained);
    } else {
        r.list("\t  Завъртане %9.4lf [гон], мащаб %10.6lf (от дадените точки)\n", mod400(azimuth(f.fit.zr, f.fit.zi)),
               scale);
    }
    if (f.fitRedundancy > 0) {
        r.list(f.onPlaced ? "\t  Разлики в точките, които мрежата вече има:\n" : "\t  Разлики в дадените точки:\n");
        for (std::size_t k = 0; k < f.given.size(); ++k)
            r.list("\t  %11s  vX=%8.3lf  vY=%8.3lf  допуск %.3lf m\n", stnName(s, f.given[k]).c_str(),
                   f.givenX[k] - f.fitted.X[f.given[k]], f.givenY[k] - f.fitted.Y[f.given[k]], f.tolerance[k]);
    } else if (!f.givenOnRays.empty()) {
        std::string names;
        for (const int i : f.givenOnRays) names += (names.empty() ? " " : ",") + stnName(s, i);
        r.list("\t  Напасването е без проверка: дадените точки%s са в решението по лъчите към тях\n", names.c_str());
    } else {
        r.list("\t  Напасването е без проверка: двете дадени точки определят завъртането и мащаба\n");
    }
    const Misfit* worst = worstMisfit(f.own);
    if (f.ownRedundancy > 0 && worst)
        r.list("\t  Несъвпадения на измерванията в решението: най-голямото е %.3lf m в %s (допуск %.3lf m)\n",
               worst->misclosure(), observationName(s, *worst).c_str(), worst->tolerance());
    else
        r.list("\t  Измерванията в решението нямат излишни\n");
}

// The stop of a frame that does not fit, or (with `network`) that the
// network's other observations do not confirm.
void reportMisfit(Record& r, const ProjectStore& s, const Frame& f, const Confirmation* network) {
    const std::string seed = stnName(s, f.seed);
    const char* what = nullptr;
    std::string words;
    if (!network && !f.scaleFits()) {
        what = cp1251::lit("не пасва на дадените точки");
        // The given points farthest apart, between which the scale shows most.
        std::size_t a = 0, b = 1;
        for (std::size_t i = 0; i < f.given.size(); ++i)
            for (std::size_t j = i + 1; j < f.given.size(); ++j)
                if (std::hypot(f.givenX[i] - f.givenX[j], f.givenY[i] - f.givenY[j]) >
                    std::hypot(f.givenX[a] - f.givenX[b], f.givenY[a] - f.givenY[b]))
                    a = i, b = j;
        const double apart = std::hypot(f.givenX[a] - f.givenX[b], f.givenY[a] - f.givenY[b]);
        words = cp1251::format("мащабът му е %+.0lf ppm при допуск %.0lf ppm: между дадените точки %s и %s разликата е "
                               "%.3lf m",
                               f.scalePpm(), f.scaleLimit(), stnName(s, f.given[a]).c_str(),
                               stnName(s, f.given[b]).c_str(),
                               std::fabs(apart - apart / std::hypot(f.fit.zr, f.fit.zi)));
    } else if (!network && !f.givenFit()) {
        what = cp1251::lit("не пасва на дадените точки");
        const std::size_t k = static_cast<std::size_t>(f.worstGiven);
        words = cp1251::format("в точка %s разликата е %.3lf m при допуск %.3lf m", stnName(s, f.given[k]).c_str(),
                               f.missAt(k), f.tolerance[k]);
    } else if (network) {
        what = cp1251::lit("не се съгласува с другите измервания в мрежата");
        words = misfitWords(s, network->misfits, network->redundancy);
    } else {
        what = cp1251::lit("не се съгласува със своите измервания");
        words = misfitWords(s, f.own, f.ownRedundancy);
    }
    // Other given points beyond their tolerances: with few given points the
    // fit spreads one point's error over all of them alike.
    std::string others;
    for (std::size_t k = 0; !network && f.scaleFits() && !f.givenFit() && k < f.given.size(); ++k)
        if (static_cast<int>(k) != f.worstGiven && f.missAt(k) > f.tolerance[k])
            others += cp1251::format("; в точка %s - %.3lf m при допуск %.3lf m", stnName(s, f.given[k]).c_str(),
                                     f.missAt(k), f.tolerance[k]);
    const std::string most = network ? missingMost(s, network->misfits) : missingMost(s, f.own);
    r.tell("\n      --->  Локалното решение от станция %s %s: %s%s%s\n", seed.c_str(), what, words.c_str(), others.c_str(),
           most.c_str());
    r.list("\t   --->  Локалното решение %s: %s%s%s\n", what, words.c_str(), others.c_str(), most.c_str());
}

// Places the frame's points that the network lacks.
int placeFrame(const ProjectStore& s, Run& run, const Frame& f, bool unchecked) {
    int placed = 0;
    const Placement network = run.placement;
    for (int i = 1; i < network.size(); ++i) {
        if (!f.local.placed(i) || network.placed(i)) continue;
        placed += run.place(s, i, Solution{f.fitted.X[i], f.fitted.Y[i], How::LocalFrame, {f.seed, 0, 0}}, unchecked);
    }
    return placed;
}

}  // namespace

int placeByLocalFrame(const Network& net, Run& run, Anchors anchors) {
    const int N = net.N;
    const ProjectStore& s = net.s;
    run.framesTried.resize(6 * (static_cast<std::size_t>(N) + 1), 0);
    const Placement network = run.placement;
    const View v = networkView(net);
    Frame best;
    Confirmation bestOther;  // of the best where it has no check of its own
    bool misfit = false;
    int otherSeeds = OTHER_SEEDS_AFTER_MISFIT + 1;
    // A frame seeded on a measured side has the network's scale.
    for (const bool measured : {true, false}) {
        char* tried = run.framesTried.data() + (measured ? 0 : N + 1) + 2 * (N + 1) * static_cast<int>(anchors);
        for (int seed = 1; seed < N && otherSeeds > 0; ++seed) {
            if (tried[seed] || !canSeed(s, network, seed)) continue;
            if (measured != hasMeasuredSide(v, seed)) continue;
            tried[seed] = 1;
            std::vector<char> built(static_cast<std::size_t>(N), 0);
            bool held = false;
            for (const int side : measured ? std::vector<int>{0} : nominalSides(s, seed)) {
                Frame frame;
                held = fitSeed(net, network, seed, side, anchors, frame, run.narrow);
                if (!held) {
                    for (int i = 1; i < N; ++i) built[i] |= i < frame.local.size() && frame.local.placed(i) && frame.local.oriented(i);
                    continue;
                }
                // A frame without a check of its own is taken only where the
                // network's other observations confirm it.
                Confirmation other;
                if (!frame.checked()) other = confirmByNetwork(net, run, frame);
                if (frame.fits() || other.fits) {
                    // Rays that just fix the frame on the network leave its
                    // place unchecked, whatever checks its shape.
                    const bool unchecked =
                        anchors == Anchors::Sighted && !frame.givenOnRays.empty() && frame.raysRedundancy == 0;
                    listFit(run.record, s, frame);
                    if (unchecked) {
                        run.record.list("\t  Нищо не проверява решението: точките му са без проверка\n");
                    } else if (other.fits) {
                        const Misfit* worst = worstMisfit(other.misfits);
                        run.record.list(
                            "\t  Другите измервания в мрежата го потвърждават: най-голямото несъвпадение е %.3lf m в %s "
                            "(допуск %.3lf m)\n",
                            worst ? worst->misclosure() : 0.0, worst ? observationName(s, *worst).c_str() : "",
                            worst ? worst->tolerance() : 0.0);
                    }
                    // A frame fitted by a few rays is no nearer than they
                    // hold it: its points go where the network's
                    // observations, solved together with it, put them.
                    if (anchors == Anchors::Sighted)
                        for (int i = 1; i < N; ++i)
                            if (frame.local.placed(i) && other.solved.placed(i))
                                frame.fitted.place(i, other.solved.X[i], other.solved.Y[i]);
                    const int placed = placeFrame(s, run, frame, unchecked);
                    // With more points placed, a frame of a station tried
                    // before may now hold enough of them.
                    if (anchors != Anchors::Given && placed > 0)
                        std::fill(run.framesTried.begin() + 2 * (N + 1), run.framesTried.end(), 0);
                    return placed;
                }
                // Another seed grows the frame by other methods and in another
                // order, which may avoid a point placed badly; but a frame
                // adjusted on its own observations is the same from any of
                // its stations.
                if (!misfit || frame.miss() < best.miss()) {
                    best = frame;
                    bestOther = other;
                }
                misfit = true;
                --otherSeeds;
                if (frame.ownRedundancy > 0 && frame.ownFits)
                    for (int i = 1; i < N; ++i)
                        if (frame.local.placed(i)) tried[i] = 1;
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
    // Observations that just fix the points place them all the same: the
    // adjustment takes them as they are, and the surveyor is told that a
    // gross error among them cannot show.
    const bool unchecked = !best.checked() && bestOther.redundancy <= 0;
    if (anchors == Anchors::Sighted || (!unchecked && anchors == Anchors::Placed)) return 0;
    listFit(run.record, s, best);
    if (unchecked) {
        run.record.list("\t  Нищо не проверява решението: точките му са без проверка\n");
        return placeFrame(s, run, best, true);
    }
    reportMisfit(run.record, s, best, best.checked() ? nullptr : &bestOther);
    return -1;
}

}  // namespace approx
