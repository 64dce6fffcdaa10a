// Coordinate rows of several converter readers read back through the import
// plug-in: a known point is a given point (plan class below the Klasp 7 of
// the converter's DPI header, its height class below Klasv 6), coordinates
// and heights the instrument computed for a measured target are not (plan
// class 7, height class 6), and a station or point set up or typed in at
// X = Y = H = 0 is a local origin like any other point.
#include "road/RowReadback.h"
#include "road/ZeissLines.h"

#include "mirvane/readers/ReaderNotice.h"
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
    const char* placeholderBox = nullptr;  // the set-ups the box names (UTF-8), none: no such box
};

class RecordedBoxes final : public mirvane::ReaderNotice {
public:
    void warning(const std::string&, const std::string& text) override { texts.push_back(cp1251::toUtf8(text)); }
    std::vector<std::string> texts;
};

// Converts each case in both flavours and reads its coordinate file back.
void expectCases(const std::vector<Case>& cases)
{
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
            RecordedBoxes boxes;
            {
                const mirvane::ScopedReaderNotice recording(boxes);
                ASSERT_TRUE(c.convert(data, kor, dpi, true, numeric));
            }
            int placeholderBoxes = 0;
            for (const std::string& text : boxes.texts) {
                if (text.find("X = Y = H = 0") == std::string::npos) continue;
                ++placeholderBoxes;
                if (c.placeholderBox != nullptr) {
                    EXPECT_NE(text.find(c.placeholderBox), std::string::npos) << text;
                }
            }
            EXPECT_EQ(placeholderBoxes, c.placeholderBox != nullptr ? 1 : 0);
            initCodeTable();
            // The classes of the rows count against the DPI's Klasv: below it a
            // height is given, at it computed.
            MeasureRequest request;
            request.path = dpi;
            MeasureResult measures;
            ASSERT_TRUE(callReadMeasure(plugin, request, CodeTable, measures));
            if (measures.readOk == 1) {
                EXPECT_EQ(measures.params.Klasv, 6);
            }
            road::expectRows(plugin, kor, c.rows);
        }
    }
    fs::remove_all(folder);
}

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
          {kMeasured + 102, 6, 2100.0, 1100.0, 101.0},
          {kKnown + 103, 5, 0.0, 0.0, 0.0}}},
        // Station 101 set up with zeros; FD 109 a known point; EH 201 measured.
        {"SCR raw",
         mirvane::ConvertSokkiaScrRaw,
         {"M,1,101,,1.500,x,x,0,0,0", "109,FD,00,FDC,x,x,1100.500,2100.250,101.125",
          "201,EH,01,EHC,1.700,x,1200.000,2200.000,102.000,60.000,98.0000,300.0000"},
         {{kKnown + 101, 4, 0.0, 0.0, 0.0},
          {kKnown + 109, 4, 1100.5, 2100.25, 101.125},
          {kMeasured + 201, 6, 1200.0, 2200.0, 102.0}}},
        // Station 1 with zeros; 102 measured with computed coordinates; 103 alone.
        {"Geodimeter",
         mirvane::ConvertGeodimeter,
         {"2=1", "37=0.000", "38=0.000", "39=0.000", "3=1.550", "5=102", "6=1.700", "7=50.0000",
          "8=100.0000", "9=25.000", "37=5017.678", "38=3017.678", "39=200.150", "5=103", "37=5100.000",
          "38=3100.000", "39=201.000"},
         {{kKnown + 1, 4, 0.0, 0.0, 0.0},
          {kMeasured + 102, 6, 5017.678, 3017.678, 200.15},
          {kKnown + 103, 4, 5100.0, 3100.0, 201.0}}},
        // Station 201 with zeros; target 202 computed, easting first in the file.
        {"GTS-7",
         mirvane::ConvertTopconGts7,
         {"STN 201,1.5", "XYZ 0,0,0", "BS 202,1.6", "XYZ 2100.000,1100.000,101.000"},
         {{kMeasured + 201, 5, 0.0, 0.0, 0.0}, {kMeasured + 202, 6, 1100.0, 2100.0, 101.0}}},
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
        // A digital level's line from 101 (elevation 100.000 on the first
        // back reading: the benchmark it starts from, given) to 102, whose
        // elevation 100.000 + 1.500 - 1.200 = 100.300 the level computed
        // (class 6 = Klasv).
        {"SDL",
         mirvane::ConvertSokkiaSdl,
         {"SDL30,V1.0,0001,x,0", "1,101,x,x,1,20.000,1.500,100.0000", "2,102,x,x,2,25.000,1.200,100.3000"},
         {{kBenchmark + 101, 5, 0, 0, 100.0}, {kBenchmark + 102, 6, 0, 0, 100.3}}},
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
    expectCases({std::begin(cases), std::end(cases)});
}

