// Helpers of the import tests: a fresh temporary folder, files written as the
// writers write them (cp1251, CR LF or LF), a fresh prefix table.
#pragma once

#include "impxd/MeasureImport.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/Records.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace impxdtest {

// UTF-8 test text -> the cp1251 bytes the files hold.
inline std::string cp(const std::string& utf8) { return cp1251::fromUtf8(utf8); }

// printf into a string; the format and %s arguments are used as bytes.
inline std::string fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline std::string fmt(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// The MIK rule of the DOS test export: cp1251 bytes 0xC0..0xFF lowered by 0x40.
inline std::string mik(const std::string& cp1251Text) {
    std::string out = cp1251Text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) >= 0xC0) c = static_cast<char>(static_cast<unsigned char>(c) - 0x40);
    return out;
}

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "impxd-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name, const std::string& bytes) const {
        const std::string p = path_ + "/" + name;
        FILE* f = std::fopen(p.c_str(), "wb");
        if (f) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return p;
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The prefix table of a new project: entries 0..5 built in, the rest empty.
struct Codes {
    char table[20][3] = {};
    Codes() {
        const char* builtIn[] = {" ", "тт", "пт", "от", "лт", "нр"};
        for (int i = 0; i < 6; ++i) std::strncpy(table[i], cp(builtIn[i]).c_str(), 2);
    }
    std::string entry(int i) const { return std::string(table[i], strnlen(table[i], 3)); }
};

inline NetworkParams someParams() {
    NetworkParams p{};
    p.Klasp = 8;
    p.Mr = 30;
    p.a = 5;
    p.b = 5;
    p.Klasv = 6;
    p.Mz = 50;
    p.mdh = 50;
    p.planWeightModel = 3;
    return p;
}

// A measurement as the tests expect it.
struct Expected {
    std::int32_t target;
    std::uint32_t flags;
    double R, Z, S, D, h, Vs;
};

inline void expectMeasure(const MeasureRecord& m, const Expected& e, int row) {
    SCOPED_TRACE("measurement row " + std::to_string(row));
    EXPECT_EQ(m.target, e.target);
    EXPECT_EQ(m.flags, e.flags);
    EXPECT_NEAR(m.direction, e.R, 1e-9);
    EXPECT_NEAR(m.zenith, e.Z, 1e-9);
    EXPECT_NEAR(m.slopeDistance, e.S, 1e-9);
    EXPECT_NEAR(m.horizDistance, e.D, 1e-9);
    EXPECT_NEAR(m.heightDiff, e.h, 1e-9);
    EXPECT_NEAR(m.signalHeight, e.Vs, 1e-6);
}

inline bool contains(const std::string& text, const std::string& utf8Part) {
    return text.find(cp(utf8Part)) != std::string::npos;
}

}  // namespace impxdtest

namespace impxdtest {
// Flag groups of one value as the import sets them.
constexpr std::uint32_t BASE = measureFlags::TakesPart;
constexpr std::uint32_t DIR = measureFlags::DirectionMeasured | measureFlags::DirectionInPlan;
constexpr std::uint32_t ZEN = measureFlags::ZenithMeasured | measureFlags::ZenithInPlan;
constexpr std::uint32_t SLOPE = measureFlags::SlopeMeasured | measureFlags::SlopeInPlan;
constexpr std::uint32_t HORIZ = measureFlags::HorizMeasured | measureFlags::HorizInPlan;
// The section length of a levelling line in a file with total-station sightings.
constexpr std::uint32_t SECTION_LENGTH = measureFlags::HorizMeasured;
constexpr std::uint32_t HDIFF = measureFlags::HeightDiffMeasured | measureFlags::HeightDiffInHeight;
constexpr std::uint32_t VS = measureFlags::SignalHeightGiven;
}  // namespace impxdtest

namespace impxdtest {

struct DpiRun {
    bool ok = false;
    impxd::MeasureImport result;
    Codes codes;
};

inline void readDpi(const std::string& bytes, DpiRun& run, impxd::MeasureOptions options = {}) {
    TempDir dir;
    run.ok = impxd::readMeasureFile(dir.file("data.dpi", bytes), options, run.codes.table, someParams(), run.result);
}

inline void expectStation(const impxd::MeasureImport& r, int row, std::int32_t number, double Vi, int first) {
    SCOPED_TRACE("station row " + std::to_string(row));
    EXPECT_EQ(r.stations[row].number, number);
    EXPECT_NEAR(r.stations[row].instrumentHeight, Vi, 1e-6);
    EXPECT_EQ(r.stations[row].first, first);
    EXPECT_EQ(r.stations[row].flags, 1);
}

}  // namespace impxdtest
