#include "pelox/files/ProjectFile.h"

#include "pelox/files/FileMessages.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/platform/TextEncoding.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/ProjectStore.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* PROJECT = "Project";
constexpr const char* KOOR_SYSTEMS = "Koor_systems";
constexpr const char* USER_CODES = "USER CODES";
constexpr const char* DATA_FILES = "Data_Files";
constexpr const char* CODES = "CODES";

// User prefixes 6.. up to the first empty entry, each followed by a line feed.
std::string userCodesText() {
    std::string text;
    for (int i = FIRSTUSERCODE; i < MAXCODE && CodeTable[i][0] != '\0'; ++i) {
        text.append(CodeTable[i], strnlen(CodeTable[i], 2));
        text += '\n';
    }
    return text;
}

// A damaged entry's stand-in: "?" and a capital letter that no entry of the
// table holds, so its points keep a name of their own.
std::string damagedCodeStandIn() {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const char text[3] = {'?', letter, '\0'};
        bool used = false;
        for (int i = 0; i < MAXCODE && !used; ++i) used = std::strcmp(CodeTable[i], text) == 0;
        if (!used) return text;
    }
    return "?";
}

// Entries 6..19 from the lines of the CODES value, up to its first empty line.
// The user entries are emptied first, so a file without codes leaves none of
// the previous project's behind. The k-th line is entry 6 + k whatever the
// lines before it hold, since the type digits of the points index the table.
// A line that starts with a NUL byte cannot be a code, and an empty entry
// would end the table (and lose the codes after it on the next save): the
// entry gets a stand-in the user can rename, with a warning.
void readUserCodes(const std::string& text, const std::string& path, std::vector<std::string>& warnings) {
    clearUserCodes();
    std::vector<int> damaged;
    std::size_t pos = 0;
    for (int entry = FIRSTUSERCODE; entry < MAXCODE && pos < text.size(); ++entry) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        if (end == pos) break;
        if (text[pos] == '\0')
            damaged.push_back(entry);
        else
            setCodeEntry(entry, std::string_view(text).substr(pos, std::min<std::size_t>(end - pos, 2)));
        pos = end + 1;
    }
    for (int entry : damaged) {
        const std::string standIn = damagedCodeStandIn();
        setCodeEntry(entry, standIn);
        warnings.push_back(path + ": потребителски код " + std::to_string(entry - FIRSTUSERCODE + 1) +
                           " е повреден (започва с нулев байт); точките с него са означени с \"" +
                           standIn + "\", а останалите кодове са запазени.\n");
    }
}

FileResult cannotReadProjectFile(const std::string& path) {
    return pathError(FileStatus::CannotOpen, "Грещка при четене на файла!", "Не може да бъде прочетен файла: %s.", path);
}

constexpr std::size_t PROJECT_FILE_MAX = 64u * 1024u * 1024u;

bool onlyBlanks(const std::string& bytes) {
    return bytes.find_first_not_of(" \t\r\n") == std::string::npos;
}

// A project file holds at least one of the sections the project writes; a
// settings text of another program ("[Desktop Entry]") holds none of them.
bool hasProjectSection(const SettingsText& settings) {
    for (const char* name : {PROJECT, KOOR_SYSTEMS, USER_CODES, DATA_FILES})
        if (settings.section(name)) return true;
    return false;
}

FileResult notAProjectFile(const std::string& path) {
    return refusedOnLoad(FileStatus::CannotOpen, "Файлът %s не е проектен файл на PELOX", path);
}

// A file of another program at the path, which no project is written over:
// one that can be read, is not blank and has no project section.
bool foreignFileAt(const std::string& path) {
    std::string bytes;
    if (readFileContents(path, bytes, PROJECT_FILE_MAX) != ReadStatus::Ok || onlyBlanks(bytes)) return false;
    std::vector<std::string> ignored;
    return !hasProjectSection(SettingsText::parse(bytes, path, ignored));
}

// The project file's settings, its text taken as cp1251. A file an editor
// saved as UTF-8 is converted, so its names and the coordinate system read as
// they were written; one with letters cp1251 lacks, or empty, or with no
// project section, is refused before anything of the open project changes.
FileResult loadProjectSettings(const std::string& path, SettingsText& settings, std::vector<std::string>& warnings) {
    std::string text;
    std::string bytes;
    if (readFileContents(path, bytes, PROJECT_FILE_MAX) != ReadStatus::Ok) return cannotReadProjectFile(path);
    if (onlyBlanks(bytes)) return refusedOnLoad(FileStatus::BadSize, "Файлът на проекта %s е празен", path);
    if (detectTextEncoding(bytes) == TextEncoding::Utf8) {
        if (!utf8ToCp1251Exactly(bytes, text))
            return refusedOnLoad(FileStatus::CannotOpen,
                                 "Файлът на проекта %s е в кодировка UTF-8 и има знаци, които кодовата таблица 1251 няма",
                                 path);
    } else {
        text = std::move(bytes);
    }
    std::vector<std::string> lineWarnings;
    settings = SettingsText::parse(text, path, lineWarnings);
    if (!hasProjectSection(settings)) return notAProjectFile(path);
    warnings.insert(warnings.end(), lineWarnings.begin(), lineWarnings.end());
    return fileOk();
}

}  // namespace

