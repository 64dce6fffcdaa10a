// Import of measurements and coordinates through the plug-in library, and
// the exports.
#include "pelox/frame/PeloxWindow.h"
#include "pelox/dialogs/FittedMessageBox.h"

#include "pelox/dialogs/DialogText.h"
#include "pelox/dialogs/PeloxFileDialog.h"
#include "pelox/files/ExportRun.h"
#include "pelox/files/ExportTargets.h"
#include "pelox/files/ImportBinding.h"
#include "pelox/files/ImportFormats.h"
#include "pelox/frame/DataFileList.h"
#include "pelox/frame/ImportCommand.h"
#include "pelox/frame/WindowExportHost.h"
#include "pelox/views/CadDialog.h"

#include <cstdio>

namespace {

// The remembered export format, beside the import's in FILES.
const char* const EXPORT_SECTION = "FILES";
const char* const EXPORT_DATA_TYPE_KEY = "ExportDataType";

}  // namespace

long PeloxWindow::onCmdImportData(FXObject*, FXSelector, void*)
{
    if (!dataFileList || !dataFileList->isLoaded()) {
        FittedMessageBox::information(this, MBOX_OK, "PELOX", "%s", "Нямя зададен текущ файл за данни!\n");
        return 1;
    }
    PeloxFileDialog dialog(this, "Вход на данни от...");
    dialog.setIcon(icon(FrameIcon::Import));

    // Loaded afresh for every import; released when `plugin` goes.
    ImpxdPlugin plugin;
    if (!plugin.load()) {
        const std::string text = noLibraryText(plugin.library.errorCode());
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
        // A windowed program's standard output is seldom seen: without the
        // box the command would end with no sign of why.
        FittedMessageBox::error(this, MBOX_OK, "PELOX", "%s%s", text.c_str(),
                            pathToWidget(plugin.library.errorText()).text());
        return 1;
    }
    const std::string patterns = plugin.patternText();
    if (!patterns.empty())
        dialog.setPatternList(toWidget(patterns));
    const int m = plugin.measureEntrys();
    const int p = plugin.pointEntrys();
    int current = getApp()->reg().readIntEntry(IMPORT_SECTION, IMPORT_DATA_TYPE_KEY, 0);
    if (current < 0 || current > m + p - 1)
        current = 0;
    dialog.setCurrentPattern(current);
    if (!dialog.execute(PLACEMENT_OWNER))
        return 1;

    std::string path = pathFromWidget(dialog.getFilename());
    int k = dialog.getCurrentPattern();
    const ImportFormats formats{patterns, m, p};
    // A file of the other kind is read once more, as that kind, when the
    // user says so; the format remembered is the one that read the file.
    for (bool firstRead = true;; firstRead = false) {
        ImportEnd end;
        if (formats.readsMeasures(k)) {
            end = importMeasurements(*this, plugin, formats, path, firstRead);
        } else if (formats.readsPoints(k)) {
            end = importCoordinates(*this, plugin, formats, path, firstRead);
        } else {
            FittedMessageBox::error(this, MBOX_OK, "PELOX", "%s", "Грешен алгоритъм");
        }
        // Cancelled settings, or a format that proved the wrong one: not remembered.
        if (end.kind == ImportEnd::Cancelled || end.kind == ImportEnd::WrongKind)
            return 1;
        if (end.kind != ImportEnd::OtherKind)
            break;
        k = end.format;
        path = end.path;
    }
    getApp()->reg().writeIntEntry(IMPORT_SECTION, IMPORT_DATA_TYPE_KEY, k);
    return 1;
}

long PeloxWindow::onCmdExportData(FXObject*, FXSelector, void*)
{
    if (!projectOpen)
        return 1;
    FXRegistry& reg = getApp()->reg();
    PeloxFileDialog dialog(this, "Изход на данни във...");
    dialog.setIcon(icon(FrameIcon::Export));
    dialog.setPatternList(toWidget(exportPatternList()));
    dialog.setCurrentPattern(correctedExportType(reg.readIntEntry(EXPORT_SECTION, EXPORT_DATA_TYPE_KEY, 0)));
    dialog.setDirectory(pathToWidget(getResultsDir()));
    if (!dialog.execute(PLACEMENT_OWNER))
        return 1;

    const std::string chosen = pathFromWidget(dialog.getFilename());
    const int k = dialog.getCurrentPattern();
    ExportRequest request;
    request.type = k;
    request.windowTitle = fromWidget(getTitle());
    if (k == EXPORT_CAD || k == EXPORT_SCRIPT) {
        const CadDialogExtent extent = cadDialogExtent(*this);
        CadDialog options(this, this, ID_PROJECT_SETTINGS, toWidget(cadDialogTitle(k)), chosen, extent.dX,
                          extent.dY, koorDat.planSystem == planSystem1970());
        if (!options.execute(PLACEMENT_OWNER))
            return 1;
        request.target = options.outputFile;
        request.scale = options.scale;
        request.cadFlags = options.cadFlags;
    } else if (k == EXPORT_DOS_TEST) {
        request.target = chosen;  // the pair goes into the Davrek folder beside it
    } else {
        request.target = exportTargetName(chosen, k);
    }

    WindowExportHost host(*this);
    if (runExport(*this, request, host))
        reg.writeIntEntry(EXPORT_SECTION, EXPORT_DATA_TYPE_KEY, k);
    return 1;
}
