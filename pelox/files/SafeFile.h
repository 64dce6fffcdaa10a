// Whole-file input and output for the project's files. A file is saved through
// a temporary file beside the target that is renamed over it only when every
// byte was written, so a failed save leaves the old file as it was.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Writes `bytes` as the whole content of `path`. False when the target exists
// and may not be written (WriteAccess.h), when the temporary file cannot be
// created or written or the rename fails; the target is then untouched
// and no temporary file is left behind. A new file gets the usual permissions
// (0666 less the umask), a replaced one keeps its own.
bool replaceFileContents(const std::string& path, std::string_view bytes);

enum class WriteStatus {
    Ok,
    CannotCreate,  // the target may not be written, or the temporary file could not be made
    CannotWrite,   // it was made but not written whole or not renamed (a full disk)
};

// The same, telling the two failures apart for the message.
WriteStatus writeFileContents(const std::string& path, std::string_view bytes);

enum class ReadStatus { Ok, Missing, CannotOpen, TooLarge };

// Reads the whole file into `bytes`. Missing when nothing exists at the path,
// CannotOpen when it exists but cannot be read (a folder, no permission, a read
// error), TooLarge when it holds more than `maxBytes` bytes (nothing is read
// then, so a stray huge file costs no memory); `bytes` is empty unless Ok.
ReadStatus readFileContents(const std::string& path, std::string& bytes, std::size_t maxBytes);

// Reads at most `count` bytes from the start of the file into `bytes` (fewer
// when the file is shorter).
ReadStatus readFilePrefix(const std::string& path, std::string& bytes, std::size_t count);

// True when something exists at the path.
bool fileExists(const std::string& path);
