// Commands that open the editors and dialogs on the store. Each dialog is an
// object of its command: made, preset, run modally, read back when accepted.
#include "pelox/frame/PeloxWindow.h"
#include "pelox/dialogs/FittedMessageBox.h"

#include "pelox/compute/plan/RegisterUpdate.h"
#include "pelox/dialogs/AdjParDlg.h"
#include "pelox/dialogs/CnvDialog.h"
#include "pelox/dialogs/CodeDialog.h"
#include "pelox/dialogs/DialogText.h"
#include "pelox/dialogs/MeasureDialog.h"
#include "pelox/dialogs/PointDialog.h"
#include "pelox/dialogs/newPro.h"
#include "pelox/frame/ChildViews.h"
#include "pelox/frame/DataFileList.h"
#include "pelox/views/OtiDialog.h"

#include <algorithm>

long PeloxWindow::onCmdProjectSettings(FXObject*, FXSelector sel, void*)
{
    if (!projectOpen)
        return 1;
    newPro dialog(this, icon(FrameIcon::ProjectSettings));
    dialog.setProjectData(commDat, projectPath, true);
    dialog.setCoordinateSystem(koorDat);
    const FXSelector id = FXSELID(sel);
    if (id == ID_PLAN_SYSTEM || id == ID_HEIGHT_SYSTEM || id == ID_ZONE)
        dialog.setCurrentTab(2);
    if (dialog.execute(PLACEMENT_OWNER)) {
        commDat = dialog.getProjectData();
        koorDat = dialog.getCoordinateSystem();
        projectModified = 1;
    }
    return 1;
}

long PeloxWindow::onCmdAdjustmentParams(FXObject*, FXSelector, void*)
{
    AdjParDlg dialog(this, ID_HELP);
    dialog.setParameters(params);
    if (dialog.execute(PLACEMENT_OWNER)) {
        params = dialog.getParameters();
        // The parameters are saved in the loaded data file: releasing it
        // must ask before the edit is lost.
        projectModified = 1;
        dataModified = 1;
    }
    return 1;
}

long PeloxWindow::onCmdEditPoints(FXObject*, FXSelector, void* ptr)
{
    // ptr: the register position to show (1 from the menu, the picked point
    // from the point list and the geodetic-base scheme).
    const FXival position = reinterpret_cast<FXival>(ptr);
    {
        PointDialog dialog(this, *this, this, ID_SHOW_IF_1970);
        if (position > 0)
            dialog.showPoint(static_cast<FXuint>(position));
        dialog.execute(PLACEMENT_OWNER);  // it edits the register itself
    }
    refreshRegisterViews(*this);
    return 1;
}

long PeloxWindow::onCmdEditMeasurements(FXObject*, FXSelector sel, void* ptr)
{
    FXuint saved = 0;
    {
        MeasureDialog editor(this, *this);
        // From the scheme's station pop-up ptr is the station's display name.
        if (FXSELID(sel) == ID_SCHEME_PLAN && ptr)
            editor.setStationFilter(*static_cast<const FXString*>(ptr));
        saved = editor.execute(PLACEMENT_OWNER);  // 1: copied back, dataModified set
    }
    if (saved == 1) {
        if (dataFileList)
            dataFileList->showLoadedCounts();
        rebuildSchemeIn(baseSchemeWindow);
        rebuildSchemeIn(planSchemeWindow);
        rebuildSchemeIn(levellingSchemeWindow);
    }
    return 1;
}

long PeloxWindow::onCmdEditCodes(FXObject*, FXSelector, void*)
{
    {
        CodeDialog dialog(this, *this);
        dialog.execute(PLACEMENT_OWNER);
    }
    // The point names in the list and the base scheme carry the prefixes.
    refreshRegisterViews(*this);
    return 1;
}

long PeloxWindow::onCmdEditRecodeTables(FXObject*, FXSelector, void*)
{
    CnvDialog dialog(this);
    dialog.execute(PLACEMENT_OWNER);
    return 1;
}

long PeloxWindow::onCmdAccuracy(FXObject*, FXSelector, void*)
{
    OtiDialog dialog(this, *this, "Courier New", icon(FrameIcon::Accuracy));
    dialog.execute(PLACEMENT_SCREEN);
    return 1;
}

long PeloxWindow::onCmdUpdateRegister(FXObject*, FXSelector, void*)
{
    if (FittedMessageBox::question(this, MBOX_YES_NO, "PELOX", "%s", "Списъкът с точките ще се обнови ?") !=
        MBOX_CLICKED_YES)
        return 1;
    const std::size_t protocolBefore = protocolText.size();
    const int pointsBefore = br_points;
    const int result = updatePointRegister(*this);
    refreshRegisterViews(*this);  // shown updated while the box is up
    if (result == REGISTER_UPDATE_DONE) {
        FittedMessageBox::information(this, MBOX_OK, "PELOX", "Регистърът на точките е обновен.\nНови точки: %d",
                                      br_points - pointsBefore);
    } else if (result == REGISTER_UPDATE_NOT_ADJUSTED) {
        FittedMessageBox::information(
            this, MBOX_OK, "PELOX", "%s",
            "Нито плановата, нито нивелачната мрежа е изравнена!\nРегистърът на точките не е обновен.");
    } else if (result == REGISTER_UPDATE_FULL) {
        // The protocol names the points that found no room.
        const FXString text = toWidget(protocolText.substr(std::min(protocolBefore, protocolText.size())));
        FittedMessageBox::error(this, MBOX_OK, "PELOX", "%s", text.text());
        showProtocol();
    }
    return 1;
}

long PeloxWindow::onCmdShowIf1970(FXObject* sender, FXSelector, void*)
{
    const bool is1970 = koorDat.planSystem == planSystem1970();
    sender->handle(this, FXSEL(SEL_COMMAND, is1970 ? ID_SHOW : ID_HIDE), nullptr);
    return 1;
}
