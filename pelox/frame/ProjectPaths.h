// Paths derived from the project file's path.
#pragma once

#include <string>

// The project file's path without its extension: the project folder, which
// holds Data/ and Results/. Only the last path component loses its
// extension ("/a.b/name.plx" -> "/a.b/name", "/a.b/name" stays).
std::string projectFolder(const std::string& projectPath);
