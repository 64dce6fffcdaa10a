#include "pelox/compute/plan/StopDiagnosis.h"

#include "pelox/compute/core/AngleDifference.h"
#include "pelox/compute/core/ComputeConstants.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/PlanNetwork.h"
#include "pelox/compute/plan/ApproxGeometry.h"
#include "pelox/compute/plan/observations/PlanObservation.h"
#include "pelox/compute/solver/EnvelopeNetwork.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace envelope;

namespace plandiag {

namespace {

// Directions within this of each other agree on their station's orientation.
constexpr double AGREEING_GON = 0.05;
// The observations named, and how far beyond its error the worst must lie.
constexpr int NAMED = 3;
constexpr double FAR_BEYOND = 5.0;
// A given point is named where its shift explains this share of its
// observations' misfit, lies this far beyond their errors (chi-square with
// two degrees, 10 sigma: a stop comes from errors far beyond the noise) and
// leaves them within their noise, or all but a trace of their misfit; the
// limits in the spread the positions show.
constexpr double EXPLAINED_SHARE = 0.6;
constexpr double SHIFT_CHI2 = 100.0;
// What its observations may miss by once it is moved: 3 sigma each...
constexpr double LEFT_OVER_CHI2 = 9.0;
// ...or this share of what they missed by: the points placed without them
// lie a little off too.
constexpr double ALL_BUT = 0.001;
constexpr int NEWTON_STEPS = 6;
constexpr double MEDIAN_OF_NORMAL = 0.6745;
constexpr double CC_PER_RADIAN = 2000000.0 / 3.14159265358979323846;

bool placed(const ProjectStore& s, int m) {
    return m >= 1 && m < s.networkPointCount && inPlanNetwork(s, m) && s.Stn[m].X >= 0.001 && s.Stn[m].Y >= 0.001;
}

double bearing(const ProjectStore& s, int e, int t) {
    return approx::azimuth(s.Stn[t].X - s.Stn[e].X, s.Stn[t].Y - s.Stn[e].Y);
}

// The orientation that most of station e's directions agree on; false where
// it has none to placed points.
bool agreedOrientation(const ProjectStore& s, int e, double& orientation) {
    std::vector<double> O;
    for (int r = npBegin(s, e); r < npEnd(s, e); ++r)
        if (placed(s, s.Np[r].n)) O.push_back(bearing(s, e, s.Np[r].n) - s.Np[r].p);
    int best = -1, most = 0;
    double spread = 0.0;
    for (size_t i = 0; i < O.size(); ++i) {
        int agree = 0;
        double sum = 0.0;
        for (double o : O) {
            const double d = std::fabs(compute::reduceDifference(o - O[i]));
            if (d <= AGREEING_GON) ++agree, sum += d;
        }
        if (agree > most || (agree == most && sum < spread)) best = static_cast<int>(i), most = agree, spread = sum;
    }
    if (best < 0) return false;
    // The median of those that agree, about the one most agree with: a wrong
    // direction just within the agreement does not move it.
    const double about = O[static_cast<size_t>(best)];
    std::vector<double> agreeing;
    for (double o : O) {
        const double d = compute::reduceDifference(o - about);
        if (std::fabs(d) <= AGREEING_GON) agreeing.push_back(d);
    }
    std::sort(agreeing.begin(), agreeing.end());
    const size_t half = agreeing.size() / 2;
    orientation = about + (agreeing.size() % 2 ? agreeing[half] : (agreeing[half - 1] + agreeing[half]) / 2.0);
    return true;
}

double sigmaOf(double variance, double fallback) { return variance > 0.0 ? std::sqrt(variance) : fallback; }

}  // namespace

std::vector<Misfit> misfits(const ProjectStore& s) {
    std::vector<Misfit> all;
    const double Mr = s.params.Mr > 0.0f ? s.params.Mr : 1.0;
    for (int e = 1; e < s.networkPointCount; ++e) {
        if (!placed(s, e)) continue;
        double O = 0.0;
        if (agreedOrientation(s, e, O))
            for (int r = npBegin(s, e); r < npEnd(s, e); ++r) {
                const int t = s.Np[r].n;
                if (!placed(s, t) || t == e) continue;
                const double D = std::hypot(s.Stn[t].X - s.Stn[e].X, s.Stn[t].Y - s.Stn[e].Y);
                const double v = compute::reduceDifference(bearing(s, e, t) - s.Np[r].p - O) * compute::CC_PER_GON;
                all.push_back({e, t, adjtest::Kind::Direction, v,
                               sigmaOf(planobs::directionAPriori(s, e, r, D).variance, Mr)});
            }
        for (int r = ndBegin(s, e); r < ndEnd(s, e); ++r) {
            const int t = s.Nd[r].n;
            if (!placed(s, t) || t == e) continue;
            const double D = std::hypot(s.Stn[t].X - s.Stn[e].X, s.Stn[t].Y - s.Stn[e].Y);
            all.push_back({e, t, adjtest::Kind::Distance, (D - s.Nd[r].d) * 1000.0,
                           sigmaOf(planobs::distanceAPriori(s, r).variance, 1.0)});
        }
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const Misfit& a, const Misfit& b) { return std::fabs(a.ratio()) > std::fabs(b.ratio()); });
    return all;
}

