#include "pelox/files/ExportRun.h"

#include "pelox/files/ExportCad.h"
#include "pelox/files/ExportCoordinates.h"
#include "pelox/files/ExportDpi.h"
#include "pelox/files/ExportScript.h"
#include "pelox/files/ExportSupport.h"
#include "pelox/files/ExportTargets.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/platform/FileReason.h"
#include "pelox/platform/WriteAccess.h"

namespace {

// Opens `path` for the writer, or says that it cannot be created. The text
// goes to a temporary file beside it, so that an export that fails or is
// declined on the way leaves an existing file as it was.
bool openTarget(TextFile& file, const std::string& path, ExportHost& host) {
    // The temporary file's rename would replace a file made read-only.
    if (existsNotWritable(path)) {
        host.showError(cp1251::format(" Грешка!"), cp1251::format("!!!Не се създава файла:\n%s\nняма право за запис",
                                                                  cp1251::fromUtf8(path).c_str()));
        return false;
    }
    if (file.openReplacing(path)) return true;
    host.showError(cp1251::format(" Грешка!"),
                   cp1251::format("!!!Не се създава файла:\n%s", cp1251::fromUtf8(path).c_str()) +
                       cp1251::fromUtf8(reasonLine(path, true)));
    return false;
}

// Puts the target in place where the writer wrote it, or leaves the old file
// where it declined; a write that failed (a full disk) is said, not passed
// off as an export.
bool closeTarget(TextFile& file, const std::string& path, bool written, ExportHost& host) {
    if (!written) {
        file.discard();
        return true;
    }
    if (file.close()) return true;
    host.showError(cp1251::format(" Грешка!"),
                   cp1251::format("!!!Грешка при запис на файла:\n%s", cp1251::fromUtf8(path).c_str()) +
                       cp1251::fromUtf8(reasonLine(path, true)));
    return false;
}

// Names the keyword flavour cannot write are refused before a file is made.
bool keywordNamesRefused(const ProjectStore& s, ExportHost& host) {
    const std::vector<std::int32_t> unwritable = keywordUnwritablePoints(s);
    if (unwritable.empty()) return false;
    host.showError(exports::peloxCaption(), keywordUnwritableText(unwritable));
    return true;
}

bool runDosTestPair(ProjectStore& s, const ExportRequest& r, ExportHost& host) {
    if (keywordNamesRefused(s, host)) return true;
    createDosTestFolder(r.target);
    const std::string dpiPath = dosTestDpiPath(r.target);
    if (!dosTestPairAllowed(s)) {
        host.showError(exports::peloxCaption(), cp1251::format("Не са извършени всички изчисления!"));
        return false;
    }
    TextFile dpi;
    if (!openTarget(dpi, dpiPath, host)) return false;
    const bool dpiWritten = exportDpi(s, dpi, true);
    if (!closeTarget(dpi, dpiPath, dpiWritten, host)) return false;
    const std::string korPath = dosTestKorPath(dpiPath);
    TextFile kor;
    if (!openTarget(kor, korPath, host)) return false;
    const bool korWritten = exportKor(s, kor, true, host);
    if (!closeTarget(kor, korPath, korWritten, host)) return false;
    std::vector<std::string> written;
    if (dpiWritten) written.push_back(dpiPath);
    if (korWritten) written.push_back(korPath);
    if (!written.empty()) host.exportWritten(written);
    return true;
}

}  // namespace

bool dosTestPairAllowed(const ProjectStore& s) { return s.planStage > 2 || s.heightStage > 2; }

bool runExport(ProjectStore& s, const ExportRequest& r, ExportHost& host) {
    if (r.type < 0 || r.type >= EXPORT_TYPE_COUNT) return false;
    if (r.type == EXPORT_DOS_TEST) return runDosTestPair(s, r, host);
    if (r.type == EXPORT_DPI_DOS) {
        // Refused before the file is made: no point may come back renamed.
        const std::vector<std::int32_t> unwritable = dosUnwritablePoints(s);
        if (!unwritable.empty()) {
            host.showError(exports::peloxCaption(), dosUnwritableText(unwritable));
            return true;
        }
    }
    if (r.type == EXPORT_DPI && keywordNamesRefused(s, host)) return true;
    TextFile file;
    if (!openTarget(file, r.target, host)) return false;
    bool written = false;
    DpiInstrumentMarks instruments;
    DpiPointNames names;
    switch (r.type) {
    case EXPORT_DPI_DOS: written = exportDpiDos(s, file, r.windowTitle, &instruments, &names); break;
    case EXPORT_DPI: written = exportDpi(s, file, false, &instruments); break;
    case EXPORT_KOR: written = exportKor(s, file, false, host); break;
    case EXPORT_REGISTER: written = exportRegister(s, file, r.windowTitle, host); break;
    case EXPORT_CAD: written = exportCad(s, file, r.scale, r.cadFlags, host); break;
    case EXPORT_SCRIPT: written = exportScript(s, file, r.scale, r.cadFlags, host); break;
    case EXPORT_SDR: written = exportSdr(s, file); break;
    default: break;
    }
    if (!closeTarget(file, r.target, written, host)) return false;
    if (!written) return true;
    std::vector<std::string> files{r.target};
    if (r.type == EXPORT_DPI_DOS || r.type == EXPORT_DPI) {
        // What the files beside it say, or none of an earlier export.
        const struct {
            std::string path;
            bool written;
            bool any;
        } companions[] = {{dpiInstrumentsPath(r.target), writeDpiInstruments(r.target, instruments), !instruments.empty()},
                          {dpiPointNamesPath(r.target), writeDpiPointNames(r.target, names), !names.empty()}};
        for (const auto& c : companions) {
            if (!c.written) {
                host.showError(cp1251::format(" Грешка!"),
                               cp1251::format("!!!Не се създава файла:\n%s", cp1251::fromUtf8(c.path).c_str()));
                return false;
            }
            if (c.any) files.push_back(c.path);
        }
    }
    host.exportWritten(files);
    return true;
}
