// The rounds of approximate coordinates (stage VIII of Popm).
#include "pelox/compute/plan/Abris.h"
#include "pelox/compute/plan/ApproxCoordinates.h"
#include "pelox/compute/plan/ApproxGeometry.h"
#include "pelox/compute/plan/ApproxLocalFrame.h"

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
    double sumSin = 0.0, sumCos = 0.0;
    for (int r = npBegin(s, c); r < npEnd(s, c); ++r) {
        const int t = s.Np[r].n;
        if (t == c || !hasPositiveXY(s, t)) continue;
        const double O = azimuthBetween(s, c, t) - s.Np[r].p;
        sumSin += sinG(O);
        sumCos += cosG(O);
    }
    if (sumSin == 0.0 && sumCos == 0.0) return;
    const double O = mod400(azimuth(sumCos, sumSin));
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

int approximateCoordinates(ProjectStore& s, RayCrossing* narrowInFrame) {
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
