// How the data-file tree names a project's data files: a bare file name for
// a file in the project's data folder, the full path for any other.
#pragma once

#include <string>

// An absolute name ("/...", "\...", or a drive letter and ":") stays as it
// is; any other is taken inside the data folder (which ends in "/").
std::string resolveDataFilePath(const std::string& name, const std::string& dataDir);

// The label of the file at `path`: its bare name when its folder is the data
// folder (compared as text), else the path itself.
std::string dataFileLabel(const std::string& path, const std::string& dataDir);

// A chosen name without an extension gets ".pxd".
std::string withDataFileExtension(const std::string& path);
