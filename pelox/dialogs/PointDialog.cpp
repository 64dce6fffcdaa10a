/*
 * Edits the points of a ProjectStore one at a time; the store holds the data and the widgets only
 * a copy of one point. showPoint loads a register position into the fields, typing sets
 * pointModified, and applyShownValues writes the fields back to currentPosition. After an add,
 * rename or delete the handlers call fillChooser first and showPoint second, because positions can
 * shift and the chooser item is the position minus 1. A currentPosition of 0 means that no point
 * is shown, and nothing is then applied, renamed or deleted singly.
 */
#include "pelox/dialogs/PointDialog.h"

#include "pelox/dialogs/DialogText.h"
#include "pelox/dialogs/FittedMessageBox.h"
#include "pelox/dialogs/NumberDlg.h"
#include "pelox/dialogs/NumberEntryParts.h"
#include "pelox/dialogs/PointEditIcon.h"
#include "pelox/dialogs/PointEditOps.h"
#include "pelox/dialogs/PointEditWidgets.h"

#include <string>
#include <vector>

// The two height fields and the class spinner share ID_HEIGHT_FIELD, and both their SEL_CHANGED
// and SEL_COMMAND mark the point as modified. ID_CANCEL is not mapped here and goes to
// FXDialogBox, which closes the dialog without applying anything.
FXDEFMAP(PointDialog) PointDialogMap[] = {
    FXMAPFUNC(SEL_COMMAND, PointDialog::ID_APPLY, PointDialog::onCmdApply),
    FXMAPFUNC(SEL_UPDATE, PointDialog::ID_APPLY, PointDialog::onUpdApply),
    FXMAPFUNC(SEL_COMMAND, PointDialog::ID_CHOOSER, PointDialog::onCmdChooser),
    FXMAPFUNC(SEL_VERIFY, PointDialog::ID_PLAN_FIELD, PointDialog::onVerifyPlan),
    FXMAPFUNC(SEL_CHANGED, PointDialog::ID_PLAN_FIELD, PointDialog::onChangedField),
    FXMAPFUNC(SEL_CHANGED, PointDialog::ID_HEIGHT_FIELD, PointDialog::onChangedField),
    FXMAPFUNC(SEL_COMMAND, PointDialog::ID_HEIGHT_FIELD, PointDialog::onChangedField),
    FXMAPFUNC(SEL_COMMAND, PointDialog::ID_DELETE, PointDialog::onCmdDelete),
    FXMAPFUNC(SEL_COMMAND, PointDialog::ID_DELETE_ALL, PointDialog::onCmdDeleteAll),
    FXMAPFUNC(SEL_COMMAND, PointDialog::ID_NEW, PointDialog::onCmdNew),
    FXMAPFUNC(SEL_COMMAND, PointDialog::ID_RENAME, PointDialog::onCmdRename),
};

FXIMPLEMENT(PointDialog, FXDialogBox, PointDialogMap, ARRAYNUMBER(PointDialogMap))

