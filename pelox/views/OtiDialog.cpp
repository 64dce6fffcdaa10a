/*
 * Shows the accuracy estimates of a project one at a time, as statistics text and as a histogram,
 * and saves the current one or all of them to a file. Picking a list item leads to showSlot, which
 * fills the text, sets the save buttons and asks the canvas to repaint; the paint handler then
 * draws the estimate named by shownIndex. List items count from 0 and estimate slots from 1, so
 * each crossing between them adds or subtracts one.
 */
#include "pelox/views/OtiDialog.h"

#include "pelox/compute/core/Statistics.h"
#include "pelox/dialogs/DialogButtons.h"
#include "pelox/dialogs/DialogText.h"
#include "pelox/dialogs/FittedMessageBox.h"
#include "pelox/dialogs/InfoBox.h"
#include "pelox/files/SafeFile.h"
#include "pelox/views/OtiDialogTexts.h"
#include "pelox/views/ResultTextSave.h"

#include <algorithm>
#include <string>
#include <vector>

FXDEFMAP(OtiDialog) OtiDialogMap[] = {
    FXMAPFUNC(SEL_COMMAND, OtiDialog::ID_SAVE_CURRENT, OtiDialog::onCmdSaveCurrent),
    FXMAPFUNC(SEL_COMMAND, OtiDialog::ID_SAVE_ALL, OtiDialog::onCmdSaveAll),
    FXMAPFUNC(SEL_COMMAND, OtiDialog::ID_LIST, OtiDialog::onCmdSelect),
    FXMAPFUNC(SEL_PAINT, OtiDialog::ID_CANVAS, OtiDialog::onPaintHistogram),
};

FXIMPLEMENT(OtiDialog, FXDialogBox, OtiDialogMap, ARRAYNUMBER(OtiDialogMap))

namespace {

// The statistics boxes line up only in a fixed-pitch font: the first
// installed one whose face contains `face`, else the first listed.
FXFont* makeTextFont(FXApp* app, const FXString& face)
{
    // Copies the face names out, so that the array FOX allocated can be freed before the choice is
    // made.
    std::vector<std::string> faces;
    FXFontDesc* fonts = nullptr;
    FXuint count = 0;
    // The hint limits the listing to fixed-pitch fonts. If it fails, faces stays empty.
    if (FXFont::listFonts(fonts, count, FXString::null, 0, 0, 0, 0, FXFont::Fixed)) {
        for (FXuint i = 0; i < count; ++i)
            faces.emplace_back(fonts[i].face);
        FXFREE(&fonts);
    }
    const int chosen = chooseFixedFace(faces, std::string(face.text()));
    // The caller takes null as "keep the text widget's own font".
    if (chosen < 0)
        return nullptr;
    return new FXFont(app, faces[static_cast<std::size_t>(chosen)].c_str(), 10, FXFont::Normal, FXFont::Straight);
}

}  // namespace

