// The command line: the argument walk, and the help and version texts of the
// real program, which must work without a display.
#include "gui/ChildProcess.h"
#include "pelox/frame/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string currentDir()
{
    char buffer[4096];
    return getcwd(buffer, sizeof(buffer)) ? std::string(buffer) : std::string();
}

CommandLine parse(std::vector<const char*> args)
{
    args.insert(args.begin(), "pelox");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, ArgumentsActInTheirOrder)
{
    const std::string cwd = currentDir();
    ASSERT_FALSE(cwd.empty());
    struct Case {
        std::vector<const char*> args;
        StartAction action;
        std::string projectFile;
    };
    const Case cases[] = {
        {{}, StartAction::Run, ""},
        {{"-h"}, StartAction::Help, ""},
        {{"--help", "a.plx"}, StartAction::Help, ""},
        {{"a.plx", "-V"}, StartAction::Version, cwd + "/a.plx"},
        {{"--version", "-h"}, StartAction::Version, ""},
        {{"/data/x/Obekt.plx"}, StartAction::Run, "/data/x/Obekt.plx"},
        {{"a.plx", "sub/../b.plx"}, StartAction::Run, cwd + "/b.plx"},  // the last one wins, made absolute
        {{"-display", ":7", "-sync", "c.plx", "-tracelevel", "3"}, StartAction::Run, cwd + "/c.plx"},
        {{"-v"}, StartAction::Run, cwd + "/-v"},  // only the four options are options
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.args);
        EXPECT_EQ(line.action, c.action) << (c.args.empty() ? "(none)" : c.args[0]);
        EXPECT_EQ(line.projectFile, c.projectFile) << (c.args.empty() ? "(none)" : c.args[0]);
    }
}

const std::string USAGE = "Usage: pelox [options] [file]\n"
                          "  options:\n"
                          "  -h, --help        Print help.\n"
                          "  -V, --version     Print version number.\n";

// No display at all: the options must be answered before one is opened.
// With DISPLAY unset the toolkit would try ":0", where a test's own X server
// may be running; a display number nobody uses fails at once instead.
testproc::ProcessResult runPelox(const std::vector<std::string>& args, bool unsetDisplay = true)
{
    std::vector<std::string> argv{PELOX_BINARY_DIR "/pelox"};
    argv.insert(argv.end(), args.begin(), args.end());
    if (unsetDisplay)
        return testproc::runProcess(argv, {{"DISPLAY", std::nullopt}}, 20000);
    return testproc::runProcess(argv, {{"DISPLAY", std::string(":4999")}}, 20000);
}

TEST(CommandLine, VersionAndHelpWorkWithoutDisplay)
{
    struct Case {
        std::vector<std::string> args;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {{"-V"}, "PELOX  1.0.2\n", ""},
        {{"--version"}, "PELOX  1.0.2\n", ""},
        {{"-h"}, "", USAGE},
        {{"--help"}, "", USAGE},
        {{"-h", "project.plx"}, "", USAGE},
        {{"project.plx", "-V"}, "PELOX  1.0.2\n", ""},
    };
    for (const Case& c : cases) {
        const testproc::ProcessResult r = runPelox(c.args);
        ASSERT_TRUE(r.started);
        EXPECT_FALSE(r.timedOut) << c.args[0];
        EXPECT_EQ(r.exitCode, 0) << c.args[0];
        EXPECT_EQ(r.out, c.out) << c.args[0];
        EXPECT_EQ(r.err, c.err) << c.args[0];
    }
}

TEST(CommandLine, WithoutDisplayAProjectRunFailsInsteadOfHanging)
{
    const testproc::ProcessResult r = runPelox({"project.plx"}, false);
    ASSERT_TRUE(r.started);
    EXPECT_FALSE(r.timedOut);
    EXPECT_NE(r.exitCode, 0);
}

}  // namespace
