#pragma once
// One conversion of the main dialog's OK button: the checks before it, the
// overwrite questions, the reader of the chosen make and the check of what it
// wrote. Display-free: the boxes go through UserBoxes.

#include <string>

#include "mirvane/readers/ReaderNotice.h"

namespace mirvane {

// The boxes the converter shows. Texts are UTF-8; an empty caption shows the
// program's name.
class UserBoxes {
 public:
  virtual ~UserBoxes() = default;
  virtual void Warning(const std::string& caption, const std::string& text) = 0;
  // True for Yes.
  virtual bool AskYesNo(const std::string& caption, const std::string& text, bool warningIcon) = 0;
  // Where the readers' own boxes go while a reader runs.
  virtual ReaderNotice& Notice() = 0;
};

struct ConversionRequest {
  int instrumentIndex = -1;
  std::string dataFile;
  std::string dpiFile;
  std::string korFile;
  bool writeCodes = false;
  bool numericFlavour = true;
};

enum class ConversionOutcome {
  Converted,     // the reader converted something and both output files are in place
  NotConverted,  // a check or the user stopped it, or the reader converted nothing
                 // (the outputs are as they were)
  Failed,        // the reader ran but an output file is missing
  EndProgram,    // no make chosen: the dialog ends
};

ConversionOutcome RunConversion(const ConversionRequest& request, UserBoxes& boxes);

// When `path` exists, asks whether to overwrite it (caption the name); false
// for No. Nothing is removed.
bool AskOverwrite(const std::string& path, UserBoxes& boxes, bool warningIcon);

}  // namespace mirvane
