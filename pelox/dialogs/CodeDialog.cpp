/*
 * Edits the user prefixes of the shared code table through a list, a text field and buttons. The
 * list is a copy of the table: changes go through the functions of CodeDialogRules, and the list
 * is refreshed from the table only when they succeed. The current item drives the update handlers,
 * which derive from it the field's text and whether the field and the delete button are enabled.
 * fillCodeList() resets the selection to item 0, so code that rebuilds the list must select its
 * own item afterwards.
 */
#include "pelox/dialogs/CodeDialog.h"

#include "pelox/dialogs/CodeDialogRules.h"
#include "pelox/dialogs/DialogText.h"
#include "pelox/dialogs/FittedMessageBox.h"
#include "pelox/dialogs/PointEditWidgets.h"
#include "pelox/store/CodeTable.h"

#include <string>

FXDEFMAP(CodeDialog) CodeDialogMap[] = {
    FXMAPFUNC(SEL_COMMAND, CodeDialog::ID_PREFIX, CodeDialog::onCmdPrefix),
    FXMAPFUNC(SEL_UPDATE, CodeDialog::ID_PREFIX, CodeDialog::onUpdPrefix),
    FXMAPFUNC(SEL_VERIFY, CodeDialog::ID_PREFIX, CodeDialog::onVerifyPrefix),
    FXMAPFUNC(SEL_COMMAND, CodeDialog::ID_NEW, CodeDialog::onCmdNew),
    FXMAPFUNC(SEL_UPDATE, CodeDialog::ID_NEW, CodeDialog::onUpdNew),
    FXMAPFUNC(SEL_COMMAND, CodeDialog::ID_DELETE, CodeDialog::onCmdDelete),
    FXMAPFUNC(SEL_UPDATE, CodeDialog::ID_DELETE, CodeDialog::onUpdDelete),
};

FXIMPLEMENT(CodeDialog, FXDialogBox, CodeDialogMap, ARRAYNUMBER(CodeDialogMap))

