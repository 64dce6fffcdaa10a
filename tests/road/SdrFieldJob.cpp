#include "road/SdrFieldJob.h"

#include "examples/FieldReadings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace fieldjob {

namespace {

using field::kRho;

// Collimation and index error of the instrument [gon]: a face-I reading is
// off by +c and +i, the face-II reading of the same sighting by -c and +i.
constexpr double kCollimation = 0.0012;
constexpr double kIndexError = 0.0008;

const std::vector<ChosenPoint> kPoints = {
    {"T101", 4620150.000, 8521300.000, 612.350, true},
    {"T102", 4620980.000, 8521950.000, 614.120, true},
    {"T103", 4619620.000, 8522400.000, 610.770, true},
    {"P1", 4620400.000, 8521700.000, 613.000, false},
    {"P2", 4620650.000, 8522150.000, 615.500, false},
    {"P3", 4620050.000, 8522050.000, 611.250, false},
    {"P4", 4619900.000, 8521650.000, 611.100, false},
    {"P5", 4620300.000, 8522500.000, 612.700, false},
    // Corners of a shed near P3, one coded line.
    {"1001", 4620070.000, 8522080.000, 611.300, false},
    {"1002", 4620070.000, 8522092.000, 611.310, false},
    {"1003", 4620062.000, 8522092.000, 611.290, false},
    {"1004", 4620062.000, 8522080.000, 611.280, false},
};

struct SetUp {
    const char* station;
    double instrumentHeight;
    double circleOrientation;  // direction reading = bearing - this [gon]
    std::vector<const char*> network;  // sighted in both faces
    std::vector<const char*> detail;   // face I only, with codes
};

const SetUp kSetUps[] = {
    {"T101", 1.512, 37.1520, {"T102", "P1", "P4", "P3"}, {}},
    {"T102", 1.487, 212.8044, {"T101", "P1", "P2", "P5"}, {}},
    {"T103", 1.555, 305.4410, {"P3", "P4", "P5"}, {}},
    {"P1", 1.410, 118.0007, {"T101", "T102", "P2", "P3", "P4"}, {}},
    {"P2", 1.505, 64.3333, {"T102", "P1", "P3", "P5"}, {}},
    {"P3", 1.600, 390.2500, {"P1", "P2", "P4", "P5", "T103"}, {"1001", "1002", "1003", "1004"}},
    {"P4", 1.533, 150.0100, {"T101", "P1", "P3", "T103"}, {}},
    {"P5", 1.461, 270.7070, {"T102", "P2", "P3", "T103"}, {}},
};

const ChosenPoint& find(const char* name) {
    for (const ChosenPoint& p : kPoints)
        if (std::strcmp(p.name, name) == 0) return p;
    return kPoints[0];
}

const char* codeOf(const char* name) {
    if (std::strcmp(name, "1001") == 0) return "101";
    if (std::strcmp(name, "1004") == 0) return "401";
    return std::strncmp(name, "100", 3) == 0 ? "1" : "";
}

// A fixed sequence in [-1, 1): the same field errors on every run.
double noise() {
    static std::uint32_t state = 11122026u;
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
}

double wrap400(double g) {
    g = std::fmod(g, 400.0);
    return g < 0.0 ? g + 400.0 : g;
}

// What the preliminary processing knows when it reduces a sighting: the
// given points' coordinates and heights; for the others their mean.
void sighting(const ChosenPoint& st, const ChosenPoint& t, double d, double rise, double& S, double& Z) {
    double sumX = 0.0, sumH = 0.0;
    int n = 0;
    for (const ChosenPoint& p : kPoints)
        if (p.given) sumX += p.X, sumH += p.H, ++n;
    const double Ht = t.given ? t.H : sumH / n;
    const double x = st.given && t.given ? (st.X + t.X) / 2.0 : st.given ? st.X : t.given ? t.X : sumX / n;
    field::sighting(d, rise, Ht, x, S, Z);
}

// SDR33 fields are 16 characters wide; the record code and its sub-type
// take the first four columns.
std::string field16(const std::string& text) {
    char out[32];
    std::snprintf(out, sizeof out, "%16s", text.c_str());
    return out;
}

std::string number16(double value, int decimals) {
    char out[40];
    std::snprintf(out, sizeof out, "%16.*f", decimals, value);
    return out;
}

void observation(std::string& sdr, const char* sub, const SetUp& o, const char* target, double S, double Z,
                 double R, const char* code) {
    sdr += std::string("09") + sub + field16(o.station) + field16(target) + number16(S, 3) + number16(Z, 4) +
           number16(R, 4) + field16(code) + "\n";
}

}  // namespace

