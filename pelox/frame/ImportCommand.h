// The two roads of the import command after the format was chosen: the
// measurement import into the loaded data file and the coordinate import
// into the point register, each with its report and "Запис"/"Отказ".
#pragma once

#include <string>

class PeloxWindow;
struct ImpxdPlugin;
struct ImportFormats;

// Settings section and keys of the import.
extern const char* const IMPORT_SECTION;         // "FILES"
extern const char* const IMPORT_DATA_TYPE_KEY;   // "ImportDataType"
extern const char* const IMPORT_RECODE_FILE_KEY; // "CnvFile"

// How an import of one file ended, for the format the command remembers.
struct ImportEnd {
    enum Kind {
        Cancelled,  // the settings were cancelled
        Ended,      // read, taken over or not
        OtherKind,  // refused as a file of the other kind, to be read as `format`
        WrongKind,  // refused as a file of the other kind, the user reading it no further
    } kind = Ended;
    int format = -1;   // OtherKind: the format of the other kind
    std::string path;  // OtherKind: the file (the settings may have named another)
};

// Runs the import settings and the measurement import of `path`. A file
// that the plug-in finds to be of the other kind is, when `offerOtherKind`,
// offered to be read as such (OtherKind on Yes).
ImportEnd importMeasurements(PeloxWindow& window, const ImpxdPlugin& plugin, const ImportFormats& formats,
                             const std::string& path, bool offerOtherKind);

// Reads the coordinates of `path`, merges them under the user's options and
// keeps or undoes the merge; a file of the other kind as above.
ImportEnd importCoordinates(PeloxWindow& window, const ImpxdPlugin& plugin, const ImportFormats& formats,
                            const std::string& path, bool offerOtherKind);
