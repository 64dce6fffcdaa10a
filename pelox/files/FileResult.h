// Outcome of reading or writing one of the project's files. The readers and
// writers never show anything themselves: they return a status and, when the
// user must hear of it, the message box to show; the caller shows it.
#pragma once

#include <string>

enum class FileStatus {
    Ok = 0,
    PointFileMissing,   // no point file: show the information box and go on with an empty register
    CannotOpen,         // the file cannot be opened for reading
    CannotWrite,        // the file cannot be written (the old file stays as it was)
    TooManyPoints,      // point file of more than 4001 records
    TooManyStations,    // station count S outside 1..4000
    TooManyMeasures,    // measurement count M outside 1..29999
    BadStationRows,     // the stations' first rows do not rise from 1 to M
    BadSize,            // the file is shorter or longer than its counts say
    BadNumbers,         // a data value is not a finite number or lies outside what a survey can have
};

enum class MessageKind { None, Error, Information };

// A message box's text is cp1251 with, at most once, a path in the bytes the
// file system gave: the two are converted to the widget encoding each on its
// own, so neither garbles the other.
struct FileMessage {
    MessageKind box = MessageKind::None;
    std::string caption;  // cp1251
    std::string text;     // cp1251, the path left out
    std::string path;     // file-system bytes (UTF-8 on this system)
    std::size_t pathAt = std::string::npos;  // where the path stands in `text`; npos: no path

    // The whole text in UTF-8, for the widgets.
    std::string utf8Text() const;
    std::string utf8Caption() const;
};

struct FileResult {
    FileStatus status = FileStatus::Ok;
    FileMessage message;  // box None when there is nothing to show

    // The operation did what it was asked (a missing point file counts: the
    // project opens with an empty register after the information box).
    bool ok() const { return status == FileStatus::Ok || status == FileStatus::PointFileMissing; }
};

inline FileResult fileOk() { return {}; }

// A failure with an error box; caption and text are cp1251.
FileResult fileError(FileStatus status, std::string caption, std::string text);

// A message naming a file: `utf8Format` holds one "%s" where the path goes.
FileMessage pathMessage(MessageKind box, const char* utf8Caption, const char* utf8Format, const std::string& path);

// A failure with an error box naming a file.
FileResult pathError(FileStatus status, const char* utf8Caption, const char* utf8Format, const std::string& path);