MovedGiven movedGiven(const ProjectStore& s, const std::vector<Misfit>& all) {
    MovedGiven found;
    // How far the positions themselves miss, beside the errors of the
    // observations: approximate coordinates lie centimetres off. The median
    // misfit (0.6745 of the spread of a normal one) scales both limits.
    std::vector<double> ratios;
    for (const Misfit& m : all) ratios.push_back(std::fabs(m.ratio()));
    if (ratios.empty()) return found;
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
    const double spread = std::max(1.0, ratios[ratios.size() / 2] / MEDIAN_OF_NORMAL);
    const double spread2 = spread * spread;
    for (int g = 1; g < s.firstNewPoint && g < s.networkPointCount; ++g) {
        if (!placed(s, g)) continue;
        // The observations that touch g, but the directions from g itself,
        // which turn with its orientation.
        std::vector<const Misfit*> rows;
        for (const Misfit& m : all)
            if ((m.target == g || (m.station == g && m.kind == adjtest::Kind::Distance)) && m.sigma > 0.0)
                rows.push_back(&m);
        if (rows.size() < 3) continue;
        // Their misfits with g at (X, Y): those at the register coordinates
        // changed by what the move changes in the computed bearing or
        // distance, so that the orientations stay as the station's other
        // directions agreed on them.
        const double X0 = s.Stn[g].X, Y0 = s.Stn[g].Y;
        auto side = [&](const Misfit& m, double X, double Y) {
            const bool toG = m.target == g;
            const int other = toG ? m.station : m.target;
            const double sign = toG ? 1.0 : -1.0;
            return std::make_pair(sign * (X - s.Stn[other].X), sign * (Y - s.Stn[other].Y));
        };
        auto misfitAt = [&](const Misfit& m, double X, double Y) {
            const auto [dX, dY] = side(m, X, Y);
            const auto [dX0, dY0] = side(m, X0, Y0);
            if (m.kind == adjtest::Kind::Distance) return m.v + (std::hypot(dX, dY) - std::hypot(dX0, dY0)) * 1000.0;
            return m.v + compute::reduceDifference(approx::azimuth(dX, dY) - approx::azimuth(dX0, dY0)) *
                             compute::CC_PER_GON;
        };
        auto sumAt = [&](double X, double Y) {
            double sum = 0.0;
            for (const Misfit* m : rows) sum += std::pow(misfitAt(*m, X, Y) / m->sigma, 2);
            return sum;
        };
        // Gauss-Newton steps on g's position: a move of metres bends the
        // bearings of sides of a few hundred.
        double X = X0, Y = Y0;
        bool solved = true;
        for (int step = 0; step < NEWTON_STEPS && solved; ++step) {
            double N11 = 0.0, N12 = 0.0, N22 = 0.0, b1 = 0.0, b2 = 0.0;
            for (const Misfit* m : rows) {
                const auto [dX, dY] = side(*m, X, Y);
                const double S2 = dX * dX + dY * dY, S = std::sqrt(S2);
                if (S < 0.5) continue;
                const bool toG = m->target == g;
                const double sign = toG ? 1.0 : -1.0;
                // d v / d (X, Y) of g.
                const double a1 = m->kind == adjtest::Kind::Direction ? -dY / S2 * CC_PER_RADIAN : sign * dX / S * 1000.0;
                const double a2 = m->kind == adjtest::Kind::Direction ? dX / S2 * CC_PER_RADIAN : sign * dY / S * 1000.0;
                const double p = 1.0 / (m->sigma * m->sigma), v = misfitAt(*m, X, Y);
                N11 += p * a1 * a1, N12 += p * a1 * a2, N22 += p * a2 * a2;
                b1 += p * a1 * v, b2 += p * a2 * v;
            }
            const double det = N11 * N22 - N12 * N12;
            solved = det > 1e-12 * (N11 * N22);
            if (solved) X -= (N22 * b1 - N12 * b2) / det, Y -= (N11 * b2 - N12 * b1) / det;
        }
        if (!solved) continue;
        const double total = sumAt(X0, Y0), left = sumAt(X, Y), chi2 = total - left;
        // Moved, its observations fit within their noise again.
        const bool fitsMoved =
            left <= LEFT_OVER_CHI2 * spread2 * static_cast<double>(rows.size() - 2) || left <= ALL_BUT * total;
        if (chi2 < SHIFT_CHI2 * spread2 || chi2 < EXPLAINED_SHARE * total || !fitsMoved || chi2 <= found.chi2) continue;
        found = {g, std::hypot(X - X0, Y - Y0), chi2};
    }
    return found;
}

