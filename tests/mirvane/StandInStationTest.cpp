// The stand-in station of sightings recorded before any station: in every
// reader it takes a name that no point of the file has, in both flavours.

#include <gtest/gtest.h>

#include "mirvane/InstrumentFixtures.h"
#include "mirvane/ReaderFixtures.h"
#include "mirvane/ReaderTestSupport.h"

namespace mirvane_test {
namespace {

std::string SdrFile(const std::vector<std::string>& targets) {
  const SdrLines sdr(SdrMembers()[0]);
  std::vector<std::string> lines = {sdr.header()};
  for (const std::string& target : targets)
    lines.push_back(sdr.observation("F1", target, "10", "", "", ""));
  return CrLfLines(lines);
}

// An R4 line of a target with its direction: name 10/7, key 18/2, value 21/11, unit 33/4.
std::string ZeissDirection(const std::string& name) {
  return ColumnLine("FOR R4")
      .at(7, "", 2)
      .at(10, name, 7)
      .at(18, "HZ", 2)
      .at(21, "10", 11)
      .at(33, "gon", 4)
      .at(73, "", 4);
}

TEST(StandInStation, TakesANameThatNoPointOfTheFileHas) {
  struct Case {
    const char* why;
    mirvane::ReaderFunction reader;
    std::string input;
    const char* keywordStation;  // the stand-in as the keyword flavour writes it
    const char* name;
  };
  const Case cases[] = {
      {"SDR, target 1", SdrMembers()[0].reader, SdrFile({"1"}), "Stn 2 Vi 1", "2"},
      {"SDR, targets 1 and 2", SdrMembers()[0].reader, SdrFile({"1", "2"}), "Stn 3 Vi 1", "3"},
      {"Nikon, target 1", mirvane::ConvertNikonRaw, CrLfLines({"SS,1,1.5,10,20,99"}), "Stn 2 Vi 1",
       "2"},
      // Jobs that state their units (23), which the box about the stand-in
      // comes alone with.
      {"Geodimeter, target 1", mirvane::ConvertGeodimeter, CrLfLines({"23=0011", "5=1", "7=10"}),
       "Stn 2  Vi 1", "2"},
      // Point 1 only in the coordinate file, after the sighting.
      {"Geodimeter, coordinates of 1", mirvane::ConvertGeodimeter,
       CrLfLines({"23=0011", "5=T", "7=10", "5=1", "37=100", "38=200"}), "Stn 2  Vi 1", "2"},
      {"Zeiss, target 1", mirvane::ConvertZeiss, CrLfLines({ZeissDirection("1")}), "Stn 2  Vi 1",
       "2"},
      {"Pentax, target 1", mirvane::ConvertPentax, CrLfLines({"PPT 1", "RTH 10"}), "Stn 2  Vi 1",
       "2"},
      {"GTS-6, target 1", mirvane::ConvertTopconGts6, UnderscoreRecords({"+1", ",1.5"}),
       "Stn 2 Vi 1", "2"},
      {"GTS-7, target 1", mirvane::ConvertTopconGts7, CrLfLines({"FS 1,1.5", "HV 10,99"}),
       "Stn 2 Vi 1", "2"},
      {"GTS-7, targets 1 and 2", mirvane::ConvertTopconGts7,
       CrLfLines({"FS 1,1.5", "HV 10,99", "FS 2,1.5", "HV 20,99"}), "Stn 3 Vi 1", "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string named =
        Cp("\nЗаписани са под станция ") + c.name + Cp(" - име, което не е точка от файла.");
    for (const bool numericFlavour : {true, false}) {
      SCOPED_TRACE(numericFlavour ? "numeric" : "keyword");
      const Conversion run = Convert(c.reader, c.input, numericFlavour);
      const std::string station = numericFlavour ? std::string(c.name) + "   1\r\n"
                                                 : std::string(c.keywordStation) + "\r\n";
      EXPECT_NE(run.dpi.find(station), std::string::npos) << run.dpi;
      EXPECT_EQ(run.dpi.find(numericFlavour ? "\n1   1\r\n" : "Stn 1 "), std::string::npos);
      // One box, of the run that was kept.
      ASSERT_EQ(run.notices.size(), 1u);
      const std::string& text = run.notices[0].text;
      ASSERT_GE(text.size(), named.size());
      EXPECT_EQ(text.substr(text.size() - named.size()), named);
    }
  }
}

}  // namespace
}  // namespace mirvane_test
