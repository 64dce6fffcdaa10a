// Generated plan networks with one gross error each (a direction, a
// distance, a given point moved in the register) at several sizes: where
// the error's standardised residual, by an independent dense adjustment,
// passes the network value, the plan adjustment's box names its
// observation (or, for a moved given point, the point through the
// observations around it), and the results stay. Clean networks whose
// reading noise is the a-priori error fail the global test at about its
// level and no more.
#include "core/NetworkCritical.h"
#include "plan/NoisyPlanGrid.h"
#include "solver/DenseAdjustment.h"

#include "pelox/compute/core/AdjustmentTesting.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/Pipm.h"
#include "pelox/compute/plan/PipmSteps.h"
#include "pelox/platform/Cp1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

using namespace grosstest;

namespace {

struct Size {
    int rows, cols;
};
const Size kSizes[] = {{3, 3}, {3, 5}, {4, 5}, {5, 6}};

// Degrees of freedom: observations less the coordinates of the new points
// and one orientation per station (every point is one).
int degreesOfFreedom(const ProjectStore& s) {
    const int N = s.networkPointCount;
    const int observations = (s.Stn[N].firstNp - 1) + (s.Stn[N].firstNd - 1);
    return observations - 2 * (N - s.firstNewPoint) - (N - 1);
}

// The standardised residuals of the planted error by the dense adjustment:
// the largest |w| among the rows that the error touches.
struct Planted {
    double w = 0.0;
    double critical = 0.0;
};

Planted plantedResidual(const ProjectStore& s, const NoisyGrid& g, const solvertest::DenseResult& ref) {
    const int dof = degreesOfFreedom(s);
    const adjtest::GlobalTest global = adjtest::globalTest(ref.Me, MR, dof);
    const bool tau = global.verdict == adjtest::Verdict::TooLarge;
    const double scale = tau ? ref.Me : MR;
    // Every observation of the grids has redundancy.
    const int N = s.networkPointCount;
    const int observations = (s.Stn[N].firstNp - 1) + (s.Stn[N].firstNd - 1);
    Planted p;
    p.critical = tau ? testvalues::networkTau(observations, dof) : testvalues::networkValue(observations);
    auto touches = [&](int from, int to, bool distance) {
        switch (g.kind) {
        case Gross::Direction: return !distance && from == g.station && to == g.target;
        case Gross::Distance: return distance && from == g.station && to == g.target;
        case Gross::MovedGiven: return from == g.station || to == g.station;
        case Gross::None:
        case Gross::Reading: return false;
        }
        return false;
    };
    auto consider = [&](double v, double qvv) {
        const double w = v / (scale * std::sqrt(qvv));
        if (qvv > 0.0 && std::fabs(w) > std::fabs(p.w)) p.w = w;
    };
    for (int m = 1; m < s.networkPointCount; ++m) {
        for (int r = s.Stn[m].firstNp; r < s.Stn[m + 1].firstNp; ++r)
            if (touches(m, s.Np[r].n, false)) consider(ref.vDirection[r], ref.qvvDirection[r]);
        for (int r = s.Stn[m].firstNd; r < s.Stn[m + 1].firstNd; ++r)
            if (touches(m, s.Nd[r].n, true)) consider(ref.vDistance[r], ref.qvvDistance[r]);
    }
    return p;
}

// What the box must name: the observation, or the moved point.
std::string named(const ProjectStore& s, const NoisyGrid& g) {
    auto name = [&](int row) { return networkPointName(s, s.Stn[row].number); };
    switch (g.kind) {
    case Gross::Direction: return cp1251::fromUtf8("посока ") + name(g.station) + " - " + name(g.target) + ":";
    case Gross::Distance: return cp1251::fromUtf8("дължина ") + name(g.station) + " - " + name(g.target) + ":";
    case Gross::MovedGiven: return name(g.station);
    case Gross::None:
    case Gross::Reading: break;
    }
    return "";
}

struct GrossKind {
    const char* name;
    Gross kind;
    double low, high;  // size: cc, mm, m
};

TEST(GrossErrorNetworks, TheBoxNamesAnErrorWhoseStandardisedResidualPassesTheCriticalValue) {
    const GrossKind kinds[] = {{"direction", Gross::Direction, 12.0, 60.0},
                               {"distance", Gross::Distance, 8.0, 50.0},
                               {"given point moved", Gross::MovedGiven, 0.03, 0.3}};
    for (const GrossKind& k : kinds) {
        int detectable = 0, boxes = 0, cases = 0;
        for (const Size& size : kSizes)
            for (std::uint64_t seed = 1; seed <= 4; ++seed) {
                SCOPED_TRACE(std::string(k.name) + " " + std::to_string(size.rows) + "x" + std::to_string(size.cols) +
                             ", seed " + std::to_string(seed));
                Random r(seed * 1000 + static_cast<std::uint64_t>(size.rows * 10 + size.cols));
                NoisyGrid g(size.rows, size.cols, r, k.kind, k.low, k.high);
                ProjectStore& s = g.store();
                solvertest::DenseAdjustment reference(s);
                const solvertest::DenseResult ref = reference.run(4);
                const Planted planted = plantedResidual(s, g, ref);

                popmtest::RecordingHost host;
                ASSERT_EQ(PIPM_DONE, Pipm(s, host)) << cp1251::toUtf8(s.protocolText);
                EXPECT_EQ(s.planStage, 3);
                ASSERT_NEAR(s.Np[0].mAlpha, ref.Me, 0.01 * ref.Me + 0.01);
                ++cases;
                // A margin keeps the rounding of two adjustments from
                // deciding a case right at the critical value.
                const bool passes = std::fabs(planted.w) > 1.05 * planted.critical;
                detectable += passes;
                if (passes) {
                    ASSERT_EQ(host.messages.size(), 1u) << "w = " << planted.w << " > " << planted.critical;
                }
                // A moved given point fails the global test long before
                // one of its observations passes Pope's tau (Me carries the
                // error): the largest residuals that the box lists are
                // still the observations around it.
                const bool moved = g.kind == Gross::MovedGiven && !host.messages.empty();
                boxes += !host.messages.empty();
                if (!passes && !moved) continue;
                const std::string& box = host.messages[0].second;
                EXPECT_NE(box.find(named(s, g)), std::string::npos)
                    << cp1251::toUtf8(named(s, g)) << " (w = " << planted.w << ", size " << g.size << ")\n"
                    << cp1251::toUtf8(box);
                EXPECT_NE(box.find(cp1251::fromUtf8("Резултатите от изравнението са запазени.")), std::string::npos);
            }
        // Most of the planted errors are large enough to be found.
        if (k.kind == Gross::MovedGiven) {
            EXPECT_GE(boxes, cases * 3 / 4);
        } else {
            EXPECT_GE(detectable, cases / 2) << k.name;
        }
    }
}

// The first observation or reading the box lists.
std::string firstListed(const std::string& box) {
    for (size_t at = box.find("\n  "); at != std::string::npos; at = box.find("\n  ", at + 1)) {
        const size_t end = box.find('\n', at + 1);
        const std::string line = box.substr(at + 3, end - at - 3);
        if (line.find(" = ") != std::string::npos && line.find(':') != std::string::npos) return line;
    }
    return "";
}

struct Listed {
    const char* name;
    Gross kind;
    double size;  // cc, mm, m
    bool swap;    // two target names swapped at one station instead
};

TEST(GrossErrorNetworks, EachErrorOfTheListGetsABoxNamingItFirst) {
    const Listed cases[] = {{"given point moved 0.2 m", Gross::MovedGiven, 0.2, false},
                            {"given point moved 1 m", Gross::MovedGiven, 1.0, false},
                            {"given point moved 5 m", Gross::MovedGiven, 5.0, false},
                            {"direction 50 cc", Gross::Direction, 50.0, false},
                            {"distance 5 cm", Gross::Distance, 50.0, false},
                            {"two targets swapped", Gross::None, 0.0, true}};
    int namedFirst = 0;
    for (const Listed& c : cases)
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            Random r(seed * 31 + static_cast<std::uint64_t>(c.size * 10));
            NoisyGrid g(5, 6, r, c.kind, c.size, c.size);
            ProjectStore& s = g.store();
            auto name = [&](int row) { return networkPointName(s, s.Stn[row].number); };
            // The swap: the readings of two targets of one new station noted
            // against each other's names.
            int station = g.station, A = 0, B = 0;
            if (c.swap) {
                station = s.firstNewPoint + static_cast<int>(seed);
                const int r1 = s.Stn[station].firstNp, r2 = r1 + 1;
                A = s.Np[r1].n;
                B = s.Np[r2].n;
                std::swap(s.Np[r1].n, s.Np[r2].n);
                int dA = 0, dB = 0;
                for (int d = s.Stn[station].firstNd; d < s.Stn[station + 1].firstNd; ++d)
                    (s.Nd[d].n == A ? dA : s.Nd[d].n == B ? dB : d) = d;
                if (dA && dB) std::swap(s.Nd[dA].d, s.Nd[dB].d);
            }
            solvertest::DenseAdjustment reference(s);
            const solvertest::DenseResult ref = reference.run(8);
            Planted planted;
            if (c.swap) {
                const int dof = degreesOfFreedom(s);
                const bool tau = adjtest::globalTest(ref.Me, MR, dof).verdict == adjtest::Verdict::TooLarge;
                const int N = s.networkPointCount;
                const int observations = (s.Stn[N].firstNp - 1) + (s.Stn[N].firstNd - 1);
                planted.critical = tau ? testvalues::networkTau(observations, dof) : testvalues::networkValue(observations);
                for (int row = s.Stn[station].firstNp; row < s.Stn[station + 1].firstNp; ++row)
                    if (s.Np[row].n == A || s.Np[row].n == B)
                        planted.w = std::max(planted.w, std::fabs(ref.vDirection[row]) /
                                                            ((tau ? ref.Me : MR) * std::sqrt(ref.qvvDirection[row])));
            } else {
                planted = plantedResidual(s, g, ref);
            }
            const bool detectable = std::fabs(planted.w) > planted.critical;
            const bool globalFails =
                adjtest::globalTest(ref.Me, MR, degreesOfFreedom(s)).verdict == adjtest::Verdict::TooLarge;

            popmtest::RecordingHost host;
            const int result = Pipm(s, host);
            if (result != PIPM_DONE && (c.swap || (c.kind == Gross::MovedGiven && c.size > 1.0))) {
                // Metres or tens of gon off: the adjustment stops or does not
                // come to rest, and its last lines before the stop (and the
                // box where it does not come to rest) name the set-up or the
                // given point.
                const size_t where = s.protocolText.rfind(cp1251::fromUtf8("--->"), s.protocolText.rfind(s.stopText));
                ASSERT_NE(where, std::string::npos) << cp1251::toUtf8(s.protocolText);
                const size_t lineStart = s.protocolText.rfind('\n', where);
                const std::string last = s.protocolText.substr(lineStart == std::string::npos ? 0 : lineStart);
                EXPECT_NE(last.find(name(station)), std::string::npos) << cp1251::toUtf8(s.protocolText);
                if (result == PIPM_INCORRECT) {
                    ASSERT_EQ(host.messages.size(), 1u) << cp1251::toUtf8(s.protocolText);
                    EXPECT_NE(host.messages[0].second.find(name(station)), std::string::npos)
                        << cp1251::toUtf8(host.messages[0].second);
                }
                continue;
            }
            ASSERT_EQ(PIPM_DONE, result) << cp1251::toUtf8(s.protocolText);
            // Too small for the network value, and Me within its interval:
            // nothing to find (the listing's table still shows the largest).
            if (!detectable && !globalFails) continue;
            ASSERT_EQ(host.messages.size(), 1u) << "w = " << planted.w;
            const std::string& box = host.messages[0].second;
            const std::string first = firstListed(box);
            if (!detectable) {
                // The global test fails: the box lists the largest, and for a
                // moved point the given point they touch.
                if (c.kind == Gross::MovedGiven) {
                    EXPECT_NE(box.find(name(g.station)), std::string::npos) << cp1251::toUtf8(box);
                }
            } else if (c.swap) {
                const std::string toA = " " + name(station) + " - " + name(A) + ":";
                const std::string toB = " " + name(station) + " - " + name(B) + ":";
                EXPECT_TRUE(first.find(toA) != std::string::npos || first.find(toB) != std::string::npos)
                    << cp1251::toUtf8(box);
            } else if (c.kind == Gross::MovedGiven) {
                EXPECT_NE(first.find(name(g.station)), std::string::npos) << cp1251::toUtf8(box);
                // And where to look: the register coordinates of that point.
                EXPECT_NE(box.find(cp1251::fromUtf8("координатите в регистъра на дадените точки")), std::string::npos);
            } else {
                EXPECT_EQ(first.rfind(named(s, g), 0), 0u) << cp1251::toUtf8(box);
            }
            namedFirst += detectable;
            EXPECT_NE(box.find(cp1251::fromUtf8("Pipm.lis")), std::string::npos);
        }
    // The 50 cc directions and the 5 cm distances at least.
    EXPECT_GE(namedFirst, 6);
}

