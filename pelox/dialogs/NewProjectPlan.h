// What "Запис" of the project dialog does for a new project, without the
// widgets: the path of the project file, the checks of name and location, the
// folders and files it will create and the creation of the folders.
// Paths are the file system's bytes; message texts are UTF-8 for the boxes.
#pragma once

#include <string>
#include <vector>

// The name of the file without its folder and extension.
std::string pathTitle(const std::string& path);
// The folder of the path ("" when it has none, "/" for the root).
std::string pathFolder(const std::string& path);

// location + "/" when the location is not empty (and does not end in "/"
// already), followed by name + ".plx" when the name is not empty.
std::string joinProjectPath(const std::string& location, const std::string& name);

enum class NameFault {
    None,
    EmptyName,
    EmptyLocation,
    BadName,  // holds a path separator, or is "." or ".."
};

NameFault checkNewProjectName(const std::string& location, const std::string& name);
// The error box's text of a fault ("" for None).
std::string nameFaultText(NameFault fault, const std::string& name);

struct NewProjectPlan {
    std::string projectFile;    // <location>/<name>.plx
    std::string projectFolder;  // <location>/<name>
    std::string dataFolder;     // .../Data
    std::string resultsFolder;  // .../Results
    std::string pointFile;      // .../Data/<name>.kor
    std::string dataFile;       // .../Data/<name>.pxd
    std::vector<std::string> missingFolders;  // of the three folders, in that order
};

NewProjectPlan planNewProject(const std::string& location, const std::string& name);

// The list of the folders and files to be created, shown before creation.
std::string newProjectSummary(const NewProjectPlan& plan);

// Creates the missing folders in order; "" when all exist afterwards, else
// the first one that could not be created.
std::string createProjectFolders(const NewProjectPlan& plan);

// Today's date as the project header shows it ("%d.%m.%Yг."), UTF-8.
std::string todayText();
