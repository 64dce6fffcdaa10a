// The measurement editor's station list, filter, sort and station fields.
#include "pelox/dialogs/MeasureDialog.h"

#include "pelox/dialogs/DialogText.h"
#include "pelox/dialogs/MeasureEditTexts.h"
#include "pelox/dialogs/NumberText.h"
#include "pelox/dialogs/PointEditWidgets.h"
#include "pelox/platform/Cp1251.h"

#include <string>
#include <vector>

// The list is filtered and sorted, so an item's index says nothing about the station's row: item 0
// may well hold station 7. The row travels in the item data set by fillStationList() and is
// checked against the model before use.
int MeasureDialog::stationOfItem(FXint item) const
{
    if (item < 0 || item >= stationList->getNumItems())
        return 0;
    const int s = static_cast<int>(reinterpret_cast<FXival>(stationList->getItemData(item)));
    return model->isStation(s) ? s : 0;
}

// Gives -1 when the filter hides the station, so callers test the result before they use it as an
// index.
FXint MeasureDialog::itemOfStation(int s) const
{
    for (FXint item = 0; item < stationList->getNumItems(); ++item)
        if (stationOfItem(item) == s)
            return item;
    return -1;
}

// Accepts the -1 of itemOfStation() and does nothing, so a station hidden by the filter needs no
// test at the call.
void MeasureDialog::setStationIcon(FXint item, int s)
{
    if (item < 0 || item >= stationList->getNumItems() || !model->isStation(s))
        return;
    const bool takesPart = model->station(s).flags & stationFlags::TakesPart;
    stationList->setItemIcon(item, takesPart ? tickIcon : blankIcon);
}

// Rebuilds the items but leaves currentStation alone, even when the filter hides that station. A
// caller that wants another station shown calls chooseStationItem() afterwards. Selecting an item
// here sends no message, so onCmdStationList() does not run.
void MeasureDialog::fillStationList()
{
    stationList->clearItems();
    const std::string filter = fromWidget(filterField->getText());
    for (int s : stationListRows(*model, filter, order)) {
        const bool takesPart = model->station(s).flags & stationFlags::TakesPart;
        const FXint item = stationList->appendItem(toWidget(pointDisplayName(model->station(s).number)),
                                                   takesPart ? tickIcon : blankIcon,
                                                   reinterpret_cast<void*>(static_cast<FXival>(s)));
        if (s == currentStation) {
            stationList->setCurrentItem(item);
            stationList->selectItem(item);
        }
    }
}

// The one place that moves the dialog to another station. A negative item makes stationOfItem()
// return 0, and the station and measurement fields then go blank.
void MeasureDialog::chooseStationItem(FXint item)
{
    item = clampedItem(item, stationList->getNumItems());
    if (item >= 0) {
        stationList->setCurrentItem(item);
        stationList->selectItem(item);
        stationList->makeItemVisible(item);
    }
    currentStation = stationOfItem(item);
    // The old measurement belongs to the previous station. It is cleared before the refill, and
    // the rows are reset before fillMeasureTable() writes into them.
    currentMeasure = 0;
    fillStationFields();
    resetMeasureRows();
    fillMeasureTable();
    fillMeasureFields();
}

// Setting a text from code sends no change message in FOX, so the instrument height as rounded by
// formatG6() is not written back into the model.
void MeasureDialog::fillStationFields()
{
    const bool shown = model->isStation(currentStation);
    enableWidget(instrumentHeightField, shown);
    enableWidget(measureCountField, shown);
    enableWidget(heightClassSpinner, shown);
    enableWidget(stationNameField, shown);
    if (!shown) {
        instrumentHeightField->setText("");
        measureCountField->setText("");
        stationNameField->setText("");
        heightClassSpinner->setValue(0);
        return;
    }
    const StationRecord& station = model->station(currentStation);
    instrumentHeightField->setText(formatG6(station.instrumentHeight).c_str());
    measureCountField->setText(FXStringVal(model->measureCount(currentStation)));
    stationNameField->setText(toWidget(pointDisplayName(station.number)));
    heightClassSpinner->setValue(station.heightClass);
}

long MeasureDialog::onCmdStationList(FXObject*, FXSelector, void*)
{
    const FXint item = stationList->getCurrentItem();
    // Clicking the station already shown keeps its current measurement, which chooseStationItem()
    // would clear. With no current station the call is made anyway, because 0 would equal the 0 of
    // an empty item.
    if (stationOfItem(item) != currentStation || currentStation == 0)
        chooseStationItem(item);
    return 1;
}

