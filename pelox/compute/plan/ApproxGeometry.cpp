#include "pelox/compute/plan/ApproxGeometry.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/platform/Cp1251.h"

#include <algorithm>
#include <cstdarg>

namespace approx {

double measuredDistance(ProjectStore& s, int a, int b) {
    const int r1 = findDistance(s, a, b);
    const int r2 = findDistance(s, b, a);
    if (r1 > 0 && r2 > 0) return 0.5 * (s.Nd[r1].d + s.Nd[r2].d);
    if (r1 > 0) return s.Nd[r1].d;
    if (r2 > 0) return s.Nd[r2].d;
    return 0.0;
}

bool placePoint(ProjectStore& s, int i, double X, double Y) {
    if (!std::isfinite(X) || !std::isfinite(Y) || X <= 0.0 || Y <= 0.0) return false;
    s.Stn[i].X = X;
    s.Stn[i].Y = Y;
    return true;
}

namespace {
// The computation runs on one thread.
int frameDepth = 0;
bool twinsDeferred = false;
int twinsWaiting = 0;
std::vector<PlacedTwin>* twinLog = nullptr;
}  // namespace

TwinLog::TwinLog() : was_(twinLog) { twinLog = &twins; }
TwinLog::~TwinLog() { twinLog = was_; }
void noteTwinPlaced(int point, double reserveX, double reserveY) {
    if (twinLog) twinLog->push_back({point, reserveX, reserveY});
}

LocalFrameRounds::LocalFrameRounds() { ++frameDepth; }
LocalFrameRounds::~LocalFrameRounds() { --frameDepth; }
bool inLocalFrame() { return frameDepth > 0; }

TwinsDeferred::TwinsDeferred(bool defer) : was_(twinsDeferred), waitingBefore_(twinsWaiting) {
    twinsDeferred = defer;
}
TwinsDeferred::~TwinsDeferred() { twinsDeferred = was_; }
bool TwinsDeferred::anyWaited() const { return twinsWaiting != waitingBefore_; }
bool placesTwinsNow() {
    if (inLocalFrame()) return false;
    if (twinsDeferred) ++twinsWaiting;
    return !twinsDeferred;
}

void listLine(ProjectStore& s, std::string* echo, const char* utf8Format, ...) {
    va_list args;
    va_start(args, utf8Format);
    const std::string text = cp1251::vformat(utf8Format, args);
    va_end(args);
    s.listingFile.write(text);
    if (echo) *echo += text;
}

namespace {

// Counting sort of the rows by target; `firstOnly` keeps one row per station
// and target.
template <typename RowsOf, typename TargetOf>
RowsByTarget rowsByTarget(const ProjectStore& s, RowsOf rowsOf, TargetOf targetOf, bool firstOnly) {
    const int N = s.networkPointCount;
    RowsByTarget index;
    index.begin.assign(static_cast<size_t>(N) + 1, 0);
    std::vector<int> lastStation(static_cast<size_t>(N) + 1, 0);
    auto eachRow = [&](auto take) {
        std::fill(lastStation.begin(), lastStation.end(), 0);
        for (int t = 1; t < N; ++t) {
            int b = 0, e = 0;
            rowsOf(t, b, e);
            for (int r = b; r < e; ++r) {
                const int i = targetOf(r);
                if (i < 1 || i >= N || (firstOnly && lastStation[i] == t)) continue;
                lastStation[i] = t;
                take(i, t, r);
            }
        }
    };
    eachRow([&](int i, int, int) { ++index.begin[i]; });
    int sum = 0;
    for (int i = 1; i <= N; ++i) {
        const int count = index.begin[i];
        index.begin[i] = sum;
        sum += count;
    }
    index.begin[0] = 0;
    index.station.assign(static_cast<size_t>(sum), 0);
    index.row.assign(static_cast<size_t>(sum), 0);
    std::vector<int> next(index.begin);
    eachRow([&](int i, int t, int r) {
        const int at = next[i]++;
        index.station[at] = t;
        index.row[at] = r;
    });
    return index;
}

}  // namespace

RowsByTarget directionsByTarget(const ProjectStore& s) {
    return rowsByTarget(
        s, [&](int t, int& b, int& e) { b = npBegin(s, t), e = npEnd(s, t); }, [&](int r) { return s.Np[r].n; },
        false);
}

RowsByTarget distancesByTarget(const ProjectStore& s) {
    return rowsByTarget(
        s, [&](int t, int& b, int& e) { b = ndBegin(s, t), e = ndEnd(s, t); }, [&](int r) { return s.Nd[r].n; },
        true);
}

}  // namespace approx
