// Instrument files of a few records, converted in both DPI flavours and read
// through the import plug-in: the stations, sightings and values pelox gets,
// against the values worked out by hand from the instrument's records.
// Point names are numbers, which the import takes as they stand.
#include "impxd/ImpxdFixtures.h"
#include "mirvane/readers/ReaderNotice.h"
#include "mirvane/readers/Readers.h"
#include "pelox/files/ImportBinding.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/ProjectStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace impxdtest;

struct Stand {
    std::int32_t number;
    double Vi;
    std::vector<Expected> sights;
};

// The readers' boxes are kept out of the test output.
class QuietNotice final : public mirvane::ReaderNotice {
public:
    void warning(const std::string&, const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

class ConvertedSightings : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("pelox-sightings-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        ASSERT_TRUE(plugin_.load()) << plugin_.library.errorText();
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Converts `input` in both flavours and compares what the import makes of
    // each with `expected`; `keywordOnly` flags the values that only the
    // keyword flavour has a place for.
    void expectImport(mirvane::ReaderFunction reader, const std::string& input,
                      const std::vector<Stand>& expected, std::uint32_t keywordOnly = 0,
                      const std::vector<double>& keywordD = {})
    {
        const std::string data = (folder_ / "job.raw").string();
        std::ofstream(data, std::ios::binary) << input;
        for (const bool numeric : {true, false}) {
            SCOPED_TRACE(numeric ? "numeric DPI" : "keyword DPI");
            const std::string dpi = (folder_ / "job.dpi").string(), kor = (folder_ / "job.kor").string();
            QuietNotice notice;
            {
                mirvane::ScopedReaderNotice quiet(notice);
                ASSERT_TRUE(reader(data, kor, dpi, true, numeric));
            }
            initCodeTable();
            auto store = std::make_unique<ProjectStore>();
            MeasureRequest request;
            request.path = dpi;
            request.params = store->params;
            MeasureResult result;
            ASSERT_TRUE(callReadMeasure(plugin_, request, CodeTable, result));
            const std::string report = cp1251::toUtf8(result.report);
            ASSERT_EQ(result.readOk, 1) << report;
            ASSERT_EQ(checkMeasureResult(result), "");
            EXPECT_NE(report.find("невъведени редове: 0"), std::string::npos) << report;
            ASSERT_EQ(result.count, static_cast<int>(expected.size()) + 1) << report;
            const StationRecord* stations = result.stations.get();
            const MeasureRecord* measures = result.measures.get();
            std::size_t keywordRow = 0;
            for (std::size_t s = 0; s < expected.size(); ++s) {
                SCOPED_TRACE("station " + std::to_string(expected[s].number));
                const StationRecord& station = stations[s + 1];
                EXPECT_EQ(station.number, expected[s].number);
                EXPECT_NEAR(station.instrumentHeight, expected[s].Vi, 1e-6);
                ASSERT_EQ(stations[s + 2].first - station.first, static_cast<int>(expected[s].sights.size()));
                for (std::size_t i = 0; i < expected[s].sights.size(); ++i, ++keywordRow) {
                    Expected e = expected[s].sights[i];
                    if (!numeric && keywordOnly != 0) {
                        e.flags |= keywordOnly;
                        e.D = keywordD[keywordRow];
                    }
                    const int row = station.first + static_cast<int>(i);
                    expectMeasure(measures[row], e, row);
                }
            }
        }
    }

    static std::string crLf(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        return text;
    }

    // A line of blanks with texts at their columns.
    static std::string columns(std::size_t width, const std::vector<std::pair<std::size_t, std::string>>& texts)
    {
        std::string line(width, ' ');
        for (const auto& [at, text] : texts) line.replace(at, text.size(), text);
        return line;
    }

    fs::path folder_;
    ImpxdPlugin plugin_;
};

TEST_F(ConvertedSightings, GeodimeterFaceTwoWithoutZenithAngleAveragesWithFaceOne)
{
    // DDD.MMSS job: face one 264 04'49" = 293.4225 gon, face two 84 04'59" =
    // 93.4256 gon, taken as 293.4256 so that the mean is 293.42405. The one
    // distance, after face one's direction, counts once.
    expectImport(mirvane::ConvertGeodimeter,
                 crLf({"23=0012", "2=100", "3=1.500", "5=4", "6=1.600", "17=84.0459", "24=264.0449",
                       "11=32.392"}),
                 {{100, 1.5,
                   {{4, BASE | VS | DIR | HORIZ, 293.4225, 0, 0, 32.392, 0, 1.6},
                    {4, BASE | VS | DIR, 293.4256, 0, 0, 0, 0, 1.6}}}});
    // Gon job: the reference object 7 keeps its circle reading 92.4461; its
    // zero distance is no measurement.
    expectImport(mirvane::ConvertGeodimeter,
                 crLf({"2=100", "3=1.500", "62=7", "11=0.000", "21=92.4461", "5=4", "6=1.600",
                       "7=100.0000", "8=95.0000", "9=50.000"}),
                 {{100, 1.5,
                   {{7, BASE | VS | DIR, 92.4461, 0, 0, 0, 0, 0},
                    {4, BASE | VS | DIR | ZEN | SLOPE, 100.0, 95.0, 50.0, 0, 0, 1.6}}}});
}

TEST_F(ConvertedSightings, FramedGts6DownloadKeepsTheTargetsAcrossBlocks)
{
    // Block ends after the blank of 9's slope record and inside 4's slope
    // distance. 4: S 30.000, V 95.0000, Hz 50.0000, D 29.966; 9: S 51.198,
    // V 97.2140, Hz 157.0280, D 51.140. The numeric line has no place for D.
    const std::string framed = std::string("\x02_'100_)1.500_+4_ ?+0003") + "0417\x03\r\n" + "\x02" +
                               "0000m0950000+0500000g+00029966_,1.600_+9_ " + "3087\x03\r\n" + "\x02" +
                               "?+00051198m0972140+1570280g+00051140_,1.600_" + "5C1E\x03\r\n";
    expectImport(mirvane::ConvertTopconGts6, framed,
                 {{100, 1.5,
                   {{4, BASE | VS | DIR | ZEN | SLOPE, 50.0, 95.0, 30.0, 0, 0, 1.6},
                    {9, BASE | VS | DIR | ZEN | SLOPE, 157.028, 97.214, 51.198, 0, 0, 1.6}}}},
                 HORIZ, {29.966, 51.14});
}

TEST_F(ConvertedSightings, ZeissSetUpsInputValuesAndPointNumbers)
{
    // M5: type at 17, point field 21/27, blocks of key, value (right-aligned
    // in 14) and unit at 49, 72, 95. Set-up on point 3 coded S, height 1.598
    // from the input values.
    auto m5 = [](const std::string& type, const std::string& point,
                 const std::vector<std::vector<std::string>>& blocks) {
        std::vector<std::pair<std::size_t, std::string>> texts = {
            {0, "For M5|Adr 00001|"}, {17, type}, {21, point}, {48, "|"}, {71, "|"}, {94, "|"}, {117, "|"}};
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const std::size_t at = 49 + 23 * i;
            texts.push_back({at, blocks[i][0]});
            texts.push_back({at + 3 + 14 - blocks[i][1].size(), blocks[i][1]});
            texts.push_back({at + 18, blocks[i][2]});
        }
        return columns(118, texts);
    };
    expectImport(mirvane::ConvertZeiss,
                 crLf({m5("TI", "KN STAT", {}),
                       m5("PI1", "S                         3",
                          {{"Y", "0.000", "m"}, {"X", "0.000", "m"}, {"Z", "0.000", "m"}}),
                       m5("TI", "INPUT", {{"ih", "1.598", "m"}}),
                       m5("PI1", "                        101",
                          {{"HZ", "12.3456", "gon"}, {"V1", "99.0000", "gon"}, {"SD", "25.000", "m"}})}),
                 {{3, 1.598, {{101, BASE | VS | DIR | ZEN | SLOPE, 12.3456, 99.0, 25.0, 0, 0, 0}}}});
    // R5: type 16/2, point field 19/7, block at 27 (key), 30 (value), 42
    // (unit). Rec500: number 22-26, code after it, key 36, value 38.
    auto r5 = [](const std::string& type, const std::string& point, const std::string& key,
                 const std::string& value) {
        return columns(86, {{0, "For R5|Adr 0001|"}, {16, type}, {19, point}, {27, key}, {30, value}});
    };
    expectImport(mirvane::ConvertZeiss,
                 crLf({r5("KR", "    500", "IH", "1.500"), r5("TR", "INPUT", "ih", "1.450"),
                       r5("KR", "NTR1100", "HZ", "50.0000"),
                       columns(78, {{22, "INPUT"}, {36, "IH"}, {38, "1.700"}}),
                       columns(78, {{22, " 2001"}, {27, "K"}, {36, "HZ"}, {38, "100.0000"}})}),
                 {{500, 1.5,
                   {{1100, BASE | VS | DIR, 50.0, 0, 0, 0, 0, 0}, {2001, BASE | VS | DIR, 100.0, 0, 0, 0, 0, 0}}}});
}

TEST_F(ConvertedSightings, NikonSightingWithoutNameIsLeftOut)
{
    expectImport(mirvane::ConvertNikonRaw,
                 crLf({"ST,100,,,,1.540", "F1,,1.500,,0.0000,110.5344", "F1,101,1.500,25.000,12.3456,99.0000"}),
                 {{100, 1.54, {{101, BASE | VS | DIR | ZEN | SLOPE, 12.3456, 99.0, 25.0, 0, 0, 1.5}}}});
}

}  // namespace
