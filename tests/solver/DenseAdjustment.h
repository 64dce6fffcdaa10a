// An independent adjustment of the same observations: dense Gauss-Newton
// over X, Y of the new points [mm] and the orientation angle of every station
// [cc], numerical derivatives, iterated to convergence. X is north, bearings
// clockwise in gon.
#pragma once

#include "pelox/store/ProjectStore.h"

#include <cmath>
#include <vector>

namespace solvertest {

// Rows without a matching unknown or observation keep 0 in the cofactor, mv, v and qvv vectors. X
// and Y are in metres and orientation in gon, although the cofactors refer to millimetres.
struct DenseResult {
    std::vector<double> X, Y, orientation;   // by Stn row
    std::vector<double> Qxx, Qyy, Qxy;       // [mm^2] by Stn row (new points)
    std::vector<double> mvDirection;         // by Np row
    std::vector<double> mvDistance;          // by Nd row
    // Residual [cc or mm] and its cofactor qvv = 1/p - a Q a^T, by row.
    std::vector<double> vDirection, qvvDirection;
    std::vector<double> vDistance, qvvDistance;
    double Me = 0.0;
    // Holds the weighted squares of the residuals alone; what weight models 1 and 3 add for Me is
    // not included.
    double pvv = 0.0;
};

// The constructor numbers the unknowns and lists the observations, setOrientation may then replace
// a start angle, and run iterates. Only the start values are copied: readings, distances, counts
// and parameters are read from the store again during run, so the store must outlive this object
// and keep them unchanged until then. A second run continues from the coordinates the first one
// reached.
class DenseAdjustment {
public:
    // Reads the observations, the start values and the parameters of the
    // weights from the store as the test left it before the adjustment.
    explicit DenseAdjustment(const ProjectStore& s) : s_(s) {
        // Station rows are 1 to N_ - 1; row N_ only closes the observation ranges, as each range
        // ends where the next row's begins.
        N_ = s.networkPointCount;
        X_.assign(N_ + 1, 0.0);
        Y_.assign(N_ + 1, 0.0);
        w_.assign(N_ + 1, 0.0);
        xIndex_.assign(N_ + 1, -1);
        wIndex_.assign(N_ + 1, -1);
        for (int m = 1; m < N_; ++m) {
            X_[m] = s.Stn[m].X;
            Y_[m] = s.Stn[m].Y;
            w_[m] = s.Stn[m].orientation;
            // Given points keep index -1 and so never move. With firstNewPoint 3 and directions at
            // every station, the unknowns run w1 = 0, w2 = 1, X3 = 2, Y3 = 3, w3 = 4.
            if (m >= s.firstNewPoint) {
                xIndex_[m] = u_;
                u_ += 2;
            }
            // A station without directions gets no orientation unknown, since its column would be
            // all zeros and the normal matrix singular.
            if (s.Stn[m + 1].firstNp > s.Stn[m].firstNp) wIndex_[m] = u_++;
        }
        for (int m = 1; m < N_; ++m) {
            for (int r = s.Stn[m].firstNp; r < s.Stn[m + 1].firstNp; ++r) obs_.push_back({true, m, s.Np[r].n, r});
            for (int r = s.Stn[m].firstNd; r < s.Stn[m + 1].firstNd; ++r) obs_.push_back({false, m, s.Nd[r].n, r});
        }
    }

    // Start orientation angles for stations the store leaves without one.
    void setOrientation(int m, double gon) { w_[m] = gon; }

