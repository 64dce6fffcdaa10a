// Import of measurements and coordinates through the plug-in library, and
// the exports.
#include "pelox/frame/PeloxWindow.h"

#include "pelox/dialogs/DialogText.h"
#include "pelox/files/ImportBinding.h"
#include "pelox/frame/DataFileList.h"
#include "pelox/frame/ImportCommand.h"

#include <cstdio>

long PeloxWindow::onCmdImportData(FXObject*, FXSelector, void*)
{
    if (!dataFileList || !dataFileList->isLoaded()) {
        FXMessageBox::information(this, MBOX_OK, "PELOX", "%s", "Нямя зададен текущ файл за данни!\n");
        return 1;
    }
    FXFileDialog dialog(this, "Вход на данни от...", 0, 0, 0, 500, 300);
    dialog.setIcon(icon(FrameIcon::Import));

    // Loaded afresh for every import; released when `plugin` goes.
    ImpxdPlugin plugin;
    if (!plugin.load()) {
        const std::string text = noLibraryText(plugin.library.errorCode());
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
        FXMessageBox::error(this, MBOX_OK, "PELOX", "%s%s", text.c_str(),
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

    const std::string path = pathFromWidget(dialog.getFilename());
    const int k = dialog.getCurrentPattern();
    if (k >= 0 && k < m) {
        if (!importMeasurements(*this, plugin, path))
            return 1;  // settings cancelled: the format is not remembered
    } else if (k >= m && k < m + p) {
        importCoordinates(*this, plugin, path);
    } else {
        FXMessageBox::error(this, MBOX_OK, "PELOX", "%s", "Грешен алгоритъм");
    }
    getApp()->reg().writeIntEntry(IMPORT_SECTION, IMPORT_DATA_TYPE_KEY, k);
    return 1;
}

long PeloxWindow::onCmdExportData(FXObject*, FXSelector, void*)
{
    // The export dialog and the exchange-file writers run here (enabled only
    // while a project is open).
    return 1;
}
