#include "mirvane/app/Conversion.h"

#include <cstdio>

#include <sys/stat.h>

#include "mirvane/app/InstrumentTable.h"
#include "mirvane/readers/TextHelpers.h"

namespace mirvane {
namespace {

const char* const kUntestedText =
    "За този инструмент не разполагам с данни да тествам процедурите! \n"
    "За да бъда активна моля пратете примерни данни.";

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

}  // namespace

bool AskOverwrite(const std::string& path, UserBoxes& boxes, bool warningIcon) {
  return !FileExists(path) ||
         boxes.AskYesNo(path, "Файла съществува!\n" + path + "\nЩе бъде презаписан?", warningIcon);
}

bool ConfirmOverwrite(const std::string& path, UserBoxes& boxes, bool warningIcon) {
  if (!FileExists(path)) return true;
  if (!AskOverwrite(path, boxes, warningIcon)) return false;
  if (std::remove(path.c_str()) != 0) boxes.Warning("", "Файла неможе да бъде изтрит!");
  return true;
}

ConversionOutcome RunConversion(const ConversionRequest& request, UserBoxes& boxes) {
  // A folder by that name is no data file either: the readers refuse it
  // without a word, and the user would only hear that no output was made.
  if (!IsRegularFile(request.dataFile)) {
    boxes.Warning("", "Файла не съществува!\n" + request.dataFile);
    return ConversionOutcome::NotConverted;
  }
  // Answering Yes to an overwrite question for the data file itself would
  // delete the data before they are read; two outputs in one file would mix.
  if (SameFile(request.dataFile, request.dpiFile) || SameFile(request.dataFile, request.korFile) ||
      SameFile(request.dpiFile, request.korFile)) {
    boxes.Warning("", "Файла с данни и файловете с резултати трябва да бъдат различни!");
    return ConversionOutcome::NotConverted;
  }
  if (!ConfirmOverwrite(request.dpiFile, boxes, true)) return ConversionOutcome::NotConverted;
  if (!ConfirmOverwrite(request.korFile, boxes, true)) return ConversionOutcome::NotConverted;

  const ReaderFunction reader = ReaderForIndex(request.instrumentIndex);
  if (reader == nullptr || request.instrumentIndex == kUntestedInstrument) {
    boxes.Warning("", kUntestedText);
  }
  if (reader == nullptr) return ConversionOutcome::EndProgram;

  {
    ScopedReaderNotice notice(boxes.Notice());
    try {
      reader(request.dataFile, request.korFile, request.dpiFile, request.writeCodes,
             request.numericFlavour);
    } catch (...) {
      // The readers catch their own failures; this only keeps the dialog up.
    }
  }

  // Some readers go on when an output does not open and write into nothing;
  // the user must not take that for a conversion. A folder by the output's
  // name (it could not be removed) is no output either.
  ConversionOutcome outcome = ConversionOutcome::Converted;
  for (const std::string* output : {&request.dpiFile, &request.korFile}) {
    if (!IsRegularFile(*output)) {
      boxes.Warning("", "Файла с резултати неможе да бъде създаден!\n" + *output);
      outcome = ConversionOutcome::Failed;
    }
  }
  return outcome;
}

}  // namespace mirvane