// SDR33 fields are 16 wide after the record code and its sub-type.
std::string sdr16(const std::string& text)
{
    return std::string(16 - std::min<std::size_t>(16, text.size()), ' ') + text;
}

std::string sdr33Station(const std::string& name, const std::string& x, const std::string& y, const std::string& h)
{
    return "02TP" + sdr16(name) + sdr16(x) + sdr16(y) + sdr16(h) + sdr16("1.500") + sdr16("");
}

std::string sdr33Sighting(const std::string& station, const std::string& target)
{
    return "09F1" + sdr16(station) + sdr16(target) + sdr16("25.000") + sdr16("100.0000") + sdr16("0.0000") +
           sdr16("");
}

// Gon, metres, north first.
constexpr const char* kSdr33Header = "00NMSDR33 V04-04.02     12-Dec-26 09:14 211111";

// A Rec500 line: number in 22-26, code from 27, blocks of key and value at
// 36/38, 51/53 and 67/69.
struct Rec500Block {
    std::string key, value;
};

std::string rec500(const std::string& number, const std::string& code, const std::vector<Rec500Block>& blocks)
{
    std::string line(78, ' ');
    const auto put = [&line](std::size_t at, const std::string& text) { line.replace(at, text.size(), text); };
    put(22 + 5 - number.size(), number);
    put(27, code);
    const std::size_t keys[] = {36, 51, 67};
    const std::size_t values[] = {38, 53, 69};
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        put(keys[i], blocks[i].key);
        put(values[i], blocks[i].value);
    }
    return line;
}

