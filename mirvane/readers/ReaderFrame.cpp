#include "mirvane/readers/ReaderFrame.h"

#include <sys/stat.h>

#include <utility>

#include "mirvane/readers/Cp1251.h"
#include "mirvane/readers/ReaderNotice.h"

namespace mirvane {

std::string UnknownCodeMessage() {
  return Utf8ToCp1251(std::string(
                          "Входния файл съдържа непознат код или е модифициран!\nМоля изпратете "
                          "ни файла на адрес ") +
                      kSupportAddress + " за да се коригира програмата.");
}

std::string LineErrorText(const std::string& line) {
  return Utf8ToCp1251("Грешка на ред:\n") + line;
}

bool OpenInput(std::ifstream& input, const std::string& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return false;
  input.open(path, std::ios::in | std::ios::binary);
  return input.is_open() && input.good();
}

bool ReadInputLine(std::istream& input, std::string& line, char delimiter) {
  if (!std::getline(input, line, delimiter)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

ReaderRun::ReaderRun(ReaderArgs args, ReaderIdentity identity)
    : args_(std::move(args)),
      identity_(std::move(identity)),
      dpi_(dpiFile_, args_.numericFlavour, args_.writeCodes) {}

bool ReaderRun::openFiles() {
  if (!OpenInput(input_, args_.dataPath)) return false;
  // Paths are UTF-8 and box texts cp1251: a Cyrillic folder name must show as such.
  const std::string cannotCreate = Utf8ToCp1251("Файлът не може да бъде създаден:\n");
  if (!dpiFile_.open(args_.dpiPath)) {
    ShowWarning(identity_.errorCaption, cannotCreate + Utf8ToCp1251(args_.dpiPath));
    return false;
  }
  if (!korFile_.open(args_.korPath)) {
    dpiFile_.close();
    ShowWarning(identity_.errorCaption, cannotCreate + Utf8ToCp1251(args_.korPath));
    return false;
  }
  return true;
}

void ReaderRun::showLineFailure(const RecordRules& rules, const std::string& line) {
  const std::string quoted = rules.quotedLine(line);
  const std::string text = identity_.errorText == ErrorText::LineError
                               ? LineErrorText(quoted)
                               : UnknownCodeMessage() + "\n" + quoted;
  ShowWarning(identity_.errorCaption, text);
}

void ReaderRun::readLines(RecordRules& rules) {
  std::string line;
  try {
    while (ReadInputLine(input_, line, identity_.lineDelimiter)) {
      if (!rules.handleLine(line)) {
        showLineFailure(rules, line);
        return;
      }
    }
    rules.endOfInput();
  } catch (...) {
    // Out of memory or a failing notice: report once more if we can, then
    // close what was written like any other failure.
    try {
      showLineFailure(rules, line);
    } catch (...) {
    }
  }
}

bool ReaderRun::closeFiles() {
  input_.close();
  const bool dpiWritten = dpiFile_.close();
  const bool korWritten = korFile_.close();
  if (dpiWritten && korWritten) return true;
  ShowWarning(identity_.errorCaption,
              Utf8ToCp1251("Грешка при запис на файла:\n") +
                  Utf8ToCp1251(dpiWritten ? args_.korPath : args_.dpiPath));
  return false;
}

bool ReaderRun::execute(RecordRules& rules) {
  try {
    if (!openFiles()) return false;
    rules.writeHeaders();
    readLines(rules);
    if (identity_.endMarker) dpi_.endMarker();
    return closeFiles();
  } catch (...) {
    // Nothing leaves a reader as an exception; the files close with the run.
    return false;
  }
}

}  // namespace mirvane
