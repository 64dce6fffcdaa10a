// Generated surveys with one gross error each, through the whole chain as
// the "Всичко" command runs it (preliminary processing, approximate
// coordinates, plan adjustment, levelling): a given point moved 0.2, 1 or
// 5 m in the register, two target names swapped in one set-up, a wrong
// instrument height, a direction 50 cc or a distance 5 cm off. Whichever
// stage meets the error first, the surveyor is told where it lies: either
// the chain stops and its stop box names the observation (its station and
// target) or the given point, or the adjustment's box lists it among the
// first of its observations.
#include "core/NetworkFixture.h"
#include "core/SeededRandom.h"
#include "plan/FreeStationGrid.h"

#include "examples/FieldReadings.h"
#include "pelox/compute/chain/CalcChain.h"
#include "pelox/compute/core/NetworkPointName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The a-priori errors of the surveys, and their reading noise.
constexpr float MR = 3.0f, A_MM = 2.0f, B_MM_KM = 2.0f, MZ = 5.0f, MDH = 2.0f;
constexpr double INSTRUMENT = 1.45, SIGNAL = 1.50;

struct Site {
    std::string number;
    double X, Y, H;
    bool given;
};

// A survey: the points, and each station's set-up (its targets in order).
struct Survey {
    std::vector<Site> sites;
    std::vector<std::pair<int, std::vector<int>>> setups;

    int add(double X, double Y, double H, bool given) {
        sites.push_back({(given ? "5.0." : "8.0.") + std::to_string(sites.size() + 1), X, Y, H, given});
        return static_cast<int>(sites.size()) - 1;
    }
    void sight(int from, int to) {
        if (setups.empty() || setups.back().first != from) setups.push_back({from, {}});
        setups.back().second.push_back(to);
    }
};

constexpr double X0 = 4555200.0, Y0 = 8500000.0;

// Every point a station sighting its four neighbours; the four corners
// given.
Survey cornerGrid(int rows, int cols, SeededRandom& r) {
    Survey g;
    std::vector<int> at;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            const bool corner = (i == 0 || i == rows - 1) && (j == 0 || j == cols - 1);
            at.push_back(g.add(X0 + 200.0 * i + r.uniform(-30, 30), Y0 + 200.0 * j + r.uniform(-30, 30),
                               500.0 + r.uniform(-3, 3), corner));
        }
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            const int di[4] = {-1, 0, 1, 0}, dj[4] = {0, 1, 0, -1};
            for (int k = 0; k < 4; ++k) {
                const int ii = i + di[k], jj = j + dj[k];
                if (ii >= 0 && ii < rows && jj >= 0 && jj < cols) g.sight(at[i * cols + j], at[ii * cols + jj]);
            }
        }
    return g;
}

// Free stations: the given points on the edges only sighted.
Survey freeStations(int rows, int cols, SeededRandom& r) {
    Survey g;
    // The grid names points by C strings: each its site's index.
    std::deque<std::string> names;
    std::map<const char*, int> site;
    surveyed::freeStationGrid(
        rows, cols, X0, Y0,
        [&](double X, double Y, bool given) {
            names.push_back(std::to_string(names.size()));
            site[names.back().c_str()] = g.add(X, Y, 500.0 + r.uniform(-3, 3), given);
            return names.back().c_str();
        },
        [&](const char* from, const char* to) { g.sight(site.at(from), site.at(to)); }, [&] { return r.uniform(-1, 1); });
    return g;
}

enum class Planted { MovedGiven, Swapped, InstrumentHeight, Direction, Distance };

struct Case {
    const char* name;
    Planted kind;
    double size;  // m, cc or mm
};

// What the survey planted, as the stop or the box must name it.
struct Plant {
    int station = -1, target = -1, other = -1;  // sites; `other` the swapped partner
    int given = -1;                             // the moved given point
};

// The heights the preliminary processing reduces with: a given point's
// own, otherwise the mean of the given points'.
double knownHeight(const Survey& g, int t) {
    if (g.sites[static_cast<size_t>(t)].given) return g.sites[static_cast<size_t>(t)].H;
    double sum = 0.0;
    int count = 0;
    for (const Site& p : g.sites)
        if (p.given) sum += p.H, ++count;
    return sum / count;
}

