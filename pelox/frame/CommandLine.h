// The command line of pelox. It is read before the toolkit opens the display,
// so that the help and version options work without one.
#pragma once

#include <cstdio>
#include <string>

enum class StartAction { Run, Help, Version };

struct CommandLine {
    StartAction action = StartAction::Run;
    std::string projectFile;  // absolute path; empty when none was named
};

// Walks the arguments after the program name in order: "-h"/"--help" and
// "-V"/"--version" decide at once; any other argument names the project file
// (made absolute, the last one wins). The toolkit's own options (-display,
// -tracelevel and -maxcolors with their values, -sync, -noshm, -shm) are
// passed over: the toolkit takes them itself.
CommandLine parseCommandLine(int argc, const char* const* argv);

// The four usage lines (to the standard error stream in the program).
void printUsage(std::FILE* out);

// "PELOX  1.0.2" and a line end (to the standard output in the program).
void printVersion(std::FILE* out);

// Version of the program, shared by the version text, the about box and the
// listings.
constexpr int PELOX_VERSION_MAJOR = 1;
constexpr int PELOX_VERSION_MINOR = 0;
constexpr int PELOX_VERSION_PATCH = 2;
