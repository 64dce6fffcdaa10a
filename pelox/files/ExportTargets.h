// The export command's choices as plain functions: the eight formats of its
// file dialog, the remembered format, the target file of each format (the
// appended extension, the Davrek folder of the DOS test pair) and the extents
// handed to the CAD options dialog.
#pragma once

#include "pelox/store/ProjectStore.h"

#include <string>

// Formats in the order of the dialog's pattern list; the index is what the
// settings keep under FILES / ExportDataType.
enum ExportDataType : int {
    EXPORT_DPI_DOS = 0,       // numeric DPI flavour
    EXPORT_DPI = 1,           // keyword DPI flavour
    EXPORT_KOR = 2,           // coordinate file
    EXPORT_REGISTER = 3,      // coordinate register of the network
    EXPORT_CAD = 4,           // CAD v2.0 text (CAD options dialog first)
    EXPORT_SCRIPT = 5,        // AutoCAD script (CAD options dialog first)
    EXPORT_DOS_TEST = 6,      // MIK DPI file and DOS coordinate file in Davrek
    EXPORT_SDR = 7,           // SDR33 coordinate list
};
constexpr int EXPORT_TYPE_COUNT = 8;

// The file dialog's pattern list: the eight patterns joined by "\n", cp1251.
const std::string& exportPatternList();
// Pattern k of the list (cp1251), "" outside 0..7.
std::string exportPattern(int k);

// A remembered format as it may reach the dialog: anything outside 0..7 is 0.
int correctedExportType(int remembered);

// Extension of the file name part of a path ("" when none; a leading dot of
// the name does not start an extension).
std::string pathExtension(const std::string& path);
// The path without the extension of its name.
std::string stripExtension(const std::string& path);

// Target of formats 0, 1, 2, 3 and 7: the chosen name, with the selected
// pattern's wildcard less its first character (".dpi", ".kor", ".txt",
// ".sdr") appended when the name has no extension. Other formats: unchanged.
std::string exportTargetName(const std::string& chosen, int k);

// DOS test pair: the folder "Davrek/" beside the chosen file, the MIK DPI file
// in it (the chosen title less up to two extensions, then ".dpi") and the
// coordinate file that follows it (the DPI path with ".kor" in place of its
// extension).
std::string dosTestFolder(const std::string& chosen);
std::string dosTestDpiPath(const std::string& chosen);
std::string dosTestKorPath(const std::string& dpiPath);
// Creates the Davrek folder; an existing folder or a failure is not an error
// here (opening the file reports it).
void createDosTestFolder(const std::string& chosen);

// Title of the CAD options dialog for format 4 or 5 (cp1251).
std::string cadDialogTitle(int k);

// Extents [m] the CAD options dialog shows the sheet size of: largest minus
// smallest X and Y of the network points once either adjustment has run,
// else of the register points. The minima start at 1e9 and the maxima at 0,
// so an empty set gives -1e9 for both.
struct CadDialogExtent {
    double dX = 0.0;
    double dY = 0.0;
};
CadDialogExtent cadDialogExtent(const ProjectStore& s);
