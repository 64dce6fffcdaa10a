// What every reader shares: missing input, outputs that cannot be created
// or written, line ends, and text that must never act as a format.

#include <gtest/gtest.h>

#include <clocale>
#include <iterator>
#include <vector>

#include "mirvane/ReaderTestSupport.h"
#include "mirvane/ReaderFixtures.h"

namespace mirvane_test {
namespace {

struct NamedReader {
  const char* name;
  mirvane::ReaderFunction reader;
};

const NamedReader kReaders[] = {
    {"SokkiaSdr3x", mirvane::ConvertSokkiaSdr3x}, {"SokkiaSdr2x", mirvane::ConvertSokkiaSdr2x},
    {"KolidaSdr3x", mirvane::ConvertKolidaSdr3x}, {"KolidaSdr2x", mirvane::ConvertKolidaSdr2x},
    {"SokkiaSdl", mirvane::ConvertSokkiaSdl},     {"SokkiaScrRaw", mirvane::ConvertSokkiaScrRaw},
};

const NamedReader kDispatchers[] = {
    {"Kolida", mirvane::ConvertKolida},
    {"Sokkia", mirvane::ConvertSokkia},
};

TEST(ReaderFrame, MissingDataFileOrAFolderWritesNothing) {
  std::vector<NamedReader> all(std::begin(kReaders), std::end(kReaders));
  all.insert(all.end(), std::begin(kDispatchers), std::end(kDispatchers));
  for (const NamedReader& entry : all) {
    SCOPED_TRACE(entry.name);
    TempDir dir;
    RecordingNotice notice;
    mirvane::ScopedReaderNotice scoped(notice);
    EXPECT_FALSE(entry.reader(dir.file("none"), dir.file("o.kor"), dir.file("o.dpi"), true, true));
    EXPECT_FALSE(entry.reader(dir.path(), dir.file("o.kor"), dir.file("o.dpi"), true, true));
    bool exists = true;
    ReadFile(dir.file("o.dpi"), &exists);
    EXPECT_FALSE(exists);
    ReadFile(dir.file("o.kor"), &exists);
    EXPECT_FALSE(exists);
    EXPECT_TRUE(notice.notices.empty());
  }
}

TEST(ReaderFrame, OutputThatCannotBeCreatedGivesFalseAndOneBox) {
  for (const NamedReader& entry : kReaders) {
    SCOPED_TRACE(entry.name);
    TempDir dir;
    WriteFile(dir.file("data"), "A\r\n");
    RecordingNotice notice;
    mirvane::ScopedReaderNotice scoped(notice);

    // The path is UTF-8; the box shows it in the box's code page.
    EXPECT_FALSE(entry.reader(dir.file("data"), dir.file("o.kor"), dir.file("няма/o.dpi"),
                              true, true));
    bool exists = true;
    ReadFile(dir.file("o.kor"), &exists);
    EXPECT_FALSE(exists);

    EXPECT_FALSE(entry.reader(dir.file("data"), dir.file("no/such/o.kor"), dir.file("o.dpi"),
                              true, true));
    EXPECT_EQ(ReadFile(dir.file("o.dpi"), &exists), "");
    EXPECT_TRUE(exists);

    ASSERT_EQ(notice.notices.size(), 2u);
    EXPECT_NE(notice.notices[0].text.find(Cp("/няма/o.dpi")), std::string::npos);
    EXPECT_NE(notice.notices[1].text.find("no/such/o.kor"), std::string::npos);
  }
}

TEST(ReaderFrame, FailedWriteIsNotReportedAsSuccess) {
  TempDir dir;
  WriteFile(dir.file("data"), "M,1,S,,1,x,x,0,0,0\r\n");
  RecordingNotice notice;
  mirvane::ScopedReaderNotice scoped(notice);
  EXPECT_FALSE(mirvane::ConvertSokkiaScrRaw(dir.file("data"), "/dev/full", dir.file("o.dpi"),
                                            true, true));
  ASSERT_EQ(notice.notices.size(), 1u);
  EXPECT_NE(notice.notices[0].text.find("/dev/full"), std::string::npos);
}

TEST(ReaderFrame, LfAndCrLfInputGiveTheSameFiles) {
  const SdrMemberCase& member = SdrMembers()[0];
  std::string lf;
  for (const std::string& line : SdrStationFixture(member)) lf += line + "\n";
  const Conversion fromLf = Convert(member.reader, lf, false);
  const Conversion fromCrLf = Convert(member.reader, CrLfLines(SdrStationFixture(member)), false);
  EXPECT_EQ(fromLf.dpi, fromCrLf.dpi);
  EXPECT_EQ(fromLf.kor, fromCrLf.kor);
  // The code of the first station stands at the end of its line: no CR in it.
  EXPECT_NE(fromCrLf.dpi.find("Cd CD1\r\n"), std::string::npos);
}

TEST(ReaderFrame, LastLineWithoutLineEndIsRead) {
  const Conversion run = Convert(mirvane::ConvertSokkiaScrRaw, "M,1,S,,1,x,x,0,0,0", false);
  EXPECT_EQ(run.dpi, KeywordDpiHeader("SCR-Raw") + "Stn S Vi 1.000\r\n");
}

TEST(ReaderFrame, PercentSignsInNamesAreWrittenAsTheyStand) {
  const SdrMemberCase& member = SdrMembers()[0];
  const SdrLines sdr(member);
  const Conversion sdrRun = Convert(
      member.reader,
      CrLfLines({sdr.station("%s%n%d", "1", "2", "3", "1", "%x%%"),
                 sdr.observation("F1", "%p%s", "1", "", "", "%n")}),
      false);
  EXPECT_EQ(sdrRun.dpi, KeywordDpiHeader("SDR3x") + "Stn %s%n%d Vi 1.000 Cd %x%%\r\n Nt " +
                            Blanks(11) + "%p%s Vs  0.000 S      1.000 Cd %n\r\n");
  EXPECT_EQ(sdrRun.kor, KeywordKorHeader("SDR3x") +
                            "%s%n%d 5 1.000 2.000 3 3.000    0.0    0.0   0.000    0.00\r\n");

  const std::string bad = "EA,%s,%n,%d%%";
  const Conversion scrRun = Convert(mirvane::ConvertSokkiaScrRaw, CrLfLines({bad}), true);
  ASSERT_EQ(scrRun.notices.size(), 1u);
  EXPECT_EQ(scrRun.notices[0].text.substr(scrRun.notices[0].text.size() - bad.size()), bad);
}

TEST(ReaderFrame, NumbersIgnoreTheProcessLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous != nullptr ? previous : "C";
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
      std::setlocale(LC_NUMERIC, "bg_BG.UTF-8") == nullptr) {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  const Conversion run = Convert(mirvane::ConvertSokkiaScrRaw, "M,1,S,,1.25,x,x,0,0,0\r\n", false);
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(run.dpi, KeywordDpiHeader("SCR-Raw") + "Stn S Vi 1.250\r\n");
}

TEST(ReaderFrame, HugeReadingsFailTheLineInsteadOfPrintingInfinity) {
  const SdrMemberCase& member = SdrMembers()[0];
  const SdrLines sdr(member);
  const std::string huge = sdr.station("ST1", "1e999", "0", "0", "1", "");
  const Conversion run = Convert(member.reader, CrLfLines({huge}), false);
  ASSERT_EQ(run.notices.size(), 1u);
  EXPECT_EQ(run.dpi, KeywordDpiHeader("SDR3x"));
  EXPECT_EQ(run.dpi.find("inf"), std::string::npos);
  EXPECT_EQ(run.kor, KeywordKorHeader("SDR3x"));
}

}  // namespace
}  // namespace mirvane_test