namespace {

constexpr FXuint VALUE_FIELD = TEXTFIELD_REAL | TEXTFIELD_LIMITED | JUSTIFY_RIGHT | FRAME_SUNKEN | FRAME_THICK;
constexpr FXuint SHOWN_FIELD = JUSTIFY_RIGHT | FRAME_SUNKEN | FRAME_THICK;

FXTextField* valueField(FXComposite* parent, FXObject* target, FXSelector id)
{
    return new FXTextField(parent, 11, target, id, VALUE_FIELD);
}

// Accuracies are only shown: the field has no target and is disabled, so it can never set
// pointModified.
FXTextField* shownField(FXComposite* parent)
{
    FXTextField* field = new FXTextField(parent, 7, nullptr, 0, SHOWN_FIELD);
    field->disable();
    return field;
}

// Six columns match the six widgets that valueRow adds. A row with fewer would pull the next row's
// widgets up into its free cells.
FXMatrix* grid(FXComposite* parent)
{
    return new FXMatrix(parent, 6, MATRIX_BY_COLUMNS | LAYOUT_FILL_X);
}

// One grid row: name, value field [m], accuracy name, accuracy field [mm].
void valueRow(FXMatrix* grid, const char* name, FXTextField*& value, FXObject* target, FXSelector id,
              const char* accuracyName, FXTextField*& accuracy)
{
    // The order of creation is the order of the cells. The two new fields are handed back through
    // the reference parameters, which the constructor binds to its members.
    new FXLabel(grid, name);
    value = valueField(grid, target, id);
    new FXLabel(grid, "m");
    new FXLabel(grid, accuracyName);
    accuracy = shownField(grid);
    new FXLabel(grid, "mm");
}

std::string textOf(FXTextField* field)
{
    const FXString text = field->getText();
    return std::string(text.text(), static_cast<std::size_t>(text.length()));
}

}  // namespace

PointDialog::PointDialog(FXWindow* owner, ProjectStore& projectStore, FXObject* systemTarget, FXSelector showIf1970Id)
    : FXDialogBox(owner, "Редакриране на точки:", DECOR_TITLE | DECOR_BORDER)
    , store(&projectStore)
{
    // The window does not take ownership of its icon, so the destructor deletes it.
    dialogIcon = makePointEditIcon(getApp());
    setIcon(dialogIcon);

    FXHorizontalFrame* top = new FXHorizontalFrame(this, LAYOUT_FILL_X);
    new FXLabel(top, "Номер:");
    pointChooser = new FXComboBox(top, 20, this, ID_CHOOSER, COMBOBOX_STATIC | FRAME_SUNKEN | FRAME_THICK);
    pointChooser->setNumVisible(7);
    renameButton = new FXButton(top, "Преименуване", nullptr, this, ID_RENAME, BUTTON_NORMAL);

    FXGroupBox* plan = new FXGroupBox(this, "Планови координати", GROUPBOX_TITLE_LEFT | FRAME_GROOVE | LAYOUT_FILL_X);
    FXMatrix* planGrid = grid(plan);
    valueRow(planGrid, "X(север)", xField, this, ID_PLAN_FIELD, "mx=", mxField);
    valueRow(planGrid, "Y(изток)", yField, this, ID_PLAN_FIELD, "my=", myField);
    new FXLabel(planGrid, "ms=");
    msField = shownField(planGrid);
    new FXLabel(planGrid, "mm");
    new FXLabel(planGrid, "r=");
    rField = shownField(planGrid);
    // r has no unit; the empty frame fills the sixth cell of the row.
    new FXFrame(planGrid, FRAME_NONE);

    mapSheetRow = new FXHorizontalFrame(plan, LAYOUT_FILL_X);
    new FXLabel(mapSheetRow, "Картен лист:");
    mapSheetField = new FXTextField(mapSheetRow, 16, nullptr, 0, FRAME_SUNKEN | FRAME_THICK);
    mapSheetField->setText("неизвестен");
    mapSheetField->disable();

    FXGroupBox* height = new FXGroupBox(this, "Височинни координати", GROUPBOX_TITLE_LEFT | FRAME_GROOVE | LAYOUT_FILL_X);
    FXHorizontalFrame* classRow = new FXHorizontalFrame(height, LAYOUT_FILL_X);
    new FXLabel(classRow, "Клас");
    pointClassSpinner = new FXSpinner(classRow, 2, this, ID_HEIGHT_FIELD, SPIN_NORMAL | FRAME_SUNKEN | FRAME_THICK);
    pointClassSpinner->setRange(0, ENTRY_CLASS_MAX);
    FXMatrix* heightGrid = grid(height);
    valueRow(heightGrid, "H(надм.)", hField, this, ID_HEIGHT_FIELD, "mh=", mhField);
    valueRow(heightGrid, "He(наделипс.)", heField, this, ID_HEIGHT_FIELD, "mhe=", mheField);

    FXHorizontalFrame* edits = new FXHorizontalFrame(this, LAYOUT_FILL_X | PACK_UNIFORM_WIDTH);
    new FXButton(edits, "Нова", nullptr, this, ID_NEW, BUTTON_NORMAL);
    deleteButton = new FXButton(edits, "Изтриване", nullptr, this, ID_DELETE, BUTTON_NORMAL);
    deleteAllButton = new FXButton(edits, "Изтрива Всички", nullptr, this, ID_DELETE_ALL, BUTTON_NORMAL);
    new FXHorizontalSeparator(this, SEPARATOR_GROOVE | LAYOUT_FILL_X);
    FXHorizontalFrame* closing = new FXHorizontalFrame(this, LAYOUT_FILL_X | PACK_UNIFORM_WIDTH);
    new FXButton(closing, "Приложи", nullptr, this, ID_APPLY, BUTTON_NORMAL | LAYOUT_RIGHT);  // the rightmost
    new FXButton(closing, "Затваряне", nullptr, this, ID_CANCEL, BUTTON_NORMAL | LAYOUT_RIGHT);

    // The target answers by showing or hiding the row. This has to happen before showPoint, which
    // fills in the map sheet only if the row is shown. Without a target the row stays visible.
    if (systemTarget)
        systemTarget->handle(mapSheetRow, FXSEL(SEL_COMMAND, showIf1970Id), nullptr);
    // Both calls need all the widgets: fillChooser enables or disables nine of them, and showPoint
    // writes to the fields.
    fillChooser();
    showPoint(1);
}

