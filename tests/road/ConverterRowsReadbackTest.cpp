// Coordinate rows of several converter readers read back through the import
// plug-in: a known point is a given point (plan class below the Klasp 7 of
// the converter's DPI header), coordinates the instrument computed for a
// measured target are not, and a station or point set up or typed in at
// X = Y = H = 0 is a local origin like any other point.
#include "road/RowReadback.h"
#include "road/ZeissLines.h"

#include "mirvane/readers/Readers.h"
#include "pelox/store/PointNumbers.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Case {
    const char* reader;
    mirvane::ReaderFunction convert;
    std::vector<std::string> lines;
    std::vector<road::ExpectedRow> rows;
};

constexpr std::uint32_t kKnown = 6 * CLASS_FACTOR_R;
constexpr std::uint32_t kMeasured = 7 * CLASS_FACTOR_R;
constexpr std::uint32_t kBenchmark = 9 * CLASS_FACTOR_R;  // a levelling point without plan position

using road::m5Line;

TEST(ConverterRowsReadback, KnownPointsGivenComputedOnesNotAndOriginsAreRows)
{
    const Case cases[] = {
        // Uploaded 101, measured 102 (north first), 103 typed in as zeros.
        {"Nikon",
         mirvane::ConvertNikonRaw,
         {"UP,101,,2000.000,1000.000,100.000", "MC,102,,2100.000,1100.000,101.000", "MP,103,,0,0,0"},
         {{kKnown + 101, 5, 2000.0, 1000.0, 100.0},
          {kMeasured + 102, 5, 2100.0, 1100.0, 101.0},
          {kKnown + 103, 5, 0.0, 0.0, 0.0}}},
        // Station 101 set up with zeros; FD 109 a known point; EH 201 measured.
        {"SCR raw",
         mirvane::ConvertSokkiaScrRaw,
         {"M,1,101,,1.500,x,x,0,0,0", "109,FD,00,FDC,x,x,1100.500,2100.250,101.125",
          "201,EH,01,EHC,1.700,x,1200.000,2200.000,102.000,60.000,98.0000,300.0000"},
         {{kKnown + 101, 4, 0.0, 0.0, 0.0},
          {kKnown + 109, 4, 1100.5, 2100.25, 101.125},
          {kMeasured + 201, 5, 1200.0, 2200.0, 102.0}}},
        // Station 1 with zeros; 102 measured with computed coordinates; 103 alone.
        {"Geodimeter",
         mirvane::ConvertGeodimeter,
         {"2=1", "37=0.000", "38=0.000", "39=0.000", "3=1.550", "5=102", "6=1.700", "7=50.0000",
          "8=100.0000", "9=25.000", "37=5017.678", "38=3017.678", "39=200.150", "5=103", "37=5100.000",
          "38=3100.000", "39=201.000"},
         {{kKnown + 1, 4, 0.0, 0.0, 0.0},
          {kMeasured + 102, 4, 5017.678, 3017.678, 200.15},
          {kKnown + 103, 4, 5100.0, 3100.0, 201.0}}},
        // Station 201 with zeros; target 202 computed, easting first in the file.
        {"GTS-7",
         mirvane::ConvertTopconGts7,
         {"STN 201,1.5", "XYZ 0,0,0", "BS 202,1.6", "XYZ 2100.000,1100.000,101.000"},
         {{kMeasured + 201, 5, 0.0, 0.0, 0.0}, {kMeasured + 202, 5, 1100.0, 2100.0, 101.0}}},
        // A level's start benchmark 501 entered on a line of its own (given,
        // height class 4); its running height of turning point 1, on the
        // foresight line and with the line sums, computed (class 6 = Klasv).
        {"Zeiss M5 level",
         mirvane::ConvertZeiss,
         {m5Line("KD1", "501", {{"", "", ""}, {"", "", ""}, {"Z", "612.35800", "m"}}),
          m5Line("KD1", "501", {{"Rb", "1.32060", "m"}, {"HD", "29.890", "m"}}),
          m5Line("KD1", "1", {{"Rf", "1.40510", "m"}, {"HD", "29.000", "m"}, {"Z", "612.27350", "m"}}),
          m5Line("KD1", "1", {{"Sh", "-0.08450", "m"}, {"dz", "0.00000", "m"}, {"Z", "612.27350", "m"}})},
         {{kBenchmark + 501, 4, 0, 0, 612.358}, {kBenchmark + 1, 6, 0, 0, 612.2735},
          {kBenchmark + 1, 6, 0, 0, 612.2735}}},
        // Set-up 3 with known coordinates; the row the instrument computed for
        // its target 2, right after the sighting, is no given point.
        {"Zeiss M3",
         mirvane::ConvertZeiss,
         {m5Line("PI1", "S                         3",
                 {{"Y", "1000.000", "m"}, {"X", "2000.000", "m"}, {"Z", "100.000", "m"}}),
          m5Line("TI", "INPUT", {{"ih", "1.598", "m"}}),
          m5Line("PI1", "A                         2",
                 {{"HZ", "151.3933", "DMS"}, {"V1", "86.2332", "DMS"}, {"SD", "6.550", "m"}}),
          m5Line("PI1", "                          2",
                 {{"Y", "997.761", "m"}, {"X", "2006.156", "m"}, {"Z", "99.966", "m"}})},
         {{kKnown + 3, 4, 2000.0, 1000.0, 100.0}, {kMeasured + 2, 6, 2006.156, 997.761, 99.966}}},
    };
    const fs::path folder = fs::temp_directory_path() / ("pelox-rows-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    ImpxdPlugin plugin;
    ASSERT_TRUE(plugin.load()) << plugin.library.errorText();
    const std::string data = (folder / "job.raw").string();
    const std::string dpi = (folder / "job.dpi").string();
    const std::string kor = (folder / "job.kor").string();
    for (const Case& c : cases) {
        {
            std::ofstream out(data, std::ios::binary);
            for (const std::string& line : c.lines) out << line << "\r\n";
        }
        for (const bool numeric : {true, false}) {
            SCOPED_TRACE(std::string(c.reader) + (numeric ? ", numeric" : ", keyword"));
            ASSERT_TRUE(c.convert(data, kor, dpi, true, numeric));
            initCodeTable();
            road::expectRows(plugin, kor, c.rows);
        }
    }
    fs::remove_all(folder);
}

}  // namespace
