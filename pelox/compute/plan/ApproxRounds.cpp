// The rounds of approximate coordinates (stage VIII of Popm).
#include "pelox/compute/plan/Abris.h"
#include "pelox/compute/plan/ApproxCoordinates.h"
#include "pelox/compute/plan/ApproxGeometry.h"

#include <string>
#include <utility>
#include <vector>

using namespace approx;

namespace {

using Method = int (*)(ProjectStore&, std::string*);
const Method kMethods[] = {computePolarPoints, forwardIntersection, resection, linearIntersection,
                           linearAngularIntersection};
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
    explicit MethodCalls(ProjectStore& s) : s_(s) { takeCoordinates(); }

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
            linearIntersection(s_, &listing, &undecided_);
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

    // Points whose linear-intersection crossings nothing told apart.
    const UndecidedCrossings& undecided() const { return undecided_; }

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
    UndecidedCrossings undecided_;
    std::vector<double> coordinates_;
};

}  // namespace

void approximateCoordinates(ProjectStore& s) {
    const int N = s.networkPointCount;
    MethodCalls calls(s);
    for (int changes = 1; changes > 0;) {
        changes = 0;
        calls.forget();
        for (int c = s.firstNewPoint; c < N; ++c) {
            if (hasPositiveXY(s, c)) continue;
            for (int m = 0; m < METHOD_COUNT; ++m) {
                calls.call(m);
                if (hasPositiveXY(s, c)) {
                    ++changes;
                    break;
                }
            }
        }
        for (int c = s.firstNewPoint; c < N; ++c) {
            if (!hasPositiveXY(s, c) || isOriented(s, c)) continue;
            Abris(s, c, c + 1);
            if (isOriented(s, c)) ++changes;
        }
    }
    listUndecidedCrossings(s, calls.undecided());
}
