/*
 * Turns the format picked in the export dialog into file names and dialog data. The pattern table
 * is the single source: the dialog list is joined from it, and the extension to append is cut out
 * of the same text. The path helpers build on nameStart() and extensionDot(), so dots in folder
 * names are not mistaken for extensions.
 */
#include "pelox/files/ExportTargets.h"

#include "pelox/files/ExportSupport.h"
#include "pelox/platform/Cp1251.h"

#include <filesystem>
#include <system_error>

namespace {

const char* const patterns[EXPORT_TYPE_COUNT] = {
    "DPI за PELOX DOS (*.dpi)",
    "DPI за DAVREK и PeloxWin (*.dpi)",
    "Координатен файл  (*.kor)",
    "Коор. регистър на мрежата (*.txt)",
    "Схема на мрежата в CAD v2.0 формат (*.cad)",
    "Схема на мрежата в SCRIPT за AutoCAD (*.scr)",
    "Изход за тест DOS (*.kor|*.dpi)",
    "Изход координатен списък SDR30 (*.sdr)",
};

// Start of the file name part of a path.
size_t nameStart(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// Position of the dot that starts the extension, npos when there is none.
size_t extensionDot(const std::string& path) {
    // A leading dot belongs to the name: ".net" has no extension, while ".net.dpi" has "dpi". A
    // last dot that lies before the name, as in "a.b/net", fails the dot >= f test.
    size_t f = nameStart(path);
    if (f < path.size() && path[f] == '.') ++f;
    const size_t dot = path.find_last_of('.');
    return dot != std::string::npos && dot >= f ? dot : std::string::npos;
}

// The wildcard of pattern k less its first character ("*.dpi" -> ".dpi").
std::string patternExtension(int k) {
    const std::string pattern = exportPattern(k);
    const size_t open = pattern.find_last_of('(');
    const size_t close = pattern.find_last_of(')');
    // Rejects a pattern without brackets or with nothing between them, where the length computed
    // below would wrap round.
    if (open == std::string::npos || close == std::string::npos || close < open + 2) return std::string();
    // Skips the bracket and the star: "(*.sdr)" gives ".sdr".
    return pattern.substr(open + 2, close - open - 2);
}

}  // namespace

const std::string& exportPatternList() {
    static const std::string list = [] {
        std::string text;
        for (int k = 0; k < EXPORT_TYPE_COUNT; ++k) {
            if (k > 0) text += '\n';
            text += cp1251::lit(patterns[k]);
        }
        return text;
    }();
    return list;
}

std::string exportPattern(int k) {
    if (k < 0 || k >= EXPORT_TYPE_COUNT) return std::string();
    return cp1251::lit(patterns[k]);
}

int correctedExportType(int remembered) {
    return remembered >= 0 && remembered < EXPORT_TYPE_COUNT ? remembered : EXPORT_DPI_DOS;
}

std::string pathExtension(const std::string& path) {
    const size_t dot = extensionDot(path);
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

std::string stripExtension(const std::string& path) {
    const size_t dot = extensionDot(path);
    return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string exportTargetName(const std::string& chosen, int k) {
    switch (k) {
    case EXPORT_DPI_DOS:
    case EXPORT_DPI:
    case EXPORT_KOR:
    case EXPORT_REGISTER:
    case EXPORT_SDR:
        // Only formats with a single wildcard reach this point; the pattern of the DOS test holds
        // two, so its text could not serve as an extension.
        if (pathExtension(chosen).empty()) return chosen + patternExtension(k);
        return chosen;
    default:
        return chosen;
    }
}

std::string dosTestFolder(const std::string& chosen) {
    const size_t start = nameStart(chosen);
    return chosen.substr(0, start) + "Davrek/";
}

std::string dosTestDpiPath(const std::string& chosen) {
    const std::string name = chosen.substr(nameStart(chosen));
    // Two strips take off a doubled extension: "work/net.kor.dpi" becomes "work/Davrek/net.dpi".
    return dosTestFolder(chosen) + stripExtension(stripExtension(name)) + ".dpi";
}

std::string dosTestKorPath(const std::string& dpiPath) { return stripExtension(dpiPath) + ".kor"; }

void createDosTestFolder(const std::string& chosen) {
    // With an error code passed in, create_directory() reports a failure there and does not throw.
    std::error_code error;
    std::filesystem::create_directory(dosTestFolder(chosen), error);
}

std::string cadDialogTitle(int k) {
    return cp1251::lit(k == EXPORT_SCRIPT ? "Извеждане на SCRIPT файл за AutoCAD: " : "Извеждане на CAD файл: ");
}

CadDialogExtent cadDialogExtent(const ProjectStore& s) {
    double minX = 1e9, minY = 1e9, maxX = 0.0, maxY = 0.0;
    auto take = [&](double X, double Y) {
        // One bad coordinate drops the whole point, so an infinite value cannot stretch the
        // extent.
        if (!std::isfinite(X) || !std::isfinite(Y)) return;
        if (X < minX) minX = X;
        if (Y < minY) minY = Y;
        if (X > maxX) maxX = X;
        if (Y > maxY) maxY = Y;
    };
    exports::forEachPlanPosition(s, s.planStage > 2 || s.heightStage > 2, take);
    return CadDialogExtent{maxX - minX, maxY - minY};
}
