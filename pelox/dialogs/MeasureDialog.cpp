/*
 * Builds and runs the modal editor for stations and their measurements. The constructor makes a
 * MeasureEditModel from the store and lays out three parts: the station list, the station group
 * with its table, and the group for one measurement. create fills the list and chooses a station,
 * and the message map routes the widgets' events to the handlers. Edits stay in the model until
 * execute sees the modal loop end with 1 and writes them to the store; any other ending leaves the
 * store as it was.
 */
#include "pelox/dialogs/MeasureDialog.h"

#include "pelox/dialogs/DialogText.h"
#include "pelox/dialogs/FittedMessageBox.h"
#include "pelox/dialogs/GlobalRename.h"
#include "pelox/dialogs/MeasureDialogIcons.h"
#include "pelox/dialogs/MeasureEditTexts.h"
#include "pelox/dialogs/NumberDlg.h"
#include "pelox/dialogs/PointEditWidgets.h"

#include <algorithm>
#include <fxkeys.h>

// The range entries rely on consecutive ids: the sort options, the checks and the value fields
// each form a run in the enum, and an id put inside a run falls to that run's handler. The station
// list sends both SEL_COMMAND and SEL_CHANGED to one handler, as does the height class spinner.
// The SEL_UPDATE entries are asked again and again while the program is idle, so those handlers
// should stay cheap.
FXDEFMAP(MeasureDialog) MeasureDialogMap[] = {
    FXMAPFUNC(SEL_COMMAND, MeasureDialog::ID_SAVE, MeasureDialog::onCmdSave),
    FXMAPFUNC(SEL_UPDATE, MeasureDialog::ID_SAVE, MeasureDialog::onUpdSave),
    FXMAPFUNC(SEL_COMMAND, MeasureDialog::ID_CLOSE, MeasureDialog::onCmdClose),
    FXMAPFUNC(SEL_CLOSE, 0, MeasureDialog::onCmdClose),
    FXMAPFUNC(SEL_KEYPRESS, 0, MeasureDialog::onKeyPress),
    FXMAPFUNC(SEL_KEYRELEASE, 0, MeasureDialog::onKeyRelease),

    FXMAPFUNC(SEL_COMMAND, MeasureDialog::ID_STATION_LIST, MeasureDialog::onCmdStationList),
    FXMAPFUNC(SEL_CHANGED, MeasureDialog::ID_STATION_LIST, MeasureDialog::onCmdStationList),
    FXMAPFUNC(SEL_LEFTBUTTONPRESS, MeasureDialog::ID_STATION_LIST, MeasureDialog::onStationListPress),
    FXMAPFUNC(SEL_VERIFY, MeasureDialog::ID_FILTER, MeasureDialog::onVerifyFilter),
    FXMAPFUNC(SEL_CHANGED, MeasureDialog::ID_FILTER, MeasureDialog::onChangedFilter),
    FXMAPFUNCS(SEL_COMMAND, MeasureDialog::ID_SORT_FIRST, MeasureDialog::ID_SORT_LAST, MeasureDialog::onCmdSort),
    FXMAPFUNC(SEL_COMMAND, MeasureDialog::ID_STATION_TAKES_PART, MeasureDialog::onCmdStationTakesPart),
    FXMAPFUNC(SEL_UPDATE, MeasureDialog::ID_STATION_TAKES_PART, MeasureDialog::onUpdStationTakesPart),
    FXMAPFUNC(SEL_CHANGED, MeasureDialog::ID_INSTRUMENT_HEIGHT, MeasureDialog::onChangedInstrumentHeight),
    FXMAPFUNC(SEL_COMMAND, MeasureDialog::ID_HEIGHT_CLASS, MeasureDialog::onCmdHeightClass),
    FXMAPFUNC(SEL_CHANGED, MeasureDialog::ID_HEIGHT_CLASS, MeasureDialog::onCmdHeightClass),
    FXMAPFUNC(SEL_UPDATE, MeasureDialog::ID_RENAME_STATION, MeasureDialog::onUpdStationCommand),
    FXMAPFUNC(SEL_UPDATE, MeasureDialog::ID_DELETE_STATION, MeasureDialog::onUpdStationCommand),
    FXMAPFUNC(SEL_COMMAND, MeasureDialog::ID_RENAME_STATION, MeasureDialog::onCmdRenameStation),
    FXMAPFUNC(SEL_COMMAND, MeasureDialog::ID_DELETE_STATION, MeasureDialog::onCmdDeleteStation),

    FXMAPFUNC(SEL_LEFTBUTTONPRESS, MeasureDialog::ID_MEASURE_TABLE, MeasureDialog::onTablePress),
    FXMAPFUNC(SEL_KEYPRESS, MeasureDialog::ID_MEASURE_TABLE, MeasureDialog::onTableKey),
    FXMAPFUNC(SEL_DOUBLECLICKED, MeasureDialog::ID_MEASURE_TABLE, MeasureDialog::onCmdRenameTarget),
    FXMAPFUNCS(SEL_COMMAND, MeasureDialog::ID_MEASURE_TAKES_PART, MeasureDialog::ID_IN_HEIGHT,
               MeasureDialog::onCmdMeasureCheck),
    FXMAPFUNCS(SEL_COMMAND, MeasureDialog::ID_DIRECTION_PART, MeasureDialog::ID_HEIGHT_DIFF_PART,
               MeasureDialog::onCmdMeasureCheck),
    FXMAPFUNCS(SEL_UPDATE, MeasureDialog::ID_MEASURE_TAKES_PART, MeasureDialog::ID_IN_HEIGHT,
               MeasureDialog::onUpdMeasureCheck),
    FXMAPFUNCS(SEL_UPDATE, MeasureDialog::ID_DIRECTION_PART, MeasureDialog::ID_HEIGHT_DIFF_PART,
               MeasureDialog::onUpdMeasureCheck),
    FXMAPFUNC(SEL_UPDATE, MeasureDialog::ID_SIGNAL_HEIGHT, MeasureDialog::onUpdMeasureField),
    FXMAPFUNCS(SEL_UPDATE, MeasureDialog::ID_ZENITH, MeasureDialog::ID_CODE, MeasureDialog::onUpdMeasureField),
    FXMAPFUNC(SEL_CHANGED, MeasureDialog::ID_SIGNAL_HEIGHT, MeasureDialog::onChangedSignalHeight),
    FXMAPFUNC(SEL_VERIFY, MeasureDialog::ID_CODE, MeasureDialog::onVerifyCode),
    FXMAPFUNC(SEL_CHANGED, MeasureDialog::ID_CODE, MeasureDialog::onChangedCode),
    FXMAPFUNC(SEL_UPDATE, MeasureDialog::ID_RENAME_TARGET, MeasureDialog::onUpdMeasureCommand),
    FXMAPFUNC(SEL_UPDATE, MeasureDialog::ID_DELETE_MEASURE, MeasureDialog::onUpdMeasureCommand),
    FXMAPFUNC(SEL_COMMAND, MeasureDialog::ID_RENAME_TARGET, MeasureDialog::onCmdRenameTarget),
    FXMAPFUNC(SEL_COMMAND, MeasureDialog::ID_DELETE_MEASURE, MeasureDialog::onCmdDeleteMeasure),
    FXMAPFUNC(SEL_COMMAND, MeasureDialog::ID_RENAME_ALL, MeasureDialog::onCmdRenameAll),
    FXMAPFUNC(SEL_COMMAND, MeasureDialog::ID_RENUMBER_DETAILS, MeasureDialog::onCmdRenumberDetails),
};

