/*
 * Derives a project's folder and point file from the project path by text alone, and looks on the
 * disk to find a free name for a new file.
 */
#include "pelox/frame/ProjectPaths.h"

#include "pelox/dialogs/NewProjectPlan.h"
#include "pelox/files/SafeFile.h"

std::string projectFolder(const std::string& projectPath)
{
    const std::string::size_type slash = projectPath.find_last_of("/\\");
    const std::string::size_type dot = projectPath.rfind('.');
    const std::string::size_type nameStart = slash == std::string::npos ? 0 : slash + 1;
    // A dot in a folder name or at the start of the file name is no extension: in "/a.b/name" the
    // dot is at 2 and the name starts at 5, so the path is returned whole.
    if (dot == std::string::npos || dot <= nameStart)
        return projectPath;
    return projectPath.substr(0, dot);
}

std::string pointFilePath(const std::string& projectPath)
{
    return projectFolder(projectPath) + "/Data/" + pathTitle(projectPath) + ".kor";
}

std::string firstFreeFileName(const std::string& folder, const std::string& stem, const std::string& extension)
{
    std::string base = folder;
    if (!base.empty() && base.back() != '/')
        base += '/';
    std::string candidate = base + stem + extension;
    for (int i = 0; i < 1000 && fileExists(candidate); ++i)
        candidate = base + stem + std::to_string(i) + extension;
    // The loop ends with the "999" name built but not yet tested, so it is tested here.
    return fileExists(candidate) ? std::string() : candidate;
}
