/*
 * Shows a point number as a digits field, a type list and a class spinner in one row. Setting a
 * number splits it into the three widgets, and getting one reads them and composes it anew; the
 * mode is only passed through, so a number may be set in one encoding and read in the other. Enter
 * in the field is forwarded as an accept command.
 */
#include "pelox/dialogs/NumberSelector.h"

#include "pelox/dialogs/DialogText.h"
#include "pelox/dialogs/NumberEntryParts.h"
#include "pelox/store/CodeTable.h"


FXDEFMAP(NumberSelector) NumberSelectorMap[] = {
    FXMAPFUNC(SEL_COMMAND, NumberSelector::ID_NUMBER, NumberSelector::onCmdNumber),
    FXMAPFUNC(SEL_VERIFY, NumberSelector::ID_NUMBER, NumberSelector::onVerifyNumber),
};

FXIMPLEMENT(NumberSelector, FXPacker, NumberSelectorMap, ARRAYNUMBER(NumberSelectorMap))

NumberSelector::NumberSelector(FXComposite* parent, FXObject* enterTarget)
    : FXPacker(parent, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0)
    , acceptTarget(enterTarget ? enterTarget : parent)
{
    FXHorizontalFrame* row = new FXHorizontalFrame(this, LAYOUT_FILL_X | LAYOUT_FILL_Y);
    new FXLabel(row, "Номер:");
    // ENTER_ONLY keeps a mere loss of focus from sending the command, which would accept the
    // dialog on moving to the type list. LIMITED holds the text to 6 characters, enough for
    // 999999.
    numberField = new FXTextField(row, 6, this, ID_NUMBER,
                                  TEXTFIELD_INTEGER | TEXTFIELD_LIMITED | TEXTFIELD_ENTER_ONLY | JUSTIFY_RIGHT |
                                      FRAME_SUNKEN | FRAME_THICK);
    new FXLabel(row, "Тип:");
    typeCombo = new FXComboBox(row, 2, nullptr, 0, COMBOBOX_STATIC | FRAME_SUNKEN | FRAME_THICK);
    typeCombo->setNumVisible(6);
    // Filling stops at the first empty prefix, so that an item's index equals its type number.
    for (int i = 0; i < MAXCODE && codeText(i)[0] != 0; ++i)
        typeCombo->appendItem(toWidget(codeText(i)));
    if (typeCombo->getNumItems() > 0)
        typeCombo->setCurrentItem(0);
    new FXLabel(row, "Клас:");
    classSpinner = new FXSpinner(row, 2, nullptr, 0, SPIN_NORMAL | FRAME_SUNKEN | FRAME_THICK);
    classSpinner->setRange(0, ENTRY_CLASS_MAX);
}

// Focus can only be given to a created window.
void NumberSelector::create()
{
    FXPacker::create();
    numberField->setFocus();
}

long NumberSelector::onCmdNumber(FXObject*, FXSelector, void*)
{
    // The field's own message is replaced by ID_ACCEPT, which a dialog box answers by closing with
    // success.
    if (acceptTarget)
        acceptTarget->handle(this, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), nullptr);
    return 1;
}

// Returns 1 (refused) for anything but digits.
long NumberSelector::onVerifyNumber(FXObject*, FXSelector, void* ptr)
{
    // FOX passes the whole text as it would stand after the edit, so pasted text is tested as
    // well.
    const char* text = static_cast<const char*>(ptr);
    return text && isEntrySerialText(text) ? 0 : 1;
}

void NumberSelector::setNumber(FXuint number, char mode)
{
    NumberEntryParts parts;
    if (!splitEntryNumber(number, mode, parts))
        return;
    numberField->setText(FXStringVal(static_cast<FXint>(parts.serial)));
    // With 5 prefixes, type 12 shows as item 4, and getNumber then composes with type 4.
    const FXint item = entryTypeItem(parts.type, typeCombo->getNumItems());
    if (item >= 0)
        typeCombo->setCurrentItem(item);
    classSpinner->setValue(entryClassValue(parts.cls));
}

FXint NumberSelector::getNumber(char mode) const
{
    NumberEntryParts parts;
    // A combo without a current item reports -1, which is read as type 0.
    parts.type = typeCombo->getCurrentItem() < 0 ? 0 : typeCombo->getCurrentItem();
    parts.cls = classSpinner->getValue();
    parts.serial = readEntrySerial(numberField->getText().text());
    return composeEntryNumber(parts, mode);
}
