#include "Networks.h"

#include "pelox/store/PointNumbers.h"

#include <cmath>
#include <vector>

namespace {

constexpr int GIVEN_CLASS = 3;   // below the plan class: taken from the register
constexpr int NEW_CLASS = 5;     // the plan class: a new point
constexpr int POINT_TYPE = 2;
constexpr int HEIGHT_CLASS = 3;  // a benchmark (below Klasv)

// Mean errors of the normal noise of the observations, the a-priori errors
// of setParams.
constexpr double DIRECTION_NOISE = 0.00017320508;  // [gon]
constexpr double DISTANCE_NOISE = 0.0011547005;    // [m]
constexpr double LEVEL_NOISE = 0.00057735027;      // [m], a link of some 300 m

// The earth's radius of the preliminary processing, which brings a measured
// horizontal distance at the station's height H to sea level by R / (R + H);
// the bench's local system adds no projection factor.
constexpr double EARTH_RADIUS = 6371110.0;

double noiseScale = 1.0;
bool orientationSights = true;

enum NoiseKind : std::uint64_t { JitterX = 1, JitterY, Height, Direction, Distance, Level, Bearing, Range };

std::int32_t pointNumber(bool given, int serial) {
    return makePointNumber(given ? GIVEN_CLASS : NEW_CLASS, POINT_TYPE, serial);
}

void setParams(ProjectStore& s) {
    NetworkParams& p = s.params;
    p.Klasp = NEW_CLASS;
    // A priori errors equal to the mean errors of the generated normal
    // noise, so that the adjustments' tests hold at their stated levels.
    p.Mr = 1.7320508f;   // directions [cc]
    p.a = 1.1547005f;    // distances [mm], whatever their length
    p.b = 0.0f;
    p.tci = 0.0f;        // no centring error in the data
    p.tcs = 0.0f;
    p.Klasv = 6;
    p.Mz = 10.0f;
    // Height differences 0.577 mm per link of some 300 m: mdh^2 * 0.3 = 1/3.
    p.mdh = 1.054f;
    p.planWeightModel = 2;
    p.heightWeightModel = 0;
    p.geomLevelling = 1;
}

// Orientation of a station's circle, different at every station.
double circleOrientation(std::int32_t number) { return mod400(37.3 * (number % 1000000) + 11.1); }

// The horizontal distance that an instrument set up at height H measures for
// a plane distance: the reduction to sea level inverted.
double measuredAtHeight(double plane, double H) { return plane * (EARTH_RADIUS + H) / EARTH_RADIUS; }

// One plan observation a -> b: direction (circle reading) and horizontal
// distance as measured at a's height (at the height that the reduction takes
// for it: a new station's own height is not known to it, and the mean height
// it takes instead is within metres of the truth, a fraction of a
// millimetre over these distances, which exact observations would show);
// with `height` the levelled height difference as well.
bool observe(BenchProject& p, std::int32_t a, std::int32_t b, bool plan, bool height, const char* code = "") {
    const TruePoint& A = p.truth.at(a);
    const TruePoint& B = p.truth.at(b);
    const double dX = B.X - A.X, dY = B.Y - A.Y;
    const auto ua = static_cast<std::uint64_t>(a), ub = static_cast<std::uint64_t>(b);
    double R = NOT_OBSERVED,
           D = measuredAtHeight(std::hypot(dX, dY), p.reductionHeight(a)) +
               noiseScale * DISTANCE_NOISE * normalNoise(ua, ub, Distance);
    double h = NOT_OBSERVED;
    if (plan)
        R = mod400(bearingGon(dX, dY) - circleOrientation(a) +
                   noiseScale * DIRECTION_NOISE * normalNoise(ua, ub, Direction));
    if (height) h = B.H - A.H + noiseScale * LEVEL_NOISE * normalNoise(ua, ub, Level);
    return p.measure(b, R, D, h, code);
}

void count(NetworkSize& size, bool ok) {
    if (ok)
        ++size.measurements;
    else
        size.complete = false;
}

}  // namespace

void setNoiseScale(double scale) { noiseScale = scale; }
void setOrientationSights(bool on) { orientationSights = on; }