    DenseResult run(int iterations = 12) {
        std::vector<double> v, p;
        std::vector<std::vector<double>> J, Q;
        // The number of steps is fixed and there is no convergence test. Every step recomputes the
        // weights too, because they can depend on the coordinates.
        for (int it = 0; it < iterations; ++it) {
            linearise(v, p, J);
            Q = inverse(normal(p, J));
            std::vector<double> g(u_, 0.0);
            for (size_t i = 0; i < obs_.size(); ++i)
                for (int a = 0; a < u_; ++a) g[a] += J[i][a] * p[i] * v[i];
            std::vector<double> delta(u_, 0.0);
            // The minus sign belongs to residuals taken as computed minus observed: the step is -Q
            // J^T P v.
            for (int a = 0; a < u_; ++a)
                for (int b = 0; b < u_; ++b) delta[a] -= Q[a][b] * g[b];
            apply(delta);
        }
        // Linearised once more after the last step, so that v, p and Q belong to the final
        // coordinates and not to those before it.
        linearise(v, p, J);
        Q = inverse(normal(p, J));
        DenseResult r;
        for (size_t i = 0; i < obs_.size(); ++i) r.pvv += p[i] * v[i] * v[i];
        const int npEnd = s_.Stn[N_].firstNp, ndEnd = s_.Stn[N_].firstNd;
        int n = static_cast<int>(obs_.size());
        double sum = r.pvv;
        // Models 1 and 3 take the number of observations from k in the two closing rows, and add p
        // and d of those rows to the sum of squares.
        if (s_.planWeightModel % 2 == 1) {
            n = s_.Np[npEnd].k + s_.Nd[ndEnd].k;
            sum += s_.Np[npEnd].p + s_.Nd[ndEnd].d;
        }
        // Needs more observations than unknowns.
        r.Me = std::sqrt(sum / (n - u_));
        r.X = X_;
        r.Y = Y_;
        r.orientation = w_;
        r.Qxx.assign(N_ + 1, 0.0);
        r.Qyy.assign(N_ + 1, 0.0);
        r.Qxy.assign(N_ + 1, 0.0);
        for (int m = 1; m < N_; ++m)
            if (xIndex_[m] >= 0) {
                r.Qxx[m] = Q[xIndex_[m]][xIndex_[m]];
                r.Qyy[m] = Q[xIndex_[m] + 1][xIndex_[m] + 1];
                r.Qxy[m] = Q[xIndex_[m]][xIndex_[m] + 1];
            }
        r.mvDirection.assign(npEnd + 1, 0.0);
        r.mvDistance.assign(ndEnd + 1, 0.0);
        r.vDirection.assign(npEnd + 1, 0.0);
        r.qvvDirection.assign(npEnd + 1, 0.0);
        r.vDistance.assign(ndEnd + 1, 0.0);
        r.qvvDistance.assign(ndEnd + 1, 0.0);
        for (size_t i = 0; i < obs_.size(); ++i) {
            double q = 0.0;
            for (int a = 0; a < u_; ++a)
                for (int b = 0; b < u_; ++b) q += J[i][a] * Q[a][b] * J[i][b];
            // The absolute value keeps the root real when rounding takes the cofactor of an
            // uncontrolled observation just below zero; the stored qvv keeps its sign.
            const double mv = r.Me * std::sqrt(std::fabs(1.0 / p[i] - q));
            const bool direction = obs_[i].direction;
            (direction ? r.mvDirection : r.mvDistance)[obs_[i].row] = mv;
            (direction ? r.vDirection : r.vDistance)[obs_[i].row] = v[i];
            (direction ? r.qvvDirection : r.qvvDistance)[obs_[i].row] = 1.0 / p[i] - q;
        }
        return r;
    }

private:
    struct Obs {
        bool direction;
        int from, to, row;
    };

    // Brings an angle into (-200, 200] gon, so 399.9 becomes -0.1 and a difference across north
    // stays small. fmod keeps the sign of its argument, hence the two corrections.
    static double wrapSymmetric(double g) {
        g = std::fmod(g, 400.0);
        if (g > 200.0) g -= 400.0;
        if (g <= -200.0) g += 400.0;
        return g;
    }

    // Computed minus observed. With a bearing of 50.0010, a reading of 20 and an orientation of 30
    // gon, the result is 10 cc.
    double residual(const Obs& o) const {
        const double dX = X_[o.to] - X_[o.from], dY = Y_[o.to] - Y_[o.from];
        if (o.direction) {
            double alpha = std::atan2(dY, dX) * 200.0 / 3.14159265358979323846;
            return wrapSymmetric(alpha - s_.Np[o.row].p - w_[o.from]) * 10000.0;
        }
        return (std::hypot(dX, dY) - s_.Nd[o.row].d) * 1000.0;
    }

    // The weight is Mr squared over the variance of the observation, in cc for directions and mm
    // for distances. Model 0 gives directions unit weight, model 1 uses the count k, model 2 the
    // centring errors, and model 3 both.
    double weight(const Obs& o) const {
        const int model = s_.planWeightModel;
        const double mr = s_.params.Mr, m0sq = mr * mr;
        const double tci = s_.params.tci, tcs = s_.params.tcs;
        const double mc2 = (tci * tci + tcs * tcs) / 2.0;
        // Turns millimetres across a sight of D metres into cc: 1 mm at 100 m is 636.62 / 100,
        // about 6.4 cc.
        const double rhoMm = 2000.0 / 3.14159265358979323846;
        if (o.direction) {
            const int k = s_.Np[o.row].k;
            if (model == 0) return 1.0;
            if (model == 1) return k;
            double D = measuredDistance(o.from, o.to);
            // Without a measured distance the length comes from the current coordinates, so this
            // weight follows the iteration.
            if (D < 0.5) D = std::hypot(X_[o.to] - X_[o.from], Y_[o.to] - Y_[o.from]);
            const double v = mr * mr + mc2 * rhoMm * rhoMm / (D * D);
            return (model == 3 ? k : 1) * m0sq / v;
        }
        const int k = s_.Nd[o.row].k;
        // The a priori error has a constant and a proportional part: a = 3, b = 2 and 1500 m give
        // 3 + 3 = 6.
        const double e = double(s_.params.b) / 1000.0 * s_.Nd[o.row].d + s_.params.a;
        double v = e * e;
        if (model == 1) v /= k;
        // Centring is added before dividing by k, so in model 3 repetition reduces both parts.
        if (model >= 2) v = (v + mc2) / (model == 3 ? k : 1);
        return m0sq / v;
    }

