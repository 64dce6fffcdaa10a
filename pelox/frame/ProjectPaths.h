// Paths derived from the project file's path.
#pragma once

#include <string>

// The project file's path without its extension: the project folder, which
// holds Data/ and Results/. Only the last path component loses its
// extension ("/a.b/name.plx" -> "/a.b/name", "/a.b/name" stays).
std::string projectFolder(const std::string& projectPath);

// The point file of a project: <project folder>/Data/<title>.kor.
std::string pointFilePath(const std::string& projectPath);

// A name for a new file in `folder` that does not exist yet: stem + extension,
// else stem + "0" + extension .. stem + "999" + extension, the first free one;
// "" when all of them exist. The folder gets a "/" when it lacks one.
std::string firstFreeFileName(const std::string& folder, const std::string& stem, const std::string& extension);
