// Every limited adjustment parameter at and just beyond each of its limits,
// with whether a surveyor may use it: the one table that the parameters
// dialog and the preliminary processing are both held to.
#pragma once

#include "pelox/store/Records.h"

namespace parameteredges {

struct Parameter {
    const char* name;  // the NetworkParams field
    void (*set)(NetworkParams&, double);
    double values[4];  // below, at and above the lower and upper limit
    bool accepted[4];
};

inline const Parameter kParameters[] = {
    {"Klasp", [](NetworkParams& p, double v) { p.Klasp = static_cast<int>(v); }, {1, 2, 20, 21}, {false, true, true, false}},
    {"Mr", [](NetworkParams& p, double v) { p.Mr = static_cast<float>(v); }, {0.1, 0.101, 10000, 10001}, {false, true, true, false}},
    {"a", [](NetworkParams& p, double v) { p.a = static_cast<float>(v); }, {0.1, 0.101, 1000, 1001}, {false, true, true, false}},
    {"b", [](NetworkParams& p, double v) { p.b = static_cast<float>(v); }, {-0.01, 0, 1000, 1000.5}, {false, true, true, false}},
    {"tci", [](NetworkParams& p, double v) { p.tci = static_cast<float>(v); }, {-0.01, 0, 1000, 1001}, {false, true, true, false}},
    {"tcs", [](NetworkParams& p, double v) { p.tcs = static_cast<float>(v); }, {-0.01, 0, 1000, 1001}, {false, true, true, false}},
    {"Klasv", [](NetworkParams& p, double v) { p.Klasv = static_cast<int>(v); }, {0, 1, 20, 21}, {false, true, true, false}},
    {"Mz", [](NetworkParams& p, double v) { p.Mz = static_cast<float>(v); }, {0.1, 0.101, 10000, 10001}, {false, true, true, false}},
    {"mdh", [](NetworkParams& p, double v) { p.mdh = static_cast<float>(v); }, {0.1, 0.101, 1000, 1001}, {false, true, true, false}},
    {"tvi", [](NetworkParams& p, double v) { p.tvi = static_cast<float>(v); }, {-0.01, 0, 1000, 1001}, {false, true, true, false}},
    {"tvs", [](NetworkParams& p, double v) { p.tvs = static_cast<float>(v); }, {-0.01, 0, 1000, 1001}, {false, true, true, false}},
};

}  // namespace parameteredges
