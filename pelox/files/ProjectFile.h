// The project file (<location>/<name>.plx): project header, coordinate system,
// user point-type prefixes and the list of data files, in the settings text
// format (SettingsText.h). Messages are returned, never shown.
#pragma once

#include "pelox/files/FileResult.h"
#include "pelox/files/SettingsText.h"

#include <cstdint>
#include <string>
#include <vector>

struct ProjectStore;

// The Data_Files section as plain data, in list order: names[i] is position
// i + 1 (a bare name for a file in the project's data folder, else a full
// path; empty when the file lacks the key of that position).
struct DataFileListEntries {
    std::vector<std::string> names;
    std::int32_t current = 0;  // position 1..n of the loaded data file, 0 for none
};

// The Data_Files keys: "Current", "1".."n", "BrFiles" (replacing keys of the
// same names; keys above n that a longer list wrote stay).
void writeDataFileList(SettingsText& settings, const DataFileListEntries& list);
// The list from Data_Files; empty when the section is missing.
DataFileListEntries readDataFileList(const SettingsText& settings);

// The settings of a whole project file made from the store and the list.
SettingsText makeProjectSettings(const ProjectStore& store, const DataFileListEntries& dataFiles);
// Fills commDat, koorDat (with its frame) and the user prefixes 6..19 of
// CodeTable from the settings, taking defaults for missing entries; returns
// the data-file list. A user code starting with a NUL byte is skipped with a
// warning naming `path`; the codes after it are kept.
DataFileListEntries applyProjectSettings(const SettingsText& settings, ProjectStore& store, const std::string& path,
                                         std::vector<std::string>& warnings);

// Writes the project file. CannotWrite with the error box
// "Грешка при запис на файл" / "Не може да бъде записан файла: %s!"; a file of
// another program at the path (one with none of the project's sections) is
// not written over: CannotOpen, "Файлът %s не е проектен файл на PELOX".
FileResult writeProjectFile(const ProjectStore& store, const std::string& path,
                            const DataFileListEntries& dataFiles);

// Reads the project file into the store and `dataFiles`. Syntax errors do not
// fail the read: each bad line adds one warning "<path>:<line>: ...\n" for the
// toolkit's warning routine. CannotOpen with "Грещка при четене на файла!" /
// "Не може да бъде прочетен файла: %s." leaves the store and the list untouched.
FileResult readProjectFile(ProjectStore& store, const std::string& path, DataFileListEntries& dataFiles,
                           std::vector<std::string>& warnings);

// Rewrites only the Data_Files section of the project file at `projectPath`,
// keeping the rest. CannotOpen ("Грещка при четене на файла!") when it cannot
// be read, CannotWrite ("Грещка при запис на файла!" / "Не може да бъде
// записан файла: %s.") when it cannot be written; the file then stays as it was.
FileResult updateProjectFileList(const std::string& projectPath, const DataFileListEntries& dataFiles,
                                 std::vector<std::string>& warnings);
