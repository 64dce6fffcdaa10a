#include "mirvane/readers/ReaderFrame.h"

#include <sys/stat.h>

#include <utility>
#include <vector>

#include "mirvane/readers/Cp1251.h"
#include "mirvane/readers/ReaderNotice.h"
#include "mirvane/readers/SubstituteStation.h"

namespace mirvane {
namespace {

// Boxes held back until it is known whether they stand.
class HeldNotices final : public ReaderNotice {
 public:
  void warning(const std::string& caption, const std::string& text) override {
    held_.push_back({caption, text, false});
  }
  void information(const std::string& caption, const std::string& text) override {
    held_.push_back({caption, text, true});
  }
  void showOn(ReaderNotice& notice) const {
    for (const Held& held : held_) {
      if (held.information) {
        notice.information(held.caption, held.text);
      } else {
        notice.warning(held.caption, held.text);
      }
    }
  }

 private:
  struct Held {
    std::string caption;
    std::string text;
    bool information;
  };
  std::vector<Held> held_;
};

}  // namespace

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
  if (delimiter != '\n') {
    if (!std::getline(input, line, delimiter)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }
  line.clear();
  std::streambuf* buffer = input.rdbuf();
  if (buffer == nullptr || !input.good()) {
    input.setstate(std::ios::failbit);
    return false;
  }
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      // Like getline: a last line without its end is a line, nothing is none.
      input.setstate(line.empty() ? std::ios::eofbit | std::ios::failbit : std::ios::eofbit);
      return !line.empty();
    }
    if (c == '\n') return true;
    if (c == '\r') {
      if (buffer->sgetc() == '\n') buffer->sbumpc();
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
}

std::string NothingConvertedText(bool fileHeldText, const std::string& firstLineNotUnderstood) {
  std::string text = Utf8ToCp1251("Нищо не е преобразувано: ");
  if (!fileHeldText) return text + Utf8ToCp1251("файлът с данни е празен.");
  text += Utf8ToCp1251("във файла няма станции, измервания или координати");
  if (firstLineNotUnderstood.empty()) return text + ".";
  // A binary file or a format without line ends may give a huge first line.
  constexpr std::size_t kLongestQuote = 100;
  const std::size_t lineEnd = firstLineNotUnderstood.find_first_of("\r\n");
  std::string quoted = firstLineNotUnderstood.substr(0, lineEnd);
  if (quoted.size() > kLongestQuote) quoted = quoted.substr(0, kLongestQuote) + "...";
  return text + Utf8ToCp1251(", които да бъдат разпознати.\nПърви непознат ред:\n") + quoted;
}

ReaderRun::ReaderRun(ReaderArgs args, ReaderIdentity identity)
    : args_(std::move(args)),
      identity_(std::move(identity)),
      dpi_(dpiFile_, args_.numericFlavour, args_.writeCodes) {}

void ReaderRun::lineNotUnderstood(const std::string& line) {
  if (lineNotUnderstoodSeen_) return;
  lineNotUnderstoodSeen_ = true;
  firstLineNotUnderstood_ = line;
}

void ReaderRun::reportNothingConverted() {
  ShowWarning(identity_.errorCaption,
              NothingConvertedText(fileHeldText_, firstLineNotUnderstood_));
}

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

bool ReaderRun::refuseLine(const char* reasonUtf8) {
  lineFailsBecause(Utf8ToCp1251(reasonUtf8));
  return false;
}

void ReaderRun::showLineFailure(const RecordRules& rules, const std::string& line) {
  const std::string quoted = rules.quotedLine(line);
  const std::string text = !lineFailure_.empty()                     ? lineFailure_ + "\n" + quoted
                           : identity_.errorText == ErrorText::LineError ? LineErrorText(quoted)
                                                                         : UnknownCodeMessage() + "\n" + quoted;
  ShowWarning(identity_.errorCaption, text);
}

bool ReaderRun::readLines(RecordRules& rules) {
  std::string line;
  try {
    while (ReadInputLine(input_, line, identity_.lineDelimiter)) {
      if (line.find_first_not_of(" \t\r\n\v\f") != std::string::npos) fileHeldText_ = true;
      if (!rules.handleLine(line)) {
        showLineFailure(rules, line);
        return false;
      }
    }
    rules.endOfInput();
    return true;
  } catch (...) {
    // Out of memory or a failing notice: report once more if we can, then
    // close what was written like any other failure.
    try {
      showLineFailure(rules, line);
    } catch (...) {
    }
  }
  return false;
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

namespace {
unsigned long convertingRuns = 0;
}  // namespace

unsigned long ConvertingRuns() { return convertingRuns; }

bool ReaderRun::execute(RecordRules& rules) {
  try {
    if (!openFiles()) return false;
    rules.writeHeaders();
    const std::uint64_t dpiHeader = dpiFile_.written();
    const std::uint64_t korHeader = korFile_.written();
    // A file of another make or an old logger format must not end in two
    // files of headers and silence: say that nothing came of it, and why.
    const bool readWhole = readLines(rules);
    // Not the error caption: the file was read whole.
    if (!setUpRows_.placeholders().empty()) {
      ShowWarning("Mirvane", PlaceholderSetUpsText(setUpRows_.placeholders()));
    }
    const bool wroteNothing = dpiFile_.written() == dpiHeader && korFile_.written() == korHeader;
    if (readWhole && wroteNothing) reportNothingConverted();
    if (!wroteNothing) ++convertingRuns;
    if (identity_.endMarker) dpi_.endMarker();
    return closeFiles();
  } catch (...) {
    // Nothing leaves a reader as an exception; the files close with the run.
    return false;
  }
}

}  // namespace mirvane

namespace mirvane {

std::set<std::string> ReaderRun::namesWritten() const {
  std::set<std::string> names = dpiFile_.names();
  names.insert(korFile_.names().begin(), korFile_.names().end());
  return names;
}

bool RunWithFreeStandIn(const ReaderArgs& args, const ReaderIdentity& identity,
                        const std::function<bool(ReaderRun&)>& convert) {
  ReaderNotice& shown = CurrentReaderNotice();
  HeldNotices held;
  std::set<std::string> names;
  bool standInClash = false;
  SetUpRows setUps;
  {
    const ScopedReaderNotice holding(held);
    ReaderRun run(args, identity);
    const bool result = convert(run);
    for (const std::string& standIn : run.dpi().standInsGiven()) {
      if (NamesThePoint(run.namesWritten(), standIn)) standInClash = true;
    }
    if (!standInClash && !run.setUpRows().needsSecondReading()) {
      held.showOn(shown);
      return result;
    }
    names = run.namesWritten();
    setUps = run.setUpRows();
  }
  ReaderRun run(args, identity);
  if (standInClash) {
    run.dpi().setStandInName(SubstituteStationName(names));
    run.dpi().setNamesOfFile(names);
  }
  run.setUpRows().learnFrom(setUps);
  return convert(run);
}

}  // namespace mirvane
