/*
 * Turns data file names into paths and back by comparing text alone, without asking the disk.
 */
#include "pelox/frame/DataFileNames.h"

#include <cctype>

namespace {

std::string::size_type nameStart(const std::string& path)
{
    const std::string::size_type slash = path.find_last_of("/\\");
    return slash == std::string::npos ? 0 : slash + 1;
}

bool isAbsolute(const std::string& name)
{
    if (name.empty())
        return false;
    if (name[0] == '/' || name[0] == '\\')
        return true;
    return name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
}

}  // namespace

std::string resolveDataFilePath(const std::string& name, const std::string& dataDir)
{
    return isAbsolute(name) ? name : dataDir + name;
}

std::string dataFileLabel(const std::string& path, const std::string& dataDir)
{
    const std::string::size_type start = nameStart(path);
    // With dataDir "/p/", "/p/a.pxd" becomes "a.pxd", while "/p/q/a.pxd" stays whole.
    if (path.compare(0, start, dataDir) == 0 && start == dataDir.size())
        return path.substr(start);
    return path;
}

std::string withDataFileExtension(const std::string& path)
{
    const std::string::size_type start = nameStart(path);
    const std::string::size_type dot = path.rfind('.');
    // A dot counts only after the name's first character: "/a.b/c" and "/p/.x" both get ".pxd",
    // while "c.txt" stays as it is.
    if (dot != std::string::npos && dot > start)
        return path;
    return path + ".pxd";
}