TEST(GrossErrorNetworks, AReadingOffInOneOfItsSetsIsNamed) {
    // A direction read 50 cc off in the first of its sets: the averages
    // take a third of it, and the set's scatter names the reading. Its
    // difference from the mean of three is 2/3 of the error, w with the
    // weight of the mean p = 3 Mr^2 / s1^2: d / (Mr sqrt(2 / p)).
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        Random r(seed * 77);
        NoisyGrid g(4, 5, r, Gross::Reading, 50.0, 50.0, 3);
        ProjectStore& s = g.store();
        auto name = [&](int row) { return networkPointName(s, s.Stn[row].number); };
        double d = 0.0, sigma = 0.0;
        for (int row = s.Stn[g.station].firstDpi; row < s.Stn[g.station + 1].firstDpi; ++row)
            if (s.Dpi[row].targetRow == g.target && s.Dpi[row].direction >= 0.0) {
                for (int np = s.Stn[g.station].firstNp; np < s.Stn[g.station + 1].firstNp; ++np)
                    if (s.Np[np].n == g.target) d = (s.Dpi[row].direction - s.Np[np].p) * 10000.0;
                sigma = directionSigmaCc(std::hypot(g.net.trueX(g.target) - g.net.trueX(g.station),
                                                    g.net.trueY(g.target) - g.net.trueY(g.station)));
                break;
            }
        const double w = d / (MR * std::sqrt(2.0 * sigma * sigma / (3.0 * MR * MR)));
        EXPECT_GT(d, 25.0);
        popmtest::RecordingHost host;
        adjtest::Report report;
        ASSERT_EQ(PIPM_DONE, Pipm(s, host, &report)) << cp1251::toUtf8(s.protocolText);
        ASSERT_EQ(host.messages.size(), 1u) << "w = " << w;
        const std::string& box = host.messages[0].second;
        const std::string reading = cp1251::fromUtf8("посока ") + name(g.station) + " - " + name(g.target) +
                                    cp1251::fromUtf8(", серия 1: ") + cp1251::format("d = %.1lf[cc], w = %.2lf", d, w);
        EXPECT_EQ(firstListed(box), reading) << cp1251::toUtf8(box);
        const std::string listing = g.net.readListing("Pipm.lis");
        EXPECT_NE(listing.find(cp1251::fromUtf8("Разсейване на сериите около средните им стойности")), std::string::npos);
        EXPECT_EQ(report.sets.global.verdict, adjtest::Verdict::TooLarge);
    }
}

