// The frame that every computation listing shares (Pogi.lis, Popm.lis,
// Pipm.lis, Ponm.lis, Pinm.lis, Geosn.lis): a cp1251 text file with CR LF
// line ends in the project's Results folder, opened as the store's
// `listingFile` while its stage runs.
//
// A listing is written in this order:
//   openListing(s, "Pipm.lis")                 -> false: the stage reports it
//   ... detail lines (s.listingFile.printf) ...
//   writeBanner(s, {title lines}, "Pipm")      // new page after detail lines
//   writeProjectHeader(s)
//   writePlanSection(s) / writeHeightSection(s) and parameter lines
//   boxes: writeBoxTop, writeBoxLine, writeBoxSeparator, writeBoxBottom;
//   an accuracy estimate: s.listingFile.write(formatStatistics(s, slot))
//   writeClosingLines(s)
//   closeListing(s)
//
// Format strings and labels given to these functions are UTF-8 source
// literals (converted to cp1251 here); texts passed for %s are cp1251.
#pragma once

#include "pelox/store/ProjectStore.h"

#include <initializer_list>
#include <string>

// The project folder: the project path without its extension.
std::string projectFolder(const ProjectStore& s);
// <project folder>/Results, found whatever the case of its name ("results"
// in a project copied from another system); "Results" when there is none.
std::string resultsFolder(const ProjectStore& s);
// <results folder>/<fileName>.
std::string listingPath(const ProjectStore& s, const char* fileName);

// A file-system path (UTF-8 bytes as the system gives them) as cp1251 text of
// a listing, the protocol or an export; a path whose bytes are no UTF-8 is
// taken as cp1251 already.
std::string pathText(const std::string& path);

// Opens s.listingFile for writing at listingPath(fileName), from the
// beginning, through a temporary file: the old listing stays until the new one
// is written whole. False when the file cannot be created.
bool openListing(ProjectStore& s, const char* fileName);
// Why openListing failed, as a protocol line to follow the stage's own
// ("      --->  дискът е само за четене: <results folder>\n").
std::string listingOpenFailure(ProjectStore& s);
// Closes s.listingFile; false, with a protocol line naming the listing and
// why it could not be written ("дискът е пълен"), when a write or the close
// failed; the old listing then stays.
bool closeListing(ProjectStore& s);
// The end of a stage: closes the listing and returns `result`; when the
// listing could not be written, the stop text follows the protocol line and
// the result is `failedResult`.
int finishListing(ProjectStore& s, int result, int failedResult);

// A stage stops with `result`: the stop text goes to the protocol and the
// listing is closed; one that holds nothing yet is dropped, keeping the old.
int stopStage(ProjectStore& s, int result);

// Bytes the open listing Results/<fileName> holds so far (its buffer
// flushed). -1 when it is not open or cannot be measured.
long listingSize(ProjectStore& s, const char* fileName);

// The banner box of 70 "#": starts a new page ("\f") when the open listing,
// Results/<module>.lis, already holds more than 10 bytes. Each title line is
// centred in the box; a line of 68 bytes or more (given already padded) is
// written as it stands. `module` names the stage on the edition line
// ("Pogi", "Pipm", ...).
void writeBanner(ProjectStore& s, std::initializer_list<const char*> utf8TitleLines, const char* module);

// The project header: project path, object (with EKTTE when the settlement
// code is above 0), client, executor and today's date.
void writeProjectHeader(ProjectStore& s);

// Section heads of the parameter block: "ПЛАНОВА МРЕЖА:" with the plan
// system's name; "ВИСОЧИННА МРЕЖА:" with "Височинна система - " and the
// height system's name.
void writePlanSection(ProjectStore& s);
void writeHeightSection(ProjectStore& s);

// One parameter line: the dotted 42-character label right-aligned to column
// 63, then the value written by `utf8ValueFormat` (which carries its own
// leading blank, unit and "\n\n"), e.g.
//   writeParameter(s, "Средна квадратна грешка за посока.........", " %.0f[cc]\n\n", mr);
void writeParameter(ProjectStore& s, const char* utf8Label, const char* utf8ValueFormat, ...)
    __attribute__((format(printf, 3, 4)));
// A count line: " %d" + `ending` when the count is above 0, otherwise
// " " + the none text + `noneEnding` (e.g. "Няма нови точки!!!", "\n\n\n").
void writeCount(ProjectStore& s, const char* utf8Label, int count, const char* utf8NoneText,
                const char* ending = "\n\n", const char* noneEnding = "\n\n\n");

// The counts of the plan network after the averaging: given and new points,
// single and averaged directions and distances. `lastEnding` ends the last
// line ("\n\n", or e.g. "\n\n\f\n" when the parameter block ends there).
void writePlanCounts(ProjectStore& s, const char* lastEnding = "\n\n");

// The plan-network block of the parameter lines: section head, zone (1970
// system only), class, the direction error `directionErrorCc`, the
// distance-meter constants a and b (and c when `withC`), the centring
// accuracies and writePlanCounts with `lastEnding`.
void writePlanParameters(ProjectStore& s, double directionErrorCc, bool withC, const char* lastEnding = "\n\n");

// A correction, misclosure or residual as a listing prints it with
// `decimals` decimals: 0 in place of a value that rounds to zero, so that no
// "-0.0" appears; 0 also for a value that is not finite.
double listedValue(double value, int decimals);

// A value of a listing in a field of `width` with `decimals` decimals, as
// listedValue prints it; a value that is not finite fills its field with
// "*", so that no "inf" or "nan" is ever printed.
std::string listedNumber(double value, int width, int decimals);

// Boxed tables of 70 columns, from column 9 to column 78.
void writeBoxTop(ProjectStore& s);                     // 68 underscores ending in column 77
void writeBoxLine(ProjectStore& s, const std::string& cpText);  // "|" in column 9, text, "|"
void writeBoxSeparator(ProjectStore& s);               // |-----...-----|
void writeBoxBottom(ProjectStore& s);                  // |_____..._____| and an empty line

// The signature line "Обработил:...................." and the user between
// slashes, right-aligned.
void writeClosingLines(ProjectStore& s);

// A banner box of 70 "#" with rows of its own (each a whole UTF-8 line such as
// "\t#   TITLE   #\n"), for the levelling and detail-survey listings whose
// boxes differ from the common frame: `lead` comes before the top rule.
void writeBannerRows(ProjectStore& s, const char* lead, std::initializer_list<const char*> utf8Rows);
