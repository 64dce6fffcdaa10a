// The rounds of approximate coordinates (stage VIII of Popm).
#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/Abris.h"
#include "pelox/compute/plan/ApproxCoordinates.h"
#include "pelox/compute/plan/ApproxGeometry.h"
#include "pelox/compute/plan/ApproxLocalFrame.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace approx;

namespace {

using Method = int (*)(ProjectStore&, std::string*);
const Method kMethods[] = {computePolarPoints, forwardIntersection, resection, linearIntersection,
                           linearAngularIntersection, rayAndAngle};
constexpr int METHOD_COUNT = sizeof kMethods / sizeof kMethods[0];
constexpr int LINEAR_INTERSECTION = 3;

// The methods read only the coordinates, the orientations and the averaged
// tables, so a method called again on a network that nothing has changed
// since its last call places no point and writes the same lines as then.
// Such a call repeats those lines instead of sweeping the network again: a
// point that no method reaches would otherwise cost five sweeps for every
// point after it.
class MethodCalls {
public:
    MethodCalls(ProjectStore& s, UndecidedCrossings* undecided) : s_(s), undecided_(undecided) {
        takeCoordinates();
    }

    void call(int m) {
        Result& last = results_[m];
        if (last.valid) {
            s_.listingFile.write(last.listing);
            s_.protocolText += last.protocol;
            return;
        }
        const std::size_t protocolStart = s_.protocolText.size();
        std::string listing;
        if (m == LINEAR_INTERSECTION)
            linearIntersection(s_, &listing, undecided_);
        else
            kMethods[m](s_, &listing);
        if (coordinatesChanged()) {
            takeCoordinates();
            forget();
            return;
        }
        last.valid = true;
        last.listing = std::move(listing);
        last.protocol = s_.protocolText.substr(protocolStart);
    }

    // After orientations changed every method must look again.
    void forget() {
        for (Result& r : results_) r.valid = false;
    }

private:
    struct Result {
        bool valid = false;
        std::string listing, protocol;
    };

    void takeCoordinates() {
        const int N = s_.networkPointCount;
        coordinates_.resize(2 * static_cast<std::size_t>(N));
        for (int c = 1; c < N; ++c) {
            coordinates_[2 * c] = s_.Stn[c].X;
            coordinates_[2 * c + 1] = s_.Stn[c].Y;
        }
    }
    bool coordinatesChanged() const {
        for (int c = 1; c < s_.networkPointCount; ++c)
            if (coordinates_[2 * c] != s_.Stn[c].X || coordinates_[2 * c + 1] != s_.Stn[c].Y) return true;
        return false;
    }

    ProjectStore& s_;
    Result results_[METHOD_COUNT];
    UndecidedCrossings* undecided_;
    std::vector<double> coordinates_;
};

// Orientation of a station of the local frame from its placed targets: the
// mean of the values its directions imply, on the circle.
void orientInLocalFrame(ProjectStore& s, int c) {
    double O = 0.0;
    if (!meanOrientation(s, c, s.Stn[c].X, s.Stn[c].Y, O)) return;
    if (std::isfinite(O)) s.Stn[c].orientation = O;
}

}  // namespace