NetworkSize buildPlanGrid(BenchProject& p, int rows, int cols, bool borderGiven, bool givenOnlySighted) {
    ProjectStore& s = p.store();
    setParams(s);
    NetworkSize size;
    auto isGiven = [&](int r, int c) {
        if (borderGiven) return r == 0 || r == rows - 1 || c == 0 || c == cols - 1;
        const bool edgeR = r == 0 || r == rows - 1 || r == rows / 2;
        const bool edgeC = c == 0 || c == cols - 1 || c == cols / 2;
        return edgeR && edgeC && (r == 0 || r == rows - 1 || c == 0 || c == cols - 1);
    };
    std::vector<std::int32_t> numbers(static_cast<size_t>(rows) * cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int serial = r * cols + c + 1;
            const bool given = isGiven(r, c);
            const std::int32_t n = pointNumber(given, serial);
            numbers[static_cast<size_t>(serial) - 1] = n;
            const TruePoint t{20000.0 + r * 200.0 + 20.0 * noise(serial, 0, JitterX),
                              30000.0 + c * 200.0 + 20.0 * noise(serial, 0, JitterY),
                              300.0 + 5.0 * noise(serial, 0, Height)};
            p.truth[n] = t;
            if (given) {
                p.registerPoint(n, t.X, t.Y, t.H, HEIGHT_CLASS);
                ++size.given;
            }
        }
    size.points = rows * cols;
    auto at = [&](int r, int c) { return numbers[static_cast<size_t>(r) * cols + c]; };
    // The given points clockwise round the edge; each one's successor.
    std::vector<std::pair<int, int>> ring;
    for (int c = 0; c < cols; ++c) if (isGiven(0, c)) ring.push_back({0, c});
    for (int r = 1; r < rows; ++r) if (isGiven(r, cols - 1)) ring.push_back({r, cols - 1});
    for (int c = cols - 2; c >= 0; --c) if (isGiven(rows - 1, c)) ring.push_back({rows - 1, c});
    for (int r = rows - 2; r > 0; --r) if (isGiven(r, 0)) ring.push_back({r, 0});
    auto nextGiven = [&](int r, int c) {
        for (size_t i = 0; i < ring.size(); ++i)
            if (ring[i].first == r && ring[i].second == c) {
                const auto& n = ring[(i + 1) % ring.size()];
                return at(n.first, n.second);
            }
        return at(r, c);
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            if (r == rows - 1 && c == cols - 1) continue;  // keeps the stations below the table's limit
            if (givenOnlySighted && isGiven(r, c)) continue;
            if (!p.station(at(r, c))) {
                size.complete = false;
                continue;
            }
            ++size.stations;
            // A given station sights the next given point along the edge for
            // its orientation, as a surveyor would.
            if (orientationSights && !borderGiven && isGiven(r, c)) {
                const std::int32_t sight = nextGiven(r, c);
                count(size, observe(p, at(r, c), sight, true, false));
            }
            const int dr[4] = {-1, 0, 1, 0}, dc[4] = {0, 1, 0, -1};
            for (int k = 0; k < 4; ++k) {
                const int rr = r + dr[k], cc = c + dc[k];
                if (rr < 0 || rr >= rows || cc < 0 || cc >= cols) continue;
                count(size, observe(p, at(r, c), at(rr, cc), true, false));
            }
        }
    return size;
}

NetworkSize buildPlanTraverse(BenchProject& p, int points) {
    ProjectStore& s = p.store();
    setParams(s);
    NetworkSize size;
    constexpr int ROW = 50;
    std::vector<std::int32_t> numbers(static_cast<size_t>(points));
    for (int k = 0; k < points; ++k) {
        const int row = k / ROW, col = row % 2 ? ROW - 1 - k % ROW : k % ROW;
        const bool given = k < 2 || k >= points - 2;
        const std::int32_t n = pointNumber(given, k + 1);
        numbers[static_cast<size_t>(k)] = n;
        const TruePoint t{20000.0 + row * 150.0 + 15.0 * noise(k, 0, JitterX),
                          30000.0 + col * 150.0 + 15.0 * noise(k, 0, JitterY), 300.0 + 5.0 * noise(k, 0, Height)};
        p.truth[n] = t;
        if (given) {
            p.registerPoint(n, t.X, t.Y, t.H, HEIGHT_CLASS);
            ++size.given;
        }
    }
    size.points = points;
    for (int k = 1; k + 1 < points; ++k) {
        if (!p.station(numbers[static_cast<size_t>(k)])) {
            size.complete = false;
            continue;
        }
        ++size.stations;
        count(size, observe(p, numbers[static_cast<size_t>(k)], numbers[static_cast<size_t>(k) - 1], true, false));
        count(size, observe(p, numbers[static_cast<size_t>(k)], numbers[static_cast<size_t>(k) + 1], true, false));
    }
    return size;
}