TEST(GrossErrorNetworks, CleanNetworksFailTheGlobalTestAtItsLevel) {
    int failed = 0, above = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Random r(seed);
        NoisyGrid g(3, 4, r, Gross::None);
        ProjectStore& s = g.store();
        adjtest::Report report;
        ASSERT_EQ(PIPM_DONE, pipm::adjustPlanNetwork(s, pipm::PASS_LIMIT, nullptr, &report))
            << cp1251::toUtf8(s.protocolText);
        ASSERT_EQ(report.global.dof, degreesOfFreedom(s));
        failed += report.global.failed();
        above += report.global.verdict == adjtest::Verdict::TooLarge;
    }
    // 10 of 200 expected at 95 %, half of them above the interval; the
    // bounds leave a correct test a chance of 1 in 40 or less to miss them.
    EXPECT_LE(failed, 16);
    EXPECT_GE(failed, 4);
    EXPECT_LE(above, 12);
}

}  // namespace

namespace {

// The row of Pipm.lis's table of the largest standardised residuals for the
// direction from station to target, "" where the table does not list it.
std::string tableRow(const std::string& listing, const std::string& station, const std::string& target) {
    const std::string kind = cp1251::fromUtf8("посока");
    for (size_t at = 0; at < listing.size();) {
        const size_t end = std::min(listing.find('\n', at), listing.size());
        const std::string line = listing.substr(at, end - at);
        const size_t s = line.find(" " + station + "  "), t = line.find(" " + target + "  ");
        if (s != std::string::npos && t != std::string::npos && s < t && line.find(kind) != std::string::npos &&
            line.find(kind) > t)
            return line;
        at = end + 1;
    }
    return "";
}

TEST(GrossErrorNetworks, AnErrorTooSmallForTheNetworkValueIsMarkedInTheTableWithoutABox) {
    // A direction off by what brings its standardised residual to 3.75: over
    // the 3.29 of one observation, under the network value of the 448
    // observations of an 8 x 8 grid (4.04). A planted error e moves the
    // residual by r e, r = p qvv the observation's redundancy, and so w by
    // e sqrt(r) / sigma; the size is worked out from the clean data's w.
    constexpr double TARGET_W = 3.75;
    int checked = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        Random r(seed * 4243);
        NoisyGrid g(8, 8, r, Gross::None);
        ProjectStore& s = g.store();
        const int N = s.networkPointCount;
        const int observations = (s.Stn[N].firstNp - 1) + (s.Stn[N].firstNd - 1);
        ASSERT_EQ(observations, 448);
        const double network = testvalues::networkValue(observations);
        ASSERT_GT(network, TARGET_W + 0.2);
        ASSERT_LT(adjtest::normalCritical(adjtest::OBSERVATION_ALPHA), TARGET_W - 0.2);

        const int station = s.firstNewPoint + 10 + static_cast<int>(seed), row = s.Stn[station].firstNp;
        const int target = s.Np[row].n;
        solvertest::DenseAdjustment clean(s);
        const solvertest::DenseResult before = clean.run(4);
        const double sigma = directionSigmaCc(std::hypot(g.net.trueX(target) - g.net.trueX(station),
                                                         g.net.trueY(target) - g.net.trueY(station)));
        const double qvv = before.qvvDirection[row];
        const double redundancy = double(MR) * MR / (sigma * sigma) * qvv;
        const double w0 = before.vDirection[row] / (MR * std::sqrt(qvv));
        // Away from w0's sign: v = computed - observed falls by r e.
        const double error = (w0 >= 0.0 ? -1.0 : 1.0) * (TARGET_W - std::fabs(w0)) * sigma / std::sqrt(redundancy);
        s.Np[row].p += error / 10000.0;

        solvertest::DenseAdjustment planted(s);
        const solvertest::DenseResult ref = planted.run(4);
        const double w = ref.vDirection[row] / (MR * std::sqrt(ref.qvvDirection[row]));
        ASSERT_NEAR(std::fabs(w), TARGET_W, 0.02) << "error " << error << " cc, r " << redundancy;
        // The case must be one where nothing else speaks: Me within its
        // interval and every other w below the network value.
        if (adjtest::globalTest(ref.Me, MR, degreesOfFreedom(s)).verdict != adjtest::Verdict::Agrees) continue;
        bool other = false;
        for (int m = 1; m < N; ++m) {
            for (int q = s.Stn[m].firstNp; q < s.Stn[m + 1].firstNp; ++q)
                other = other || (q != row && std::fabs(ref.vDirection[q]) > network * MR * std::sqrt(ref.qvvDirection[q]));
            for (int q = s.Stn[m].firstNd; q < s.Stn[m + 1].firstNd; ++q)
                other = other || std::fabs(ref.vDistance[q]) > network * MR * std::sqrt(ref.qvvDistance[q]);
        }
        if (other) continue;
        ++checked;

        popmtest::RecordingHost host;
        ASSERT_EQ(PIPM_DONE, Pipm(s, host)) << cp1251::toUtf8(s.protocolText);
        EXPECT_TRUE(host.messages.empty()) << cp1251::toUtf8(host.messages[0].second);
        const std::string listing = g.net.readListing("Pipm.lis");
        const std::string line = tableRow(listing, networkPointName(s, s.Stn[station].number),
                                          networkPointName(s, s.Stn[target].number));
        ASSERT_FALSE(line.empty()) << cp1251::toUtf8(listing);
        // "... 3.75 * " and no "!".
        EXPECT_NE(line.find(cp1251::format("%.2lf *", std::fabs(w))), std::string::npos) << cp1251::toUtf8(line);
        EXPECT_EQ(line.find('!'), std::string::npos) << cp1251::toUtf8(line);
    }
    EXPECT_GE(checked, 4);
}

}  // namespace
