// The options of the CAD and AutoCAD-script exports without the dialog: the
// option bits and the check boxes they come from, the mode from the title,
// the scale and the sheet size, and the file-name helpers of the dialog.
#pragma once

#include <functional>
#include <string>

namespace cadFlags {
constexpr int Frame = 0x1;              // frame and title block
constexpr int BasePoints = 0x2;         // points of the geodetic base
constexpr int PlanLinks = 0x4;
constexpr int LevelLinks = 0x8;
constexpr int TraverseNumbers = 0x10;   // closed traverses, with the plan links
constexpr int LevelLineNumbers = 0x20;  // closed level lines, with the levelling links
constexpr int MapSheets = 0x40;         // 1970 system only
constexpr int SurveyPoints = 0x80;
constexpr int ConstructionPoints = 0x100;
constexpr int Lines = 0x200;
constexpr int Signs = 0x400;
constexpr int ByProfiles = 0x800;       // recoding type; exactly one of the two
constexpr int ByQuarters = 0x1000;
constexpr int Heights = 0x2000;         // three-dimensional model, script export only
}  // namespace cadFlags

// The dialog's check boxes and the recoding type.
struct CadChecks {
    bool frame = false;
    bool basePoints = false;
    bool heights = false;
    bool planLinks = false;
    bool levelLinks = false;
    bool closedFigures = false;
    bool mapSheets = false;
    bool surveyPoints = false;
    bool constructionPoints = false;
    bool lines = false;
    bool signs = false;
    bool byQuarters = false;
};

// The checks a stored flag word sets; without the 1970 system the map-sheet
// check stays off.
CadChecks cadChecksFromFlags(int flags, bool system1970);

// The flag word of the checks: the closed-figure numbers only with their
// links, and exactly one recoding type.
int cadFlagsFromChecks(const CadChecks& checks);

// Script mode: "SCRIPT" occurs in the title after its first character.
bool isScriptTitle(const std::string& title);

// Settings defaults.
constexpr int CAD_DEFAULT_SCALE = 1000;
const char* cadDefaultCnvFile();  // "cnv.cnv"

// The scale typed in the combo (a leading decimal integer); 0 when there is
// none or it is not a usable scale (0 or below).
int readCadScale(const std::string& text);

// " Размер на листа при зададения мащаб: " and the extents at the scale in
// cm, easting first (UTF-8). Extents that are not finite count as 0.
std::string sheetSizeText(double dX, double dY, int scale);

// The path with the extension of the chosen pattern (".cad" for pattern 0,
// none for "all files") when its file name has no extension.
std::string withCadExtension(const std::string& path, int patternIndex);

// The text that fits a label: the whole text when its width is at most
// available - 7, else "..." and the longest tail that fits in
// available - width("...") - 7 (at least one character dropped). Widths of
// UTF-8 text come from `widthOf`; characters are never split.
std::string fitPathText(const std::string& utf8Text, int available,
                        const std::function<int(const std::string&)>& widthOf);
