/*
 * Turns the program's arguments into a start action and a project path, and prints the usage and
 * version texts. Parsing only records the choice; printing is left to the caller, which also picks
 * the stream.
 */
#include "pelox/frame/CommandLine.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

bool isToolkitOptionWithValue(const char* arg)
{
    return std::strcmp(arg, "-display") == 0 || std::strcmp(arg, "-tracelevel") == 0 ||
           std::strcmp(arg, "-maxcolors") == 0;
}

bool isToolkitFlag(const char* arg)
{
    return std::strcmp(arg, "-sync") == 0 || std::strcmp(arg, "-noshm") == 0 ||
           std::strcmp(arg, "-shm") == 0;
}

std::string absolutePath(const char* arg)
{
    // With an error code the call reports failure without throwing; the argument is then used as
    // it was typed.
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::absolute(arg, ec);
    if (ec)
        return arg;
    // Works on the text alone, so the file need not exist: from /home, "a/../b" becomes /home/b.
    return path.lexically_normal().string();
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!arg)
            continue;
        if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
            line.action = StartAction::Help;
            return line;
        }
        if (std::strcmp(arg, "-V") == 0 || std::strcmp(arg, "--version") == 0) {
            line.action = StartAction::Version;
            return line;
        }
        if (isToolkitOptionWithValue(arg)) {
            // Steps over the option's value, which would otherwise be taken for the project file.
            // If the option comes last, the loop simply ends.
            ++i;
            continue;
        }
        if (isToolkitFlag(arg) || *arg == '\0')
            continue;
        line.projectFile = absolutePath(arg);
    }
    return line;
}

void printUsage(std::FILE* out)
{
    std::fputs("Usage: pelox [options] [file]\n", out);
    std::fputs("  options:\n", out);
    std::fputs("  -h, --help        Print help.\n", out);
    std::fputs("  -V, --version     Print version number.\n", out);
}

void printVersion(std::FILE* out)
{
    std::fprintf(out, "PELOX  %d.%d.%d\n", PELOX_VERSION_MAJOR, PELOX_VERSION_MINOR,
                 PELOX_VERSION_PATCH);
}
