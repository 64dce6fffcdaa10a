// Starting a viewer: the user's choice first, a missing viewer reported.
#include "TempDir.h"
#include "pelox/platform/Process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    // A null value unsets the variable. The old value is saved first, as it is lost once the
    // variable changes.
    void set(const char* name, const char* value)
    {
        remember(name);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Goes backwards so that a variable set twice ends with its first saved value, the original
    // one. It also runs when a failed ASSERT leaves the test early.
    ~EnvGuard()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

private:
    // Tells an unset variable (nullopt) from one set to an empty text, and copies the value
    // because a later setenv may invalidate getenv's pointer.
    void remember(const char* name)
    {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The viewer runs as a process of its own, so its output is polled for: 250 tries 20 ms apart,
// about five seconds, then an empty string. An empty file counts as not yet written.
std::string waitForFile(const std::string& path)
{
    for (int i = 0; i < 250; ++i) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        if (in && !text.str().empty())
            return text.str();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::string();
}

TEST(Process, ViewerFromVisualGetsItsArgumentsAndTheFile)
{
    TempDir dir;
    const std::string script = dir.file("viewer.sh");
    // The script writes each argument followed by "|" to a .tmp file and then renames it, so the
    // polling cannot catch a half-written "seen".
    ASSERT_TRUE(dir.write("viewer.sh", "#!/bin/sh\nprintf '%s|' \"$@\" > \"" + dir.file("seen") + ".tmp\"\nmv \"" +
                                           dir.file("seen") + ".tmp\" \"" + dir.file("seen") + "\"\n"));
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    EnvGuard env;
    // VISUAL may hold a command with arguments: "-R" must arrive separately and before the file,
    // giving "-R|/tmp/Pogi.lis|".
    env.set("VISUAL", (script + " -R").c_str());
    std::string error;
    ASSERT_TRUE(platform::startViewer("/tmp/Pogi.lis", &error)) << error;
    EXPECT_EQ(waitForFile(dir.file("seen")), "-R|/tmp/Pogi.lis|");
}

TEST(Process, MissingViewerIsReportedNotFatal)
{
    TempDir dir;  // an empty PATH: neither xdg-open nor any editor is found
    EnvGuard env;
    env.set("PATH", dir.path().c_str());
    // Unset so that a viewer configured on the machine running the test is not tried.
    env.set("VISUAL", nullptr);
    env.set("EDITOR", "no-such-editor");
    std::string error;
    EXPECT_FALSE(platform::startViewer("/tmp/a.txt", &error));
    EXPECT_NE(error.find("xdg-open"), std::string::npos) << error;
    EXPECT_NE(error.find("no-such-editor"), std::string::npos) << error;
    // The reason is given in the program's own words, so the system's English text must not
    // appear.
    EXPECT_NE(error.find("xdg-open: няма такава програма"), std::string::npos) << error;
    EXPECT_EQ(error.find("No such file"), std::string::npos) << error;

    // An empty command has no program to start and must be refused.
    EXPECT_FALSE(platform::startProcess({}, &error));
    EXPECT_FALSE(platform::startProcess({"no-such-program"}, &error));
    // This name appears in no earlier command, so finding it shows that the last call wrote the
    // message.
    EXPECT_NE(error.find("no-such-program"), std::string::npos);
}

TEST(Process, ProgramDirectoryIsThisTestsFolder)
{
    // Holds only while the test program is built into the folder named by PELOX_BINARY_DIR.
    EXPECT_EQ(platform::programDirectory(), PELOX_BINARY_DIR);
}

}  // namespace
