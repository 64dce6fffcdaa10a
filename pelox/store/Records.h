// Records of the project store that also live in files: their layout in memory
// is the layout on disk (little-endian, offsets fixed below), so the readers
// and writers copy them as raw bytes.
#pragma once

#include "pelox/store/Limits.h"

#include <cstddef>
#include <cstdint>
#include <string>

// One point of the register and of the point file.
struct PointRecord {
    std::uint32_t number;     // RegisterNumber
    std::int32_t heightClass; // class in the levelling network
    double X;                 // north [m]
    double Y;                 // east [m]
    double H;                 // above sea level [m]; above 10000 = no height
    double He;                // above the ellipsoid [m]
    float mx;                 // [mm]
    float my;                 // [mm]
    float r;                  // correlation of X and Y
    float mh;                 // [mm]
    float mhe;                // [mm]
    std::uint8_t reserved[4]; // carried along and written as held
};
static_assert(sizeof(PointRecord) == 64, "PointRecord is 64 bytes in the point file");
static_assert(offsetof(PointRecord, heightClass) == 4, "layout");
static_assert(offsetof(PointRecord, X) == 8, "layout");
static_assert(offsetof(PointRecord, Y) == 16, "layout");
static_assert(offsetof(PointRecord, H) == 24, "layout");
static_assert(offsetof(PointRecord, He) == 32, "layout");
static_assert(offsetof(PointRecord, mx) == 40, "layout");
static_assert(offsetof(PointRecord, my) == 44, "layout");
static_assert(offsetof(PointRecord, r) == 48, "layout");
static_assert(offsetof(PointRecord, mh) == 52, "layout");
static_assert(offsetof(PointRecord, mhe) == 56, "layout");
static_assert(offsetof(PointRecord, reserved) == 60, "layout");

// Bits of StationRecord::flags.
namespace stationFlags {
constexpr std::uint16_t TakesPart = 0x1;
}

// A station of the loaded data file. Row stationCount is the sentinel whose
// `first` closes the last station's block of measurements.
struct StationRecord {
    std::int32_t number;      // PointNumber
    std::int32_t first;       // first row in `measurements`
    std::int32_t heightClass;
    float instrumentHeight;   // Vi [m]
    std::uint16_t flags;      // stationFlags
    // The instrument that measured the station (1, 2, ..): the stations of
    // one instrument share it, whichever import brought them, and so its
    // collimation and index error. 0 in files written before imports were
    // told apart, and for stations entered by hand.
    std::uint16_t importBlock;
};
static_assert(sizeof(StationRecord) == 20, "StationRecord is 20 bytes in the data file");
static_assert(offsetof(StationRecord, first) == 4, "layout");
static_assert(offsetof(StationRecord, heightClass) == 8, "layout");
static_assert(offsetof(StationRecord, instrumentHeight) == 12, "layout");
static_assert(offsetof(StationRecord, flags) == 16, "layout");
static_assert(offsetof(StationRecord, importBlock) == 18, "layout");

// The name of an instrument of the loaded data file: the files its stations
// came from, or what a file stated of it (cp1251, NUL-terminated).
struct InstrumentName {
    std::uint16_t number;     // StationRecord::importBlock
    char name[INSTRUMENTNAMESIZE];
};

// Bits of MeasureRecord::flags (raw measurements; in Dpi the flags are 0 and
// absent values are marked by sentinel values instead).
namespace measureFlags {
constexpr std::uint32_t TakesPart = 0x1;
constexpr std::uint32_t DirectionMeasured = 0x2;
constexpr std::uint32_t ZenithMeasured = 0x4;
constexpr std::uint32_t SlopeMeasured = 0x8;
constexpr std::uint32_t HorizMeasured = 0x10;
constexpr std::uint32_t HeightDiffMeasured = 0x20;
constexpr std::uint32_t SignalHeightGiven = 0x40;  // height part used in the height network
constexpr std::uint32_t DirectionInPlan = 0x80;
constexpr std::uint32_t ZenithInPlan = 0x100;
constexpr std::uint32_t SlopeInPlan = 0x200;
constexpr std::uint32_t HorizInPlan = 0x400;
constexpr std::uint32_t HeightDiffInHeight = 0x800;
}  // namespace measureFlags

constexpr int MEASURECODESIZE = 14;

