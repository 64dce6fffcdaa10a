// Levelling networks for the adjustment's own tests, built with
// LevellingNetwork: a grid of points about 500 m apart, benchmarks at the
// corners, every point levelled to its right and lower neighbour once. The
// height differences carry normal noise of exactly the a-priori error of
// geometric levelling (mdh per km), and on request one gross error. With
// repeated sets, weight model 1: every height difference the mean of k
// readings of that error each, the readings in Dpi.
#pragma once

#include "core/SeededRandom.h"
#include "levelling/LevellingNetwork.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace grosstest {

// mdh [mm per km] and the a-priori variance of unit weight [mm^2]:
// p = M0H_SQUARED / (MDH^2 s / 1000).
constexpr double MDH = 2.0, M0H_SQUARED = 2.0;

struct NoisyLevelling {
    std::unique_ptr<LevellingNetwork> net;
    std::vector<HeightLink> links;  // as levelled, the gross error included
    std::vector<double> H;          // true heights by Stn row
    int planted = -1;               // index into links, -1 for none
    double size = 0.0;              // [mm]

    // `pessimism`: the a-priori errors stated that many times the noise drawn.
    NoisyLevelling(int rows, int cols, SeededRandom& r, bool gross, double low = 0.0, double high = 0.0,
                   int sets = 1, double pessimism = 1.0) {
        auto corner = [&](int i, int j) { return (i == 0 || i == rows - 1) && (j == 0 || j == cols - 1); };
        std::vector<LevellingNetwork::Point> points;
        std::vector<int> row(static_cast<size_t>(rows * cols));
        H.push_back(0.0);
        // Benchmarks first, as the tables keep them.
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < rows; ++i)
                for (int j = 0; j < cols; ++j) {
                    if (corner(i, j) != (pass == 0)) continue;
                    const double h = 200.0 + 15.0 * std::sin(i * 0.9) + 10.0 * std::cos(j * 0.7) + r.uniform(-1, 1);
                    const int serial = static_cast<int>(points.size()) + 1;
                    const std::string number = (pass == 0 ? "3.0." : "6.0.") + std::to_string(serial);
                    points.push_back({number, 1000.0 + 500.0 * i + r.uniform(-50, 50),
                                      1000.0 + 500.0 * j + r.uniform(-50, 50), pass == 0 ? h : 100000.0,
                                      pass == 0 ? 3 : 6});
                    row[static_cast<size_t>(i * cols + j)] = serial;
                    H.push_back(h);
                }
        net = std::make_unique<LevellingNetwork>(points);
        net->geometric(MDH * pessimism, M0H_SQUARED * pessimism * pessimism);
        if (sets > 1) net->s.heightWeightModel = 1;
        std::vector<std::vector<double>> deviations;  // [mm] by link
        auto at = [&](int i, int j) { return row[static_cast<size_t>(i * cols + j)]; };
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j)
                for (const auto& [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
                    if (i + di >= rows || j + dj >= cols) continue;
                    const int a = at(i, j), b = at(i + di, j + dj);
                    const double s = std::hypot(points[b - 1].X - points[a - 1].X, points[b - 1].Y - points[a - 1].Y);
                    std::vector<double> reading(static_cast<size_t>(sets));
                    double noise = 0.0;  // [mm], of the mean
                    for (double& e : reading) noise += (e = MDH * std::sqrt(s / 1000.0) * r.normal()) / sets;
                    for (double& e : reading) e -= noise;
                    deviations.push_back(reading);
                    links.push_back({a, b, H[b] - H[a] + noise / 1000.0, s, sets});
                }
        if (gross) {
            planted = r.integer(0, static_cast<int>(links.size()) - 1);
            size = r.uniform(low, high) * (r.integer(0, 1) ? 1.0 : -1.0);
            links[static_cast<size_t>(planted)].h += size / 1000.0;
        }
        net->heightDiffs(links);
        if (sets > 1) writeReadings(deviations);
    }

    ProjectStore& store() { return net->s; }

private:
    // The readings of every link in Dpi, station by station, and the
    // sentinel sum of their squared differences from the means at the weight
    // of one reading.
    void writeReadings(const std::vector<std::vector<double>>& deviations) {
        ProjectStore& s = net->s;
        const int N = s.networkPointCount;
        int dpi = 1;
        double sum = 0.0;
        for (int i = 1; i <= N; ++i) {
            s.Stn[i].firstDpi = dpi;
            if (i == N) break;
            for (size_t k = 0; k < links.size(); ++k) {
                const HeightLink& l = links[k];
                if (l.from != i) continue;
                for (double d : deviations[k]) {
                    if (dpi >= MAXMEASURES - 1) throw std::length_error("more readings than Dpi holds");
                    MeasureRecord& m = s.Dpi[dpi++];
                    m = MeasureRecord{};
                    m.targetRow = l.to;
                    m.target = s.Stn[l.to].number;
                    m.direction = -1.0;
                    m.horizDistance = l.s;
                    m.heightDiff = l.h + d / 1000.0;
                    sum += M0H_SQUARED / (MDH * MDH * l.s / 1000.0) * d * d;
                }
            }
        }
        s.Nh[s.Stn[N].firstNh].h = sum;
    }
};

}  // namespace grosstest
