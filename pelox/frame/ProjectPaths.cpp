#include "pelox/frame/ProjectPaths.h"

std::string projectFolder(const std::string& projectPath)
{
    const std::string::size_type slash = projectPath.find_last_of("/\\");
    const std::string::size_type dot = projectPath.rfind('.');
    const std::string::size_type nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (dot == std::string::npos || dot <= nameStart)
        return projectPath;
    return projectPath.substr(0, dot);
}