// The project text, the readings worked back from the truth with normal
// noise of the a-priori errors, and the gross error planted.
std::string projectText(const Survey& g, const Case& c, SeededRandom& r, Plant& plant) {
    std::vector<int> given, stations;
    for (size_t i = 0; i < g.sites.size(); ++i)
        if (g.sites[i].given) given.push_back(static_cast<int>(i));
    for (size_t k = 0; k < g.setups.size(); ++k)
        if (!g.sites[static_cast<size_t>(g.setups[k].first)].given && g.setups[k].second.size() >= 2)
            stations.push_back(static_cast<int>(k));
    const auto& setup = g.setups[static_cast<size_t>(stations[static_cast<size_t>(r.integer(0, static_cast<int>(stations.size()) - 1))])];
    const int pick = r.integer(0, static_cast<int>(setup.second.size()) - 2);
    switch (c.kind) {
    case Planted::MovedGiven: plant.given = given[static_cast<size_t>(r.integer(0, static_cast<int>(given.size()) - 1))]; break;
    case Planted::Swapped:
        plant.station = setup.first;
        plant.target = setup.second[static_cast<size_t>(pick)];
        plant.other = setup.second[static_cast<size_t>(pick) + 1];
        break;
    case Planted::InstrumentHeight: plant.station = setup.first; break;
    case Planted::Direction:
    case Planted::Distance:
        plant.station = setup.first;
        plant.target = setup.second[static_cast<size_t>(pick)];
        break;
    }

    std::string text;
    char line[200];
    for (size_t i = 0; i < g.sites.size(); ++i) {
        const Site& p = g.sites[i];
        if (!p.given) continue;
        double X = p.X, Y = p.Y;
        if (static_cast<int>(i) == plant.given) {
            const double bearing = r.uniform(0.0, 2.0 * M_PI);
            X += c.size * std::cos(bearing);
            Y += c.size * std::sin(bearing);
        }
        std::snprintf(line, sizeof line, "P %s %.3f %.3f %.3f 3\n", p.number.c_str(), X, Y, p.H);
        text += line;
    }
    for (const auto& [from, targets] : g.setups) {
        const Site& a = g.sites[static_cast<size_t>(from)];
        const bool wrongHeight = c.kind == Planted::InstrumentHeight && from == plant.station;
        std::snprintf(line, sizeof line, "S %s %.2f\n", a.number.c_str(), wrongHeight ? INSTRUMENT + 0.10 : INSTRUMENT);
        text += line;
        const double orientation = r.uniform(0.0, 400.0);
        for (size_t k = 0; k < targets.size(); ++k) {
            const int to = targets[k];
            const Site& b = g.sites[static_cast<size_t>(to)];
            const double d = std::hypot(b.X - a.X, b.Y - a.Y);
            double S = 0.0, Z = 0.0;
            field::sighting(d, b.H - a.H - INSTRUMENT + SIGNAL, knownHeight(g, to), (a.X + b.X) / 2.0, S, Z);
            const bool planted = from == plant.station && to == plant.target;
            double R = std::atan2(b.Y - a.Y, b.X - a.X) * field::kRho - orientation + MR * 1e-4 * r.normal();
            if (planted && c.kind == Planted::Direction) R += c.size * 1e-4;
            R = std::fmod(R + 800.0, 400.0);
            Z += MZ * 1e-4 * r.normal();
            S += (A_MM + B_MM_KM * d / 1000.0) * 1e-3 * r.normal();
            if (planted && c.kind == Planted::Distance) S += c.size * 1e-3;
            // The swap: the readings of two targets noted under each
            // other's names.
            int noted = to;
            if (c.kind == Planted::Swapped && from == plant.station)
                noted = to == plant.target ? plant.other : to == plant.other ? plant.target : to;
            std::snprintf(line, sizeof line, "M %s R=%.5f Z=%.5f S=%.4f Vs=%.2f\n",
                          g.sites[static_cast<size_t>(noted)].number.c_str(), R, Z, S, SIGNAL);
            text += line;
        }
    }
    return text;
}

// The observation lines a box lists ("  посока A - B: v = ..."), in order.
std::vector<std::string> listedLines(const std::string& box) {
    std::vector<std::string> lines;
    for (size_t at = box.find("\n  "); at != std::string::npos; at = box.find("\n  ", at + 1)) {
        const size_t end = box.find('\n', at + 1);
        const std::string line = box.substr(at + 3, end == std::string::npos ? std::string::npos : end - at - 3);
        if (line.find(" = ") != std::string::npos && line.find(':') != std::string::npos) lines.push_back(line);
    }
    return lines;
}

// How many of the first listed observations must include the planted one.
constexpr size_t FIRST_LISTED = 3;

struct Outcome {
    bool named = false;
    std::string text;  // the stop's text (cp1251)
    std::string what;  // for the failure message (UTF-8)
};

