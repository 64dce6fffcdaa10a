// The measurement editor's table, measurement fields and checks, and the
// renaming and renumbering commands.
#include "pelox/dialogs/MeasureDialog.h"

#include "pelox/dialogs/DialogText.h"
#include "pelox/dialogs/MeasureEditTexts.h"
#include "pelox/dialogs/NumberText.h"
#include "pelox/dialogs/PointEditWidgets.h"
#include "pelox/platform/Cp1251.h"

#include <fxkeys.h>

#include <algorithm>
#include <string>

namespace {

// An id without a case of its own falls to HeightDiff, which is how ID_HEIGHT_DIFF_PART is served.
// A new check therefore needs its own case here, or it would read and switch the height
// difference.
MeasureCheck checkOf(FXSelector sel)
{
    switch (FXSELID(sel)) {
    case MeasureDialog::ID_MEASURE_TAKES_PART:
        return MeasureCheck::TakesPart;
    case MeasureDialog::ID_IN_PLAN:
        return MeasureCheck::InPlan;
    case MeasureDialog::ID_IN_HEIGHT:
        return MeasureCheck::InHeight;
    case MeasureDialog::ID_DIRECTION_PART:
        return MeasureCheck::Direction;
    case MeasureDialog::ID_SLOPE_PART:
        return MeasureCheck::SlopeDistance;
    case MeasureDialog::ID_HORIZ_PART:
        return MeasureCheck::HorizDistance;
    default:
        return MeasureCheck::HeightDiff;
    }
}

// Works like checkOf(), with the code field as the default. An id added without a case would be
// enabled by the rule for Code, that is whenever the measurement takes part.
MeasureField fieldOf(FXSelector sel)
{
    switch (FXSELID(sel)) {
    case MeasureDialog::ID_SIGNAL_HEIGHT:
        return MeasureField::SignalHeight;
    case MeasureDialog::ID_ZENITH:
        return MeasureField::Zenith;
    case MeasureDialog::ID_DIRECTION:
        return MeasureField::Direction;
    case MeasureDialog::ID_SLOPE_DISTANCE:
        return MeasureField::SlopeDistance;
    case MeasureDialog::ID_HORIZ_DISTANCE:
        return MeasureField::HorizDistance;
    case MeasureDialog::ID_HEIGHT_DIFF:
        return MeasureField::HeightDiff;
    default:
        return MeasureField::Code;
    }
}

}  // namespace

// Gives the table as many blank rows as the current station has measurements. fillMeasureTable()
// only writes into rows that exist, so this has to run before it whenever the station or its
// number of measurements changes.
void MeasureDialog::resetMeasureRows()
{
    measureTable->killSelection();
    if (measureTable->getNumRows() > 0)
        measureTable->removeRows(0, measureTable->getNumRows());
    const int n = model->measureCount(currentStation);
    if (n > 0)
        measureTable->insertRows(0, n);
}

// Rewrites the cells in place and neither adds nor removes rows. Without a station it only blanks
// the orientation count and leaves the rows to resetMeasureRows().
void MeasureDialog::fillMeasureTable()
{
    if (!model->isStation(currentStation)) {
        orientationCountField->disable();
        orientationCountField->setText("");
        return;
    }
    // A station's measurements lie one after another in the model, so a table row is an offset
    // from the first: with first = 12, table row 3 shows measurement 15. chooseMeasure() and
    // showCell() rely on the same arithmetic.
    const int first = model->firstMeasure(currentStation);
    // The smaller count keeps the writes inside the table when its rows do not match the model.
    const int n = std::min<int>(model->measureCount(currentStation), measureTable->getNumRows());
    for (int j = 0; j < n; ++j) {
        const MeasureRecord& measure = model->measure(first + j);
        for (int c = 0; c < MEASURECOLUMNCOUNT; ++c)
            measureTable->setItemText(j, c, toWidget(measureCellText(measure, c)));
        measureTable->setItemData(j, COLUMN_TARGET, reinterpret_cast<void*>(static_cast<FXival>(first + j)));
    }
    orientationCountField->enable();
    orientationCountField->setText(FXStringVal(model->orientationCount(currentStation)));
}

