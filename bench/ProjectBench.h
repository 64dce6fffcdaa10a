// Times the stages on a project from disk, loaded as the program opens it:
// project file, point file, the current data file.
#pragma once

#include <string>

// Runs `repeat` times (each on a freshly loaded store) and prints the fastest
// time of every stage. 0 when every stage that ran returned "done"; 1 when a
// stage did not; 2 when the project could not be loaded.
int benchProject(const std::string& projectPath, int repeat, bool protocol);

// Writes the store's project as `projectPath` (with its point file and one
// data file), so that a generated case can be timed from disk as well.
bool saveBenchProject(const struct ProjectStore& s, const std::string& projectPath);
