// The conversion of the OK button without a display: checks, overwrite
// questions, the reader of the chosen make and the check of its output.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "mirvane/app/Conversion.h"
#include "mirvane/app/InstrumentTable.h"
#include "mirvane/readers/Cp1251.h"

namespace mirvane {
namespace {

namespace fs = std::filesystem;

// Stands in for the user's boxes and for the reader's notice at once. Notice() returns the object
// itself, so what the conversion says lands in warnings and questions, and what the reader says
// lands in notices, and tests can tell who spoke.
class RecordingBoxes final : public UserBoxes, public ReaderNotice {
 public:
  struct Box {
    std::string caption;
    std::string text;
  };
  std::vector<Box> warnings;
  std::vector<Box> questions;
  std::vector<Box> notices;
  // Taken from the front, one for each question. When none is left the answer is No, so a question
  // the test did not expect cannot overwrite a file.
  std::deque<bool> answers;

  void Warning(const std::string& caption, const std::string& text) override {
    warnings.push_back({caption, text});
  }
  bool AskYesNo(const std::string& caption, const std::string& text, bool) override {
    // Recorded before the answer is looked up, so a question without a prepared answer is still
    // counted.
    questions.push_back({caption, text});
    const bool yes = !answers.empty() && answers.front();
    if (!answers.empty()) answers.pop_front();
    return yes;
  }
  ReaderNotice& Notice() override { return *this; }
  void warning(const std::string& caption, const std::string& text) override {
    notices.push_back({caption, text});
  }
};

// A Pentax station with one sighting.
const char* const kPentaxStation = "STA S\r\nINH 1.5\r\nPPT T\r\nRTH 10\r\n";

// Binary mode keeps CR LF and the bytes of the text unchanged. A file that cannot be opened reads
// as an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test works in a folder of its own with an empty data file and no outputs. Several tests
// count the entries of that folder to show that no temporary file stayed behind.
class ConversionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "mirvane-conv-XXXXXX").string();
    // mkdtemp() replaces the X's in place, so it needs a writable string and not a literal.
    dir = mkdtemp(pattern.data());
    // Selects the Pentax reader, as the caption of its notice shows in the first test.
    request.instrumentIndex = 7;
    request.dataFile = (dir / "field.dc1").string();
    request.dpiFile = (dir / "field.dpi").string();
    request.korFile = (dir / "field.kor").string();
    std::ofstream(request.dataFile).flush();  // an empty data file: headers only
  }
  void TearDown() override {
    // With an error code remove_all() reports failure without throwing, so cleaning up cannot end
    // the test run.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  static void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  fs::path dir;
  ConversionRequest request;
  RecordingBoxes boxes;
};

TEST_F(ConversionTest, AnEmptyDataFileWritesNoOutputAndSaysNothingWasConverted) {
  for (bool numeric : {true, false}) {
    request.numericFlavour = numeric;
    boxes.notices.clear();
    EXPECT_EQ(RunConversion(request, boxes), ConversionOutcome::NotConverted);
    EXPECT_FALSE(fs::exists(request.dpiFile));
    EXPECT_FALSE(fs::exists(request.korFile));
    // Never silence: the reader's box says why.
    ASSERT_EQ(boxes.notices.size(), 1u);
    EXPECT_EQ(boxes.notices[0].caption, "Pentax - error");
    EXPECT_EQ(boxes.notices[0].text,
              Utf8ToCp1251("Нищо не е преобразувано: файлът с данни е празен."));
  }
  EXPECT_TRUE(boxes.warnings.empty());
  EXPECT_TRUE(boxes.questions.empty());
  // The data file is the one entry expected in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
      << "no temporary file is left beside the data";
}

TEST_F(ConversionTest, NothingConvertedLeavesTheOldOutputs) {
  // After Yes to both questions: a data file that is empty, one of blanks,
  // and one of another make convert nothing, and the outputs of the last
  // conversion stay as they were.
  for (const char* data : {"", "   \r\n", "*110001+00000000000000S1 \r\n"}) {
    SCOPED_TRACE(data);
    Write(request.dataFile, data);
    Write(request.dpiFile, "old dpi");
    Write(request.korFile, "old kor");
    // Filled again in each round, because every question takes one answer away.
    boxes.answers = {true, true};
    boxes.notices.clear();
    EXPECT_EQ(RunConversion(request, boxes), ConversionOutcome::NotConverted);
    EXPECT_EQ(boxes.questions.size(), 2u);
    boxes.questions.clear();
    ASSERT_EQ(boxes.notices.size(), 1u);
    // Only the beginning is compared; the reason after the colon is left open for the three kinds
    // of data.
    EXPECT_EQ(boxes.notices[0].text.rfind(Utf8ToCp1251("Нищо не е преобразувано: "), 0), 0u);
    EXPECT_EQ(ReadAll(request.dpiFile), "old dpi");
    EXPECT_EQ(ReadAll(request.korFile), "old kor");
    // Three entries: the data file and the two old outputs.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
  }
  EXPECT_TRUE(boxes.warnings.empty());
}

