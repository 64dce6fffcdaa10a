// Plan networks for the adjustment's own tests, built with PlanNetwork: a
// grid of stations about 200 m apart, the four corners given, every point a
// station observing its neighbours by direction and distance. The readings
// carry normal noise of exactly the a-priori errors of weight model 2
// (directions Mr with the centring, distances a + b d with the centring), and
// on request one gross error: a direction, a distance, or a given point moved
// in the register. With repeated sets, weight model 3: every observation the
// mean of k readings of that error each, the readings in Dpi, and the gross
// error may be one reading of a direction. A grid of another shape sights the
// eight neighbours by direction (the four by distance too), and its new
// points may come without coordinates, as Popm finds them.
#pragma once

#include "core/SeededRandom.h"
#include "plan/PlanNetwork.h"

#include "pelox/compute/core/InitComputation.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace grosstest {

using Random = SeededRandom;

enum class Gross { None, Direction, Distance, MovedGiven, Reading };

// The a-priori errors of the grids.
constexpr float MR = 3.0f, A_MM = 2.0f, B_MM_KM = 2.0f, CENTRING_MM = 0.5f;

// Mean errors of one reading as the weights of model 2 state them.
inline double centringVariance() { return CENTRING_MM * CENTRING_MM; }  // (tci^2 + tcs^2) / 2 [mm^2]
inline double directionSigmaCc(double D) {
    const double ccPerMm = 2000.0 / 3.14159265358979323846;  // at 1 m
    return std::sqrt(double(MR) * MR + centringVariance() * ccPerMm * ccPerMm / (D * D));
}
inline double distanceSigmaMm(double D) {
    const double e = A_MM + B_MM_KM * D / 1000.0;
    return std::sqrt(e * e + centringVariance());
}

struct GridShape {
    bool diagonals = false;    // directions to all four diagonal neighbours too
    bool newUnplaced = false;  // new points without coordinates or orientations
    bool oneDiagonal = false;  // directions to the two neighbours on one diagonal as well
};

struct NoisyGrid {
    popmtest::PlanNetwork net;
    Gross kind = Gross::None;
    int station = 0, target = 0;  // the planted observation, or the moved given point in `station`
    double size = 0.0;            // [cc], [mm] or [m]
    std::vector<int> corners;

    // rows x cols points; `gross` planted at random with a size drawn
    // from [low, high] (cc for a direction or a reading, mm for a distance,
    // m for a move); `sets` readings of every observation; the a-priori
    // errors stated `pessimism` times the noise drawn; `shape` says which
    // neighbours are sighted and whether the new points start unplaced.
    NoisyGrid(int rows, int cols, Random& r, Gross gross, double low = 0.0, double high = 0.0, int sets = 1,
              float pessimism = 1.0f, GridShape shape = {})
        : kind(gross) {
        ProjectStore& s = net.store();
        NetworkParams& p = s.params;
        p.Mr = MR * pessimism;
        p.a = A_MM * pessimism;
        p.b = B_MM_KM * pessimism;
        p.tci = p.tcs = CENTRING_MM * pessimism;
        p.planWeightModel = sets > 1 ? 3 : 2;
        initComputation(s);
        s.m0 = p.Mr;

        // Given corners first (rows below the new points).
        struct Site {
            double X, Y;
            int row = 0;
        };
        std::vector<Site> site(static_cast<size_t>(rows * cols));
        auto at = [&](int i, int j) -> Site& { return site[static_cast<size_t>(i * cols + j)]; };
        auto corner = [&](int i, int j) { return (i == 0 || i == rows - 1) && (j == 0 || j == cols - 1); };
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j)
                at(i, j) = {5000.0 + 200.0 * i + r.uniform(-30, 30), 5000.0 + 200.0 * j + r.uniform(-30, 30)};
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j)
                if (corner(i, j)) corners.push_back(at(i, j).row = net.addGiven(at(i, j).X, at(i, j).Y));
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j)
                if (!corner(i, j)) at(i, j).row = net.addNew(at(i, j).X, at(i, j).Y, !shape.newUnplaced);

        struct Sight {
            int from, to;
            bool distance;
        };
        std::vector<Sight> sights;
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j) {
                const int di[8] = {-1, 0, 1, 0, -1, 1, 1, -1}, dj[8] = {0, 1, 0, -1, 1, 1, -1, -1};
                for (int k = 0; k < (shape.diagonals ? 8 : 4); ++k) {
                    const int ii = i + di[k], jj = j + dj[k];
                    if (ii < 0 || ii >= rows || jj < 0 || jj >= cols) continue;
                    sights.push_back({at(i, j).row, at(ii, jj).row, false});
                    if (k < 4) sights.push_back({at(i, j).row, at(ii, jj).row, true});
                }
                for (const int k : {-1, 1}) {
                    const int ii = i + k, jj = j + k;
                    if (shape.oneDiagonal && ii >= 0 && ii < rows && jj >= 0 && jj < cols)
                        sights.push_back({at(i, j).row, at(ii, jj).row, false});
                }
            }
        size_t planted = sights.size();
        if (gross == Gross::Direction || gross == Gross::Distance || gross == Gross::Reading) {
            do planted = static_cast<size_t>(r.integer(0, static_cast<int>(sights.size()) - 1));
            while (sights[planted].distance != (gross == Gross::Distance));
            station = sights[planted].from;
            target = sights[planted].to;
        }
        if (gross != Gross::None) size = r.uniform(low, high);
        // Each observation: the mean of its readings; the readings' differences
        // from it [cc or mm] kept for Dpi.
        std::map<std::tuple<int, int, bool>, std::vector<double>> deviations;
        auto drawn = [&](size_t k, double sigma) {
            std::vector<double> reading(static_cast<size_t>(sets));
            double mean = 0.0;
            for (double& e : reading) mean += (e = sigma * r.normal()) / sets;
            if (k == planted) {
                if (gross == Gross::Reading) reading[0] += size, mean += size / sets;
                else mean += size;
            }
            for (double& e : reading) e -= mean;
            if (sets > 1) deviations[{sights[k].from, sights[k].to, sights[k].distance}] = reading;
            return mean;
        };
        for (size_t k = 0; k < sights.size(); ++k) {
            const Sight& o = sights[k];
            const double D = std::hypot(net.trueX(o.to) - net.trueX(o.from), net.trueY(o.to) - net.trueY(o.from));
            if (o.distance)
                net.distance(o.from, o.to, drawn(k, distanceSigmaMm(D)) / 1000.0);
            else
                net.direction(o.from, o.to, drawn(k, directionSigmaCc(D)) / 10000.0);
        }
        net.build();
        if (sets > 1) writeReadings(sets, deviations);
        // Every point is a station: start from its true orientation, and the
        // new points a few centimetres off their place.
        for (int m = 1; m < s.networkPointCount && !shape.newUnplaced; ++m) {
            s.Stn[m].orientation = popmtest::PlanNetwork::trueOrientation(m) + 0.001;
            if (m >= s.firstNewPoint) {
                s.Stn[m].X += r.uniform(-0.05, 0.05);
                s.Stn[m].Y += r.uniform(-0.05, 0.05);
            }
        }
        if (gross == Gross::MovedGiven) {
            station = corners[static_cast<size_t>(r.integer(0, static_cast<int>(corners.size()) - 1))];
            const double bearing = r.uniform(0.0, 2.0 * 3.14159265358979323846);
            s.Stn[station].X += size * std::cos(bearing);
            s.Stn[station].Y += size * std::sin(bearing);
        }
    }

    ProjectStore& store() { return net.store(); }