// A set-up's row is the file's: one set-up at X = Y = H = 0 is a local
// origin, several distinct ones are new stations written with zeros (no
// rows, one box naming them); a point set up in the file has the set-up's
// row only; a failed shot (no distance) gives no row of zeros; an input
// values record is no point.
TEST(ConverterRowsReadback, OriginsPlaceholdersAndOneRowAPoint)
{
    const Case cases[] = {
        // New stations 11 and 12 written with zeros, given station 13: only 13.
        {"SDR33 new stations with zeros",
         mirvane::ConvertSokkiaSdr3x,
         {kSdr33Header, sdr33Station("11", "0.000", "0.000", "0.000"), sdr33Sighting("11", "12"),
          sdr33Station("12", "0.000", "0.000", "0.000"), sdr33Sighting("12", "13"),
          sdr33Station("13", "2000.000", "1000.000", "100.000"), sdr33Sighting("13", "11"),
          sdr33Station("12", "0.000", "0.000", "0.000")},
         {{5 * CLASS_FACTOR_R + 13, 3, 2000.0, 1000.0, 100.0}},
         "11, 12"},
        // The same rule in other readers: GTS-7 stations 201 and 202 both
        // on 0, 0, 0, target 203 computed from them; Geodimeter stations 1
        // and 2 likewise beside a known point 3.
        {"GTS-7 new stations with zeros",
         mirvane::ConvertTopconGts7,
         {"STN 201,1.5", "XYZ 0,0,0", "BS 203,1.6", "XYZ 2100.000,1100.000,101.000", "STN 202,1.5", "XYZ 0,0,0",
          "HV 1,100"},
         {{kMeasured + 203, 6, 1100.0, 2100.0, 101.0}},
         "201, 202"},
        {"Geodimeter new stations with zeros",
         mirvane::ConvertGeodimeter,
         {"2=1", "37=0.000", "38=0.000", "39=0.000", "3=1.550", "5=3", "37=5100.000", "38=3100.000", "39=201.000",
          "2=2", "37=0.000", "38=0.000", "39=0.000", "3=1.500", "5=4", "7=50.0000", "8=100.0000", "9=25.000"},
         {{kKnown + 3, 4, 5100.0, 3100.0, 201.0}},
         "1, 2"},
        // One station at the origin, the next one new (blank): the origin stays.
        {"SDR33 local origin",
         mirvane::ConvertSokkiaSdr3x,
         {kSdr33Header, sdr33Station("11", "0.000", "0.000", "0.000"), sdr33Sighting("11", "12"),
          sdr33Station("12", "", "", ""), sdr33Sighting("12", "11"), sdr33Station("11", "0.000", "0.000", "0.000")},
         {{5 * CLASS_FACTOR_R + 11, 3, 0.0, 0.0, 0.0}, {5 * CLASS_FACTOR_R + 11, 3, 0.0, 0.0, 0.0}}},
        // M3 set-up 1 at the origin (ih = th = 1.600); target 2 at Hz 50 gon,
        // level, 20 m: X = 20 cos 50g = 14.142, Y = 20 sin 50g = 14.142, the
        // row computed from the origin; target 3 a failed shot, no distance,
        // its row of zeros left out.
        {"Zeiss M3 on the origin",
         mirvane::ConvertZeiss,
         {m5Line("PI1", "S                         1", {{"Y", "0.000", "m"}, {"X", "0.000", "m"}, {"Z", "0.000", "m"}}),
          m5Line("TI", "INPUT", {{"th", "1.600", "m"}, {"ih", "1.600", "m"}}),
          m5Line("PI1", "A                         2",
                 {{"HZ", "50.0000", "gon"}, {"V1", "100.0000", "gon"}, {"SD", "20.000", "m"}}),
          m5Line("PI1", "                          2", {{"Y", "14.142", "m"}, {"X", "14.142", "m"}, {"Z", "0.000", "m"}}),
          m5Line("PI1", "A                         3", {{"HZ", "150.0000", "gon"}, {"V1", "100.0000", "gon"}}),
          m5Line("PI1", "                          3", {{"Y", "0.000", "m"}, {"X", "0.000", "m"}, {"Z", "0.000", "m"}}),
          // Target 4 likewise, its distance recorded as 0.
          m5Line("PI1", "A                         4",
                 {{"HZ", "250.0000", "gon"}, {"V1", "100.0000", "gon"}, {"SD", "0.000", "m"}}),
          m5Line("PI1", "                          4", {{"Y", "0.000", "m"}, {"X", "0.000", "m"}, {"Z", "0.000", "m"}})},
         {{kKnown + 1, 4, 0.0, 0.0, 0.0}, {kMeasured + 2, 6, 14.142, 14.142, 0.0}}},
        // Elta Rec500: set-up 505 on the origin; the row computed for 506
        // after its sighting, then 506 set up at its own coordinates: one row
        // for 506, the set-up's. The input values (with a Z) are no point.
        {"Elta Rec500",
         mirvane::ConvertZeiss,
         {rec500("505", "S", {{"X", "0.000"}, {"Y", "0.000"}, {"Z", "0.000"}}),
          rec500("INPUT", "", {{"IH", "1.500"}, {"Z", "0.000"}}),
          rec500("506", "A", {{"HZ", "345.1234"}, {"V1", "100.0000"}, {"SD", "83.813"}}),
          rec500("506", "A", {{"X", "58.670"}, {"Y", "-59.853"}}),
          rec500("506", "S", {{"X", "63.174"}, {"Y", "-107.371"}, {"Z", "0.000"}}),
          rec500("INPUT", "", {{"IH", "1.450"}})},
         {{kKnown + 505, 4, 0.0, 0.0, 0.0}, {kKnown + 506, 4, 63.174, -107.371, 0.0}}},
        // The same in GTS-7: 202 sighted from 201 with the coordinates the
        // instrument computed, then set up at its own: its set-up's row alone.
        {"GTS-7 target set up later",
         mirvane::ConvertTopconGts7,
         {"STN 201,1.5", "XYZ 1000.000,2000.000,100.000", "BS 202,1.6", "SD 0,100,50.000",
          "XYZ 1050.010,2000.000,100.000", "STN 202,1.5", "XYZ 1050.000,2000.000,100.000", "HV 1,100"},
         {{kMeasured + 201, 5, 2000.0, 1000.0, 100.0}, {kMeasured + 202, 5, 2000.0, 1050.0, 100.0}}},
        // Elta R55 (M5 records): an input record with a Z writes no row.
        {"Elta R55",
         mirvane::ConvertZeiss,
         {m5Line("PI1", "S                         9", {{"Y", "500.000", "m"}, {"X", "400.000", "m"}, {"Z", "10.000", "m"}}),
          m5Line("TI", "INPUT", {{"ih", "1.598", "m"}, {"Z", "0.000", "m"}})},
         {{kKnown + 9, 4, 400.0, 500.0, 10.0}}},
    };
    expectCases({std::begin(cases), std::end(cases)});
}

}  // namespace
