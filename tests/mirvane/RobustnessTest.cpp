// Every fixture line cut at every length and marked with '%' at every
// column: the readers never crash, show at most one error box quoting the
// line exactly, keep what the lines before it wrote and still write their
// end marker.

#include <gtest/gtest.h>

#include "mirvane/InstrumentFixtures.h"
#include "mirvane/ReaderFixtures.h"
#include "mirvane/ReaderTestSupport.h"
#include "mirvane/readers/TextHelpers.h"

namespace mirvane_test {
namespace {

// The text an error box quotes for a failed line.
using QuoteFunction = std::string (*)(const std::string& line);

std::string WholeLine(const std::string& line) { return line; }

// GTS-7: what follows the keyword (the first word of two characters or more).
std::string TextAfterKeyword(const std::string& line) {
  const char* const space = " \t\r\n\v\f";
  std::size_t end = 0;
  while (true) {
    const std::size_t start = line.find_first_not_of(space, end);
    if (start == std::string::npos) return std::string();
    end = line.find_first_of(space, start);
    if (end == std::string::npos) end = line.size();
    if (end - start >= 2) return line.substr(end);
  }
}

// GTS-6: the record without line ends, after the blank and its mark.
std::string RecordAfterBlankRule(const std::string& record) {
  std::string text;
  for (char c : record) {
    if (c != '\r' && c != '\n') text += c;
  }
  return text.size() >= 2 && text[0] == ' ' ? text.substr(2) : text;
}

// GSI: the line without its GSI-16 star.
std::string LineWithoutStar(const std::string& line) {
  return !line.empty() && line[0] == '*' ? line.substr(1) : line;
}

struct Fixture {
  std::string name;
  mirvane::ReaderFunction reader;
  std::vector<std::string> lines;
  bool endMarker;
  std::string errorCaption;
  QuoteFunction quote = WholeLine;
  std::string separator = "\r\n";  // between records, and after the last one
  bool holdsRecords = false;        // writes pending records at the end of the input only
  bool cutsFail = true;             // some cut line fails (missing fields are no failure)
};

std::vector<Fixture> Fixtures() {
  std::vector<Fixture> fixtures;
  for (const SdrMemberCase& member : SdrMembers()) {
    fixtures.push_back({std::string(member.name) + " stations", member.reader,
                        SdrStationFixture(member), member.endMarker, member.errorCaption});
    // A level's set-up is written once its readings are complete.
    fixtures.push_back({std::string(member.name) + " levelling", member.reader,
                        SdrLevellingFixture(member), member.endMarker, member.errorCaption,
                        WholeLine, "\r\n", true});
  }
  // The level readers write a set-up once its readings are complete.
  fixtures.push_back({"SDL", mirvane::ConvertSokkiaSdl, SdlFixture(), true, "Sokkia SDL - error",
                      WholeLine, "\r\n", true});
  fixtures.push_back(
      {"SCR raw", mirvane::ConvertSokkiaScrRaw, ScrRawFixture(), true, "Sokkia SCR Raw - error"});
  fixtures.push_back({"GTS-7", mirvane::ConvertTopconGts7, Gts7Fixture(), false,
                      "Topcon GTS7 - error", TextAfterKeyword, "\r\n", false, false});
  fixtures.push_back({"GTS-6", mirvane::ConvertTopconGts6, Gts6Fixture(), false,
                      "Topcon GTS6 - error", RecordAfterBlankRule, "_"});
  fixtures.push_back({"Topcon DL", mirvane::ConvertTopconDl, TopconDlFixture(), true,
                      "Topcon DL - error", WholeLine, "\r\n", true});
  fixtures.push_back({"Leica GSI", mirvane::ConvertLeicaGsi, LeicaGsiFixture(), true,
                      "Leica - error", LineWithoutStar, "\r\n", true});
  fixtures.push_back({"Nikon RAW", mirvane::ConvertNikonRaw, NikonRawFixture(), false,
                      "Nikon - error", WholeLine, "\r\n", false, false});
  fixtures.push_back({"Pentax", mirvane::ConvertPentax, PentaxFixture(), false, "Pentax - error",
                      WholeLine, "\r\n", true});
  // A level's set-up is written once its readings are complete.
  fixtures.push_back({"Zeiss", mirvane::ConvertZeiss, ZeissFixture(), true, "Zeiss - error",
                      WholeLine, "\r\n", true});
  fixtures.push_back({"Geodimeter", mirvane::ConvertGeodimeter, GeodimeterFixture(), true,
                      "Geodimeter - error", WholeLine, "\r\n", true});
  fixtures.push_back({"3Ta5", mirvane::Convert3Ta5, Uomz3Ta5Fixture(), false, "3Ta5 - error"});
  return fixtures;
}

std::string Joined(const Fixture& fixture, const std::vector<std::string>& lines,
                   std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += lines[i] + fixture.separator;
  return out;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The shortest SDR line of this record that reads all its fields, or 0 when
// the record never fails.
std::size_t ShortestSdrLine(const SdrMemberCase& member, const std::string& full) {
  const long code = mirvane::ReadInteger(full.substr(0, 2));
  const bool wide = member.wide;
  switch (code) {
    case 0: return member.kolida ? 43 : 41;
    case 2: return wide ? 84 : 48;
    case 8: return wide ? 68 : 38;
    case 9: {
      const std::string subtype = full.substr(2, 2);
      const bool written = subtype == "F1" || subtype == "F2" || subtype == "MD" || subtype == "MC";
      return written ? (wide ? 84 : 42) : 0;
    }
    case 61: return wide ? 36 : 24;
    case 62: return 9;
    case 63: return wide ? 52 : 28;
    default: return 0;
  }
}

const SdrMemberCase* SdrMemberOf(const Fixture& fixture) {
  for (const SdrMemberCase& member : SdrMembers()) {
    if (member.reader == fixture.reader) return &member;
  }
  return nullptr;
}

// Runs the fixture with line `index` replaced by `changed` and checks what
// must hold whatever the line holds. Returns whether the error box came.
bool CheckDamagedLine(const TempDir& dir, const Fixture& fixture, std::size_t index,
                      const std::string& changed) {
  std::vector<std::string> lines = fixture.lines;
  lines[index] = changed;
  const Conversion run = ConvertIn(dir, fixture.reader, Joined(fixture, lines, lines.size()), true);
  EXPECT_TRUE(run.result);

  int errors = 0;
  for (const Notice& notice : run.notices) {
    if (notice.caption != fixture.errorCaption) continue;
    ++errors;
    EXPECT_TRUE(EndsWith(notice.text, "\n" + fixture.quote(changed))) << notice.text;
  }
  EXPECT_LE(errors, 1);
  if (fixture.endMarker) {
    EXPECT_TRUE(EndsWith(run.dpi, " *\r\n"));
  }
  if (errors == 1) {
    const Conversion before =
        ConvertIn(dir, fixture.reader, Joined(fixture, fixture.lines, index), true);
    std::string dpiBefore = before.dpi;
    std::string dpiRun = run.dpi;
    if (fixture.endMarker) {  // each its own " *\r\n"
      dpiBefore.resize(dpiBefore.size() - 4);
      dpiRun.resize(dpiRun.size() - 4);
    }
    if (fixture.holdsRecords) {
      // The records still pending at the failure are lost; the rest stays.
      EXPECT_TRUE(StartsWith(dpiBefore, dpiRun));
      EXPECT_TRUE(StartsWith(before.kor, run.kor));
    } else {
      EXPECT_TRUE(StartsWith(dpiRun, dpiBefore));
      EXPECT_EQ(run.kor, before.kor);
    }
  }
  return errors == 1;
}

TEST(Robustness, EveryLineCutAtEveryLength) {
  TempDir dir;
  for (const Fixture& fixture : Fixtures()) {
    const SdrMemberCase* member = SdrMemberOf(fixture);
    int failures = 0;
    for (std::size_t index = 0; index < fixture.lines.size(); ++index) {
      const std::string& full = fixture.lines[index];
      for (std::size_t length = 0; length <= full.size(); ++length) {
        SCOPED_TRACE(fixture.name + ", line " + std::to_string(index) + " cut to " +
                     std::to_string(length));
        const std::string cut = full.substr(0, length);
        const bool failed = CheckDamagedLine(dir, fixture, index, cut);
        failures += failed ? 1 : 0;
        if (member != nullptr) {
          const bool due = mirvane::TrimmedLength(cut) >= 5 &&
                           length < ShortestSdrLine(*member, full);
          EXPECT_EQ(failed, due);
        }
        if (::testing::Test::HasFailure()) return;  // one report is enough
      }
    }
    if (fixture.cutsFail) {
      EXPECT_GT(failures, 0) << fixture.name;
    }
  }
}

TEST(Robustness, PercentSignAtEveryColumn) {
  TempDir dir;
  for (const Fixture& fixture : Fixtures()) {
    for (std::size_t index = 0; index < fixture.lines.size(); ++index) {
      for (std::size_t column = 0; column < fixture.lines[index].size(); ++column) {
        SCOPED_TRACE(fixture.name + ", line " + std::to_string(index) + ", '%' at " +
                     std::to_string(column));
        std::string marked = fixture.lines[index];
        marked[column] = '%';
        CheckDamagedLine(dir, fixture, index, marked);
        marked.insert(column, "%s%n%d");
        CheckDamagedLine(dir, fixture, index, marked);
        if (::testing::Test::HasFailure()) return;
      }
    }
  }
}

}  // namespace
}  // namespace mirvane_test