private:
    // The readings of every averaged row in Dpi, station by station, and the
    // sentinel sums of the readings' squared differences from their means
    // at the weight of one reading.
    void writeReadings(int sets, const std::map<std::tuple<int, int, bool>, std::vector<double>>& deviations) {
        ProjectStore& s = net.store();
        const int N = s.networkPointCount;
        int dpi = 1, kp = 0, kd = 0;
        double directionSum = 0.0, distanceSum = 0.0;
        auto length = [&](int a, int b) { return std::hypot(net.trueX(b) - net.trueX(a), net.trueY(b) - net.trueY(a)); };
        auto add = [&](int m, int target, bool distance, double value) {
            for (double d : deviations.at({m, target, distance})) {
                if (dpi >= MAXMEASURES - 1) throw std::length_error("more readings than Dpi holds");
                MeasureRecord& rec = s.Dpi[dpi++];
                rec = MeasureRecord{};
                rec.targetRow = target;
                rec.target = s.Stn[target].number;
                rec.direction = distance ? -1.0 : value + d / 10000.0;
                rec.horizDistance = distance ? value + d / 1000.0 : 0.0;
                rec.heightDiff = 100000.0;
                rec.signalHeight = -16.0f;
                const double D = length(m, target);
                const double sigma = distance ? distanceSigmaMm(D) : directionSigmaCc(D);
                (distance ? distanceSum : directionSum) += double(MR) * MR / (sigma * sigma) * d * d;
            }
        };
        for (int m = 1; m <= N; ++m) {
            s.Stn[m].firstDpi = dpi;
            if (m == N) break;
            for (int row = s.Stn[m].firstNp; row < s.Stn[m + 1].firstNp; ++row) {
                s.Np[row].k = sets;
                kp += sets;
                add(m, s.Np[row].n, false, s.Np[row].p);
            }
            for (int row = s.Stn[m].firstNd; row < s.Stn[m + 1].firstNd; ++row) {
                s.Nd[row].k = sets;
                kd += sets;
                add(m, s.Nd[row].n, true, s.Nd[row].d);
            }
        }
        NpRow& np = s.Np[s.Stn[N].firstNp];
        NdRow& nd = s.Nd[s.Stn[N].firstNd];
        np.k = kp;
        nd.k = kd;
        np.p = directionSum;
        nd.d = distanceSum;
    }
};

}  // namespace grosstest