void writeDataFileList(SettingsText& settings, const DataFileListEntries& list) {
    settings.writeInt(DATA_FILES, "Current", 0);
    for (std::size_t i = 0; i < list.names.size(); ++i)
        settings.writeText(DATA_FILES, std::to_string(i + 1), list.names[i]);
    settings.writeInt(DATA_FILES, "Current", list.current);
    settings.writeInt(DATA_FILES, "BrFiles", static_cast<std::int32_t>(list.names.size()));
}

DataFileListEntries readDataFileList(const SettingsText& settings) {
    DataFileListEntries list;
    const SettingsText::Section* section = settings.section(DATA_FILES);
    if (!section) return list;
    // Every listed file has a key of its own, so a count beyond the section's
    // entries is not believed.
    const std::int32_t count = settings.readInt(DATA_FILES, "BrFiles", 0);
    const std::size_t n = count > 0 ? std::min<std::size_t>(static_cast<std::size_t>(count), section->entries.size()) : 0;
    for (std::size_t i = 1; i <= n; ++i) list.names.push_back(settings.readText(DATA_FILES, std::to_string(i), ""));
    list.current = settings.readInt(DATA_FILES, "Current", 0);
    return list;
}

SettingsText makeProjectSettings(const ProjectStore& store, const DataFileListEntries& dataFiles) {
    SettingsText s;
    s.writeText(PROJECT, "VERSION", "1.0.2");
    s.writeText(PROJECT, "COMMENT", store.commDat.comment);
    s.writeText(PROJECT, "OBEKT", store.commDat.object);
    s.writeText(PROJECT, "USER", store.commDat.user);
    s.writeText(PROJECT, "PROJECT_DATA", store.commDat.date);
    s.writeText(PROJECT, "COMPANY", store.commDat.executor);
    s.writeText(PROJECT, "CLIENT", store.commDat.client);
    s.writeText(KOOR_SYSTEMS, "PLAN_SYSTEM", store.koorDat.planSystem);
    s.writeUnsigned(KOOR_SYSTEMS, "ZONE", static_cast<std::uint32_t>(store.koorDat.zone));
    s.writeText(KOOR_SYSTEMS, "VIS_SYSTEM", store.koorDat.heightSystem);
    s.writeText(USER_CODES, CODES, userCodesText());
    writeDataFileList(s, dataFiles);
    return s;
}

DataFileListEntries applyProjectSettings(const SettingsText& s, ProjectStore& store, const std::string& path,
                                         std::vector<std::string>& warnings) {
    CommDat& c = store.commDat;
    c.comment = s.readText(PROJECT, "COMMENT", "");
    c.object = s.readText(PROJECT, "OBEKT", "");
    c.user = s.readText(PROJECT, "USER", "");
    c.date = s.find(PROJECT, "PROJECT_DATA") ? s.readText(PROJECT, "PROJECT_DATA", "") : todayDateText();
    c.executor = s.readText(PROJECT, "COMPANY", "");
    c.client = s.readText(PROJECT, "CLIENT", "");

    const std::string plan = s.readText(KOOR_SYSTEMS, "PLAN_SYSTEM", planSystemLocal());
    const auto zone = static_cast<std::int32_t>(s.readUnsigned(KOOR_SYSTEMS, "ZONE", 0));
    const std::string height = s.readText(KOOR_SYSTEMS, "VIS_SYSTEM", heightSystemLocal());
    store.koorDat = makeKoorDat(plan, zone, height);

    readUserCodes(s.readText(USER_CODES, CODES, ""), path, warnings);
    return readDataFileList(s);
}

FileResult writeProjectFile(const ProjectStore& store, const std::string& path,
                            const DataFileListEntries& dataFiles) {
    if (foreignFileAt(path)) return notAProjectFile(path);
    if (saveSettingsFile(path, makeProjectSettings(store, dataFiles)) == WriteStatus::Ok) return fileOk();
    return pathError(FileStatus::CannotWrite, "Грешка при запис на файл", "Не може да бъде записан файла: %s!", path);
}

FileResult readProjectFile(ProjectStore& store, const std::string& path, DataFileListEntries& dataFiles,
                           std::vector<std::string>& warnings) {
    SettingsText settings;
    const FileResult read = loadProjectSettings(path, settings, warnings);
    if (!read.ok()) return read;
    dataFiles = applyProjectSettings(settings, store, path, warnings);
    return fileOk();
}

FileResult updateProjectFileList(const std::string& projectPath, const DataFileListEntries& dataFiles,
                                 std::vector<std::string>& warnings) {
    SettingsText settings;
    const FileResult read = loadProjectSettings(projectPath, settings, warnings);
    if (!read.ok()) return read;
    writeDataFileList(settings, dataFiles);
    if (saveSettingsFile(projectPath, settings) == WriteStatus::Ok) return fileOk();
    return pathError(FileStatus::CannotWrite, "Грещка при запис на файла!", "Не може да бъде записан файла: %s.",
                     projectPath);
}