// The old selection goes first, so a row outside the table leaves nothing selected. The fields are
// refilled on both paths and so agree with currentMeasure, or go blank when it is 0.
void MeasureDialog::chooseMeasure(FXint j)
{
    measureTable->killSelection();
    const FXint rows = measureTable->getNumRows();
    if (j < 0 || j >= rows || !model->isStation(currentStation)) {
        currentMeasure = 0;
    } else {
        measureTable->setCurrentItem(j, 0);
        measureTable->selectRow(j);
        measureTable->makePositionVisible(j, 0);
        currentMeasure = model->firstMeasure(currentStation) + j;
    }
    fillMeasureFields();
}

// Updates one cell of the current measurement without refilling the table. The row is found
// backwards from the model row: measurement 15 of a station whose first is 12 gives row 3. Without
// a current measurement, or with a row the table does not have, nothing is written.
void MeasureDialog::showCell(int column, const std::string& cpText)
{
    const FXint j = currentMeasure - model->firstMeasure(currentStation);
    if (currentMeasure > 0 && j >= 0 && j < measureTable->getNumRows())
        measureTable->setItemText(j, column, toWidget(cpText));
}

namespace {

// The table's column of each read-only value field.
constexpr int VALUE_COLUMNS[5] = {COLUMN_ZENITH, COLUMN_DIRECTION, COLUMN_SLOPE_DISTANCE, COLUMN_HORIZ_DISTANCE,
                                  COLUMN_HEIGHT_DIFF};

}  // namespace

// VALUE_COLUMNS and valueFields are parallel arrays, so the fields must be stored in the order of
// the columns. Another column, such as COLUMN_CODE, gives nullptr.
FXTextField* MeasureDialog::valueEntry(int column) const
{
    for (int k = 0; k < 5; ++k)
        if (VALUE_COLUMNS[k] == column)
            return valueFields[k];
    return nullptr;
}

// A measurement that does not belong to the current station counts as none: currentMeasure is
// reset here too, so the commands that test it later find nothing to work on.
void MeasureDialog::fillMeasureFields()
{
    if (!model->ownsMeasure(currentStation, currentMeasure)) {
        currentMeasure = 0;
        targetField->setText("");
        signalHeightField->setText("");
        for (FXTextField* field : valueFields)
            field->setText("");
        codeField->setText("");
        return;
    }
    const MeasureRecord& m = model->measure(currentMeasure);
    targetField->setText(toWidget(pointDisplayName(m.target)));
    signalHeightField->setText(formatG6(m.signalHeight).c_str());
    // The read-only values as the table shows them: the column's decimals, or
    // that the value was not measured (the record then holds a placeholder).
    for (int k = 0; k < 5; ++k)
        valueFields[k]->setText(toWidget(measureCellText(m, VALUE_COLUMNS[k])));
    codeField->setText(toWidget(measureCodeText(m)));
}

// A press below the last row is swallowed and the current measurement stays. A negative row goes
// on to chooseMeasure(), which then clears the current measurement. Returning 1 keeps the table
// from starting its own cell selection.
long MeasureDialog::onTablePress(FXObject*, FXSelector, void* ptr)
{
    const FXEvent* event = static_cast<FXEvent*>(ptr);
    const FXint row = measureTable->rowAtY(event->win_y);
    if (row >= measureTable->getNumRows())
        return 1;
    chooseMeasure(row);
    return 1;
}