std::string stopLines(const ProjectStore& s) {
    const std::vector<Misfit> all = misfits(s);
    if (all.empty() || std::fabs(all.front().ratio()) < FAR_BEYOND) return "";
    std::string t;
    const MovedGiven moved = movedGiven(s, all);
    if (moved.point > 0)
        t += cp1251::format("      --->  Дадената точка %s не пасва на измерванията към нея: те я искат на %.2lf m"
                            " от координатите в регистъра\n",
                            stnName(s, moved.point).c_str(), moved.shift);
    t += cp1251::format("      --->  Най-много се разминават с координатите (в априорни грешки):");
    for (size_t i = 0; i < all.size() && i < static_cast<size_t>(NAMED); ++i) {
        const Misfit& m = all[i];
        if (std::fabs(m.ratio()) < FAR_BEYOND) break;
        const bool direction = m.kind == adjtest::Kind::Direction;
        t += cp1251::format("%s %s %s - %s: %.1lf%s (%.0lf)", i ? "," : "", cp1251::lit(direction ? "посока" : "дължина"),
                            stnName(s, m.station).c_str(), stnName(s, m.target).c_str(), m.v, direction ? "[cc]" : "[mm]",
                            std::fabs(m.ratio()));
    }
    return t + "\n";
}

std::string boxLines(const std::string& lines) {
    std::string t;
    for (size_t at = 0; at < lines.size();) {
        size_t end = lines.find('\n', at);
        if (end == std::string::npos) end = lines.size();
        std::string line = lines.substr(at, end - at);
        at = end + 1;
        const size_t arrow = line.find("--->");
        if (arrow != std::string::npos) line.erase(0, arrow + 4);
        // A blank line has no text to show.
        const size_t text = line.find_first_not_of(' ');
        if (text == std::string::npos) continue;
        t += line.substr(text) + "\n";
    }
    return t;
}

}  // namespace plandiag
