// Every fixture line cut at every length and marked with '%' at every
// column: the readers never crash, show at most one error box quoting the
// line exactly, keep what the lines before it wrote and still write their
// end marker.

#include <gtest/gtest.h>

#include "mirvane/ReaderFixtures.h"
#include "mirvane/ReaderTestSupport.h"
#include "mirvane/readers/TextHelpers.h"

namespace mirvane_test {
namespace {

struct Fixture {
  std::string name;
  mirvane::ReaderFunction reader;
  std::vector<std::string> lines;
  bool endMarker;
  std::string errorCaption;
};

std::vector<Fixture> Fixtures() {
  std::vector<Fixture> fixtures;
  for (const SdrMemberCase& member : SdrMembers()) {
    fixtures.push_back({std::string(member.name) + " stations", member.reader,
                        SdrStationFixture(member), member.endMarker, member.errorCaption});
    fixtures.push_back({std::string(member.name) + " levelling", member.reader,
                        SdrLevellingFixture(member), member.endMarker, member.errorCaption});
  }
  fixtures.push_back({"SDL", mirvane::ConvertSokkiaSdl, SdlFixture(), true, "Sokkia SDL - error"});
  fixtures.push_back(
      {"SCR raw", mirvane::ConvertSokkiaScrRaw, ScrRawFixture(), true, "Sokkia SCR Raw - error"});
  return fixtures;
}

std::string Joined(const std::vector<std::string>& lines, std::size_t count) {
  return CrLfLines(std::vector<std::string>(lines.begin(), lines.begin() + count));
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
  const Conversion run = ConvertIn(dir, fixture.reader, CrLfLines(lines), true);
  EXPECT_TRUE(run.result);

  int errors = 0;
  for (const Notice& notice : run.notices) {
    if (notice.caption != fixture.errorCaption) continue;
    ++errors;
    EXPECT_TRUE(EndsWith(notice.text, "\n" + changed)) << notice.text;
  }
  EXPECT_LE(errors, 1);
  if (fixture.endMarker) {
    EXPECT_TRUE(EndsWith(run.dpi, " *\r\n"));
  }
  if (errors == 1) {
    const Conversion before =
        ConvertIn(dir, fixture.reader, Joined(fixture.lines, index), true);
    std::string dpiBefore = before.dpi;
    if (fixture.endMarker) dpiBefore.resize(dpiBefore.size() - 4);  // its own " *\r\n"
    EXPECT_TRUE(StartsWith(run.dpi, dpiBefore));
    EXPECT_EQ(run.kor, before.kor);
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
    EXPECT_GT(failures, 0) << fixture.name;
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
