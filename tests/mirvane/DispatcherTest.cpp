// The Kolida and Sokkia dispatchers hand a file to the reader its first
// deciding line names; the reader shows itself by its object line.

#include <gtest/gtest.h>

#include "mirvane/ReaderTestSupport.h"

namespace mirvane_test {
namespace {

struct Route {
  const char* why;
  std::vector<std::string> lines;
  const char* make;
};

std::string ObjectLineOf(const std::string& dpi) { return dpi.substr(0, dpi.find("\r\n")); }

std::string ExpectedObjectLine(const char* make) {
  return Cp("Обект: ") + make + Cp(" измервания в метри и гради");
}

TEST(Dispatchers, KolidaRoutesByTheVersionDigit) {
  const Route routes[] = {
      {"version 2", {"00NMSDR20 V03-05"}, "KolidaSDR2x"},
      {"version 3", {"00NMSDR33 V04"}, "KolidaSDR3x"},
      {"no header record", {"02TP0001"}, "KolidaSDR3x"},
      {"header of another version", {"00NMSDR44 V04"}, "KolidaSDR3x"},
      {"short lines are passed over", {"00AB2", "00NMSD", "00NMSDR20"}, "KolidaSDR2x"},
      {"only the first deciding line counts", {"02TP0001", "00NMSDR33", "00NMSDR20"}, "KolidaSDR3x"},
      {"empty file", {}, "KolidaSDR3x"},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.why);
    const Conversion run = Convert(mirvane::ConvertKolida, CrLfLines(route.lines), true);
    EXPECT_TRUE(run.result);
    EXPECT_EQ(ObjectLineOf(run.dpi), ExpectedObjectLine(route.make));
  }
}

TEST(Dispatchers, SokkiaRoutesToSdrSdlOrScrRaw) {
  const Route routes[] = {
      {"version 2", {"00NMSDR20 V03-05"}, "SDR2x"},
      {"version 3", {"00NMSDR33 V04"}, "SDR3x"},
      {"SDL in lower case", {"sdl30,V1,0001,x,0"}, "SDL"},
      {"SCR raw in lower case", {"a,header"}, "SCR-Raw"},
      {"A, too short to decide", {"A,x", "00NMSDR20"}, "SDR2x"},
      {"letters count as record 00", {"A,abcde2z"}, "SDR2x"},
      {"undecided file", {"02TP0001", "hello there"}, "SDR3x"},
      {"a later line changes nothing", {"SDL30,1,2,3,0", "00NMSDR20"}, "SDL"},
      {"empty file", {}, "SDR3x"},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.why);
    const Conversion run = Convert(mirvane::ConvertSokkia, CrLfLines(route.lines), true);
    EXPECT_TRUE(run.result);
    EXPECT_EQ(ObjectLineOf(run.dpi), ExpectedObjectLine(route.make));
  }
}

TEST(Dispatchers, AFailedOutputIsNotReportedAsSuccess) {
  // One file of each format the Sokkia dispatcher knows, and a Kolida file.
  const struct {
    const char* why;
    mirvane::ReaderFunction dispatcher;
    const char* firstLine;
  } cases[] = {
      // Headers in gon and metres for both makes (unit columns 40 to 43).
      {"Sokkia SDR3x", mirvane::ConvertSokkia, "00NMSDR33 V04                           2110"},
      {"Sokkia SDR2x", mirvane::ConvertSokkia, "00NMSDR20 V03                           2110"},
      {"Sokkia SDL", mirvane::ConvertSokkia, "SDL30,V1,0001,x,0"},
      {"Sokkia SCR raw", mirvane::ConvertSokkia, "A,header"},
      {"Kolida SDR2x", mirvane::ConvertKolida, "00NMSDR20 V03                           2110"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    TempDir dir;
    WriteFile(dir.file("data"), CrLfLines({c.firstLine}));
    RecordingNotice notice;
    mirvane::ScopedReaderNotice scoped(notice);
    // The coordinate file cannot be written; the reader says so in one box
    // (besides the one saying that a header alone converts nothing).
    EXPECT_FALSE(c.dispatcher(dir.file("data"), "/dev/full", dir.file("o.dpi"), true, true));
    int writeBoxes = 0;
    for (const Notice& n : notice.notices) writeBoxes += n.text.find("/dev/full") != std::string::npos;
    EXPECT_EQ(writeBoxes, 1);
    // Nor can the DPI file be created.
    EXPECT_FALSE(
        c.dispatcher(dir.file("data"), dir.file("o.kor"), dir.file("no/o.dpi"), true, true));
    EXPECT_TRUE(c.dispatcher(dir.file("data"), dir.file("o.kor"), dir.file("o.dpi"), true, true));
  }
}

}  // namespace
}  // namespace mirvane_test
