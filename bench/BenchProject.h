// A project for the benchmarks: a heap-allocated store whose project file
// lies in a fresh temporary folder (with Data and Results, so the stages can
// write their listings), filled the way the data-file loader fills it:
// register points, stations and their raw measurements.
#pragma once

#include "pelox/store/ProjectStore.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// A value of a raw measurement that is not observed.
constexpr double NOT_OBSERVED = -1.0e9;

// The true position of a point, to judge the computed one.
struct TruePoint {
    double X, Y, H;
};

class BenchProject {
public:
    // `keep` leaves the folder in place (for reading the listings).
    explicit BenchProject(bool keep = false);
    ~BenchProject();
    BenchProject(const BenchProject&) = delete;
    BenchProject& operator=(const BenchProject&) = delete;

    ProjectStore& store() { return *store_; }
    const std::string& folder() const { return folder_; }
    bool ready() const { return ready_; }

    // A register point; heightClass 0 means no height.
    void registerPoint(std::int32_t number, double X, double Y, double H, int heightClass);
    // The height at which the preliminary processing takes a distance
    // measured from `station` to be: the station's register height, else
    // the mean of the heights the register gives.
    double reductionHeight(std::int32_t station) const;
    // Opens the block of a new station; false when the station table is full.
    bool station(std::int32_t number, float instrumentHeight = 1.5f);
    // One measurement of the last station; values NOT_OBSERVED are absent.
    // False when the measurement table is full.
    bool measure(std::int32_t target, double R, double D, double h, const char* code = "");

    std::map<std::int32_t, TruePoint> truth;  // by PointNumber (detail points too)

private:
    std::unique_ptr<ProjectStore> store_;
    std::map<std::int32_t, double> heights_;  // register heights by PointNumber
    double heightSum_ = 0.0;
    std::string folder_;
    bool keep_ = false;
    bool ready_ = false;
};

// Deterministic noise in [-1, 1) from up to three integers.
double noise(std::uint64_t a, std::uint64_t b, std::uint64_t kind);
// A standard normal variate keyed the same way.
double normalNoise(std::uint64_t a, std::uint64_t b, std::uint64_t kind);

// Bearing in gon, 0..400, of the line (dX, dY).
double bearingGon(double dX, double dY);
double mod400(double gon);
