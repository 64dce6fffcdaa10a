// Records of the computation tables held in the project store.
#pragma once

#include <cstddef>
#include <cstdint>

// One point of the computation (table Stn). Row networkPointCount is the
// sentinel whose first* fields hold the end rows of Dpi, Np, Nd, Nz and Nh.
struct NetworkPoint {
    std::int32_t number;      // PointNumber (class*10^8 + type*10^6 + serial)
    float instrumentHeight;   // [m]; 0 for a point that is only observed
    float Qxx, Qyy, Qxy;      // cofactors of the adjusted X, Y
    float mh;                 // error of the adjusted height [mm]
    double X, Y;              // [m]; 0 = no coordinates
    double H;                 // [m]; 100000 = no height (10000 and more = none)
    double orientation;       // [gon]; -10 = none
    std::int32_t firstDpi;
    std::int32_t heightClass;
    std::int32_t firstNp, firstNd, firstNz, firstNh;
};
static_assert(sizeof(NetworkPoint) == 80, "NetworkPoint is 80 bytes");
static_assert(offsetof(NetworkPoint, instrumentHeight) == 4, "layout");
static_assert(offsetof(NetworkPoint, Qxx) == 8, "layout");
static_assert(offsetof(NetworkPoint, mh) == 20, "layout");
static_assert(offsetof(NetworkPoint, X) == 24, "layout");
static_assert(offsetof(NetworkPoint, Y) == 32, "layout");
static_assert(offsetof(NetworkPoint, H) == 40, "layout");
static_assert(offsetof(NetworkPoint, orientation) == 48, "layout");
static_assert(offsetof(NetworkPoint, firstDpi) == 56, "layout");
static_assert(offsetof(NetworkPoint, heightClass) == 60, "layout");
static_assert(offsetof(NetworkPoint, firstNp) == 64, "layout");
static_assert(offsetof(NetworkPoint, firstNd) == 68, "layout");
static_assert(offsetof(NetworkPoint, firstNz) == 72, "layout");
static_assert(offsetof(NetworkPoint, firstNh) == 76, "layout");

// Averaged directions (table Np). Row 0: p = [pvv], mAlpha = Me of the plan
// adjustment [cc].
struct NpRow {
    std::int32_t n;           // target's row in Stn
    std::int32_t k;           // number of single values averaged
    double p;                 // direction [gon], 0..400
    float mAlpha;             // error of the adjusted bearing [cc]
    float ms;                 // error of the adjusted distance [mm]
    float mv;                 // residual figure (sum of squared deviations [gon^2] until adjusted)
};

// Averaged horizontal distances (table Nd). Row 0: d = [pff.k].
struct NdRow {
    std::int32_t n;
    std::int32_t k;
    double d;                 // [m], 1..10000
    float mAlpha;
    float ms;
    float mv;                 // sum of squared deviations [m^2] until adjusted
};

// Averaged zenith angles (table Nz).
struct NzRow {
    std::int32_t n;
    std::int32_t k;
    double z;                 // [gon], face I after folding
};

// Averaged height differences (table Nh). Row 0 holds the levelling
// adjustment's sums and Me [mm].
struct NhRow {
    std::int32_t n;
    std::int32_t k;           // 0 marks a reverse row
    double h;                 // from the point to the target [m]
    double s;                 // length of the link [m]
    float mh;                 // error of the adjusted height difference [mm]
    float mv;                 // residual figure (sum of squared deviations [m^2] until adjusted)
    // The kinds of the k values averaged, each weighed by its own a-priori
    // error: measured height differences (a level's legs, heights the
    // instrument gave) and trigonometric ones, with the mean length of each
    // kind [m]. Both counts 0: the kinds were not told apart, the levelling
    // mode of the run says which.
    std::int32_t levelValues = 0;
    std::int32_t trigValues = 0;
    double levelLength = 0.0;
    double trigLength = 0.0;
};

constexpr int ESTIMATEBINS = 24;

// Statistics of one series of discrepancies or residuals (accuracyEstimates).
struct AccuracyEstimate {
    float largest;            // value of largest magnitude (signed)
    float smallest;           // value of smallest magnitude (signed)
    float mean;
    float probableError;
    float meanAbs;
    float rms;
    float asymmetry;
    float excess;
    float sigma;
    std::int32_t kept;
    std::int32_t given;
    std::int32_t filled;      // 1 once the slot has been filled
    std::int32_t positives;
    std::int32_t meanRemoved;
    // Histogram in steps of 0.5 sigma over -6..+6 sigma: bins[1..24] are used
    // (bin 1 is [-6s, -5.5s), bin 24 is (5.5s, 6s]); bins[0] is not a bin.
    std::int32_t bins[ESTIMATEBINS + 1];
    const char* title;        // cp1251, a literal that lives for the whole run
};

// A closed traverse or closed level line found by the closed-figure search.
struct ClosedLoop {
    double labelX;            // [m]
    double labelY;            // [m]
    std::int32_t start;       // Stn row where the walk starts
    std::int32_t next;        // Stn row of the walk's second point
    std::uint8_t overTolerance;  // > 0: over tolerance
};

constexpr int DETAILCODESIZE = 16;

// A computed detail-survey point (detailPoints).
struct DetailPoint {
    std::int32_t number;      // PointNumber of at most 1000000
    std::uint8_t reserved[4];
    double X, Y;              // [m]
    double H;                 // [m]; 100000 when it cannot be computed
    char code[DETAILCODESIZE];  // cp1251, NUL-terminated
};
static_assert(sizeof(DetailPoint) == 48, "DetailPoint is 48 bytes");
static_assert(offsetof(DetailPoint, X) == 8, "layout");
static_assert(offsetof(DetailPoint, code) == 32, "layout");

// Colours of a coded line (toolkit colour values, red in the lowest byte).
namespace codedLineColour {
constexpr std::uint32_t NewStart = 0xffff0000u;   // blue: ended by a new start
constexpr std::uint32_t Closed = 0xff00ff00u;     // green
constexpr std::uint32_t Joined = 0xff0000ffu;     // red: ended by a joining point
constexpr std::uint32_t EndOfData = 0xfffafafau;  // light grey
}  // namespace codedLineColour

// A coded survey line; its vertices are positions first..end-1 of a vertex list.
struct CodedLine {
    std::int32_t serial;      // 1..
    std::int32_t first;
    std::int32_t end;         // one past the last vertex
    std::uint32_t colour;     // codedLineColour
    std::uint8_t lineCode;    // 1..59
    std::uint8_t reserved[3];
};
static_assert(sizeof(CodedLine) == 20, "CodedLine is 20 bytes");
