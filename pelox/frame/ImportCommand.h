// The two roads of the import command after the format was chosen: the
// measurement import into the loaded data file and the coordinate import
// into the point register, each with its report and "Запис"/"Отказ".
#pragma once

#include <string>

class PeloxWindow;
struct ImpxdPlugin;

// Settings section and keys of the import.
extern const char* const IMPORT_SECTION;         // "FILES"
extern const char* const IMPORT_DATA_TYPE_KEY;   // "ImportDataType"
extern const char* const IMPORT_RECODE_FILE_KEY; // "CnvFile"

// Runs the import settings and the measurement import of `path`. False when
// the settings dialog was cancelled (the chosen format is then not kept).
bool importMeasurements(PeloxWindow& window, const ImpxdPlugin& plugin, const std::string& path);

// Reads the coordinates of `path`, merges them under the user's options and
// keeps or undoes the merge.
void importCoordinates(PeloxWindow& window, const ImpxdPlugin& plugin, const std::string& path);
