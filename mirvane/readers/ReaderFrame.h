#pragma once
// The frame every reader shares: its five arguments, the opening of the data
// file and the two outputs, the line loop with its catch-all error box, the
// end marker and the closing.
//
// A reader describes itself in a ReaderIdentity and puts its record rules
// into a RecordRules class constructed from the ReaderRun:
//
//   bool ConvertSomething(const std::string& dataPath, ..., bool numericFlavour) {
//     return RunReader<SomethingRules>({"Something - error", ErrorText::LineError, true},
//                                      {dataPath, korPath, dpiPath, writeCodes, numericFlavour});
//   }

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "mirvane/readers/CoordinateRows.h"
#include "mirvane/readers/DpiWriter.h"
#include "mirvane/readers/OutText.h"

namespace mirvane {

struct ReaderArgs {
  std::string dataPath;  // instrument data file, read
  std::string korPath;   // coordinate file, written
  std::string dpiPath;   // DPI file, written
  bool writeCodes = false;
  bool numericFlavour = true;
};

// Text of the error box: "Грешка на ред:\n" and the line, or the unknown-code
// message, "\n" and the line.
enum class ErrorText { LineError, UnknownCode };

struct ReaderIdentity {
  std::string errorCaption;  // cp1251
  ErrorText errorText = ErrorText::LineError;
  bool endMarker = false;    // numeric flavour: " *" after the last record
  char lineDelimiter = '\n';
};

class ReaderRun;

// The record rules of one reader.
class RecordRules {
 public:
  virtual ~RecordRules() = default;
  // The header lines of both files.
  virtual void writeHeaders() = 0;
  // One input line without its line end (a trailing carriage return
  // dropped); false when the line fails, which ends the reading with the
  // reader's error box.
  virtual bool handleLine(const std::string& line) = 0;
  // The input is exhausted without a failure: write what is still pending.
  virtual void endOfInput() {}
  // The text the error box quotes for a failed line.
  virtual std::string quotedLine(const std::string& line) const { return line; }
};

// Why a run wrote nothing: the file held no text, a line of it was not
// understood (the first such line), or every line was understood and none
// of them holds a station, an observation or a point.
std::string NothingConvertedText(bool fileHeldText, const std::string& firstLineNotUnderstood);

class ReaderRun {
 public:
  ReaderRun(ReaderArgs args, ReaderIdentity identity);

  const ReaderArgs& args() const { return args_; }
  bool numeric() const { return args_.numericFlavour; }
  bool writeCodes() const { return args_.writeCodes; }
  OutText& dpiFile() { return dpiFile_; }
  OutText& korFile() { return korFile_; }
  DpiWriter& dpi() { return dpi_; }
  // The file's set-ups, for the rows that depend on all of them.
  SetUpRows& setUpRows() { return setUpRows_; }
  // Every name of a point that either output holds so far.
  std::set<std::string> namesWritten() const;

  // Why the line being read fails (cp1251), for rules that know better than
  // the reader's error text: the box gives it above the line. The rules
  // return false after it.
  void lineFailsBecause(std::string reason) { lineFailure_ = std::move(reason); }
  // The same for a reason written in UTF-8; false, for the rules to return.
  bool refuseLine(const char* reasonUtf8);

  // A line that matches no record rule of the reader: the first one is named
  // when the run converts nothing.
  void lineNotUnderstood(const std::string& line);

  // The whole run: false when the data file does not open (nothing written,
  // no message) or an output cannot be created or written (a box says
  // which); true otherwise, also after the error box.
  bool execute(RecordRules& rules);

 private:
  bool openFiles();
  // False when a line failed (its box has been shown).
  bool readLines(RecordRules& rules);
  void reportNothingConverted();
  void showLineFailure(const RecordRules& rules, const std::string& line);
  bool closeFiles();

  ReaderArgs args_;
  ReaderIdentity identity_;
  std::ifstream input_;
  OutText dpiFile_;
  OutText korFile_;
  DpiWriter dpi_;
  SetUpRows setUpRows_;
  bool fileHeldText_ = false;
  bool lineNotUnderstoodSeen_ = false;
  std::string firstLineNotUnderstood_;
  std::string lineFailure_;
};

// Runs `convert` on a fresh run. The conversion is run again, and only the
// boxes of that second run are shown, when the first one found what changes
// lines written before it was known: a stand-in the run gave (the stand-in
// station, a station without a name) is a point of the file (the stand-in
// would make that point sight itself; the stand-ins get free names), or the
// set-ups decide rows written before them (SetUpRows).
bool RunWithFreeStandIn(const ReaderArgs& args, const ReaderIdentity& identity,
                        const std::function<bool(ReaderRun&)>& convert);

// Runs a reader whose rules are constructed from the run alone.
template <typename Rules>
bool RunReader(ReaderIdentity identity, ReaderArgs args) {
  return RunWithFreeStandIn(args, identity, [](ReaderRun& run) {
    Rules rules(run);
    return run.execute(rules);
  });
}

// How many reader runs of this process have written a station, a sighting
// or a point beyond the headers. A caller compares the count before and after
// a reader to learn whether it converted anything, whatever the reader
// returns (a run that converts nothing still returns true).
unsigned long ConvertingRuns();

// Where users send a data file that a reader does not understand.
constexpr const char* kSupportAddress = "podkrepa@dorniv.bg";

// The unknown-code message ("Входния файл съдържа непознат код ..."), cp1251,
// without the line.
std::string UnknownCodeMessage();

// "Грешка на ред:\n" + line, cp1251.
std::string LineErrorText(const std::string& line);

// Opens an instrument data file for reading; false when it does not open or
// is a folder (which opens but reads as nothing).
bool OpenInput(std::ifstream& input, const std::string& path);

// Reads one line; false at the end of the input. With the line feed as
// delimiter a line ends at LF, CR LF or a lone CR (old loggers write CR
// only); with another delimiter it ends there, a carriage return before the
// delimiter dropped. The line end is not kept.
bool ReadInputLine(std::istream& input, std::string& line, char delimiter = '\n');

}  // namespace mirvane