TEST_F(ConversionTest, AMissingDataFileIsNamedAndNothingIsWritten) {
  // Neither a name that is not there nor a folder is a data file.
  fs::create_directories(dir / "folder.dc1");
  // The folder does exist under its name, but it must be refused with the same words as the
  // missing file.
  for (const fs::path& data : {dir / "missing.dc1", dir / "folder.dc1"}) {
    boxes.warnings.clear();
    request.dataFile = data.string();
    EXPECT_EQ(RunConversion(request, boxes), ConversionOutcome::NotConverted);
    ASSERT_EQ(boxes.warnings.size(), 1u);
    EXPECT_EQ(boxes.warnings[0].caption, "");
    EXPECT_EQ(boxes.warnings[0].text, "Файла не съществува!\n" + request.dataFile);
    EXPECT_FALSE(fs::exists(request.dpiFile));
    EXPECT_FALSE(fs::exists(request.korFile));
  }
}

// The DPI file is asked about first. No to it ends the conversion before the KOR file is
// considered, and both old files stay.
TEST_F(ConversionTest, NoToTheFirstOverwriteQuestionConvertsNothing) {
  Write(request.dpiFile, "old dpi");
  Write(request.korFile, "old kor");
  boxes.answers = {false};
  EXPECT_EQ(RunConversion(request, boxes), ConversionOutcome::NotConverted);
  ASSERT_EQ(boxes.questions.size(), 1u) << "the second file is not asked about";
  EXPECT_EQ(boxes.questions[0].caption, request.dpiFile);
  EXPECT_EQ(boxes.questions[0].text,
            "Файла съществува!\n" + request.dpiFile + "\nЩе бъде презаписан?");
  EXPECT_EQ(ReadAll(request.dpiFile), "old dpi");
  EXPECT_EQ(ReadAll(request.korFile), "old kor");
}

TEST_F(ConversionTest, TheDownloadsQuestionRemovesNothing) {
  Write(request.dataFile, "raw data");
  boxes.answers = {true, false};
  // With false as the last argument even a Yes leaves the file in place; the function only returns
  // the answer.
  EXPECT_TRUE(AskOverwrite(request.dataFile, boxes, false));
  EXPECT_FALSE(AskOverwrite(request.dataFile, boxes, false));
  EXPECT_EQ(ReadAll(request.dataFile), "raw data");
  // The prepared answers are used up by now, so a question here would be answered No and the call
  // would return false.
  EXPECT_TRUE(AskOverwrite(request.dpiFile, boxes, false)) << "no file, no question";
  EXPECT_EQ(boxes.questions.size(), 2u);
}

