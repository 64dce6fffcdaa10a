// The report an import hands back to the program: cp1251 text that names
// every line not taken and why, and what was read.
#pragma once

#include "impxd/ImportText.h"

#include <string>

namespace impxd {

class ImportReport {
public:
    // A line that was not taken; `whyUtf8` is a UTF-8 literal.
    void lineNotTaken(const TextLine& line, const char* whyUtf8);
    // The same with a detail (cp1251) after the reason, e.g. the bad field.
    void lineNotTaken(const TextLine& line, const char* whyUtf8, const std::string& detail);
    // A line that was taken with a remark.
    void lineNote(const TextLine& line, const char* whyUtf8, const std::string& detail);
    // Free text: a UTF-8 literal format with cp1251 %s arguments.
    void add(const char* utf8Format, ...) __attribute__((format(printf, 2, 3)));

    int rejectedLines() const { return rejected_; }
    const std::string& text() const { return text_; }

    // The report up to a point of the reading, to go back to when what was
    // read after it is left for the next import.
    struct Mark {
        std::size_t textSize = 0;
        int rejected = 0;
    };
    Mark mark() const { return {text_.size(), rejected_}; }
    void rewind(const Mark& m);
    // Reading stopped at this line: it and the lines after it are read by
    // the next import, so nothing more is said of them here.
    void stopAt(int lineNumber) { stopLine_ = lineNumber; }

private:
    bool afterStop(const TextLine& line) const { return stopLine_ > 0 && line.number >= stopLine_; }

    std::string text_;
    int rejected_ = 0;
    int stopLine_ = 0;  // 0: not stopped
};

// Reads an import file as cp1251 lines (its DOS code page decoded) and puts
// its name, or why it gave no lines, into the report. False when unreadable.
bool readImportText(const std::string& path, ImportReport& report, std::vector<TextLine>& lines);

}  // namespace impxd