const std::vector<ChosenPoint>& chosenPoints() { return kPoints; }

std::string sdr33Job() {
    std::string sdr;
    // Header: angles in gon (column 40), metres (41), north first (44).
    sdr += "00NMSDR33 V04-04.02     12-Dec-26 09:14 21111" "1\n";
    sdr += "10NMROAD JOB             121111\n";
    // The given points as loaded into the instrument.
    for (const ChosenPoint& p : kPoints)
        if (p.given)
            sdr += "08KI" + field16(p.name) + number16(p.X, 3) + number16(p.Y, 3) + number16(p.H, 3) +
                   field16("") + "\n";

    for (const SetUp& o : kSetUps) {
        const ChosenPoint& st = find(o.station);
        // A new station has no coordinates yet: the logger leaves its fields
        // blank (zeros would set it up on a local origin).
        const std::string coordinates = st.given ? number16(st.X, 3) + number16(st.Y, 3) + number16(st.H, 3)
                                                 : field16("") + field16("") + field16("");
        sdr += "02TP" + field16(o.station) + coordinates + number16(o.instrumentHeight, 3) + field16("") + "\n";
        double signal = 0.0;
        auto sight = [&](const char* target, bool bothFaces) {
            const ChosenPoint& t = find(target);
            const double wanted = bothFaces ? 1.500 + 0.1 * std::round(noise() * 2.0) : 1.300;
            if (std::fabs(wanted - signal) > 1e-9) {
                signal = wanted;
                sdr += "03NM" + number16(signal, 3) + "\n";
            }
            const double dx = t.X - st.X, dy = t.Y - st.Y;
            const double d = std::hypot(dx, dy);
            const double rise = (t.H + signal) - (st.H + o.instrumentHeight);
            double S = 0.0, Z = 0.0;
            sighting(st, t, d, rise, S, Z);
            const double R = std::atan2(dy, dx) * kRho - o.circleOrientation;
            const char* code = bothFaces ? "" : codeOf(target);
            observation(sdr, "F1", o, target, S + noise() * 0.002, Z + kIndexError + noise() * 0.0006,
                        wrap400(R + kCollimation + noise() * 0.0003), code);
            if (bothFaces)
                observation(sdr, "F2", o, target, S + noise() * 0.002, 400.0 - Z + kIndexError + noise() * 0.0006,
                            wrap400(R + 200.0 - kCollimation + noise() * 0.0003), code);
        };
        for (const char* target : o.network) sight(target, true);
        for (const char* target : o.detail) sight(target, false);
    }

    // Levelling T101 - P4 - T103 between the two benchmarks.
    sdr += "61NM" + field16("T101") + field16("") + number16(find("T101").H, 4) + "\n";
    sdr += "61NM" + field16("T103") + field16("") + number16(find("T103").H, 4) + "\n";
    const char* line[] = {"T101", "P4", "T103"};
    for (int k = 0; k + 1 < 3; ++k) {
        const double back = 1.420 + 0.1 * k;
        const double fore = back - (find(line[k + 1]).H - find(line[k]).H) + noise() * 0.0004;
        sdr += "62NM     " + field16(line[k]) + "\n";
        sdr += "63NM" + field16(line[k]) + number16(41.2, 3) + number16(back, 4) + field16("BS") + "\n";
        sdr += "63NM" + field16(line[k + 1]) + number16(39.8, 3) + number16(fore, 4) + field16("FS") + "\n";
    }
    return sdr;
}

void expectTheChosenNetworkPoints(const ProjectStore& store) {
    int networkPoints = 0;
    for (const ChosenPoint& p : kPoints) {
        if (p.name[0] != 'T' && p.name[0] != 'P') continue;  // detail points stay out of the register
        ++networkPoints;
        int found = 0;
        double nearest = 1e9;
        for (int i = 1; i <= store.slotCount; ++i) {
            const PointRecord& r = store.points[i];
            const double d = std::hypot(r.X - p.X, r.Y - p.Y);
            nearest = std::min(nearest, d);
            if (d < 0.010) {
                ++found;
                EXPECT_NEAR(r.H, p.H, 0.020) << p.name;
            }
        }
        EXPECT_EQ(found, 1) << p.name << ": nearest register point " << nearest << " m away";
    }
    EXPECT_EQ(store.slotCount, networkPoints) << "a station without coordinates or a given point twice";
}

}  // namespace fieldjob
