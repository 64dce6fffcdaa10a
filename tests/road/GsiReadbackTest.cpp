// Small GSI files taken through the converter in both DPI flavours and read
// back through the import plug-in: the stations, sightings and register rows
// pelox gets, against values worked out by hand from the instrument's words.
#include "road/RowReadback.h"

#include "mirvane/readers/LeicaGsiReader.h"
#include "mirvane/readers/ReaderNotice.h"
#include "pelox/files/ImportBinding.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/PointNumbers.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A value the flavours need not agree on (the keyword levelling line states
// a zenith angle of 100 gon, the numeric one none).
constexpr double kAny = -1e9;

struct Sight {
    std::int32_t target;
    double R, Z, S, D, h, Vs;
};

struct Station {
    std::int32_t number;
    double Vi;
    std::vector<Sight> sights;
};

struct Case {
    const char* why;
    std::vector<std::string> gsi;
    std::vector<Station> stations;
    std::vector<road::ExpectedRow> rows;
    std::string notice;  // UTF-8, empty for none
};

class Recorder final : public mirvane::ReaderNotice {
public:
    void warning(const std::string&, const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

void expectNear(double actual, double expected, const char* what)
{
    if (expected != kAny) {
        EXPECT_NEAR(actual, expected, 1e-6) << what;
    }
}

class GsiReadback : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("pelox-gsi-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        ASSERT_TRUE(plugin_.load()) << plugin_.library.errorText();
    }
    void TearDown() override { fs::remove_all(folder_); }

    void check(const Case& c)
    {
        const std::string data = (folder_ / "job.gsi").string();
        const std::string dpi = (folder_ / "job.dpi").string();
        const std::string kor = (folder_ / "job.kor").string();
        {
            std::ofstream out(data, std::ios::binary);
            for (const std::string& line : c.gsi) out << line << "\r\n";
        }
        for (const bool numeric : {true, false}) {
            SCOPED_TRACE(std::string(c.why) + (numeric ? ", numeric DPI" : ", keyword DPI"));
            Recorder recorder;
            {
                mirvane::ScopedReaderNotice scoped(recorder);
                ASSERT_TRUE(mirvane::ConvertLeicaGsi(data, kor, dpi, true, numeric));
            }
            if (c.notice.empty()) {
                EXPECT_TRUE(recorder.texts.empty());
            } else {
                ASSERT_EQ(recorder.texts.size(), 1u);
                EXPECT_EQ(cp1251::toUtf8(recorder.texts[0]), c.notice);
            }
            initCodeTable();
            expectMeasures(c, dpi);
            road::expectRows(plugin_, kor, c.rows);
        }
    }

private:
    void expectMeasures(const Case& c, const std::string& dpi)
    {
        MeasureRequest request;
        request.path = dpi;
        MeasureResult result;
        ASSERT_TRUE(callReadMeasure(plugin_, request, CodeTable, result));
        if (c.stations.empty()) return;
        ASSERT_EQ(result.readOk, 1) << cp1251::toUtf8(result.report);
        ASSERT_EQ(checkMeasureResult(result), "");
        // The converter's header: plan class 7, levelling class 6.
        EXPECT_EQ(result.params.Klasp, 7);
        EXPECT_EQ(result.params.Klasv, 6);
        ASSERT_EQ(result.count, static_cast<int>(c.stations.size()) + 1) << cp1251::toUtf8(result.report);
        const StationRecord* stations = result.stations.get();
        const MeasureRecord* measures = result.measures.get();
        for (std::size_t i = 0; i < c.stations.size(); ++i) {
            const Station& expected = c.stations[i];
            const StationRecord& station = stations[i + 1];
            SCOPED_TRACE("station " + std::to_string(expected.number));
            EXPECT_EQ(station.number, expected.number);
            EXPECT_NEAR(station.instrumentHeight, expected.Vi, 1e-6);
            ASSERT_EQ(stations[i + 2].first - station.first, static_cast<int>(expected.sights.size()));
            for (std::size_t k = 0; k < expected.sights.size(); ++k) {
                const Sight& e = expected.sights[k];
                const MeasureRecord& m = measures[station.first + static_cast<int>(k)];
                SCOPED_TRACE("target " + std::to_string(e.target));
                EXPECT_EQ(m.target, e.target);
                expectNear(m.direction, e.R, "R");
                expectNear(m.zenith, e.Z, "Z");
                expectNear(m.slopeDistance, e.S, "S");
                expectNear(m.horizDistance, e.D, "D");
                expectNear(m.heightDiff, e.h, "h");
                expectNear(m.signalHeight, e.Vs, "Vs");
            }
        }
    }

    fs::path folder_;
    ImpxdPlugin plugin_;
};

// Plan class 9 is the converter's place holder of a point with height only.
constexpr std::uint32_t kBenchmark = 9 * CLASS_FACTOR_R;

TEST_F(GsiReadback, DigitalLevelInHundredthsOfAMillimetre)
{
    // Units digit 8, 1/100 mm: back 1.45678 m on 1001 at 20 m, 1001 at
    // 100.00000; fore 1.23456 m on 1002 at 25 m, 1002 at 100.22222. The line
    // header before them (code "?......1", 42 LINE1) is no station.
    // dh = 1.45678 - 1.23456 = 0.22222, written with 4 decimals: 0.2222; 45 m.
    // 1001's height starts the line (given, class 5); 1002's is the level's
    // (class 6, the Klasv: not held fixed).
    check({"digital level",
           {"410001+?......1 42....+...LINE1",
            "110002+00001001 32...8+02000000 331..8+00145678 83...8+10000000",
            "110003+00001002 32...8+02500000 332..8+00123456 83...8+10022222"},
           {{1001, 0.0, {{1002, 0.0, kAny, 0.0, 45.0, 0.2222, 0.0}}}},
           {{kBenchmark + 1001, 5, 0.0, 0.0, 100.0}, {kBenchmark + 1002, 6, 0.0, 0.0, 100.2222}},
           ""});
}

TEST_F(GsiReadback, CodeBlocksAndStations)
{
    // Code 21 starts station BP04 (Vi 1538 mm); code 1810 is the code of the
    // next sights, not a station; code 3 gives the target height 1.750 to
    // the sights without their own 87. BP is the first new prefix: type 6.
    check({"code blocks",
           {"*410001+0000000000000021 42....+000000000000BP04 43....+0000000000001538",
            "*110002+0000000000003001 21...2+0000000010000000 22...2+0000000010000000 "
            "31...0+0000000000025000 87...0+0000000000001600",
            "*410003+0000000000001810 42....+0000000000000007 43....+0000000000001900",
            "*110004+0000000000003002 21...2+0000000020000000 22...2+0000000009900000 "
            "31...0+0000000000030000",
            "*410005+0000000000000003 42....+0000000000001750",
            "*110006+0000000000003003 21...2+0000000030000000 22...2+0000000010100000 "
            "31...0+0000000000035000"},
           {{6 * TYPE_FACTOR_P + 4, 1.538,
             {{3001, 100.0, 100.0, 25.0, 0.0, 0.0, 1.6},
              {3002, 200.0, 99.0, 30.0, 0.0, 0.0, 0.0},
              {3003, 300.0, 101.0, 35.0, 0.0, 0.0, 1.75}}}},
           {},
           ""});
}

TEST_F(GsiReadback, KnownPointsAreGivenAndAStationOnTheOriginHasItsRow)
{
    // 2001, coordinates alone: a known point, plan class 6 below Klasp 7
    // (east 1000, north 2000, height 100). Set-up 2002 with zeros in 84-86:
    // a local origin, its row as the file gives it. 2003 measured at 50 gon, 50 m level, with the coordinates the
    // instrument computed: 50 sin(50 gon) = 50 cos(50 gon) = 35.355 m, H
    // 0 + 1.550 - 1.600 = -0.050; plan class 7, height class 6 (= Klasv).
    check({"known and measured",
           {"*110001+0000000000002001 81...0+0000000001000000 82...0+0000000002000000 "
            "83...0+0000000000100000",
            "*110002+0000000000002002 84...0+0000000000000000 85...0+0000000000000000 "
            "86...0+0000000000000000 88...0+0000000000001550",
            "*110003+0000000000002003 21...2+0000000005000000 22...2+0000000010000000 "
            "31...0+0000000000050000 87...0+0000000000001600 81...0+0000000000035355 "
            "82...0+0000000000035355 83...0-0000000000000050"},
           {{2002, 1.55, {{2003, 50.0, 100.0, 50.0, 0.0, 0.0, 1.6}}}},
           {{6 * CLASS_FACTOR_R + 2001, 5, 2000.0, 1000.0, 100.0},
            {7 * CLASS_FACTOR_R + 2002, 4, 0.0, 0.0, 0.0},
            {7 * CLASS_FACTOR_R + 2003, 6, 35.355, 35.355, -0.05}},
           ""});
}

TEST_F(GsiReadback, SightingsBeforeAnyStation)
{
    // No set-up: the instrument height 1324 mm stands on the sighting's
    // line. Points 1 (sighted) and 2 (known) are the file's own names, so
    // the stand-in station is 3.
    check({"stand-in",
           {"*110001+0000000000000001 21...2+0000000010000000 22...2+0000000010000000 "
            "31...0+0000000000020000 87...0+0000000000001300 88...0+0000000000001324",
            "*110002+0000000000000002 81...0+0000000000100000 82...0+0000000000200000 "
            "83...0+0000000000010000"},
           {{3, 1.324, {{1, 100.0, 100.0, 20.0, 0.0, 0.0, 1.3}}}},
           {{6 * CLASS_FACTOR_R + 2, 5, 200.0, 100.0, 10.0}},
           "Има измервания без да е дефинирана станция!\nЗаписани са под станция 3 - име, което не е "
           "точка от файла."});
}

}  // namespace
