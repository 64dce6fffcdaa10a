// A digital level's staff readings as the lines of each level format the
// converter reads, for the road tests. Readings are whole 0.1 mm, distances
// whole cm, so that every format holds them exactly.
#pragma once

#include "road/ZeissLines.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace road {

struct StaffSight {
    std::string name;  // a number: the import takes it as it stands
    bool back = false;  // false: a foresight
    int reading = 0;    // 0.1 mm
    int distance = 0;   // cm
    long height = 0;    // the level's running height of the point, 0.1 mm
};

inline std::string decimal(long value, int decimals)
{
    char out[32];
    std::snprintf(out, sizeof out, "%.*f", decimals, static_cast<double>(value) / std::pow(10.0, decimals));
    return out;
}

// M5: type KD1, Rb or Rf with its distance HD.
inline std::string zeissLevelLine(const StaffSight& s)
{
    return kd1Line(s.name, s.back ? "Rb" : "Rf", decimal(s.reading, 4), decimal(s.distance, 2));
}

// SDR33 record 63: name 4/16, distance 20/16, reading 36/16, type BS or FS at 52.
inline std::string sdrLevelLine(const StaffSight& s)
{
    std::string line = "63NM" + std::string(64, ' ');
    line.replace(4, s.name.size(), s.name);
    line.replace(20, decimal(s.distance, 2).size(), decimal(s.distance, 2));
    line.replace(36, decimal(s.reading, 4).size(), decimal(s.reading, 4));
    line.replace(52, 2, s.back ? "BS" : "FS");
    return line;
}

// SDR33 record 62, a set-up: its number at 4/5, its back point at 9/16.
inline std::string sdrSetUpLine(const std::string& back)
{
    std::string line = "62NM00001" + std::string(16, ' ');
    line.replace(9, back.size(), back);
    return line;
}

// GSI-8 in 1/100 mm (units 8): point 11, distance 32, back 331 or fore 332.
inline std::string gsiLevelLine(const StaffSight& s)
{
    char line[96];
    std::snprintf(line, sizeof line, "110001+%08d 32...8+%08d %s..8+%08d", std::atoi(s.name.c_str()), s.distance * 1000,
                  s.back ? "331" : "332", s.reading * 10);
    return line;
}

// The same with the level's height of the point (83) after the reading.
inline std::string gsiLevelLineWithHeight(const StaffSight& s)
{
    char height[32];
    std::snprintf(height, sizeof height, " 83...8+%08ld", s.height * 10);
    return gsiLevelLine(s) + height;
}

// SDL: record number, name, two fields unused, code 1 back or 2 fore,
// distance, reading and elevation in metres (after the header line
// "SDL30,V1.0,0001,x,0", metres).
inline std::string sdlLevelLine(const StaffSight& s, int record)
{
    return std::to_string(record) + "," + s.name + ",x,x," + (s.back ? "1" : "2") + "," + decimal(s.distance, 2) + "," +
           decimal(s.reading, 4) + "," + decimal(s.height, 4);
}

// Topcon DL: g a back reading, i a fore one; the reading in 0.1 mm (field
// 2), the distance in cm (3), the name in field 7.
inline std::string dlLevelLine(const StaffSight& s)
{
    return std::string(s.back ? "g" : "i") + ",1," + std::to_string(s.reading) + "," + std::to_string(s.distance) +
           ",x,x,x," + s.name;
}

}  // namespace road