FXIMPLEMENT(MeasureDialog, FXTopWindow, MeasureDialogMap, ARRAYNUMBER(MeasureDialogMap))

namespace {

constexpr FXuint FIELD = FRAME_SUNKEN | FRAME_THICK;
// TEXTFIELD_LIMITED makes the column count of a field the most characters it takes as well as its
// width, so the 9 and 8 columns given below also bound what can be typed.
constexpr FXuint REAL_FIELD = TEXTFIELD_REAL | TEXTFIELD_LIMITED | JUSTIFY_RIGHT | FIELD;

// Indexed by the station order, which is also the offset from ID_SORT_FIRST, so the texts must
// keep the order of that enum. Tabs part the label, the tooltip and the status line help.
const char* const SORT_OPTIONS[STATIONORDERCOUNT] = {
    "Възх. азбучен\tСортиране във\nвъзходящ азбучен ред\tСортиране на станциите във възходящ азбучен ред",
    "Низх. азбучен\tСортиране в\nнизходящ азбучен ред\tСортиране на станциите в низходящ азбучен ред",
    "По възх. тип\tСортиране във\nвъзходящ тип\tСортиране на станциите по възходящ тип",
    "По низх. тип\tСортиране в\nнизходящ тип\tСортиране на станциите по низходящ тип",
    "По възх. клас\tСортиране във\nвъзходящ клас\tСортиране на станциите по възходящ клас",
    "По низх. клас\tСортиране в\nнизходящ клас\tСортиране на станциите по низходящ клас",
};

// Has no target and is read-only, so it sends nothing and shows whatever the dialog puts in it.
FXTextField* shownField(FXComposite* parent, FXint columns)
{
    return new FXTextField(parent, columns, nullptr, 0, FIELD | TEXTFIELD_READONLY | JUSTIFY_RIGHT);
}

}  // namespace

