// What every reader shares: missing input, outputs that cannot be created
// or written, line ends, and text that must never act as a format.

#include <gtest/gtest.h>

#include <clocale>
#include <iterator>
#include <vector>

#include "mirvane/ReaderTestSupport.h"
#include "mirvane/InstrumentFixtures.h"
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

// Kept apart from kReaders because a dispatcher looks at the data to choose a reader; the tests
// with dummy data run on kReaders alone.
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
    // Declared after the recorder, so it is destroyed before it.
    mirvane::ScopedReaderNotice scoped(notice);
    EXPECT_FALSE(entry.reader(dir.file("none"), dir.file("o.kor"), dir.file("o.dpi"), true, true));
    // A folder exists and yet is no data file; it must be refused in the same quiet way as a
    // missing one.
    EXPECT_FALSE(entry.reader(dir.path(), dir.file("o.kor"), dir.file("o.dpi"), true, true));
    // Starts as true so that the check below can pass only if ReadFile() clears it.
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
    // The dpi output is opened first, so when that fails no kor file has been created.
    bool exists = true;
    ReadFile(dir.file("o.kor"), &exists);
    EXPECT_FALSE(exists);

    EXPECT_FALSE(entry.reader(dir.file("data"), dir.file("no/such/o.kor"), dir.file("o.dpi"),
                              true, true));
    // Here the dpi file was already open when the kor file failed. It stays behind empty: no
    // header may be written before both outputs are open.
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
  // /dev/full opens like any file, but writing to it fails as on a full disk. With buffering the
  // error may show up only at the flush or close, so the reader has to check that result too
  // before it returns true.
  EXPECT_FALSE(mirvane::ConvertSokkiaScrRaw(dir.file("data"), "/dev/full", dir.file("o.dpi"),
                                            true, true));
  ASSERT_EQ(notice.notices.size(), 1u);
  EXPECT_NE(notice.notices[0].text.find("/dev/full"), std::string::npos);
}

TEST(ReaderFrame, LfCrLfAndLoneCrInputGiveTheSameFiles) {
  // Old loggers end their lines with CR alone; a file may mix the three.
  struct Case {
    const char* name;
    mirvane::ReaderFunction reader;
    std::vector<std::string> lines;
  };
  const SdrMemberCase& member = SdrMembers()[0];
  const Case cases[] = {
      {"SDR", member.reader, SdrStationFixture(member)},
      {"GSI", mirvane::ConvertLeicaGsi, LeicaGsiFixture()},
      {"Nikon", mirvane::ConvertNikonRaw, NikonRawFixture()},
      {"GTS-7", mirvane::ConvertTopconGts7, Gts7Fixture()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string lf, cr, mixed;
    // Line i gets end i % 3, so the mixed input changes its line end from each line to the next.
    const char* const ends[] = {"\n", "\r", "\r\n"};
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      lf += c.lines[i] + "\n";
      cr += c.lines[i] + "\r";
      mixed += c.lines[i] + ends[i % 3];
    }
    const Conversion fromCrLf = Convert(c.reader, CrLfLines(c.lines), false);
    // Guards the comparisons below: if the reader converted nothing, the outputs would be equal
    // headers and the test would pass without proving anything.
    EXPECT_GT(fromCrLf.dpi.size(), KeywordDpiHeader("").size() + 40);
    for (const std::string* input : {&lf, &cr, &mixed}) {
      const Conversion run = Convert(c.reader, *input, false);
      EXPECT_EQ(run.dpi, fromCrLf.dpi);
      EXPECT_EQ(run.kor, fromCrLf.kor);
      EXPECT_EQ(run.notices.size(), fromCrLf.notices.size());
    }
  }
  // The code of the first SDR station stands at the end of its line: no CR in it.
  EXPECT_NE(Convert(member.reader, CrLfLines(SdrStationFixture(member)), false)
                .dpi.find("Cd CD1\r\n"),
            std::string::npos);
}

TEST(ReaderFrame, DispatchersReadLoneCrLinesToo) {
  // An SDR2x header in the second line decides, also when lines end in CR.
  const SdrMemberCase& sdr2x = SdrMembers()[1];
  const SdrLines sdr(sdr2x);
  // If CR did not end a line, the whole input would be one line starting with "note", and the
  // header would not stand at the start of a record.
  const std::string input =
      "note\r" + sdr.header() + "\r" + sdr.station("ST1", "1", "2", "3", "1.5", "") + "\r";
  const Conversion run = Convert(mirvane::ConvertSokkia, input, false);
  EXPECT_EQ(run.dpi, KeywordDpiHeader("SDR2x") + "Stn ST1 Vi 1.500\r\n");
}

