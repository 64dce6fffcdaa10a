#pragma once
// Names of the converter's output files.

#include <string>

namespace mirvane {

struct OutputNames {
  std::string dpiFile;
  std::string korFile;
};

// From the data file's full path: when its name (without the folder) is
// longer than 5 characters, the path less its last 4 characters (taken to be
// the extension with its dot), else the whole path, each with ".dpi" and
// ".kor" appended.
OutputNames DeriveOutputNames(const std::string& dataPath);

}  // namespace mirvane