    // Looks for the distance from a to b first, then from b to a; 0 means neither was measured.
    double measuredDistance(int a, int b) const {
        for (int r = s_.Stn[a].firstNd; r < s_.Stn[a + 1].firstNd; ++r)
            if (s_.Nd[r].n == b) return s_.Nd[r].d;
        for (int r = s_.Stn[b].firstNd; r < s_.Stn[b + 1].firstNd; ++r)
            if (s_.Nd[r].n == a) return s_.Nd[r].d;
        return 0.0;
    }

    void linearise(std::vector<double>& v, std::vector<double>& p, std::vector<std::vector<double>>& J) {
        v.assign(obs_.size(), 0.0);
        p.assign(obs_.size(), 0.0);
        J.assign(obs_.size(), std::vector<double>(u_, 0.0));
        for (size_t i = 0; i < obs_.size(); ++i) {
            v[i] = residual(obs_[i]);
            p[i] = weight(obs_[i]);
            // Only the two end points and the station's orientation affect a residual; the other
            // columns stay zero.
            for (int m : {obs_[i].from, obs_[i].to}) {
                if (xIndex_[m] >= 0) {
                    J[i][xIndex_[m]] = derivative(obs_[i], X_[m], 0.001);
                    J[i][xIndex_[m] + 1] = derivative(obs_[i], Y_[m], 0.001);
                }
            }
            if (obs_[i].direction) J[i][wIndex_[obs_[i].from]] = derivative(obs_[i], w_[obs_[i].from], 0.0001);
        }
    }

    // Central difference over one step (1 mm or 1 cc): per mm or per cc.
    double derivative(const Obs& o, double& value, double step) {
        // value refers to an element of X_, Y_ or w_, which residual reads, so it is shifted in
        // place and must be put back exactly.
        const double keep = value;
        value = keep + step;
        const double plus = residual(o);
        value = keep - step;
        const double minus = residual(o);
        value = keep;
        return (plus - minus) / 2.0;
    }

    std::vector<std::vector<double>> normal(const std::vector<double>& p, const std::vector<std::vector<double>>& J) {
        std::vector<std::vector<double>> Nm(u_, std::vector<double>(u_, 0.0));
        for (size_t i = 0; i < obs_.size(); ++i)
            for (int a = 0; a < u_; ++a)
                for (int b = 0; b < u_; ++b) Nm[a][b] += J[i][a] * p[i] * J[i][b];
        return Nm;
    }

    // Gauss-Jordan elimination with row pivoting on a copy; the matrix must be regular. Each row
    // operation is repeated on inv, which starts as the identity and ends as the inverse.
    static std::vector<std::vector<double>> inverse(std::vector<std::vector<double>> m) {
        const int n = static_cast<int>(m.size());
        std::vector<std::vector<double>> inv(n, std::vector<double>(n, 0.0));
        for (int i = 0; i < n; ++i) inv[i][i] = 1.0;
        for (int c = 0; c < n; ++c) {
            int piv = c;
            for (int r = c + 1; r < n; ++r)
                if (std::fabs(m[r][c]) > std::fabs(m[piv][c])) piv = r;
            std::swap(m[piv], m[c]);
            std::swap(inv[piv], inv[c]);
            const double d = m[c][c];
            for (int k = 0; k < n; ++k) {
                m[c][k] /= d;
                inv[c][k] /= d;
            }
            for (int r = 0; r < n; ++r)
                if (r != c) {
                    // Copied first, because the loop overwrites m[r][c] when k reaches c.
                    const double f = m[r][c];
                    for (int k = 0; k < n; ++k) {
                        m[r][k] -= f * m[c][k];
                        inv[r][k] -= f * inv[c][k];
                    }
                }
        }
        return inv;
    }

    // The corrections come in mm and cc, the units of the derivatives, and are stored in metres
    // and gon.
    void apply(const std::vector<double>& delta) {
        for (int m = 1; m < N_; ++m) {
            if (xIndex_[m] >= 0) {
                X_[m] += delta[xIndex_[m]] / 1000.0;
                Y_[m] += delta[xIndex_[m] + 1] / 1000.0;
            }
            if (wIndex_[m] >= 0) w_[m] += delta[wIndex_[m]] / 10000.0;
        }
    }

    const ProjectStore& s_;
    int N_ = 0, u_ = 0;
    std::vector<double> X_, Y_, w_;
    std::vector<int> xIndex_, wIndex_;
    std::vector<Obs> obs_;
};

}  // namespace solvertest
