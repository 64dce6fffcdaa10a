// A plan network stated from chosen true coordinates as the text of a
// project (NetworkFixture): the given points with their coordinates, each
// station with its sights, the readings computed from the truth at the
// resolution of a field book (0.1 mgon, 1 mm), with small errors if asked.
#pragma once

#include "core/NetworkFixture.h"

#include "pelox/compute/core/NetworkPointName.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace surveyed {

constexpr double RHO_GON = 200.0 / 3.14159265358979323846;

struct Site {
    const char* number;  // class.type.serial
    double X, Y;
    bool given;
    // How far the register puts a given point from the truth that the
    // readings were made from.
    double shiftX = 0.0, shiftY = 0.0;
};

// A sight from one station: a direction (unless not `withDirection`) and,
// where `withDistance`, a horizontal distance.
struct Sight {
    const char* from;
    const char* to;
    bool withDistance;
    bool withDirection = true;
};

// Small deterministic errors: directions within +-`cc`, distances +-`mm`.
struct Noise {
    std::uint32_t state = 2024u;
    double cc = 0.0, mm = 0.0;
    // Every distance this much too long [ppm]: a scale or an atmospheric
    // correction left out.
    double ppm = 0.0;
    double next() {  // -1..1
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1u << 24) * 2.0 - 1.0;
    }
};

// The project text: the given points with their coordinates, each station
// with its sights in the order given, the directions of the k-th station
// turned by 250.2 k gon.
inline std::string projectText(const std::vector<Site>& sites, const std::vector<Sight>& sights, Noise noise = {}) {
    std::map<std::string, const Site*> byNumber;
    std::string text;
    char line[160];
    for (const Site& p : sites) {
        byNumber[p.number] = &p;
        if (!p.given) continue;
        std::snprintf(line, sizeof line, "P %s %.3f %.3f\n", p.number, p.X + p.shiftX, p.Y + p.shiftY);
        text += line;
    }
    std::string station;
    int stations = 0;
    for (const Sight& o : sights) {
        if (station != o.from) {
            station = o.from;
            text += "S " + station + " 1.5\n";
            ++stations;
        }
        const Site& a = *byNumber.at(o.from);
        const Site& b = *byNumber.at(o.to);
        double R = std::atan2(b.Y - a.Y, b.X - a.X) * RHO_GON - 250.2 * stations + noise.cc * 1e-4 * noise.next();
        R = std::fmod(R, 400.0);
        if (R < 0.0) R += 400.0;
        if (R >= 399.99995) R = 0.0;
        std::snprintf(line, sizeof line, "M %s", o.to);
        text += line;
        if (o.withDirection) {
            std::snprintf(line, sizeof line, " R=%.4f", R);
            text += line;
        }
        if (o.withDistance) {
            std::snprintf(line, sizeof line, " D=%.3f",
                          std::hypot(b.X - a.X, b.Y - a.Y) * (1.0 + noise.ppm * 1e-6) + noise.mm * 1e-3 * noise.next());
            text += line;
        }
        text += "\n";
    }
    return text;
}

// Name of the point as the listings and the protocol print it (cp1251).
inline std::string printedName(const ProjectStore& s, const char* number) {
    return networkPointName(s, pn(number));
}

// Coordinates of the points as Popm hands them to the adjustment: pass
// takeSnapshot and the snapshot to runAllStages.
struct Snapshot {
    const ProjectStore* s = nullptr;
    int stage = 0;
    std::vector<double> X, Y;  // by Stn row
};

inline void takeSnapshot(void* context) {
    Snapshot& snap = *static_cast<Snapshot*>(context);
    if (++snap.stage != 2) return;
    for (int i = 0; i < snap.s->networkPointCount; ++i) {
        snap.X.push_back(snap.s->Stn[i].X);
        snap.Y.push_back(snap.s->Stn[i].Y);
    }
}

// The largest "допуск X m" that the listing states; 0 when none.
inline double statedTolerance(const std::string& listing) {
    const std::string key = cp1251::fromUtf8("допуск ");
    double largest = 0.0;
    for (size_t at = listing.find(key); at != std::string::npos; at = listing.find(key, at + 1))
        largest = std::max(largest, std::atof(listing.c_str() + at + key.size()));
    return largest;
}

// The two positions a stop names for a point with two solutions
// ("... с две решения (X1 Y1 или X2 Y2) ..."); empty where none is named.
inline std::vector<std::pair<double, double>> namedSolutions(const std::string& text) {
    const std::string key = cp1251::fromUtf8("с две решения (");
    const size_t at = text.find(key);
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    if (at == std::string::npos ||
        std::sscanf(text.c_str() + at + key.size(), "%lf %lf %*s %lf %lf", &X1, &Y1, &X2, &Y2) != 4)
        return {};
    return {{X1, Y1}, {X2, Y2}};
}

// Do the two named positions lie within `within` [m] of a and b, in either
// order?
inline bool namesBoth(const std::vector<std::pair<double, double>>& named, std::pair<double, double> a,
                      std::pair<double, double> b, double within) {
    auto near = [&](const std::pair<double, double>& p, const std::pair<double, double>& q) {
        return std::hypot(p.first - q.first, p.second - q.second) <= within;
    };
    return named.size() == 2 && ((near(named[0], a) && near(named[1], b)) || (near(named[0], b) && near(named[1], a)));
}

// The other solution of a linear-angular intersection of the point (X, Y)
// from `nearest` (direction and distance) and `farthest` (direction): the
// points as far from the nearest that see both under the same angle lie on
// the circle through the three, and the second is the first mirrored in the
// line from the nearest point through that circle's centre.
inline std::pair<double, double> otherLinearAngular(std::pair<double, double> nearest,
                                                    std::pair<double, double> farthest, double X, double Y) {
    const double ax = nearest.first, ay = nearest.second, bx = farthest.first, by = farthest.second;
    const double d = 2.0 * (ax * (by - Y) + bx * (Y - ay) + X * (ay - by));
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, p2 = X * X + Y * Y;
    const double ox = (a2 * (by - Y) + b2 * (Y - ay) + p2 * (ay - by)) / d;
    const double oy = (a2 * (X - bx) + b2 * (ax - X) + p2 * (bx - ax)) / d;
    const double ux = ox - ax, uy = oy - ay, u = std::hypot(ux, uy);
    const double px = X - ax, py = Y - ay, along = (px * ux + py * uy) / (u * u);
    return {ax + 2.0 * along * ux - px, ay + 2.0 * along * uy - py};
}

}  // namespace surveyed
