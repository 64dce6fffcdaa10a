// What a plan network stated from its true coordinates can tell against the
// noise of its readings: a small dense least-squares reference built from the
// design alone (the true geometry and the project's a-priori errors), no
// reading needed. To first order the adjustment carries a point by
// dx = (A'PA)^-1 A'P e, linear in the readings' errors e; with every error
// within its bound |e_i| <= b_i, a point moves along a unit vector u by at most
// sum_i |u . H_i| b_i (H = (A'PA)^-1 A'P). That is the reach of the noise: a
// point the geometry fixes well reaches millimetres, a point carried by the
// orientation of a short sight or by a narrow intersection reaches further.
#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace chaintruth {

constexpr double kRho = 200.0 / 3.14159265358979323846;  // [gon/rad]

struct TruePoint {
    std::string number;  // class.type.serial
    double X, Y;
    bool given;
};

// A reading as stated, with the largest error it may carry.
struct Reading {
    std::size_t station, target;
    bool hasR, hasD;
    double R, D;            // [gon], [m]
    double boundR, boundD;  // [gon], [m]
};

// The project's a-priori errors, weighed as its weight model 3 does for a
// reading measured once: a direction by the variance Mr^2 + centring (rho/D)^2,
// a distance by (a + b D)^2 + centring.
struct APriori {
    double Mr;        // direction [cc]
    double a;         // distance, constant part [mm]
    double b;         // distance, proportional part [mm/km]
    double centring;  // variance of centring, (tci^2 + tcs^2) / 2 [mm^2]
};

inline double azimuth(const TruePoint& from, const TruePoint& to) {
    const double a = std::atan2(to.Y - from.Y, to.X - from.X) * kRho;
    return a < 0.0 ? a + 400.0 : a;
}

class NoiseReach {
public:
    NoiseReach(const std::vector<TruePoint>& points, const std::vector<Reading>& readings, const APriori& errors) {
        number(points, readings);
        std::vector<std::vector<double>> rows;  // each row scaled by the square root of its weight
        std::vector<double> bounds;             // the bound of each row's error, scaled alike
        for (const Reading& r : readings) {
            const TruePoint &s = points[r.station], &t = points[r.target];
            const double dX = t.X - s.X, dY = t.Y - s.Y, D = std::hypot(dX, dY);
            if (!(D > 0.0)) continue;
            if (r.hasR) {
                // The adjustment weighs a direction across less than 0.5 m as
                // one across 10 km.
                const double Dw = D < 0.5 ? 10000.0 : D;
                const double ccPerMm = 2000.0 / 3.14159265358979323846 / Dw;
                const double cc = std::sqrt(errors.Mr * errors.Mr + errors.centring * ccPerMm * ccPerMm);
                const double sigma = cc * 1e-4 / kRho;  // [rad]
                std::vector<double> row(count_, 0.0);
                put(row, r.target, -dY / (D * D), dX / (D * D));
                put(row, r.station, dY / (D * D), -dX / (D * D));
                row[orientation_[r.station]] = -1.0;
                add(rows, bounds, row, sigma, r.boundR / kRho);
            }
            if (r.hasD) {
                const double e = errors.a + errors.b * D * 1e-3;
                const double sigma = std::sqrt(e * e + errors.centring) * 1e-3;
                std::vector<double> row(count_, 0.0);
                put(row, r.target, dX / D, dY / D);
                put(row, r.station, -dX / D, -dY / D);
                add(rows, bounds, row, sigma, r.boundD);
            }
        }
        std::vector<std::vector<double>> Ninv;
        if (!invertNormals(rows, Ninv)) return;
        // The coordinate rows of (A'PA)^-1 A'P, each column times its bound.
        gain_.assign(count_, std::vector<double>(rows.size(), 0.0));
        for (std::size_t j = 0; j < count_; ++j)
            for (std::size_t i = 0; i < rows.size(); ++i) {
                double g = 0.0;
                for (std::size_t k = 0; k < count_; ++k) g += Ninv[j][k] * rows[i][k];
                gain_[j][i] = g * bounds[i];
            }
        determined_ = true;
    }