// The arrows step from the table's current row and go through chooseMeasure(), so the selection,
// currentMeasure and the fields move together. Each key counts as handled, which keeps the table's
// own key handling from moving the current cell behind the dialog's back.
long MeasureDialog::onTableKey(FXObject*, FXSelector, void* ptr)
{
    const FXEvent* event = static_cast<FXEvent*>(ptr);
    FXint row = measureTable->getCurrentRow();
    switch (event->code) {
    case KEY_Up:
    case KEY_KP_Up:
        chooseMeasure(clampedItem(row - 1, measureTable->getNumRows()));
        return 1;
    case KEY_Down:
    case KEY_KP_Down:
        chooseMeasure(clampedItem(row + 1, measureTable->getNumRows()));
        return 1;
    case KEY_Escape:
        return onCmdClose(this, 0, nullptr);  // the table would swallow it
    default:
        return 1;  // cells are never edited in place
    }
}

// FOX passes the new state of the check button in ptr. The other checks and the fields are not
// touched here, since their update handlers derive their state from the flags.
long MeasureDialog::onCmdMeasureCheck(FXObject*, FXSelector sel, void* ptr)
{
    const MeasureCheck check = checkOf(sel);
    const bool on = reinterpret_cast<FXival>(ptr) != 0;
    if (!model->switchCheck(currentMeasure, check, on))
        return 1;
    const MeasureRecord& m = model->measure(currentMeasure);
    // Switching heights on shows the signal height as a number. Switching them off changes the
    // cell only if SignalHeightGiven was really cleared; switchMeasureCheck() keeps that flag when
    // no plan part is set and clears TakesPart instead, and then the cell keeps its text.
    if (check == MeasureCheck::InHeight) {
        if (on)
            showCell(COLUMN_SIGNAL_HEIGHT, formatG6(m.signalHeight));
        else if (!(m.flags & measureFlags::SignalHeightGiven))
            showCell(COLUMN_SIGNAL_HEIGHT, measureCellText(m, COLUMN_SIGNAL_HEIGHT));
    }
    return 1;
}

// The check button holds no state of its own that matters: each update sets its mark and its
// enabling from the measurement's flags. With no measurement the flags count as 0, the record is
// not read, and the check is cleared and disabled.
long MeasureDialog::onUpdMeasureCheck(FXObject* sender, FXSelector sel, void*)
{
    const bool shown = model->ownsMeasure(currentStation, currentMeasure);
    const std::uint32_t flags = shown ? model->measure(currentMeasure).flags : 0;
    const MeasureCheck check = checkOf(sel);
    const bool checked = shown && measureCheckChecked(check, flags);
    // ID_CHECK and ID_UNCHECK only change the button's look and send no command back, so the model
    // is not switched again.
    sender->handle(this, FXSEL(SEL_COMMAND, checked ? ID_CHECK : ID_UNCHECK), nullptr);
    return answerEnabled(sender, this, shown && measureCheckEnabled(check, flags));
}

// The test of shown comes first in the condition because there is no record to read when
// currentMeasure is 0.
long MeasureDialog::onUpdMeasureField(FXObject* sender, FXSelector sel, void*)
{
    const bool shown = model->ownsMeasure(currentStation, currentMeasure);
    return answerEnabled(sender, this,
                         shown && measureFieldEnabled(fieldOf(sel), model->measure(currentMeasure).flags));
}

// The cell takes the text as typed, not the number formatted again, so an unfinished entry such as
// "1." looks the same in both places. The field itself is not rewritten, which would disturb the
// typing.
long MeasureDialog::onChangedSignalHeight(FXObject*, FXSelector, void*)
{
    const std::string text = fromWidget(signalHeightField->getText());
    if (model->setSignalHeight(currentMeasure, readDecimal(text)))
        showCell(COLUMN_SIGNAL_HEIGHT, text);
    return 1;
}

// FOX sends the whole text as it would be after the edit; a nonzero answer rejects the edit.
long MeasureDialog::onVerifyCode(FXObject*, FXSelector, void* ptr)
{
    const char* text = static_cast<const char*>(ptr);
    return isMeasureCodeText(text ? text : "") ? 0 : 1;
}

long MeasureDialog::onChangedCode(FXObject*, FXSelector, void*)
{
    const std::string text = fromWidget(codeField->getText());
    if (model->setCode(currentMeasure, text))
        showCell(COLUMN_CODE, text);
    return 1;
}