TEST(ReaderFrame, ARunThatConvertsNothingSaysSoAndWhy) {
  const std::string nothing = Cp("Нищо не е преобразувано: ");
  const std::string notUnderstood =
      nothing + Cp("във файла няма станции, измервания или координати, които да бъдат "
                   "разпознати.\nПърви непознат ред:\n");
  struct Case {
    const char* name;
    mirvane::ReaderFunction reader;
    std::string input;
    std::string text;
  };
  // The first line has 3 + 150 = 153 characters. The box quotes the first 100, "CO," and 97 times
  // x, and adds "...".
  const std::string longLine = "CO," + std::string(150, 'x') + "\r\nST,S,,,,1\r\n";
  const Case cases[] = {
      // Nothing but blank lines.
      {"empty", mirvane::ConvertNikonRaw, "\r\n  \r\n", nothing + Cp("файлът с данни е празен.")},
      {"empty GTS-6", mirvane::ConvertTopconGts6, "", nothing + Cp("файлът с данни е празен.")},
      // Files of other makes.
      {"SDR into GSI", mirvane::ConvertLeicaGsi, "00NMSDR33 V04-04.02\r\n",
       notUnderstood + "00NMSDR33 V04-04.02"},
      {"GSI into Nikon", mirvane::ConvertNikonRaw, "110001+000000P1 21.002+12345678\r\n",
       notUnderstood + "110001+000000P1 21.002+12345678"},
      {"Nikon into GTS-7", mirvane::ConvertTopconGts7, "CO,Nikon RAW\r\nST,S,,,,1\r\n",
       notUnderstood + "CO,Nikon RAW"},
      // Through the Topcon dispatcher a file of no Topcon format reaches the
      // GTS-6 reader as one record; the box quotes its first line, cut short.
      {"Nikon through Topcon", mirvane::ConvertTopcon, longLine,
       notUnderstood + "CO," + std::string(97, 'x') + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool numeric : {true, false}) {
      const Conversion run = Convert(c.reader, c.input, numeric);
      // Converting nothing still counts as a successful run; the notice alone tells the user.
      EXPECT_TRUE(run.result);
      ASSERT_EQ(run.notices.size(), 1u);
      EXPECT_EQ(run.notices[0].text, c.text);
    }
  }
  // A file that converts something says nothing of the kind.
  EXPECT_TRUE(Convert(mirvane::ConvertNikonRaw, "ST,S,,,,1\r\nXX,y\r\n", true).notices.empty());
}

TEST(ReaderFrame, LastLineWithoutLineEndIsRead) {
  const Conversion run = Convert(mirvane::ConvertSokkiaScrRaw, "M,1,S,,1,x,x,0,0,0", false);
  EXPECT_EQ(run.dpi, KeywordDpiHeader("SCR-Raw") + "Stn S Vi 1.000\r\n");
}

TEST(ReaderFrame, PercentSignsInNamesAreWrittenAsTheyStand) {
  const SdrMemberCase& member = SdrMembers()[0];
  const SdrLines sdr(member);
  // Names and codes made of printf conversions must come out unchanged. Used as a format, %s and
  // %n would read or write through arguments that were not passed.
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
  // The box ends with the rejected line itself, so comparing the tail is enough and leaves the
  // wording before it free.
  EXPECT_EQ(scrRun.notices[0].text.substr(scrRun.notices[0].text.size() - bad.size()), bad);
}

TEST(ReaderFrame, NumbersIgnoreTheProcessLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // The pointer from setlocale() may be overwritten by the next call, so the name is copied before
  // the locale changes.
  const std::string saved = previous != nullptr ? previous : "C";
  // A null result means the locale is not installed and nothing was changed, so the skip has
  // nothing to restore.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
      std::setlocale(LC_NUMERIC, "bg_BG.UTF-8") == nullptr) {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  const Conversion run = Convert(mirvane::ConvertSokkiaScrRaw, "M,1,S,,1.25,x,x,0,0,0\r\n", false);
  // Restored before the check, so that a failure cannot leave the comma in force for later tests.
  // Under a decimal comma strtod() would stop at the point in 1.25 and read 1, and printf() would
  // write 1,250.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(run.dpi, KeywordDpiHeader("SCR-Raw") + "Stn S Vi 1.250\r\n");
}

TEST(ReaderFrame, HugeReadingsFailTheLineInsteadOfPrintingInfinity) {
  const SdrMemberCase& member = SdrMembers()[0];
  const SdrLines sdr(member);
  // 1e999 is beyond the range of a double, about 1.8e308, and strtod() turns it into infinity. The
  // whole station is then given up: one notice, and both files hold their header and nothing more.
  const std::string huge = sdr.station("ST1", "1e999", "0", "0", "1", "");
  const Conversion run = Convert(member.reader, CrLfLines({huge}), false);
  ASSERT_EQ(run.notices.size(), 1u);
  EXPECT_EQ(run.dpi, KeywordDpiHeader("SDR3x"));
  EXPECT_EQ(run.dpi.find("inf"), std::string::npos);
  EXPECT_EQ(run.kor, KeywordKorHeader("SDR3x"));
}

}  // namespace
}  // namespace mirvane_test