// One observation from a station to a target (`measurements` and `Dpi`).
struct MeasureRecord {
    std::int32_t target;      // PointNumber of the observed point
    std::int32_t targetRow;   // row of the target in Stn (Dpi only)
    double direction;         // R [gon]
    double slopeDistance;     // S [m]
    double horizDistance;     // D [m]
    double zenith;            // Z [gon]
    double heightDiff;        // h [m]
    float signalHeight;       // Vs [m]
    std::uint32_t flags;      // measureFlags
    char code[MEASURECODESIZE];  // cp1251, NUL-terminated
    std::uint8_t reserved[2];
};
static_assert(sizeof(MeasureRecord) == 72, "MeasureRecord is 72 bytes in the data file");
static_assert(offsetof(MeasureRecord, targetRow) == 4, "layout");
static_assert(offsetof(MeasureRecord, direction) == 8, "layout");
static_assert(offsetof(MeasureRecord, slopeDistance) == 16, "layout");
static_assert(offsetof(MeasureRecord, horizDistance) == 24, "layout");
static_assert(offsetof(MeasureRecord, zenith) == 32, "layout");
static_assert(offsetof(MeasureRecord, heightDiff) == 40, "layout");
static_assert(offsetof(MeasureRecord, signalHeight) == 48, "layout");
static_assert(offsetof(MeasureRecord, flags) == 52, "layout");
static_assert(offsetof(MeasureRecord, code) == 56, "layout");
static_assert(offsetof(MeasureRecord, reserved) == 70, "layout");

// Adjustment parameters of the loaded data file (stored in it as they are).
struct NetworkParams {
    std::int32_t Klasp;       // class of the plan network
    float Mr;                 // direction error [cc]
    float a;                  // distance-meter constant part [mm]
    float b;                  // distance-meter proportional part [mm/km]
    float c;                  // third distance-meter constant
    float tci;                // centring of the instrument [mm]
    float tcs;                // centring of the signal [mm]
    std::int32_t Klasv;       // class of the height network
    float Mz;                 // zenith-angle error [cc]
    float tvi;                // instrument height [mm]
    float tvs;                // signal height [mm]
    float mdh;                // height-difference error [mm]
    std::int16_t planWeightModel;    // 0..3
    std::int16_t heightWeightModel;  // 0..3
    std::int16_t geomLevelling;      // 1 geometric, 0 trigonometric
    std::uint8_t reserved[2];
    float H0;
    float minAngleForward;           // [gon]
    float minAngleLinearAngular;     // [gon]
    float minAngleResection;         // [gon]
    float minAngleLinear;            // [gon]
    std::int32_t EKNM;               // settlement code
};
static_assert(sizeof(NetworkParams) == 80, "NetworkParams is 80 bytes in the data file");
static_assert(offsetof(NetworkParams, Mr) == 4, "layout");
static_assert(offsetof(NetworkParams, tcs) == 24, "layout");
static_assert(offsetof(NetworkParams, Klasv) == 28, "layout");
static_assert(offsetof(NetworkParams, mdh) == 44, "layout");
static_assert(offsetof(NetworkParams, planWeightModel) == 48, "layout");
static_assert(offsetof(NetworkParams, heightWeightModel) == 50, "layout");
static_assert(offsetof(NetworkParams, geomLevelling) == 52, "layout");
static_assert(offsetof(NetworkParams, H0) == 56, "layout");
static_assert(offsetof(NetworkParams, minAngleForward) == 60, "layout");
static_assert(offsetof(NetworkParams, minAngleLinear) == 72, "layout");
static_assert(offsetof(NetworkParams, EKNM) == 76, "layout");

// Parameters of a new project or a reset store.
NetworkParams defaultNetworkParams();

// Project header; every string holds cp1251 bytes.
struct CommDat {
    std::string object;    // OBEKT
    std::string user;      // USER
    std::string date;      // PROJECT_DATA
    std::string comment;   // COMMENT, several lines
    std::string executor;  // COMPANY
    std::string client;    // CLIENT
};

// Coordinate system with its map-sheet frame [km]; names are cp1251.
struct KoorDat {
    std::string planSystem;
    std::int32_t zone = 9;
    std::int32_t Xmin = 0;
    std::int32_t Xmax = 0;
    std::int32_t Ymin = 0;
    std::int32_t Ymax = 0;
    std::string heightSystem;
};

struct ZoneFrame {
    std::int32_t Xmin, Xmax, Ymin, Ymax;
};

// Names of the coordinate and height systems, cp1251.
const char* planSystem1970();   // "Координатна система - 1970г."
const char* planSystem1950();   // "Координатна система - 1950г."
const char* planSystemLocal();  // "Локална"
const char* heightSystemBaltic();  // "Балтийска"
const char* heightSystemBlackSea();  // "Черноморска"
const char* heightSystemLocal();  // "Локална"

// The map-sheet frame of a plan system (cp1251 name) and zone: the 1970
// system by zone, any other system 0, 5000, 0, 9999.
ZoneFrame zoneFrameTable(const std::string& planSystem, int zone);

// A KoorDat with the frame taken from zoneFrameTable.
KoorDat makeKoorDat(const std::string& planSystem, int zone, const std::string& heightSystem);

// The coordinate system of a new project: 1970 system, zone 9, Baltic heights.
KoorDat defaultKoorDat();

// Today's date as projects and listings write it, "%d.%m.%Yг." in cp1251.
std::string todayDateText();