TEST_F(ConversionTest, YesToBothQuestionsReplacesBothFiles) {
  Write(request.dataFile, kPentaxStation);
  Write(request.dpiFile, "old dpi");
  Write(request.korFile, "old kor");
  boxes.answers = {true, true};
  EXPECT_EQ(RunConversion(request, boxes), ConversionOutcome::Converted);
  ASSERT_EQ(boxes.questions.size(), 2u);
  EXPECT_EQ(boxes.questions[1].caption, request.korFile);
  // The station line joins two records of the data: the name from "STA S" and the instrument
  // height from "INH 1.5", written with three decimals.
  EXPECT_NE(ReadAll(request.dpiFile).find("S 1.500"), std::string::npos);
  EXPECT_EQ(ReadAll(request.dpiFile).find("old"), std::string::npos);
  EXPECT_EQ(ReadAll(request.korFile).find("old"), std::string::npos);
  EXPECT_TRUE(boxes.warnings.empty());
  EXPECT_TRUE(boxes.notices.empty());
  // The outputs get the permissions of any new file, not those of a temporary one.
  EXPECT_NE(fs::status(request.dpiFile).permissions() & fs::perms::owner_read, fs::perms::none);
  // umask() can be read only by setting it, so it is set to 0 for a moment and put back at once.
  const mode_t mask = umask(0);
  umask(mask);
  // With a mask of 022 this expects 0644. A file made by mkstemp() and renamed into place as it
  // was would have 0600.
  EXPECT_EQ(static_cast<mode_t>(fs::status(request.korFile).permissions()), 0666 & ~mask);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

TEST_F(ConversionTest, TheUntestedMakeWarnsAndStillRunsItsReader) {
  request.instrumentIndex = kUntestedInstrument;
  // The warning does not stop the run. The result is NotConverted because the reader then finds
  // the data file empty.
  EXPECT_EQ(RunConversion(request, boxes), ConversionOutcome::NotConverted);
  ASSERT_EQ(boxes.warnings.size(), 1u);
  EXPECT_EQ(boxes.warnings[0].caption, "") << "the program's name";
  EXPECT_EQ(boxes.warnings[0].text,
            "За този инструмент не разполагам с данни да тествам процедурите! \n"
            "За да бъда активна моля пратете примерни данни.");
  ASSERT_EQ(boxes.notices.size(), 1u) << "the reader's own box on the empty file";
  EXPECT_EQ(boxes.notices[0].caption, "3Ta5 - error");
}

TEST_F(ConversionTest, NoMakeWarnsAndEndsTheProgramWithoutWriting) {
  // The two values just outside the valid range, which runs from 0 to kInstrumentCount - 1.
  for (int index : {-1, kInstrumentCount}) {
    boxes.warnings.clear();
    request.instrumentIndex = index;
    EXPECT_EQ(RunConversion(request, boxes), ConversionOutcome::EndProgram);
    ASSERT_EQ(boxes.warnings.size(), 1u);
    EXPECT_FALSE(fs::exists(request.dpiFile));
  }
}

TEST_F(ConversionTest, TheDataFileIsNeverAnOutput) {
  Write(request.dataFile, "raw data");
  const std::string data = request.dataFile;
  // The same file by its own name and through a link.
  const fs::path link = dir / "link.dc1";
  fs::create_symlink(data, link);
  // Comparing names would miss the link, which has a different path but leads to the same file.
  // Writing to either would destroy the raw data.
  for (const std::string& output : {data, link.string()}) {
    boxes.warnings.clear();
    request.dpiFile = output;
    boxes.answers = {true, true};
    EXPECT_EQ(RunConversion(request, boxes), ConversionOutcome::NotConverted);
    ASSERT_EQ(boxes.warnings.size(), 1u);
    // Yes is prepared for both questions but never used: the clash is found before anything is
    // asked.
    EXPECT_TRUE(boxes.questions.empty());
    EXPECT_EQ(ReadAll(data), "raw data");
  }
  // Both outputs under one name are refused too, since one would overwrite the other.
  request.dpiFile = request.korFile;
  EXPECT_EQ(RunConversion(request, boxes), ConversionOutcome::NotConverted);
}

TEST_F(ConversionTest, AnOutputThatCannotBeReplacedIsReportedAndTheOtherIsWritten) {
  // A folder that is not empty: it exists, and no file can take its place.
  Write(request.dataFile, kPentaxStation);
  fs::create_directories(fs::path(request.korFile) / "inside");
  // One answer is enough: the DPI file does not exist yet, so only the folder in the KOR file's
  // place raises a question.
  boxes.answers = {true};
  EXPECT_EQ(RunConversion(request, boxes), ConversionOutcome::Failed);
  ASSERT_EQ(boxes.questions.size(), 1u);
  EXPECT_EQ(boxes.questions[0].caption, request.korFile);
  ASSERT_EQ(boxes.warnings.size(), 1u);
  EXPECT_EQ(boxes.warnings[0].caption, "");
  EXPECT_EQ(boxes.warnings[0].text,
            "Файла с резултати неможе да бъде създаден!\n" + request.korFile + "\nна мястото на файла има папка");
  EXPECT_TRUE(fs::is_directory(request.korFile));
  EXPECT_NE(ReadAll(request.dpiFile).find("S 1.500"), std::string::npos) << "the reader ran";
  // The data file, the new DPI file and the folder; the result that could not be put in place has
  // left no temporary file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

TEST_F(ConversionTest, AnOutputThatCannotBeWrittenIsReported) {
  request.korFile = (dir / "no-such-folder" / "field.kor").string();
  // The data file is empty here, yet the outcome is Failed and not NotConverted: an output that
  // cannot be created counts for more than a reader with nothing to convert.
  EXPECT_EQ(RunConversion(request, boxes), ConversionOutcome::Failed);
  ASSERT_EQ(boxes.warnings.size(), 1u);
  EXPECT_EQ(boxes.warnings[0].text,
            "Файла с резултати неможе да бъде създаден!\n" + request.korFile + "\nняма такава папка");
  // An empty name is handled as an output that cannot be created, with a single warning.
  request.korFile = "";
  boxes.warnings.clear();
  boxes.answers = {true};  // the DPI file of the first run
  EXPECT_EQ(RunConversion(request, boxes), ConversionOutcome::Failed);
  EXPECT_EQ(boxes.warnings.size(), 1u);
}

TEST_F(ConversionTest, AReadOnlyOutputIsRefusedBeforeTheQuestionAndKept) {
  // The folder may be written, so the rename would replace the file made
  // read-only; a writable one beside it (the DPI file) is no reason to stop.
  Write(request.dataFile, kPentaxStation);
  Write(request.dpiFile, "earlier dpi");
  Write(request.korFile, "earlier kor");
  fs::permissions(request.korFile, fs::perms::owner_read | fs::perms::group_read);
  boxes.answers = {true, true};
  EXPECT_EQ(RunConversion(request, boxes), ConversionOutcome::Failed);
  // Refused before any question, so the user is not asked to agree to an overwrite that cannot
  // happen.
  EXPECT_TRUE(boxes.questions.empty());
  ASSERT_EQ(boxes.warnings.size(), 1u);
  EXPECT_EQ(boxes.warnings[0].text,
            "Файла с резултати неможе да бъде създаден!\n" + request.korFile + "\nняма право за запис");
  // The DPI file could have been written but is kept, so the two outputs do not end up from
  // different conversions.
  EXPECT_EQ(ReadAll(request.dpiFile), "earlier dpi");
  EXPECT_EQ(ReadAll(request.korFile), "earlier kor");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
  // Writable again, the same request converts.
  fs::permissions(request.korFile, fs::perms::owner_read | fs::perms::owner_write);
  boxes.answers = {true, true};
  EXPECT_EQ(RunConversion(request, boxes), ConversionOutcome::Converted);
  EXPECT_NE(ReadAll(request.dpiFile).find("S 1.500"), std::string::npos);
}

// A folder the user may read but not write (root is let in everywhere: the
// conversion runs as the unprivileged user there): the box says why, and the
// outputs of the earlier conversion stay as they were.
TEST_F(ConversionTest, AReadOnlyOutputFolderIsNamedWithTheReason) {
  Write(request.dataFile, kPentaxStation);
  Write(request.dpiFile, "earlier dpi");
  Write(request.korFile, "earlier kor");
  // Without write permission no file can be created or renamed in the folder. Read and search stay
  // open to others, because the child may run as another user and must still reach the data file.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  boxes.answers = {true, true};  // overwrite both
  int pipeFds[2];
  // The child works on its own copy of boxes, so what it records never reaches the parent's
  // object. The outcome and the warnings come back as text through this pipe.
  ASSERT_EQ(pipe(pipeFds), 0);
  // Giving up root cannot be undone in a process, so it happens in a child and the test program
  // keeps its rights.
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    // The groups go first and the user last: after setuid() the process would no longer be allowed
    // to change its groups. Exit code 2 makes a failed change show up in the status check below.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    const ConversionOutcome outcome = RunConversion(request, boxes);
    std::string said = outcome == ConversionOutcome::Failed ? "failed\n" : "other\n";
    for (const auto& w : boxes.warnings) said += w.text + "\n--\n";
    (void)!write(pipeFds[1], said.data(), said.size());
    // _exit() skips the rest of the test in the child, including TearDown(), which would go after
    // the folder the parent still needs.
    _exit(0);
  }
  // As long as the parent holds its own write end open, read() never reports the end and the loop
  // below would wait forever.
  close(pipeFds[1]);
  std::string said;
  char buffer[4096];
  // The pipe is emptied before waitpid(), so a child with much to say cannot block on a full pipe
  // while the parent waits for it to exit.
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
  close(pipeFds[0]);
  int status = -1;
  waitpid(child, &status, 0);
  // Restored before the first assertion that can leave the test, as TearDown() could not otherwise
  // empty the folder for an ordinary user.
  fs::permissions(dir, fs::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // Both outputs are named, each with its own reason: a failure on the DPI file does not keep the
  // KOR file from being reported.
  EXPECT_EQ(said, "failed\n"
                  "Файла с резултати неможе да бъде създаден!\n" + request.dpiFile + "\nняма право за запис\n--\n"
                  "Файла с резултати неможе да бъде създаден!\n" + request.korFile + "\nняма право за запис\n--\n");
  EXPECT_EQ(ReadAll(request.dpiFile), "earlier dpi");
  EXPECT_EQ(ReadAll(request.korFile), "earlier kor");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

}  // namespace
}  // namespace mirvane
