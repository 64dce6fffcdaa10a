/*
 * Shows a modal pop-up for one scheme point and decides from its result text what the buttons may
 * do. The constructor lays out the widgets, sizes them to the point text and formats the
 * adjustment results once. Both the edit and results commands then test that stored text for the
 * "not a station" phrase before going on. Editing is only recorded here as a flag, which the
 * caller reads after the dialog has closed. The host and store are kept as plain pointers, so both
 * must outlive the dialog.
 */
#include "pelox/views/StnDialog.h"

#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/levelling/Pinm.h"
#include "pelox/compute/plan/Pipm.h"
#include "pelox/dialogs/FittedMessageBox.h"
#include "pelox/dialogs/InfoBox.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"
#include "pelox/views/PeloxDrawing.h"
#include "pelox/views/ResultTextSave.h"
#include "pelox/views/SchemeHost.h"
#include "pelox/views/SchemeModel.h"

#include <algorithm>

using namespace FX;

FXDEFMAP(StnDialog) StnDialogMap[] = {
    FXMAPFUNC(SEL_COMMAND, StnDialog::ID_EDIT, StnDialog::onCmdEdit),
    FXMAPFUNC(SEL_COMMAND, StnDialog::ID_RESULTS, StnDialog::onCmdResults),
    FXMAPFUNC(SEL_COMMAND, StnDialog::ID_CLOSE, StnDialog::onCmdClose),
};

FXIMPLEMENT(StnDialog, FXDialogBox, StnDialogMap, ARRAYNUMBER(StnDialogMap))

StnDialog::StnDialog(SchemeHost& schemeHost, ProjectStore& projectStore, const FXString& pointText, int stnRow,
                     const FXString& stationLabel, unsigned flags)
    : FXDialogBox(schemeHost.ownerWindow(), " Информация за станция:", DECOR_TITLE | DECOR_CLOSE | DECOR_BORDER, 0, 0,
                  0, 0, 10, 10, 10, 10, 4, 4),
      host(&schemeHost), store(&projectStore), row(stnRow), label(stationLabel)
{
    // The pop-up carries the main window's icon; "Затваряне" the icon of the
    // scheme's own close command.
    if (FXTopWindow* owner = dynamic_cast<FXTopWindow*>(schemeHost.ownerWindow())) {
        setIcon(owner->getIcon());
        setMiniIcon(owner->getMiniIcon());
    }
    FXIcon* closeIcon = schemeHost.commandIcon(FXSEL(SEL_COMMAND, PeloxDrawing::ID_CLOSE_CHILD));

    FXVerticalFrame* frame =
        new FXVerticalFrame(this, LAYOUT_FIX_WIDTH | LAYOUT_FIX_HEIGHT | LAYOUT_FILL, 0, 0, 350, 250);
    FXButton* close = new FXButton(frame, "Затваряне", closeIcon, this, ID_CLOSE,
                                   BUTTON_NORMAL | ICON_BEFORE_TEXT | LAYOUT_CENTER_X, 0, 0, 0, 0, 15, 15);
    new FXHorizontalSeparator(frame);
    FXHorizontalFrame* row1 = new FXHorizontalFrame(frame, LAYOUT_FILL);
    FXVerticalFrame* buttons = new FXVerticalFrame(row1, LAYOUT_FIX_WIDTH | LAYOUT_FIX_HEIGHT, 0, 0, 110, 110);
    new FXButton(buttons, "Редактиране", nullptr, this, ID_EDIT, BUTTON_NORMAL | LAYOUT_FIX_WIDTH | LAYOUT_FIX_HEIGHT,
                 0, 0, 100, 50);
    new FXButton(buttons, "Резултати\nот изравнение", nullptr, this, ID_RESULTS,
                 BUTTON_NORMAL | LAYOUT_FIX_WIDTH | LAYOUT_FIX_HEIGHT, 0, 0, 100, 50);
    new FXVerticalSeparator(row1);
    // The point text scrolls when it is larger than the screen allows;
    // otherwise the pop-up grows beyond 350 x 250 until all of it shows.
    FXScrollWindow* scroller = new FXScrollWindow(row1, LAYOUT_FILL);
    pointLabel = new FXLabel(scroller, pointText, nullptr, LABEL_NORMAL | JUSTIFY_LEFT | JUSTIFY_TOP);
    const FXint slack = 24;  // frame spacing, separators and the scroller's border
    // The sum is the button column, the text and two slacks: a label 300 wide asks for 110 + 300 +
    // 48 = 458, while one up to 192 wide stays at 350.
    const FXint wanted = std::max(350, 110 + pointLabel->getDefaultWidth() + 2 * slack);
    const FXint tall =
        std::max(250, close->getDefaultHeight() + std::max(110, pointLabel->getDefaultHeight()) + 2 * slack);
    FXWindow* root = getApp()->getRootWindow();
    // The screen cap leaves 100 pixels free but never drops below 350, so on a root window 400
    // wide the frame is still 350, not 300.
    frame->setWidth(std::min(wanted, std::max(350, root->getWidth() - 100)));
    frame->setHeight(std::min(tall, std::max(250, root->getHeight() - 100)));

    // Plan is tested first and wins if both flags are set; with neither, the result stays empty.
    if (flags & scheme::SCHEME_PLAN) {
        // The formatter reports its maxima through these; the pop-up has no use for them.
        double largest = 0.0, largestNormed = 0.0;
        result = formatStationTable(*store, row, &largest, &largestNormed);
    } else if (flags & scheme::SCHEME_LEVELLING) {
        double largest = 0.0;
        result = formatHeightTableHead(*store) + formatHeightStationRows(*store, row, largest) +
                 "|__________|__________|_______________|_______________|_____________|________|\n\n";
    }
}