PointDialog::~PointDialog()
{
    delete dialogIcon;
}

// The index follows the order of the array, mx at 0 to mhe at 5; any other index gives null.
FXTextField* PointDialog::accuracyField(int i) const
{
    FXTextField* const fields[] = {mxField, myField, msField, rField, mhField, mheField};
    return i >= 0 && i < 6 ? fields[i] : nullptr;
}

void PointDialog::enableEditing(bool enabled)
{
    // The button for a new point is left out so that an empty register can receive its first
    // point. The apply button is left out too, as onUpdApply decides its state.
    FXWindow* const widgets[] = {pointChooser, renameButton, xField, yField, pointClassSpinner,
                                 hField, heField, deleteButton, deleteAllButton};
    for (FXWindow* widget : widgets)
        enableWidget(widget, enabled);
}

// Rebuilds the list and selects its first item without touching currentPosition or the fields.
// Callers therefore follow it with showPoint, which selects the item that belongs to the point
// shown.
void PointDialog::fillChooser()
{
    pointChooser->clearItems();
    const std::vector<std::string> lines = pointChooserLines(*store);
    for (const std::string& line : lines)
        pointChooser->appendItem(toWidget(line));
    // The placeholder is a real item, so the chooser holds one item while the register holds no
    // point; onCmdChooser checks br_points for this reason.
    if (lines.empty())
        pointChooser->appendItem("<нито една>");
    pointChooser->setCurrentItem(0);
    enableEditing(!lines.empty());
}

// Empties the coordinates and accuracies and sets the class to 0. The map sheet field keeps its
// text, and resetting currentPosition and pointModified is left to showPoint.
void PointDialog::clearFields()
{
    FXTextField* const fields[] = {xField, yField, hField, heField, mxField, myField, msField, rField, mhField, mheField};
    for (FXTextField* field : fields)
        field->setText(FXString::null);
    pointClassSpinner->setValue(0);
}