namespace approx {

int orientPlacedPoints(ProjectStore& s, bool localFrame) {
    int oriented = 0;
    for (int c = localFrame ? 1 : s.firstNewPoint; c < s.networkPointCount; ++c) {
        if (!hasPositiveXY(s, c) || isOriented(s, c)) continue;
        if (localFrame)
            orientInLocalFrame(s, c);
        else
            Abris(s, c, c + 1);
        if (isOriented(s, c)) ++oriented;
    }
    return oriented;
}

int runRounds(ProjectStore& s, bool localFrame, UndecidedCrossings* undecided) {
    const int N = s.networkPointCount;
    const int first = localFrame ? 1 : s.firstNewPoint;
    std::optional<LocalFrameRounds> frameRules;
    if (localFrame) frameRules.emplace();
    MethodCalls calls(s, undecided);
    int rounds = 0;
    // Points with two solutions wait until a round places nothing else.
    bool deferTwins = !localFrame;
    for (int changes = 1; changes > 0; ++rounds) {
        changes = 0;
        calls.forget();
        const TwinsDeferred twins(deferTwins);
        for (int c = first; c < N; ++c) {
            if (hasPositiveXY(s, c)) continue;
            for (int m = 0; m < METHOD_COUNT; ++m) {
                calls.call(m);
                if (hasPositiveXY(s, c)) {
                    ++changes;
                    break;
                }
            }
        }
        changes += orientPlacedPoints(s, localFrame);
        if (changes == 0 && deferTwins && twins.anyWaited()) {
            deferTwins = false;
            changes = 1;
        } else if (changes > 0 && !localFrame) {
            deferTwins = true;
        }
    }
    return rounds;
}

}  // namespace approx

namespace {

int placeAllPoints(ProjectStore& s, RayCrossing* narrowInFrame) {
    std::vector<char> placedHere(static_cast<size_t>(s.networkPointCount), 0), orientedHere = placedHere;
    for (int c = s.firstNewPoint; c < s.networkPointCount; ++c) {
        placedHere[static_cast<size_t>(c)] = !hasPositiveXY(s, c);
        orientedHere[static_cast<size_t>(c)] = !isOriented(s, c);
    }
    UndecidedCrossings undecided;
    runRounds(s, false, &undecided);
    while (placeDistancePairs(s) > 0) runRounds(s, false, &undecided);
    LocalFrameSeeds seeds;
    seeds.narrow = narrowInFrame;
    while (firstNewPointWithoutCoordinates(s) > 0) {
        const int placed = placeByLocalSolution(s, seeds);
        if (placed < 0) return -1;
        if (placed == 0) break;
        // The frame's stations sight the points it left; oriented, they
        // place them by polar points and forward intersections before a
        // resection on the frame's approximate points could.
        orientPlacedPoints(s, false);
        runRounds(s, false, &undecided);
    }
    refineChainedPoints(s, placedHere, orientedHere);
    listUndecidedCrossings(s, undecided);
    return 1;
}

// Coordinates and orientations of every point of the network.
class PointsAsThey {
public:
    explicit PointsAsThey(const ProjectStore& s) {
        for (int c = 1; c < s.networkPointCount; ++c)
            points_.push_back({s.Stn[c].X, s.Stn[c].Y, s.Stn[c].orientation});
    }
    void restore(ProjectStore& s) const {
        for (int c = 1; c < s.networkPointCount; ++c) {
            const Point& p = points_[static_cast<size_t>(c - 1)];
            s.Stn[c].X = p.X;
            s.Stn[c].Y = p.Y;
            s.Stn[c].orientation = p.orientation;
        }
    }

private:
    struct Point {
        double X, Y, orientation;
    };
    std::vector<Point> points_;
};

// The observations of the new points placed against their coordinates: the
// mean square of their misses in a-priori errors (directions with the
// orientation they give on the mean and the centring of both ends,
// distances), and how many.
struct Agreement {
    double sum = 0.0;
    int count = 0;
    double meanSquare() const { return count > 0 ? sum / count : 0.0; }
};

Agreement agreementOfNewPoints(ProjectStore& s) {
    const double m0 = std::max(1.0, static_cast<double>(s.m0));  // [cc]
    const double centringMm = std::hypot(s.params.tci, s.params.tcs);
    Agreement a;
    for (int i = s.firstNewPoint; i < s.networkPointCount; ++i) {
        if (!hasPositiveXY(s, i)) continue;
        double O = 0.0;
        meanOrientation(s, i, s.Stn[i].X, s.Stn[i].Y, O);
        for (int r = npBegin(s, i); r < npEnd(s, i); ++r) {
            const int t = s.Np[r].n;
            if (t == i || !hasPositiveXY(s, t)) continue;
            // Centring turns a short sight's direction more than the reading's error.
            const double d = std::max(pointDistance(s, i, t), 0.01);
            const double centring = centringMm / 1000.0 / d * compute::CC_PER_GON * compute::RHO;  // [cc]
            const double v = reduceDifference(azimuthBetween(s, i, t) - O - s.Np[r].p) * compute::CC_PER_GON /
                             std::hypot(m0, centring);
            a.sum += v * v;
            ++a.count;
        }
        for (int r = ndBegin(s, i); r < ndEnd(s, i); ++r) {
            const int t = s.Nd[r].n;
            if (t == i || !hasPositiveXY(s, t)) continue;
            const double d = s.Nd[r].d;
            const double sigma = std::max(1.0, s.params.a + s.params.b * d / 1000.0) / 1000.0;  // [m]
            const double v = (std::hypot(s.Stn[t].X - s.Stn[i].X, s.Stn[t].Y - s.Stn[i].Y) - d) / sigma;
            a.sum += v * v;
            ++a.count;
        }
    }
    return a;
}

// Points with two solutions tried again on the other one, at most.
constexpr std::size_t TWINS_TRIED = 4;
// A mean square of the misses (in a-priori errors) below which the points
// meet their observations as closely as readings can: a tenth of the
// a-priori error on the mean. Above it, the other solution of a point may
// still meet them far better, though both lie within the a-priori errors.
constexpr double MEETS_ALL = 0.01;
// The first of two solutions is a choice nothing made: the other is kept
// where the observations meet the network computed from it clearly better,
// within the a-priori errors too (the solution more likely given them).
constexpr double CLEARLY_BETTER = 0.8;

}  // namespace