CodeDialog::CodeDialog(FXWindow* owner, ProjectStore& projectStore)
    : FXDialogBox(owner, "Редактиране на кодове:", DECOR_TITLE | DECOR_BORDER, 0, 0, 0, 250)
    , store(&projectStore)
{
    FXHorizontalFrame* columns = new FXHorizontalFrame(this, LAYOUT_FILL_X | LAYOUT_FILL_Y);
    FXGroupBox* group = new FXGroupBox(columns, "Кодове:", GROUPBOX_TITLE_LEFT | FRAME_GROOVE | LAYOUT_FILL_Y);
    FXVerticalFrame* sunken =
        new FXVerticalFrame(group, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
    prefixList = new FXList(sunken, nullptr, 0, LIST_BROWSESELECT | LAYOUT_FIX_WIDTH | LAYOUT_FILL_Y, 0, 0, 50, 0);

    FXVerticalFrame* side = new FXVerticalFrame(columns, LAYOUT_FILL_X | LAYOUT_FILL_Y);
    FXHorizontalFrame* codeRow = new FXHorizontalFrame(side, LAYOUT_FILL_X);
    new FXLabel(codeRow, "Code");
    // Two characters at most, counted by the verify handler: Cyrillic letters
    // take two bytes each in the widget's UTF-8.
    prefixField = new FXTextField(codeRow, 2, this, ID_PREFIX, TEXTFIELD_NORMAL);
    new FXButton(side, "new", nullptr, this, ID_NEW, BUTTON_NORMAL | LAYOUT_FILL_X);
    new FXButton(side, "del", nullptr, this, ID_DELETE, BUTTON_NORMAL | LAYOUT_FILL_X);
    new FXButton(side, "Close", nullptr, this, ID_ACCEPT, BUTTON_NORMAL | LAYOUT_FILL_X | LAYOUT_BOTTOM);
}

void CodeDialog::create()
{
    FXDialogBox::create();
    fillCodeList();
}

void CodeDialog::fillCodeList()
{
    prefixList->clearItems();
    const std::vector<std::string> items = prefixListItems();
    for (const std::string& item : items)
        prefixList->appendItem(toWidget(item));
    // The second bound covers a table with fewer than five prefixes, where no further items exist
    // to disable.
    for (int i = 0; i < LOCKED_PREFIX_ITEMS && i < prefixList->getNumItems(); ++i)
        prefixList->disableItem(i);
    if (prefixList->getNumItems() > 0) {
        prefixList->setCurrentItem(0);
        prefixList->selectItem(0);
    }
}

long CodeDialog::onUpdPrefix(FXObject*, FXSelector, void*)
{
    const FXint current = prefixList->getCurrentItem();
    // An empty list has no current item (-1). The field then keeps its text and is disabled below,
    // since -1 is less than LOCKED_PREFIX_ITEMS.
    if (current >= 0 && current < prefixList->getNumItems())
        prefixField->setText(prefixList->getItemText(current));
    enableWidget(prefixField, isUserPrefixItem(current));
    return 1;
}

// Returns 1 (refused) for a text of more than two characters.
long CodeDialog::onVerifyPrefix(FXObject*, FXSelector, void* ptr)
{
    const char* text = static_cast<const char*>(ptr);
    // Conversion comes before counting: two Cyrillic letters are four UTF-8 bytes but two cp1251
    // bytes and pass, three are refused. A null text is refused too.
    return text && fromWidget(FXString(text)).size() <= 2 ? 0 : 1;
}

long CodeDialog::onCmdPrefix(FXObject*, FXSelector, void*)
{
    const FXint current = prefixList->getCurrentItem();
    // Item n is entry n + 1, so item 5 is read back from entry 6. The new item text comes from the
    // table and not from the field, because an empty text is stored as a space.
    if (setPrefix(*store, current, fromWidget(prefixField->getText())))
        prefixList->setItemText(current, toWidget(codeText(current + 1)));
    return 1;
}

long CodeDialog::onCmdNew(FXObject*, FXSelector, void*)
{
    const int item = addPrefix(*store);
    if (item < 0)
        return 1;
    fillCodeList();
    prefixList->setCurrentItem(clampedItem(item, prefixList->getNumItems()));
    prefixList->selectItem(prefixList->getCurrentItem());
    prefixList->makeItemVisible(prefixList->getCurrentItem());
    return 1;
}

long CodeDialog::onUpdNew(FXObject* sender, FXSelector, void*)
{
    return answerEnabled(sender, this, canAddPrefix());
}

long CodeDialog::onCmdDelete(FXObject*, FXSelector, void*)
{
    const FXint current = prefixList->getCurrentItem();
    if (!isUserPrefixItem(current))
        return 1;
    FXString question;
    question.format("Код %s ще бъде изтрит!\nСигурни ли сте?", prefixList->getItemText(current).text());
    // The order matters: the table is touched only after a Yes, and the list is rebuilt only after
    // a successful deletion.
    if (!askYesNo(question) || !deletePrefix(*store, current))
        return 1;
    fillCodeList();
    // The old index may now be past the end: with items 0..6, deleting item 6 leaves 0..5, so the
    // index is passed on together with the new count.
    const FXint next = clampedItem(current, prefixList->getNumItems());
    prefixList->setCurrentItem(next);
    prefixList->selectItem(next);
    return 1;
}

long CodeDialog::onUpdDelete(FXObject* sender, FXSelector, void*)
{
    return answerEnabled(sender, this, isUserPrefixItem(prefixList->getCurrentItem()));
}

bool CodeDialog::askYesNo(const FXString& text)
{
    // The text is an argument to "%s" and not the format itself, because it contains a user
    // prefix, which could be "%d".
    return FittedMessageBox::question(this, MBOX_YES_NO, "PELOX", "%s", text.text()) == MBOX_CLICKED_YES;
}
