// Import of measurements and coordinates through the plug-in library, and
// the exports.
#include "pelox/frame/PeloxWindow.h"

long PeloxWindow::onCmdImportData(FXObject*, FXSelector, void*)
{
    // The import dialog and the plug-in binding run here (enabled only while
    // a project is open). After a coordinate import: refresh the point list
    // and the geodetic-base scheme.
    return 1;
}

long PeloxWindow::onCmdExportData(FXObject*, FXSelector, void*)
{
    // The export dialog and the exchange-file writers run here (enabled only
    // while a project is open).
    return 1;
}