void PointDialog::showPoint(FXuint position)
{
    PointRecord point{};
    // Positions count from 1. A negative int cast by a caller becomes a huge FXuint and fails the
    // upper bound, so getPointAt is asked only for positions in range.
    const bool isPoint = position >= 1 && position <= static_cast<FXuint>(store->br_points);
    if (!isPoint || !store->getPointAt(static_cast<int>(position), point)) {
        // Nothing current, so that typing into the empty fields and applying
        // cannot overwrite a point that is not shown.
        clearFields();
        currentPosition = 0;
        pointModified = 0;
        return;
    }
    currentPosition = static_cast<int>(position);
    // Position 5 is item 4. setCurrentItem sends no command here, so onCmdChooser is not entered
    // again.
    pointChooser->setCurrentItem(clampedItem(currentPosition - 1, pointChooser->getNumItems()));
    const PointFieldTexts texts = pointFieldTexts(point);
    xField->setText(texts.X.c_str());
    yField->setText(texts.Y.c_str());
    mxField->setText(texts.mx.c_str());
    myField->setText(texts.my.c_str());
    msField->setText(texts.ms.c_str());
    rField->setText(texts.r.c_str());
    // shown() reads the row's own flag, so this also works in the constructor, before the dialog
    // is on screen.
    if (mapSheetRow->shown())
        mapSheetField->setText(toWidget(store->pointMapSheetName(currentPosition)));
    pointClassSpinner->setValue(entryClassValue(point.heightClass));
    hField->setText(texts.H.c_str());
    heField->setText(texts.He.c_str());
    mhField->setText(texts.mh.c_str());
    mheField->setText(texts.mhe.c_str());
    // The fields now match the store. Setting them from code sends no SEL_CHANGED, so the flag
    // stays 0 until the user edits.
    pointModified = 0;
}

// Writes the fields to the point at currentPosition without checking it, so callers make sure that
// it is at least 1. pointModified stays set until showPoint clears it.
void PointDialog::applyShownValues()
{
    const PointEditValues values = readPointValues(textOf(xField), textOf(yField), textOf(hField), textOf(heField),
                                                   pointClassSpinner->getValue());
    applyPointValues(*store, currentPosition, values);
}

long PointDialog::onCmdApply(FXObject*, FXSelector, void*)
{
    if (currentPosition < 1)
        return 1;
    applyShownValues();
    // Loading the point again shows the values as the store now holds them and clears
    // pointModified, which greys the apply button.
    showPoint(static_cast<FXuint>(currentPosition));
    return 1;
}

long PointDialog::onUpdApply(FXObject* sender, FXSelector, void*)
{
    return answerEnabled(sender, this, pointModified && currentPosition > 0);
}

long PointDialog::onCmdChooser(FXObject*, FXSelector, void*)
{
    // With an empty register the only item is the placeholder, which stands for no position.
    if (store->br_points <= 0)
        return 1;
    const int chosen = pointChooser->getCurrentItem() + 1;
    if (chosen == currentPosition)
        return 1;  // the point shown: keep what was typed
    // The question comes before showPoint, while currentPosition and the fields still belong to
    // the old point. With point 3 changed and item 6 picked, a yes writes to position 3 and then
    // position 7 is shown. A no drops the typed values.
    if (pointModified && currentPosition > 0 &&
        askYesNo("Текущата точка е променена.\nЖелаете ли да запазите промяната?"))
        applyShownValues();
    showPoint(static_cast<FXuint>(chosen));
    return 1;
}

// Returns 1 (refused) for a text that is not blanks, digits, one '.', digits.
long PointDialog::onVerifyPlan(FXObject*, FXSelector, void* ptr)
{
    // The toolkit passes the text as it would become, not just the typed character, and a nonzero
    // answer makes the field reject it.
    const char* text = static_cast<const char*>(ptr);
    return text && isPlanCoordinateText(text) ? 0 : 1;
}

long PointDialog::onChangedField(FXObject*, FXSelector, void*)
{
    pointModified = 1;
    return 1;
}