// Searches in cp1251, the encoding of the result. The phrase must follow some other text: a match
// at position 0 does not count, and an empty result gives false.
bool StnDialog::notAStation() const
{
    const std::size_t at = result.find(cp1251::lit("не е станция"));
    return at != std::string::npos && at > 0;
}

void StnDialog::notAStationBox()
{
    // Owned by the scheme's window, not by this dialog, because onCmdEdit has already hidden the
    // pop-up when the box appears.
    FittedMessageBox::information(host->ownerWindow(), MBOX_OK, "Грешка!", "Точката не е станция !");
}

long StnDialog::onCmdEdit(FXObject*, FXSelector, void*)
{
    // Cancelling ends the modal loop, but execute() returns only after this handler does, so the
    // flag set below is ready for the caller. The execute() result is the same as for a plain
    // close; only editRequested() tells them apart.
    handle(this, FXSEL(SEL_COMMAND, ID_CANCEL), nullptr);
    if (notAStation())
        notAStationBox();
    else
        editWanted = true;
    return 1;
}

long StnDialog::onCmdResults(FXObject*, FXSelector, void*)
{
    if (notAStation()) {
        notAStationBox();
        return 1;
    }
    // Fifteen pixels a line plus 100 for the rest: 20 lines give 400. With a root height of 1080
    // the cap is 930, which 60 lines (1000) would reach.
    const int lines = static_cast<int>(std::count(result.begin(), result.end(), '\n'));
    // A long table scrolls inside the box rather than growing past the screen.
    const int height = std::min(15 * lines + 100, std::max(200, getApp()->getRootWindow()->getHeight() - 150));
    InfoBox box(this, 660, height, "Courier New");
    box.setReportText(result);
    // A nonzero result from the box means the text is to be saved; otherwise nothing is written.
    if (box.execute(PLACEMENT_OWNER))
        saveResultText(this, listingPath(*store, "Abris.lis"), result, PLACEMENT_SCREEN);
    return 1;
}

long StnDialog::onCmdClose(FXObject*, FXSelector, void*)
{
    handle(this, FXSEL(SEL_COMMAND, ID_CANCEL), nullptr);
    return 0;
}
