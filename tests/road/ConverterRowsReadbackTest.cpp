// Coordinate rows of several converter readers read back through the import
// plug-in: a known point is a given point (plan class below the Klasp 7 of
// the converter's DPI header), coordinates the instrument computed for a
// measured target are not, and a station or point set up or typed in at
// X = Y = H = 0 is a local origin like any other point.
#include "road/RowReadback.h"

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