int approximateCoordinates(ProjectStore& s, RayCrossing* narrowInFrame) {
    const PointsAsThey before(s);
    TwinLog log;
    if (placeAllPoints(s, narrowInFrame) < 0) return -1;
    // A point with two solutions was placed before anything told them apart.
    // Where the network's observations then miss the points, the network is
    // computed again from the other solution, which is kept where they agree
    // clearly better.
    Agreement best = agreementOfNewPoints(s);
    if (log.twins.empty() || best.meanSquare() <= MEETS_ALL) return 1;
    PointsAsThey kept(s);
    int chosen = 0;  // the point whose other solution is kept
    const std::vector<PlacedTwin> twins = log.twins;
    for (std::size_t k = 0; k < twins.size() && k < TWINS_TRIED; ++k) {
        const PlacedTwin& twin = twins[k];
        before.restore(s);
        placePoint(s, twin.point, twin.reserveX, twin.reserveY);
        listLine(s, nullptr,
                 "\t   ---> Измерванията не пасват добре на точките: изчисляват се отново от резервното решение"
                 " за точка %11s\n",
                 stnName(s, twin.point).c_str());
        const TwinLog again;
        // A run that stops is dropped with its stop message: the first stands.
        const std::size_t protocolBefore = s.protocolText.size();
        if (placeAllPoints(s, narrowInFrame) < 0) {
            s.protocolText.resize(protocolBefore);
            continue;
        }
        const Agreement other = agreementOfNewPoints(s);
        if (other.count >= best.count && other.meanSquare() < CLEARLY_BETTER * best.meanSquare()) {
            best = other;
            kept = PointsAsThey(s);
            chosen = twin.point;
            if (best.meanSquare() <= MEETS_ALL) break;
        }
    }
    kept.restore(s);
    if (chosen > 0)
        listLine(s, nullptr, "\t   ---> Остава резервното решение за точка %11s: измерванията пасват по-добре\n",
                 stnName(s, chosen).c_str());
    else
        listLine(s, nullptr, "\t   ---> Резервните решения не пасват по-добре: точките остават, както са изчислени първо\n");
    return 1;
}