long PointDialog::onCmdNew(FXObject*, FXSelector, void*)
{
    FXuint number = newPointPreset(*store);
    // number is both preset and result. The preset is passed by value, so after a duplicate the
    // dialog opens again with what was typed. Cancelling ends the loop with the register
    // unchanged.
    while (askNumber(number, number)) {
        int position = 0;
        switch (addPoint(*store, number, position)) {
        case PointEditResult::Done:
            // The list has to contain the new point before showPoint can select it; position comes
            // from addPoint.
            fillChooser();
            showPoint(static_cast<FXuint>(position));
            return 1;
        case PointEditResult::Duplicate:
            warningBox("Вече има точка с такова име.\nМоля използваите друго име.");
            // Leaves only the switch; the while loop then asks again.
            break;  // again, with the typed number
        case PointEditResult::RegisterFull:
            errorBox(toWidget(registerFullText()));
            return 1;
        case PointEditResult::NoPoint:
            return 1;
        }
    }
    return 1;
}

long PointDialog::onCmdRename(FXObject*, FXSelector, void*)
{
    if (currentPosition < 1)
        return 1;
    const FXuint current = store->registerNumberAt(currentPosition);
    // current stays fixed as the preset, while number receives each answer.
    FXuint number = current;
    while (askNumber(current, number)) {
        int position = 0;
        const PointEditResult result = renamePoint(*store, currentPosition, number, position);
        if (result == PointEditResult::Duplicate) {
            warningBox("Вече има точка с такова име.\nМоля използваите друго име.");
            continue;  // again, preset with the current number
        }
        if (result == PointEditResult::Done) {
            fillChooser();
            // renamePoint reports where the point is now, which need not be its old position.
            showPoint(static_cast<FXuint>(position));
        }
        return 1;
    }
    return 1;
}

long PointDialog::onCmdDelete(FXObject*, FXSelector, void*)
{
    if (currentPosition < 1)
        return 1;
    // The name is read from the list before fillChooser rebuilds it.
    const FXString name = pointChooser->getItemText(clampedItem(currentPosition - 1, pointChooser->getNumItems()));
    if (!askYesNo("Изтриване на точка: " + name))
        return 1;
    const int next = deletePoint(*store, currentPosition);
    fillChooser();
    // If next holds no point, as after deleting the last one, showPoint empties the fields and
    // sets currentPosition to 0.
    showPoint(static_cast<FXuint>(next));
    return 1;
}

long PointDialog::onCmdDeleteAll(FXObject*, FXSelector, void*)
{
    if (!askYesNo("Всички точки в проекта ще бъдат изтрити!"))
        return 1;
    deleteAllPoints(*store);
    fillChooser();
    // With the register empty, position 1 is out of range, so this clears the fields and
    // currentPosition.
    showPoint(1);
    return 1;
}

bool PointDialog::askYesNo(const FXString& text)
{
    // The text goes through "%s" because it can contain a point name, whose '%' would otherwise be
    // read as a format. Any answer but yes counts as no.
    return FittedMessageBox::question(this, MBOX_YES_NO, "PELOX", "%s", text.text()) == MBOX_CLICKED_YES;
}

void PointDialog::warningBox(const FXString& text)
{
    FittedMessageBox::warning(this, MBOX_OK, "PELOX", "%s", text.text());
}

void PointDialog::errorBox(const FXString& text)
{
    FittedMessageBox::error(this, MBOX_OK, "PELOX", "%s", text.text());
}

bool PointDialog::askNumber(FXuint preset, FXuint& number)
{
    NumberDlg dialog(this);
    // Preset and result use the same mode, so both are in the register encoding.
    dialog.setNumber(preset, NUMBER_MODE_REGISTER);
    if (!dialog.execute(PLACEMENT_OWNER))
        return false;
    // number is written only on acceptance; a cancelled dialog leaves the caller's value as it
    // was.
    number = static_cast<FXuint>(dialog.getNumber(NUMBER_MODE_REGISTER));
    return true;
}