    // How far the readings' errors can carry `point` along the unit vector
    // (ux, uy) [m]; infinite where the design does not fix the network.
    double along(std::size_t point, double ux, double uy) const {
        if (!determined_ || unknown_[point] < 0) return std::numeric_limits<double>::infinity();
        const std::size_t x = static_cast<std::size_t>(unknown_[point]);
        double reach = 0.0;
        for (std::size_t i = 0; i < gain_[x].size(); ++i) reach += std::fabs(ux * gain_[x][i] + uy * gain_[x + 1][i]);
        return reach;
    }

private:
    // Unknowns: X, Y of every new point that some reading holds, then an
    // orientation of every station with a direction.
    void number(const std::vector<TruePoint>& points, const std::vector<Reading>& readings) {
        unknown_.assign(points.size(), -1);
        orientation_.assign(points.size(), 0);
        for (const Reading& r : readings)
            for (const std::size_t p : {r.station, r.target})
                if (!points[p].given && unknown_[p] < 0) {
                    unknown_[p] = static_cast<int>(count_);
                    count_ += 2;
                }
        std::vector<bool> oriented(points.size(), false);
        for (const Reading& r : readings)
            if (r.hasR && !oriented[r.station]) {
                oriented[r.station] = true;
                orientation_[r.station] = count_++;
            }
    }

    void put(std::vector<double>& row, std::size_t point, double dx, double dy) const {
        if (unknown_[point] < 0) return;
        row[static_cast<std::size_t>(unknown_[point])] += dx;
        row[static_cast<std::size_t>(unknown_[point]) + 1] += dy;
    }

    static void add(std::vector<std::vector<double>>& rows, std::vector<double>& bounds, std::vector<double> row,
                    double sigma, double bound) {
        for (double& a : row) a /= sigma;
        rows.push_back(std::move(row));
        bounds.push_back(bound / sigma);
    }

    // (A'PA)^-1 by Gauss-Jordan on the diagonal; false where a pivot falls
    // below 1e-12 of its diagonal: the design leaves the network free.
    bool invertNormals(const std::vector<std::vector<double>>& rows, std::vector<std::vector<double>>& inv) const {
        const std::size_t n = count_;
        std::vector<std::vector<double>> N(n, std::vector<double>(n, 0.0));
        for (const std::vector<double>& a : rows)
            for (std::size_t j = 0; j < n; ++j)
                if (a[j] != 0.0)
                    for (std::size_t k = 0; k < n; ++k) N[j][k] += a[j] * a[k];
        inv.assign(n, std::vector<double>(n, 0.0));
        std::vector<double> diagonal(n);
        for (std::size_t j = 0; j < n; ++j) {
            inv[j][j] = 1.0;
            diagonal[j] = N[j][j];
        }
        for (std::size_t j = 0; j < n; ++j) {
            const double pivot = N[j][j];
            if (!(pivot > 1e-12 * diagonal[j])) return false;
            for (std::size_t k = 0; k < n; ++k) {
                N[j][k] /= pivot;
                inv[j][k] /= pivot;
            }
            for (std::size_t i = 0; i < n; ++i) {
                if (i == j || N[i][j] == 0.0) continue;
                const double f = N[i][j];
                for (std::size_t k = 0; k < n; ++k) {
                    N[i][k] -= f * N[j][k];
                    inv[i][k] -= f * inv[j][k];
                }
            }
        }
        return true;
    }

    std::vector<int> unknown_;               // first unknown (X; Y next) of a point, -1 for none
    std::vector<std::size_t> orientation_;   // orientation unknown of a station
    std::size_t count_ = 0;
    bool determined_ = false;
    std::vector<std::vector<double>> gain_;  // by unknown, by reading row
};

}  // namespace chaintruth