NetworkSize buildLevellingGrid(BenchProject& p, int rows, int cols) {
    ProjectStore& s = p.store();
    setParams(s);
    NetworkSize size;
    std::vector<std::int32_t> numbers(static_cast<size_t>(rows) * cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int serial = r * cols + c + 1;
            const bool benchmark = (r % 10 == 0 && c % 10 == 0) || (r == rows - 1 && c == cols - 1);
            const std::int32_t n = pointNumber(benchmark, serial);
            numbers[static_cast<size_t>(serial) - 1] = n;
            const TruePoint t{20000.0 + r * 300.0 + 30.0 * noise(serial, 0, JitterX),
                              30000.0 + c * 300.0 + 30.0 * noise(serial, 0, JitterY),
                              200.0 + 30.0 * std::sin(r / 7.0) + 20.0 * std::cos(c / 9.0) + noise(serial, 0, Height)};
            p.truth[n] = t;
            p.registerPoint(n, t.X, t.Y, t.H, benchmark ? HEIGHT_CLASS : 0);
            if (benchmark) ++size.given;
        }
    size.points = rows * cols;
    auto at = [&](int r, int c) { return numbers[static_cast<size_t>(r) * cols + c]; };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            if (r == rows - 1 && c == cols - 1) continue;
            if (!p.station(at(r, c))) {
                size.complete = false;
                continue;
            }
            ++size.stations;
            if (c + 1 < cols) count(size, observe(p, at(r, c), at(r, c + 1), false, true));
            if (r + 1 < rows) count(size, observe(p, at(r, c), at(r + 1, c), false, true));
        }
    return size;
}

NetworkSize buildDetailSurvey(BenchProject& p, int stations, int perStation) {
    ProjectStore& s = p.store();
    setParams(s);
    NetworkSize size;
    constexpr int ROW = 29;
    const int rows = (stations + ROW - 1) / ROW;
    std::vector<std::int32_t> numbers(static_cast<size_t>(stations));
    for (int k = 0; k < stations; ++k) {
        const std::int32_t n = pointNumber(true, k + 1);
        numbers[static_cast<size_t>(k)] = n;
        const TruePoint t{20000.0 + (k / ROW) * 200.0 + 10.0 * noise(k, 0, JitterX),
                          30000.0 + (k % ROW) * 200.0 + 10.0 * noise(k, 0, JitterY), 300.0 + 5.0 * noise(k, 0, Height)};
        p.truth[n] = t;
        p.registerPoint(n, t.X, t.Y, t.H, HEIGHT_CLASS);
        ++size.given;
    }
    size.points = stations;
    int serial = 0;
    for (int k = 0; k < stations; ++k) {
        const std::int32_t st = numbers[static_cast<size_t>(k)];
        if (!p.station(st)) {
            size.complete = false;
            continue;
        }
        ++size.stations;
        // Orientation on the neighbour in the row and in the column.
        const int inRow = k % ROW + 1 < ROW && k + 1 < stations ? k + 1 : k - 1;
        const int inColumn = k / ROW + 1 < rows && k + ROW < stations ? k + ROW : k - ROW;
        for (int o : {inRow, inColumn})
            if (o >= 0 && o < stations) count(size, observe(p, st, numbers[static_cast<size_t>(o)], true, true));
        const TruePoint& S = p.truth.at(st);
        for (int d = 0; d < perStation; ++d) {
            const std::int32_t n = ++serial;  // a detail point: below 10^6
            const double bearing = 3.14159265358979323846 * (noise(n, 1, Bearing) + 1.0);  // [rad]
            const double range = 15.0 + 67.5 * (noise(n, 1, Range) + 1.0);
            p.truth[n] = TruePoint{S.X + range * std::cos(bearing), S.Y + range * std::sin(bearing),
                                   S.H + 2.0 * noise(n, 1, Height)};
            // Lines of 25 points: the first starts line 1, the others go on with it.
            count(size, observe(p, st, n, true, true, d % 25 == 0 ? "101" : "1"));
        }
    }
    size.points += serial;
    return size;
}
