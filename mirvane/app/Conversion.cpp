#include "mirvane/app/Conversion.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

#include "mirvane/app/InstrumentTable.h"
#include "mirvane/readers/ReaderFrame.h"
#include "mirvane/readers/TextHelpers.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/platform/WriteAccess.h"

namespace mirvane {
namespace {

const char* const kUntestedText =
    "За този инструмент не разполагам с данни да тествам процедурите! \n"
    "За да бъда активна моля пратете примерни данни.";
const std::string kCannotCreateText = "Файла с резултати неможе да бъде създаден!\n";

// Two names of one file: the same text, or the same file on disk.
bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat sa {};
  struct stat sb {};
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An output written under a temporary name beside its target, put in place
// by renaming (which replaces the old file at once) and otherwise removed.
class PendingOutput {
 public:
  explicit PendingOutput(std::string target) : target_(std::move(target)) {
    if (target_.empty()) return;
    std::string pattern = target_ + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
      error_ = errno;
      return;
    }
    // The permissions a file created under the target's name would get.
    const mode_t mask = umask(0);
    umask(mask);
    const bool permitted = fchmod(fd, 0666 & ~mask) == 0;
    if (!permitted) error_ = errno;
    close(fd);
    path_ = pattern;
    if (!permitted) discard();
  }
  ~PendingOutput() { discard(); }
  PendingOutput(const PendingOutput&) = delete;
  PendingOutput& operator=(const PendingOutput&) = delete;

  bool ready() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  const std::string& target() const { return target_; }

  bool putInPlace() {
    if (!IsRegularFile(path_)) {
      error_ = ENOENT;
      return false;
    }
    if (std::rename(path_.c_str(), target_.c_str()) != 0) {
      error_ = errno;
      return false;
    }
    path_.clear();
    return true;
  }

  // Why the output could not be made or put in place, for the box.
  std::string cannotCreateText() const {
    std::string text = kCannotCreateText + target_;
    if (error_ != 0) text += "\n" + cp1251::toUtf8(writeErrorText(error_));
    return text;
  }

 private:
  void discard() {
    if (!path_.empty()) std::remove(path_.c_str());
    path_.clear();
  }

  std::string target_;
  std::string path_;  // empty: none (not created, or put in place)
  int error_ = 0;     // errno of the step that failed
};

}  // namespace

bool AskOverwrite(const std::string& path, UserBoxes& boxes, bool warningIcon) {
  return !FileExists(path) ||
         boxes.AskYesNo(path, "Файла съществува!\n" + path + "\nЩе бъде презаписан?", warningIcon);
}

ConversionOutcome RunConversion(const ConversionRequest& request, UserBoxes& boxes) {
  // A folder by that name is no data file either: the readers refuse it
  // without a word, and the user would only hear that no output was made.
  if (!IsRegularFile(request.dataFile)) {
    boxes.Warning("", "Файла не съществува!\n" + request.dataFile);
    return ConversionOutcome::NotConverted;
  }
  // Answering Yes to an overwrite question for the data file itself would
  // replace the data with what was read from them; two outputs in one file would mix.
  if (SameFile(request.dataFile, request.dpiFile) || SameFile(request.dataFile, request.korFile) ||
      SameFile(request.dpiFile, request.korFile)) {
    boxes.Warning("", "Файла с данни и файловете с резултати трябва да бъдат различни!");
    return ConversionOutcome::NotConverted;
  }
  // The rename of the finished output would replace a file made read-only:
  // it is refused before the overwrite question.
  bool protectedOutput = false;
  for (const std::string* output : {&request.dpiFile, &request.korFile}) {
    if (!existsNotWritable(*output)) continue;
    boxes.Warning("", kCannotCreateText + *output + "\nняма право за запис");
    protectedOutput = true;
  }
  if (protectedOutput) return ConversionOutcome::Failed;
  if (!AskOverwrite(request.dpiFile, boxes, true)) return ConversionOutcome::NotConverted;
  if (!AskOverwrite(request.korFile, boxes, true)) return ConversionOutcome::NotConverted;

  const ReaderFunction reader = ReaderForIndex(request.instrumentIndex);
  if (reader == nullptr || request.instrumentIndex == kUntestedInstrument) {
    boxes.Warning("", kUntestedText);
  }
  if (reader == nullptr) return ConversionOutcome::EndProgram;

  // The reader writes beside the outputs; they are replaced only when it has
  // converted something, so an empty or unreadable data file leaves the
  // outputs of an earlier conversion as they were.
  PendingOutput dpi(request.dpiFile);
  PendingOutput kor(request.korFile);
  if (!dpi.ready() || !kor.ready()) {
    for (const PendingOutput* output : {&dpi, &kor}) {
      if (!output->ready()) boxes.Warning("", output->cannotCreateText());
    }
    return ConversionOutcome::Failed;
  }
  const unsigned long convertingRunsBefore = ConvertingRuns();
  {
    ScopedReaderNotice notice(boxes.Notice());
    try {
      reader(request.dataFile, kor.path(), dpi.path(), request.writeCodes, request.numericFlavour);
    } catch (...) {
      // The readers catch their own failures; this only keeps the dialog up.
    }
  }
  if (ConvertingRuns() == convertingRunsBefore) {
    return ConversionOutcome::NotConverted;  // the reader's box has said why
  }

  // A folder by the output's name cannot be replaced: the user must not take
  // that for a conversion.
  ConversionOutcome outcome = ConversionOutcome::Converted;
  for (PendingOutput* output : {&dpi, &kor}) {
    if (!output->putInPlace()) {
      boxes.Warning("", output->cannotCreateText());
      outcome = ConversionOutcome::Failed;
    }
  }
  return outcome;
}

}  // namespace mirvane
