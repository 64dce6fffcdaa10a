// The Topcon dispatcher: which reader a file goes to.

#include <gtest/gtest.h>

#include "mirvane/ReaderTestSupport.h"

namespace mirvane_test {
namespace {

// Feeds small files to the Topcon dispatcher and tells which reader ran from the object line that
// opens the dpi output. Each enumerator's value is the index of its reader's line in the objects
// array of the routing test, so both must keep the same order. The last test checks that a missing
// input leaves no output.
enum class Reader { Gts7, Dl, Gts6 };

std::string Repeated(const std::string& line, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += line + "\r\n";
  return out;
}

// One input with the reader it must reach; mixedBox says whether the box about an uncertain format
// must appear.
struct RoutingCase {
  const char* name;
  std::string input;
  Reader reader;
  bool mixedBox;
};

TEST(TopconDispatcher, RoutesByTheFirstWords) {
  // The repeated lines pin how far the dispatcher looks: a keyword after ten DL lines still wins
  // and brings the box, while after eleven it changes nothing.
  const std::vector<RoutingCase> cases = {
      {"empty file", "", Reader::Gts6, false},
      {"blank lines", "   \r\n\r\n\t\r\n", Reader::Gts6, false},
      {"GTS-6 records", "'ST1_(C_)1.5_+P1_,1.6", Reader::Gts6, false},
      {"keyword", "STN ST1,1.5\r\n", Reader::Gts7, false},
      {"keyword after blanks", "   \tHV 1,2\r\n", Reader::Gts7, false},
      {"keyword at the end without line end", "JOB x", Reader::Gts7, false},
      {"lower-case keyword", "stn ST1,1.5\r\n", Reader::Gts6, false},
      {"comma after keyword", "STN,ST1\r\n", Reader::Gts6, false},
      {"DL code", "a,1,2,3\r\n", Reader::Dl, false},
      {"DL code as a word's start", "w,\r\n", Reader::Dl, false},
      {"upper-case DL letter", "A,1,2\r\n", Reader::Gts6, false},
      {"semicolon", "a;1,2\r\n", Reader::Gts6, false},
      {"letter not a DL code", "e,1,2\r\n", Reader::Gts6, false},
      {"one-character first word", "a STN 1,2\r\n", Reader::Gts6, false},
      {"one keyword among DL lines", Repeated("g,1,2,3", 10) + "STN S,1\r\n", Reader::Gts7, true},
      {"eleven DL lines first", Repeated("g,1,2,3", 11) + "STN S,1\r\n", Reader::Dl, false},
      {"eleven keywords first", Repeated("HV 1,2", 11) + "g,1,2,3\r\n", Reader::Gts7, false},
  };
  const std::string objects[] = {Cp("Обект: Topcon GTS7 измервания в метри и гради\r\n"),
                                 Cp("Обект: Topcon DL измервания в метри и км\r\n"),
                                 Cp("Обект: Topcon GTS6 измервания в метри и гради\r\n")};
  TempDir dir;
  for (const RoutingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Conversion run = ConvertIn(dir, mirvane::ConvertTopcon, c.input, true);
    EXPECT_TRUE(run.result);
    const std::string& object = objects[static_cast<int>(c.reader)];
    EXPECT_EQ(run.dpi.substr(0, object.size()), object);
    // Only this box is counted, so a box the chosen reader shows for its own reasons does not fail
    // the case.
    int mixedBoxes = 0;
    for (const Notice& notice : run.notices) {
      if (notice.text == Cp("Внимание, формата неможе да бъде определен точно!")) {
        EXPECT_EQ(notice.caption, "Topcon - error");
        ++mixedBoxes;
      }
    }
    EXPECT_EQ(mixedBoxes, c.mixedBox ? 1 : 0);
  }
}

TEST(TopconDispatcher, MissingFileRunsNoReader) {
  TempDir dir;
  EXPECT_FALSE(mirvane::ConvertTopcon(dir.file("none.txt"), dir.file("out.kor"),
                                      dir.file("out.dpi"), true, true));
  // Starts true, so the check below passes only if ReadFile reports the file as absent.
  bool exists = true;
  ReadFile(dir.file("out.dpi"), &exists);
  EXPECT_FALSE(exists);
}

}  // namespace
}  // namespace mirvane_test