// The store is borrowed and must outlive the dialog, since execute writes to it at the end; the
// model belongs to the dialog.
MeasureDialog::MeasureDialog(FXWindow* owner, ProjectStore& projectStore)
    : FXTopWindow(owner, "Редактиране на измервания", nullptr, nullptr, DECOR_TITLE | DECOR_BORDER, 0, 0, 0, 0,
                  0, 0, 0, 0, 0, 0)
    , store(&projectStore)
    , model(new MeasureEditModel(projectStore))
{
    tickIcon = makeStationTickIcon(getApp());
    blankIcon = makeStationBlankIcon(getApp());

    // At least 780 x 450, wider where the toolkit's font needs it.
    FXVerticalFrame* frame = new FXVerticalFrame(this, LAYOUT_FILL_X | LAYOUT_FILL_Y);
    // An invisible strip one pixel high whose fixed width keeps the window from getting narrower
    // than 780.
    new FXFrame(frame, LAYOUT_FIX_WIDTH | LAYOUT_FIX_HEIGHT, 0, 0, 780, 1, 0, 0, 0, 0);
    // Widgets packed to the bottom or the right take the outer edge in the order they are made. So
    // the button row lies under the separator made after it, and "Затваряне" stands to the right
    // of "Запис".
    FXHorizontalFrame* bottom = new FXHorizontalFrame(frame, LAYOUT_BOTTOM | LAYOUT_FILL_X | PACK_UNIFORM_WIDTH);
    new FXButton(bottom, "Затваряне", nullptr, this, ID_CLOSE, BUTTON_NORMAL | LAYOUT_RIGHT);
    new FXButton(bottom, "Запис", nullptr, this, ID_SAVE, BUTTON_NORMAL | LAYOUT_RIGHT);
    new FXButton(bottom, "Преименува всички", nullptr, this, ID_RENAME_ALL, BUTTON_NORMAL | LAYOUT_LEFT);
    new FXButton(bottom,
                 "Уник. подробни\tУникални номвра на подробните точки\tПреномериране на подробните точки",
                 nullptr, this, ID_RENUMBER_DETAILS, BUTTON_NORMAL | LAYOUT_LEFT);
    new FXHorizontalSeparator(frame, SEPARATOR_GROOVE | LAYOUT_BOTTOM | LAYOUT_FILL_X);

    FXHorizontalFrame* body = new FXHorizontalFrame(frame, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
    // The same means for the height: a strip one pixel wide and 400 high holds the body open, and
    // the button row and separator add to it.
    new FXFrame(body, LAYOUT_FIX_WIDTH | LAYOUT_FIX_HEIGHT, 0, 0, 1, 400, 0, 0, 0, 0);
    buildStationColumn(body);
    // Made before the station group for two reasons: it takes the right edge while the station
    // group fills the rest, and the station group's "Измерване" check needs it as a target.
    FXGroupBox* measureGroup = new FXGroupBox(body, "Измерване:",
                                              GROUPBOX_TITLE_LEFT | FRAME_GROOVE | LAYOUT_RIGHT | LAYOUT_FILL_Y);
    buildMeasureGroup(measureGroup);
    buildStationGroup(body, measureGroup);
    stationList->setFocus();
}

MeasureDialog::~MeasureDialog()
{
    // The popup, the icons and the model are released here by hand; the child widgets go with the
    // window.
    delete sortPopup;
    delete tickIcon;
    delete blankIcon;
    delete model;
}

void MeasureDialog::buildStationColumn(FXComposite* parent)
{
    FXVerticalFrame* column = new FXVerticalFrame(parent, LAYOUT_FIX_WIDTH | LAYOUT_FILL_Y, 0, 0, 100, 0,
                                                  0, 0, 0, 0);
    new FXLabel(column, "Списък на\nстанциите");
    FXVerticalFrame* sunken = new FXVerticalFrame(column, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X | LAYOUT_FILL_Y,
                                                  0, 0, 0, 0, 0, 0, 0, 0);
    stationList = new FXList(sunken, this, ID_STATION_LIST, LIST_BROWSESELECT | LAYOUT_FILL_X | LAYOUT_FILL_Y);
    stationList->setNumVisible(12);
    sortPopup = new FXPopup(this);
    // Option k sends ID_SORT_FIRST + k, so the third option, k = 2, reports the order by ascending
    // type.
    for (int k = 0; k < STATIONORDERCOUNT; ++k)
        new FXOption(sortPopup, SORT_OPTIONS[k], nullptr, this, static_cast<FXSelector>(ID_SORT_FIRST + k),
                     JUSTIFY_HZ_APART | ICON_AFTER_TEXT);
    FXOptionMenu* sortMenu = new FXOptionMenu(column, sortPopup, FRAME_RAISED | FRAME_THICK | JUSTIFY_HZ_APART |
                                                                      ICON_AFTER_TEXT | LAYOUT_FILL_X);
    // Each typed change arrives first as SEL_VERIFY, where it can still be refused, and then as
    // SEL_CHANGED with the new text in place.
    filterField = new FXTextField(column, 12, this, ID_FILTER, FIELD | LAYOUT_FILL_X);
    // Wide enough for the longest sort order ("Възх. азбучен" and its arrow).
    if (getApp()->getNormalFont()->id())
        column->setWidth(std::max(column->getWidth(), sortMenu->getDefaultWidth()));
}

void MeasureDialog::buildStationGroup(FXComposite* parent, FXWindow* measureGroup)
{
    FXGroupBox* group = new FXGroupBox(parent, "Станция", GROUPBOX_TITLE_LEFT | FRAME_GROOVE | LAYOUT_FILL_X |
                                                             LAYOUT_FILL_Y);
    FXHorizontalFrame* nameRow = new FXHorizontalFrame(group, LAYOUT_FILL_X);
    new FXLabel(nameRow, "Станция:");
    stationNameField = new FXTextField(nameRow, 10, nullptr, 0, FIELD | TEXTFIELD_READONLY);
    new FXButton(nameRow, "Преименуване", nullptr, this, ID_RENAME_STATION, BUTTON_NORMAL);
    new FXButton(nameRow, "Изтриване", nullptr, this, ID_DELETE_STATION, BUTTON_NORMAL);

    // The grid is filled row by row, seven widgets to a row: label, field, unit, label, field,
    // unit, check. A widget added or removed shifts all those after it.
    FXMatrix* grid = new FXMatrix(group, 7, MATRIX_BY_COLUMNS | LAYOUT_FILL_X);
    new FXLabel(grid, "Височина на\nинструмента");
    instrumentHeightField = new FXTextField(grid, 9, this, ID_INSTRUMENT_HEIGHT, REAL_FIELD);
    new FXLabel(grid, "m");
    new FXLabel(grid, "Клас по\nвисочина");
    heightClassSpinner = new FXSpinner(grid, 2, this, ID_HEIGHT_CLASS, SPIN_NORMAL | FIELD);
    heightClassSpinner->setRange(1, 20);
    // Stands in for the unit the height class does not have; without it "Участва" would slip into
    // the sixth column and the second row would start one cell early.
    new FXFrame(grid, FRAME_NONE);
    new FXCheckButton(grid, "Участва", this, ID_STATION_TAKES_PART);
    new FXLabel(grid, "Брой\nизмервания");
    measureCountField = shownField(grid, 5);
    new FXLabel(grid, "бр.");
    new FXLabel(grid, "Брой\nориентации");
    orientationCountField = shownField(grid, 5);
    new FXLabel(grid, "бр.");
    // Needs no handler in this class: the group answers ID_TOGGLESHOWN itself by showing or
    // hiding, and its update message keeps the check in step with its state.
    new FXCheckButton(grid, "Измерване", measureGroup, FXWindow::ID_TOGGLESHOWN);

    FXVerticalFrame* sunken = new FXVerticalFrame(group, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X | LAYOUT_FILL_Y,
                                                  0, 0, 0, 0, 0, 0, 0, 0);
    measureTable = new FXTable(sunken, this, ID_MEASURE_TABLE, TABLE_READONLY | LAYOUT_FILL_X | LAYOUT_FILL_Y);
    // Starts without rows; the column count must be set before the header texts and widths below.
    measureTable->setTableSize(0, MEASURECOLUMNCOUNT);
    measureTable->setVisibleRows(5);
    // Seven of the columns count as visible, so the last one, "Код", is reached by scrolling.
    measureTable->setVisibleColumns(7);
    measureTable->setColumnHeaderHeight(35);
    measureTable->setRowHeaderWidth(0);
    measureTable->getColumnHeader()->setTarget(nullptr);  // a header click sorts nothing
    // Texts and widths are indexed by column number, so both lists must follow the order of the
    // column constants.
    static const char* const headers[MEASURECOLUMNCOUNT] = {
        "Точка", "Височина\nна сигнала", "Посока", "Зенитен\nъгъл",
        "Наклонено\nразстояние", "Хоризонтално\nразстояние", "Превишение", "Код",
    };
    static const FXint widths[MEASURECOLUMNCOUNT] = {60, 75, 70, 70, 75, 80, 75, 60};
    FXint visibleWidth = 0;
    for (int c = 0; c < MEASURECOLUMNCOUNT; ++c) {
        measureTable->setColumnText(c, headers[c]);
        const bool distance = c == COLUMN_SLOPE_DISTANCE || c == COLUMN_HORIZ_DISTANCE || c == COLUMN_HEIGHT_DIFF;
        // The listed width is a minimum, widened when the header or the text of an empty distance
        // cell needs more.
        const FXint width = std::max(widths[c], neededColumnWidth(headers[c], distance));
        measureTable->setColumnWidth(c, width);
        if (c < 7)
            visibleWidth += width;
    }
    // The table asks for its visible columns at the default column width (100
    // pixels unless set), which made the editor 1150 pixels wide; the width
    // of the seven columns it shows keeps it within a 1024 x 768 screen.
    // Columns widened for their texts scroll within that width.
    constexpr FXint SHOWN_COLUMNS_WIDTH = 505;
    // The first seven listed widths add up to 505 and columns can only be wider than listed, so
    // the minimum is 505 and the default becomes 505 / 7 = 72. Seven such columns ask for 504
    // pixels.
    measureTable->setDefColumnWidth(std::min(visibleWidth, SHOWN_COLUMNS_WIDTH) / 7);
}

// A result of 0 makes the caller fall back on its listed width, which is what happens when the
// dialog is built before the fonts exist.
FXint MeasureDialog::neededColumnWidth(const char* header, bool distance) const
{
    // Every line of the header and, in a distance column, the "Не измерено"
    // of an empty cell, with the cell's margins; nothing when the fonts are
    // not made yet.
    constexpr FXint CELL_MARGINS = 8;
    FXFont* headerFont = measureTable->getColumnHeader()->getFont();
    FXFont* cellFont = measureTable->getFont();
    if (!headerFont->id() || !cellFont->id())
        return 0;
    FXint width = distance ? cellFont->getTextWidth(FXString("Не измерено")) : 0;
    const FXString text(header);
    // A header with one line break has two sections: "Височина\nна сигнала" is measured as
    // "Височина" and "на сигнала", and the wider one counts.
    for (FXint line = 0, count = text.contains('\n') + 1; line < count; ++line)
        width = std::max(width, headerFont->getTextWidth(text.section('\n', line)));
    return width + CELL_MARGINS;
}

void MeasureDialog::buildMeasureGroup(FXComposite* parent)
{
    FXHorizontalFrame* targetRow = new FXHorizontalFrame(parent, LAYOUT_FILL_X);
    new FXLabel(targetRow, "Към точка:");
    targetField = new FXTextField(targetRow, 10, nullptr, 0, FIELD | TEXTFIELD_READONLY);
    FXVerticalFrame* buttons = new FXVerticalFrame(targetRow, PACK_UNIFORM_WIDTH, 0, 0, 0, 0, 0, 0, 0, 0);
    new FXButton(buttons, "Преименуване", nullptr, this, ID_RENAME_TARGET, BUTTON_NORMAL);
    new FXButton(buttons, "Изтриване", nullptr, this, ID_DELETE_MEASURE, BUTTON_NORMAL);

    new FXCheckButton(parent, "Измерването участва", this, ID_MEASURE_TAKES_PART);
    new FXCheckButton(parent, "Измерването участва\nв плановата мрежа", this, ID_IN_PLAN);
    new FXCheckButton(parent, "Измерването участва\nвъв височината мрежа", this, ID_IN_HEIGHT);

    // Four widgets to a row: label, field, unit and a check, with an empty frame where a row has
    // no check.
    FXMatrix* grid = new FXMatrix(parent, 4, MATRIX_BY_COLUMNS | LAYOUT_FILL_X);
    new FXLabel(grid, "Височина на\nсигнала");
    signalHeightField = new FXTextField(grid, 8, this, ID_SIGNAL_HEIGHT, REAL_FIELD);
    // No measurement is chosen yet, so no number should show. Setting the text from code sends no
    // SEL_CHANGED, so the model is not touched.
    signalHeightField->setText("");
    new FXLabel(grid, "m");
    new FXFrame(grid, FRAME_NONE);
    static const char* const names[5] = {"Зенитен\nъгъл", "Посока", "Наклонено\nразстояние",
                                         "Хоризонтално\nразстояние", "Превишение"};
    static const char* const units[5] = {"g", "g", "m", "m", "m"};
    // k ties the three lists to the ids. Row 3, the horizontal distance, gets the field ID_ZENITH
    // + 3 and the check ID_DIRECTION_PART + 2; the check lags by one because the zenith angle in
    // row 0 has none. The enum must keep both runs in this order.
    for (int k = 0; k < 5; ++k) {
        new FXLabel(grid, names[k]);
        valueFields[k] = new FXTextField(grid, 11, this, static_cast<FXSelector>(ID_ZENITH + k),
                                         FIELD | TEXTFIELD_READONLY | JUSTIFY_RIGHT);
        new FXLabel(grid, units[k]);
        if (k == 0)
            new FXFrame(grid, FRAME_NONE);
        else
            new FXCheckButton(grid, "Участва", this, static_cast<FXSelector>(ID_DIRECTION_PART + k - 1));
    }
    new FXLabel(grid, "Код");
    codeField = new FXTextField(grid, 8, this, ID_CODE, FIELD);
}

// The icons are created here because they are held by the dialog, not handed to a widget at
// construction. Without copies in the model the window stays empty.
void MeasureDialog::create()
{
    FXTopWindow::create();
    tickIcon->create();
    blankIcon->create();
    if (!model->hasCopies())
        return;
    fillStationList();
    // Read after filling, since filling can change it; an empty list gives -1, which is then
    // passed on to chooseStationItem. The first item is chosen when the remembered station is none
    // of the model's.
    const FXint current = stationList->getCurrentItem();
    if (stationList->getNumItems() > 0 && !model->isStation(currentStation))
        chooseStationItem(0);
    else
        chooseStationItem(current);
}

// A name that does not give a valid filter text clears the field. Setting the text sends no change
// message, so the list is not refilled here; call this before execute, whose create fills it.
void MeasureDialog::setStationFilter(const FXString& displayName)
{
    const std::string filter = stationFilterOf(fromWidget(displayName));
    filterField->setText(isStationFilterText(filter) ? toWidget(filter) : FXString());
}

// Returns 1 after the edits were written to the store and 0 in every other case, including a model
// without copies, where the reason is shown and the window is never opened.
FXuint MeasureDialog::execute(FXuint placement)
{
    if (!model->hasCopies()) {
        errorBox(toWidget(model->statusMessage()));
        return 0;
    }
    create();
    show(placement);
    getApp()->refresh();
    const FXint result = getApp()->runModalFor(this);
    // The loop can also be ended with other codes, so anything but the 1 from onCmdSave counts as
    // cancelled.
    if (result != 1)
        return 0;
    model->saveTo(*store);
    return 1;
}

// Just ends the loop with 1; the writing is done by execute once runModalFor returns. The window
// is hidden, not deleted, because execute still uses the object.
long MeasureDialog::onCmdSave(FXObject*, FXSelector, void*)
{
    getApp()->stopModal(this, 1);
    hide();
    return 1;
}

// Keeps "Запис" disabled until the model differs from what it was loaded with.
long MeasureDialog::onUpdSave(FXObject* sender, FXSelector, void*)
{
    return answerEnabled(sender, this, model->isModified());
}

// Serves the button, the window's close request and Escape. Answering the close request here
// matters, as a top window's own way of closing deletes it while execute is still running.
long MeasureDialog::onCmdClose(FXObject*, FXSelector, void*)
{
    getApp()->stopModal(this, 0);
    hide();
    return 1;
}

long MeasureDialog::onKeyPress(FXObject* sender, FXSelector sel, void* ptr)
{
    // The focused widget and the accelerators get the key first, so Escape closes the editor only
    // when none of them used it.
    if (FXTopWindow::onKeyPress(sender, sel, ptr))
        return 1;
    if (static_cast<FXEvent*>(ptr)->code == KEY_Escape)
        return onCmdClose(this, 0, nullptr);
    return 0;
}

// Claims the release that belongs to the Escape press above, so that it is not passed on as an
// unhandled key.
long MeasureDialog::onKeyRelease(FXObject* sender, FXSelector sel, void* ptr)
{
    if (FXTopWindow::onKeyRelease(sender, sel, ptr))
        return 1;
    return static_cast<FXEvent*>(ptr)->code == KEY_Escape ? 1 : 0;
}

// The text is an argument of "%s" and not the format itself, so a percent sign in a name is shown
// as it is. Closing the box without an answer counts as no.
bool MeasureDialog::askYesNo(const FXString& text)
{
    return FittedMessageBox::question(this, MBOX_YES_NO, "PELOX", "%s", text.text()) == MBOX_CLICKED_YES;
}

void MeasureDialog::informationBox(const FXString& text)
{
    FittedMessageBox::information(this, MBOX_OK, "PELOX", "%s", text.text());
}

void MeasureDialog::errorBox(const FXString& text)
{
    // execute reports a failed model before this window is created, so the box is placed over the
    // owner when there is one.
    FittedMessageBox::error(getOwner() ? getOwner() : this, MBOX_OK, "PELOX", "%s", text.text());
}

// On cancel it returns false and leaves number as the caller had it.
bool MeasureDialog::askPointNumber(FXint preset, FXint& number)
{
    NumberDlg dialog(this);
    dialog.setNumber(static_cast<FXuint>(preset), 2);
    if (!dialog.execute(PLACEMENT_OWNER))
        return false;
    number = dialog.getNumber(2);
    return true;
}

// Works like askPointNumber, but the dialog also shows the name the number is for.
bool MeasureDialog::askGlobalNumber(const FXString& name, FXint preset, FXint& number)
{
    GlobalRename dialog(this);
    dialog.setCurrent(name, static_cast<FXuint>(preset), 2);
    if (!dialog.execute(PLACEMENT_OWNER))
        return false;
    number = dialog.getNumber(2);
    return true;
}

// start is both the preset and the result, so the caller's old value is lost even on cancel.
// Accepted values run from 1 to 999998.
bool MeasureDialog::askStartNumber(FXint& start)
{
    start = 1;
    return FXInputDialog::getInteger(start, this, "PELOX", "Начален номер:", nullptr, 1, 999998) != 0;
}
