// Starting the text viewer: the user's $VISUAL first, a missing viewer
// reported.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "mirvane/platform/TextViewer.h"

namespace mirvane {
namespace {

namespace fs = std::filesystem;

// Sets or removes an environment variable for the scope.
class EnvSetting {
 public:
  // The name is kept as a pointer, so it has to outlive the object; the literals used here do.
  EnvSetting(const char* name, const char* value) : name_(name) {
    // The old value is copied first, since setenv or unsetenv may invalidate what getenv returned.
    if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvSetting() {
    if (hadOld_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::string old_;
  bool hadOld_ = false;
};

TEST(TextViewer, StartsVisualWithTheFileAndReportsAMissingViewer) {
  std::string pattern = (fs::temp_directory_path() / "mirvane-view-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  const fs::path viewer = dir / "viewer";
  const fs::path seen = dir / "seen";
  std::ofstream(viewer) << "#!/bin/sh\necho \"$1 $2\" > " << seen.string() << "\n";
  fs::permissions(viewer, fs::perms::owner_all);
  {
    const std::string command = viewer.string() + " --flag";
    // The command carries a flag, which has to arrive as an argument of its own and not as part of
    // the program's name.
    EnvSetting visual("VISUAL", command.c_str());
    std::string error;
    ASSERT_TRUE(StartTextViewer("/d/field data.txt", error)) << error;
    // The viewer runs as a separate process, so its file is awaited for up to 200 times 10 ms,
    // about two seconds.
    for (int i = 0; i < 200 && !fs::exists(seen); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The shell creates the file before echo fills it, so its existence alone doesn't mean the
    // line is there.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(seen);
    std::string line;
    std::getline(in, line);
    // The blank in the file name doesn't split it: "$2" holds the whole path.
    EXPECT_EQ(line, "--flag /d/field data.txt");
  }
  {
    // Without VISUAL the other choices are tried, and the error has to name both that failed.
    EnvSetting visual("VISUAL", nullptr);
    EnvSetting editor("EDITOR", "no-such-editor-here");
    EnvSetting path("PATH", dir.string().c_str());  // no xdg-open there
    std::string error;
    EXPECT_FALSE(StartTextViewer("/d/a.txt", error));
    EXPECT_NE(error.find("xdg-open"), std::string::npos) << error;
    EXPECT_NE(error.find("no-such-editor-here"), std::string::npos) << error;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace mirvane