Outcome judge(NetworkFixture& net, const Survey& g, const Case& c, const Plant& plant, const CalcChainResult& result) {
    const ProjectStore& s = net.s;
    auto name = [&](int site) { return networkPointName(s, pn(g.sites[static_cast<size_t>(site)].number)); };
    // Does a line name what was planted?
    auto names = [&](const std::string& line) {
        auto has = [&](int site) { return site >= 0 && line.find(name(site)) != std::string::npos; };
        switch (c.kind) {
        case Planted::MovedGiven: return has(plant.given);
        case Planted::Swapped: return has(plant.station) && (has(plant.target) || has(plant.other));
        case Planted::InstrumentHeight: return has(plant.station);
        case Planted::Direction:
        case Planted::Distance: return has(plant.station) && has(plant.target);
        }
        return false;
    };
    Outcome o;
    if (!result.finished() && result.stagesPassed < 5) {
        // Stopped: the stop box, or an error box the stage showed.
        std::string text = chainStopMessage(s, result);
        for (const RecordingHost::Message& m : net.host.messages)
            if (m.kind == ComputeHost::MessageKind::Error) text += "\n" + m.text;
        o.text = text;
        o.what = "stopped in stage " + std::to_string(result.stagesPassed + 1) + ":\n" + cp1251::toUtf8(text);
        size_t at = 0;
        while (at < text.size() && !o.named) {
            const size_t end = text.find('\n', at);
            o.named = names(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
            at = end == std::string::npos ? text.size() : end + 1;
        }
        return o;
    }
    for (const RecordingHost::Message& m : net.host.messages) {
        o.what += cp1251::toUtf8(m.text) + "\n----\n";
        const std::vector<std::string> lines = listedLines(m.text);
        for (size_t k = 0; k < lines.size() && k < FIRST_LISTED; ++k) o.named = o.named || names(lines[k]);
        // A moved given point: the box names it where it says which register
        // coordinates to look at.
        if (c.kind == Planted::MovedGiven && !lines.empty()) {
            const size_t at = m.text.find(cp1251::fromUtf8("координатите в регистъра на дадените точки"));
            if (at != std::string::npos) o.named = o.named || names(m.text.substr(at, m.text.find('\n', at) - at));
        }
    }
    if (o.what.empty()) o.what = "no box, no stop";
    return o;
}

struct Network {
    const char* name;
    Survey (*make)(int, int, SeededRandom&);
    int rows, cols;
};

// Small and about a thousand observations of each kind.
const Network kNetworks[] = {{"corner grid", cornerGrid, 4, 5},
                             {"corner grid", cornerGrid, 12, 12},
                             {"free stations", freeStations, 5, 5},
                             {"free stations", freeStations, 13, 13}};

const Case kCases[] = {{"given point moved 0.2 m", Planted::MovedGiven, 0.2},
                       {"given point moved 1 m", Planted::MovedGiven, 1.0},
                       {"given point moved 5 m", Planted::MovedGiven, 5.0},
                       {"two targets swapped", Planted::Swapped, 0.0},
                       {"instrument height 1.55 for 1.45", Planted::InstrumentHeight, 0.0},
                       {"direction 50 cc", Planted::Direction, 50.0},
                       {"distance 5 cm", Planted::Distance, 50.0}};

TEST(GrossErrorChain, EveryPlantedErrorIsNamedByTheStopOrAmongTheFirstOfTheBox) {
    for (const Network& network : kNetworks)
        for (const Case& c : kCases)
            for (std::uint64_t seed = 1; seed <= 3; ++seed) {
                const std::string trace = std::string(c.name) + ", " + network.name + " " +
                                          std::to_string(network.rows) + "x" + std::to_string(network.cols) +
                                          ", seed " + std::to_string(seed);
                SCOPED_TRACE(trace);
                SeededRandom r(seed * 7717 + static_cast<std::uint64_t>(network.rows * 100 + network.cols) +
                               static_cast<std::uint64_t>(c.kind) * 31);
                const Survey g = network.make(network.rows, network.cols, r);
                Plant plant;
                NetworkFixture net(projectText(g, c, r, plant));
                NetworkParams& p = net.s.params;
                p.Mr = MR;
                p.a = A_MM;
                p.b = B_MM_KM;
                p.tci = p.tcs = 0.0f;
                p.Mz = MZ;
                p.tvi = p.tvs = 0.0f;
                p.mdh = MDH;
                p.planWeightModel = 2;
                p.heightWeightModel = 2;
                p.geomLevelling = 0;
                const CalcChainResult result = runAllStages(net.s, net.host);
                const Outcome o = judge(net, g, c, plant, result);
                EXPECT_TRUE(o.named) << o.what;
                // Where a stop says how far a given point's observations ask
                // for it elsewhere, that is the move planted.
                const std::string asked = cp1251::fromUtf8("те я искат на ");
                const size_t at = o.text.find(asked);
                if (c.kind == Planted::MovedGiven && at != std::string::npos) {
                    EXPECT_NEAR(std::atof(o.text.c_str() + at + asked.size()), c.size, 0.1 * c.size) << o.what;
                }
            }
}

}  // namespace