// The store is kept by pointer, not copied, so it must outlive the dialog. The density table is
// built once here and reused by each repaint.
OtiDialog::OtiDialog(FXWindow* owner, ProjectStore& store_, const FXString& face, FXIcon* icon)
    : FXDialogBox(owner, "Оценки на точността", DECOR_TITLE | DECOR_CLOSE | DECOR_BORDER, 0, 0, 0, 0,
                  10, 10, 10, 10, 4, 4),
      store(&store_), density(buildDensityTable())
{
    if (icon)
        setIcon(icon);
    // Each button gets an icon object of its own, so the destructor can delete each pointer
    // exactly once.
    saveIcon = makeAcceptIcon(getApp());
    saveOneIcon = makeAcceptIcon(getApp());
    closeIcon = makeCancelIcon(getApp());

    FXVerticalFrame* area = new FXVerticalFrame(this, LAYOUT_FIX_WIDTH | LAYOUT_FIX_HEIGHT, 0, 0, 850, 510,
                                                0, 0, 0, 0);
    FXHorizontalFrame* buttons = new FXHorizontalFrame(area, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
    // FOX splits the string at the tabs into the button text, the tooltip and the status-line
    // help.
    saveAll = new FXButton(buttons, "Запис на всички \tкоито са възможни\tЗапис във файл на всички възможни оценки",
                           saveIcon, this, ID_SAVE_ALL, BUTTON_NORMAL | ICON_BEFORE_TEXT);
    saveCurrent = new FXButton(buttons, "Запис \tсамо текущата\tЗапис във файл само на текущата оценка", saveOneIcon,
                               this, ID_SAVE_CURRENT, BUTTON_NORMAL | ICON_BEFORE_TEXT);
    new FXButton(buttons, "Затваряне", closeIcon, this, ID_CANCEL, BUTTON_NORMAL | ICON_BEFORE_TEXT | LAYOUT_RIGHT);
    new FXHorizontalSeparator(area, SEPARATOR_GROOVE | LAYOUT_FILL_X);

    FXHorizontalFrame* body = new FXHorizontalFrame(area, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
    FXVerticalFrame* left = new FXVerticalFrame(body, LAYOUT_FIX_WIDTH | LAYOUT_FILL_Y, 0, 0, 305, 0, 0, 0, 0, 0);
    new FXLabel(left, "Оценка на точността от:", nullptr, LAYOUT_LEFT);
    FXVerticalFrame* listFrame = new FXVerticalFrame(left, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X | LAYOUT_FILL_Y,
                                                     0, 0, 0, 0, 0, 0, 0, 0);
    list = new FXList(listFrame, this, ID_LIST, LIST_BROWSESELECT | LAYOUT_FILL_X | LAYOUT_FILL_Y);
    list->setNumVisible(12);
    list->setHelpText(" Изберете оценка за визуализиране");
    new FXVerticalSeparator(body, SEPARATOR_GROOVE | LAYOUT_FILL_Y);

    tabs = new FXTabBook(body, nullptr, 0, TABBOOK_NORMAL | LAYOUT_FILL_X | LAYOUT_FILL_Y);
    new FXTabItem(tabs, " Статистика ");
    FXVerticalFrame* textPage = new FXVerticalFrame(tabs, FRAME_THICK | FRAME_RAISED | LAYOUT_FILL_X | LAYOUT_FILL_Y);
    text = new FXText(textPage, this, ID_TEXT, TEXT_READONLY | LAYOUT_FILL_X | LAYOUT_FILL_Y);
    text->setHelpText(" Статистически анализ на несъвпаденията, разликите или поправките");
    new FXTabItem(tabs, " Хистограма ");
    FXVerticalFrame* canvasPage = new FXVerticalFrame(tabs, FRAME_THICK | FRAME_RAISED | LAYOUT_FILL_X | LAYOUT_FILL_Y);
    canvas = new FXCanvas(canvasPage, this, ID_CANVAS, LAYOUT_FILL_X | LAYOUT_FILL_Y);

    // A face name of three characters or fewer leaves the text in its default font.
    if (face.length() > 3) {
        textFont = makeTextFont(getApp(), face);
        if (textFont)
            text->setFont(textFont);
    }

    // Empty estimates are disabled, not left out. That keeps item index = slot - 1 for the whole
    // list; slot 5, for example, is item 4.
    for (int slot = 1; slot <= LASTESTIMATE; ++slot) {
        list->appendItem(otiCaption(slot));
        if (!otiSlotAvailable(*store, slot))
            list->disableItem(slot - 1);
    }
    // Only the first estimate is tried. If it is empty, nothing is shown and both save buttons
    // stay off until showSlot runs for a filled one.
    if (otiSlotAvailable(*store, 1)) {
        list->setCurrentItem(0);
        // setCurrentItem without its notify argument sends no SEL_COMMAND, so the estimate has to
        // be shown by hand.
        showSlot(0);
    } else {
        saveAll->disable();
        saveCurrent->disable();
    }
    canvasFont = new FXFont(getApp(), "Sans", 8, FXFont::Normal, FXFont::Straight);
    list->setFocus();
}

OtiDialog::~OtiDialog()
{
    // Fonts and icons are not child windows, so FOX does not delete them with the dialog. textFont
    // may be null, which delete accepts.
    delete textFont;
    delete canvasFont;
    delete saveIcon;
    delete saveOneIcon;
    delete closeIcon;
}

void OtiDialog::create()
{
    FXDialogBox::create();
    // The text widget creates its own font, but no widget knows this one. Setting a font that was
    // not created on a drawing context is an error in FOX.
    canvasFont->create();
}

void OtiDialog::showSlot(int index)
{
    // The index is forced into range, so -1 shows the first estimate. It is set before
    // canvas->update(), since the later repaint picks its estimate by it.
    shownIndex = std::clamp(index, 0, LASTESTIMATE - 1);
    const int slot = shownIndex + 1;
    text->setText(toWidget(trimStatisticsText(formatStatistics(*store, slot))));
    // Saving follows the estimate shown: an empty one has nothing to save, and
    // a filled one can be saved even when the first estimate is empty.
    const bool available = otiSlotAvailable(*store, slot);
    for (FXButton* button : {saveAll, saveCurrent}) {
        if (available)
            button->enable();
        else
            button->disable();
    }
    canvas->update();
}

long OtiDialog::onCmdSelect(FXObject*, FXSelector, void*)
{
    const FXint current = list->getCurrentItem();
    // The list gives -1 when it has no current item; such a call leaves the shown estimate as it
    // is.
    if (current >= 0 && current < list->getNumItems())
        showSlot(current);
    return 1;
}

long OtiDialog::onPaintHistogram(FXObject*, FXSelector, void* ptr)
{
    FXEvent* event = static_cast<FXEvent*>(ptr);
    FXDCWindow dc(canvas, event);
    // The background is painted before the check for an empty picture, so an estimate without a
    // histogram wipes out the previous one.
    dc.setForeground(canvas->getBackColor());
    dc.fillRectangle(event->rect.x, event->rect.y, event->rect.w, event->rect.h);

    // The picture is computed for the whole canvas even when only a part is exposed; the event
    // given to the drawing context clips the rest. Taking the size at each paint keeps the
    // histogram fitted to the canvas.
    const HistogramPicture picture =
        histogramPicture(store->accuracyEstimates[shownIndex + 1], canvas->getWidth(), canvas->getHeight(), density);
    if (!picture.drawn)
        return 1;
    dc.setFont(canvasFont);
    for (const HistogramBar& bar : picture.bars) {
        // y grows downwards, so base lies below top: base 200 and top 150 give 50. A bar with base
        // equal to top still gets one pixel.
        const FXint height = std::max(bar.base - bar.top, 1);
        dc.setForeground(FXRGB(230, 230, 230));
        dc.fillRectangle(bar.x, bar.top, bar.width, height);
        dc.setForeground(FXRGB(0, 0, 255));
        dc.drawRectangle(bar.x, bar.top, bar.width, height);
    }
    dc.setForeground(FXRGB(0, 0, 0));
    // A second pass, so that no neighbouring bar is painted over a number. drawText takes y as the
    // baseline, which sets the count just above its bar, and empty bars get none.
    for (const HistogramBar& bar : picture.bars)
        if (bar.count >= 1) {
            const std::string count = std::to_string(bar.count);
            dc.drawText(bar.x + 3, bar.top, count.c_str(), static_cast<FXuint>(count.size()));
        }
    // The curve goes over the bars, and the black lines and labels come last, so they stay
    // readable where they cross.
    dc.setForeground(FXRGB(255, 0, 0));
    for (const HistogramLine& line : picture.curve)
        dc.drawLine(line.x0, line.y0, line.x1, line.y1);
    dc.setForeground(FXRGB(0, 0, 0));
    for (const HistogramLine& line : picture.lines)
        dc.drawLine(line.x0, line.y0, line.x1, line.y1);
    for (const HistogramText& label : picture.texts)
        dc.drawText(label.x, label.y, label.text.c_str(), static_cast<FXuint>(label.text.size()));
    return 1;
}

long OtiDialog::onCmdSaveCurrent(FXObject*, FXSelector, void*)
{
    // Taken from the list, not from shownIndex; with no current item, -1 is clamped to 0 and slot
    // 1 is saved. The file gets the text as formatStatistics returns it, while the screen shows it
    // after trimStatisticsText.
    const int slot = std::clamp(list->getCurrentItem(), 0, LASTESTIMATE - 1) + 1;
    return saveResultText(this, otiSlotPath(*store, slot), formatStatistics(*store, slot), PLACEMENT_OWNER) ? 1 : 0;
}

long OtiDialog::onCmdSaveAll(FXObject*, FXSelector, void*)
{
    std::string path;
    // Leaving the file chooser without a choice ends here, before path is used.
    if (!chooseFileToWrite(this, "Запис на всички оценки във файл", "Файлове с резултати (*.lis)\nВсички файлове (*)",
                           otiAllPath(*store), PLACEMENT_OWNER, path))
        return 1;
    // Asked before the file is opened for writing. Only an explicit yes goes on, so closing the
    // box counts as no. The path is passed as an argument and not inside the format, so a "%" in a
    // file name does no harm.
    if (fileExists(path) &&
        FittedMessageBox::question(this, MBOX_YES_NO, "PELOX", "Файлът \"%s\" вече съществува.\n\nЩе го унищожите ли?",
                               path.c_str()) != MBOX_CLICKED_YES)
        return 0;
    // A failed write is reported with the path and a reason line, and the dialog stays open for
    // another try.
    if (!writeOtiListing(*store, path)) {
        FittedMessageBox::error(this, MBOX_OK, "Грешка:", "Не се създава \"%s\"!%s",
                                pathForBox(getApp(), path).text(), fileReasonLine(path, true).text());
        return 0;
    }
    return 1;
}