long MeasureDialog::onUpdMeasureCommand(FXObject* sender, FXSelector, void*)
{
    return answerEnabled(sender, this, model->ownsMeasure(currentStation, currentMeasure));
}

// Renames the target of this one measurement only, so one cell and one field are enough to
// refresh. onCmdRenameAll() is the command that reaches further.
long MeasureDialog::onCmdRenameTarget(FXObject*, FXSelector, void*)
{
    if (!model->ownsMeasure(currentStation, currentMeasure))
        return 1;
    FXint number = 0;
    if (!askPointNumber(model->measure(currentMeasure).target, number))
        return 1;
    model->renameTarget(currentMeasure, number);
    const std::string name = pointDisplayName(number);
    showCell(COLUMN_TARGET, name);
    targetField->setText(toWidget(name));
    return 1;
}

long MeasureDialog::onCmdDeleteMeasure(FXObject*, FXSelector, void*)
{
    if (!model->ownsMeasure(currentStation, currentMeasure))
        return 1;
    const std::string name = pointDisplayName(model->measure(currentMeasure).target);
    if (!askYesNo(toWidget(cp1251::format("Текущото измерване към точка %s ще бъде изтрито!", name.c_str()))))
        return 1;
    // The table row must be worked out before the removal, while currentMeasure still names the
    // measurement being deleted.
    const FXint row = currentMeasure - model->firstMeasure(currentStation);
    model->removeMeasure(currentStation, currentMeasure);
    currentMeasure = 0;
    // The rows are reset before they are filled, or the table would keep one row too many.
    // fillStationFields() is called for the measurement count it shows.
    resetMeasureRows();
    fillStationFields();
    fillMeasureTable();
    chooseMeasure(itemAfterRemoval(row, measureTable->getNumRows()));
    return 1;
}

// Proposes the current measurement's target, else the current station's number, else 0, so the
// command can also run with nothing chosen.
long MeasureDialog::onCmdRenameAll(FXObject*, FXSelector, void*)
{
    FXint from = 0;
    if (model->ownsMeasure(currentStation, currentMeasure))
        from = model->measure(currentMeasure).target;
    else if (model->isStation(currentStation))
        from = model->station(currentStation).number;
    FXint to = from;
    if (!askGlobalNumber(toWidget(pointDisplayName(from)), from, to))
        return 1;
    if (to == from)
        return 1;
    getApp()->beginWaitCursor();
    model->renameEverywhere(from, to);
    // The list is rebuilt because new names can change both the order and what the filter lets
    // through. The current station stays current even if it is no longer listed; itemOfStation()
    // then gives -1 and there is nothing to scroll to.
    fillStationList();
    const FXint item = itemOfStation(currentStation);
    if (item >= 0)
        stationList->makeItemVisible(item);
    fillStationFields();
    fillMeasureTable();
    fillMeasureFields();
    getApp()->endWaitCursor();
    return 1;
}

// Both questions come before the model is touched, so declining either leaves the copies as they
// were.
long MeasureDialog::onCmdRenumberDetails(FXObject*, FXSelector, void*)
{
    if (!askYesNo(toWidget(cp1251::lit("Внимание ще се преномерират всички подробни точки!\nСигурнили сте?"))))
        return 1;
    FXint start = 1;
    if (!askStartNumber(start))
        return 1;
    const DetailRenumbering done = model->renumberDetailTargets(start);
    // One box for each restart, naming the count after which the numbers began again from 1; the
    // total follows once the table shows the new numbers.
    for (int count : done.restartsAfter)
        informationBox(toWidget(cp1251::format(
            "Надхвърлен е касималния брой точки 999999.\nВ пореден номер %d номерата започват от 1", count)));
    fillMeasureTable();
    fillMeasureFields();
    informationBox(toWidget(cp1251::format("Брой на подробните точки %d", done.count)));
    return 1;
}
