/*
 * Derives a new project's paths from a location and a name, describes them and creates the
 * folders. Planning only looks at the disk: it records which folders are missing, and the summary
 * and the creation step both work from that list. The plan does not check its input, so
 * checkNewProjectName has to pass first. The files are only named here, not created.
 */
#include "pelox/dialogs/NewProjectPlan.h"

#include "pelox/platform/Cp1251.h"
#include "pelox/store/Records.h"

#include <filesystem>
#include <system_error>

namespace {

bool isDirectory(const std::string& path)
{
    // With the error_code overload a failed lookup gives false instead of throwing. An ordinary
    // file of that name gives false as well.
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

std::string::size_type nameStart(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

}  // namespace

std::string pathTitle(const std::string& path)
{
    std::string name = path.substr(nameStart(path));
    const std::string::size_type dot = name.rfind('.');
    // Only the last extension goes, so "a.b.plx" gives "a.b". A dot in first place is part of the
    // name: ".plx" stays whole.
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

std::string pathFolder(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    // Without this case the root would come out as "", which means a path without a folder.
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string joinProjectPath(const std::string& location, const std::string& name)
{
    std::string path = location;
    if (!location.empty() && location.back() != '/')
        path += '/';
    if (!name.empty())
        path += name + ".plx";
    return path;
}

NameFault checkNewProjectName(const std::string& location, const std::string& name)
{
    if (name.empty())
        return NameFault::EmptyName;
    if (location.empty())
        return NameFault::EmptyLocation;
    // A separator would put the files in another folder, and "." or ".." would make the project
    // folder the location itself or its parent.
    if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
        return NameFault::BadName;
    return NameFault::None;
}

std::string nameFaultText(NameFault fault, const std::string& name)
{
    switch (fault) {
    case NameFault::EmptyName:
        return "Не е зададено име на проекта!";
    case NameFault::EmptyLocation:
        return "Не е зададено местоположение на проекта!";
    case NameFault::BadName:
        return "Невалидно име на проекта: " + name + "\nИмето не може да съдържа \"/\" или \"\\\".";
    case NameFault::None:
        break;
    }
    return std::string();
}

NewProjectPlan planNewProject(const std::string& location, const std::string& name)
{
    NewProjectPlan plan;
    plan.projectFile = joinProjectPath(location, name);
    // The empty name yields just the location with its slash. For "/home/a" and "x" the folder is
    // "/home/a/x", and the project file "/home/a/x.plx" lies beside it, not inside.
    plan.projectFolder = joinProjectPath(location, std::string()) + name;
    plan.dataFolder = plan.projectFolder + "/Data";
    plan.resultsFolder = plan.projectFolder + "/Results";
    plan.pointFile = plan.dataFolder + "/" + name + ".kor";
    plan.dataFile = plan.dataFolder + "/" + name + ".pxd";
    // The parent comes first because create_directory makes one level only and needs the folder
    // above to exist.
    for (const std::string* folder : {&plan.projectFolder, &plan.dataFolder, &plan.resultsFolder})
        if (!isDirectory(*folder))
            plan.missingFolders.push_back(*folder);
    return plan;
}

std::string newProjectSummary(const NewProjectPlan& plan)
{
    std::string text;
    if (!plan.missingFolders.empty()) {
        text += "Папки които ще бъдат създадени:\n";
        for (const std::string& folder : plan.missingFolders)
            text += "   " + folder + "\n";
        text += "\n";
    }
    text += "Файлове които ще бъдат създадени:\n";
    text += "   " + plan.projectFile + "\n";
    text += "   " + plan.pointFile + "\n";
    text += "   " + plan.dataFile + "\n";
    return text;
}

std::string createProjectFolders(const NewProjectPlan& plan)
{
    for (const std::string& folder : plan.missingFolders) {
        std::error_code ec;
        std::filesystem::create_directory(folder, ec);
        // The folder's presence decides, not the error code, so one that appeared since planning
        // counts as success. On a failure the folders already created stay.
        if (!isDirectory(folder))
            return folder;
    }
    return std::string();
}

std::string todayText()
{
    return cp1251::toUtf8(todayDateText());
}