// A click on the icon switches the station's participation without making it the current one.
// Returning 1 keeps the list from selecting the item.
long MeasureDialog::onStationListPress(FXObject*, FXSelector, void* ptr)
{
    const FXEvent* event = static_cast<FXEvent*>(ptr);
    const FXint item = stationList->getItemAt(event->win_x, event->win_y);
    const int s = stationOfItem(item);
    // hitItem() answers 1 for the icon and 2 for the text. The test for 0 comes first, so it is
    // not asked about an item that does not exist.
    if (s == 0 || stationList->hitItem(item, event->win_x, event->win_y) != 1)
        return 0;  // not on an icon: the list chooses as usual
    model->setStationTakesPart(s, !(model->station(s).flags & stationFlags::TakesPart));
    setStationIcon(item, s);
    return 1;
}

// The widget's text is UTF-8 and is converted to CP1251 before the check. As in onVerifyCode(), 1
// rejects the edit.
long MeasureDialog::onVerifyFilter(FXObject*, FXSelector, void* ptr)
{
    const char* text = static_cast<const char*>(ptr);
    return isStationFilterText(cp1251::fromUtf8(text ? text : "")) ? 0 : 1;
}

// Each change of the filter shows the first listed station, even if the previous one is still in
// the list.
long MeasureDialog::onChangedFilter(FXObject*, FXSelector, void*)
{
    fillStationList();
    chooseStationItem(0);
    return 1;
}

long MeasureDialog::onCmdSort(FXObject*, FXSelector sel, void*)
{
    // The order's values start at 1 and must follow the sequence of the sort ids: ID_SORT_FIRST +
    // 2 gives order 3.
    order = static_cast<StationOrder>(FXSELID(sel) - ID_SORT_FIRST + 1);
    fillStationList();
    const FXint item = itemOfStation(currentStation);
    if (item >= 0)
        stationList->makeItemVisible(item);
    return 1;
}

// The icon is redrawn only when the model reports success.
long MeasureDialog::onCmdStationTakesPart(FXObject*, FXSelector, void* ptr)
{
    if (model->setStationTakesPart(currentStation, reinterpret_cast<FXival>(ptr) != 0))
        setStationIcon(itemOfStation(currentStation), currentStation);
    return 1;
}

// The mark is read from the flags at each update, so a click on the current station's icon shows
// up here as well.
long MeasureDialog::onUpdStationTakesPart(FXObject* sender, FXSelector, void*)
{
    const bool shown = model->isStation(currentStation);
    const bool takesPart = shown && (model->station(currentStation).flags & stationFlags::TakesPart);
    sender->handle(this, FXSEL(SEL_COMMAND, takesPart ? ID_CHECK : ID_UNCHECK), nullptr);
    return answerEnabled(sender, this, shown);
}

long MeasureDialog::onChangedInstrumentHeight(FXObject*, FXSelector, void*)
{
    model->setInstrumentHeight(currentStation, readDecimal(fromWidget(instrumentHeightField->getText())));
    return 1;
}

long MeasureDialog::onCmdHeightClass(FXObject*, FXSelector, void*)
{
    model->setHeightClass(currentStation, heightClassSpinner->getValue());
    return 1;
}

long MeasureDialog::onUpdStationCommand(FXObject* sender, FXSelector, void*)
{
    return answerEnabled(sender, this, model->isStation(currentStation));
}

long MeasureDialog::onCmdRenameStation(FXObject*, FXSelector, void*)
{
    if (!model->isStation(currentStation))
        return 1;
    FXint number = 0;
    if (!askPointNumber(model->station(currentStation).number, number))
        return 1;
    model->renameStation(currentStation, number);
    // In row order a new number does not move the item, so changing its text below is enough. In
    // the other orders the list is built again, which also applies the filter; the renamed station
    // may then have no item, while its name field is still updated.
    if (order != StationOrder::Row)
        fillStationList();
    const FXint item = itemOfStation(currentStation);
    if (item >= 0) {
        stationList->setItemText(item, toWidget(pointDisplayName(number)));
        stationList->makeItemVisible(item);
    }
    stationNameField->setText(toWidget(pointDisplayName(number)));
    return 1;
}

long MeasureDialog::onCmdDeleteStation(FXObject*, FXSelector, void*)
{
    if (!model->isStation(currentStation))
        return 1;
    const std::string name = pointDisplayName(model->station(currentStation).number);
    if (!askYesNo(toWidget(cp1251::format("Текущата станция %s ще бъде изтрита!", name.c_str()))))
        return 1;
    // This is the place in the list, not the station's row, and it must be read before the list is
    // cleared.
    const FXint k = stationList->getCurrentItem();
    model->removeStation(currentStation);
    // Cleared before the refill, or fillStationList() could select whichever station now has the
    // deleted one's row number.
    currentStation = 0;
    fillStationList();
    chooseStationItem(itemAfterRemoval(k, stationList->getNumItems()));
    return 1;
}
