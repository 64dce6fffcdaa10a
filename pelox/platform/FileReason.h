// Why a file could not be opened or written, in the user's words. A reader or
// writer reports only that it failed; the box that names the file asks the
// file system again, so that it says why.
#pragma once

#include <string>

// The reason for a system error number, UTF-8 ("" for 0).
std::string systemReasonText(int error);

// Why the file cannot be opened for reading now (UTF-8); "" when it can.
std::string whyCannotRead(const std::string& path);

// Why the file cannot be written now: the file itself, or the folder that
// must take the new copy beside it, refused, the path is too long, or the
// disk is full (UTF-8); "" when nothing is found.
std::string whyCannotWrite(const std::string& path);

// The line a box adds after the file it names (UTF-8, "\nПричина: ..."):
// why the file cannot be read or written, asked of the file system now, or a
// general cause where it names none.
std::string reasonLine(const std::string& path, bool writing);
