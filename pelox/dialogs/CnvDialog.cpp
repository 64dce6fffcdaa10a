/*
 * Edits a table of user codes and the defined codes they are linked to, and reads and writes it as
 * a file. A command changes the model first and then refreshes the lists that show it. Buttons,
 * code field and title follow by themselves, through SEL_UPDATE handlers that compare them with
 * the model and the current rows. A row of userList is an index into model.users, while a row of
 * associationList is translated through associationUsers, so lists and model must change together.
 * The read and close commands go through askSave before edits can be lost.
 */
#include "pelox/dialogs/CnvDialog.h"
#include "pelox/dialogs/FittedMessageBox.h"
#include "pelox/dialogs/PointEditWidgets.h"
#include "pelox/dialogs/PeloxFileDialog.h"

#include "pelox/dialogs/DialogText.h"
#include "pelox/dialogs/RecodeEdits.h"
#include "pelox/files/SafeFile.h"

#include <algorithm>

// The code field uses three messages: SEL_VERIFY before a change is taken over, SEL_CHANGED after
// it, and SEL_UPDATE whenever FOX refreshes the interface.
FXDEFMAP(CnvDialog) CnvDialogMap[] = {
    FXMAPFUNC(SEL_UPDATE, CnvDialog::ID_TITLE, CnvDialog::onUpdTitle),
    FXMAPFUNC(SEL_COMMAND, CnvDialog::ID_READ, CnvDialog::onCmdRead),
    FXMAPFUNC(SEL_COMMAND, CnvDialog::ID_WRITE, CnvDialog::onCmdWrite),
    FXMAPFUNC(SEL_UPDATE, CnvDialog::ID_WRITE, CnvDialog::onUpdWrite),
    FXMAPFUNC(SEL_CHANGED, CnvDialog::ID_CODE, CnvDialog::onChangedCode),
    FXMAPFUNC(SEL_UPDATE, CnvDialog::ID_CODE, CnvDialog::onUpdCode),
    FXMAPFUNC(SEL_VERIFY, CnvDialog::ID_CODE, CnvDialog::onVerifyCode),
    FXMAPFUNC(SEL_COMMAND, CnvDialog::ID_NEW, CnvDialog::onCmdNew),
    FXMAPFUNC(SEL_COMMAND, CnvDialog::ID_DELETE, CnvDialog::onCmdDelete),
    FXMAPFUNC(SEL_UPDATE, CnvDialog::ID_DELETE, CnvDialog::onUpdDelete),
    FXMAPFUNC(SEL_COMMAND, CnvDialog::ID_ASSOCIATE, CnvDialog::onCmdAssociate),
    FXMAPFUNC(SEL_UPDATE, CnvDialog::ID_ASSOCIATE, CnvDialog::onUpdAssociate),
    FXMAPFUNC(SEL_COMMAND, CnvDialog::ID_UNLINK, CnvDialog::onCmdUnlink),
    FXMAPFUNC(SEL_UPDATE, CnvDialog::ID_UNLINK, CnvDialog::onUpdUnlink),
    FXMAPFUNC(SEL_COMMAND, CnvDialog::ID_CLOSE, CnvDialog::onCmdClose),
};

FXIMPLEMENT(CnvDialog, FXDialogBox, CnvDialogMap, ARRAYNUMBER(CnvDialogMap))

namespace {

// In browse mode the selection follows the current item, so the handlers can take getCurrentItem
// as the user's choice.
constexpr FXuint LIST = LIST_BROWSESELECT | LAYOUT_FILL_X | LAYOUT_FILL_Y;
// px left and right of a button's text that sets its own width: glyphs reach
// past the measured text (and a disabled text has a shadow), so the default
// 2 px let them touch the frame and be cut at 8 points.
constexpr FXint BUTTON_TEXT_PAD = 8;

// FXList draws no border of its own, so this frame supplies it. Width and height count only with
// the matching LAYOUT_FIX flag in `layout`.
FXComposite* sunken(FXComposite* parent, FXuint layout, FXint width = 0, FXint height = 0)
{
    return new FXVerticalFrame(parent, FRAME_SUNKEN | FRAME_THICK | layout, 0, 0, width, height, 0, 0, 0, 0);
}

// The state goes back as a message to the widget that asked for the update, so one helper serves
// buttons and the text field alike.
void enableWhen(FXObject* sender, FXObject* dialog, bool enabled)
{
    sender->handle(dialog, FXSEL(SEL_COMMAND, enabled ? FXWindow::ID_ENABLE : FXWindow::ID_DISABLE), nullptr);
}

// The name has no extension after its last '/'.
bool lacksExtension(const std::string& path)
{
    // The search starts after the last slash, so a dot in a directory name does not count:
    // "/data.v1/codes" lacks an extension, "/data.v1/codes.txt" does not.
    const std::string::size_type slash = path.rfind('/');
    const std::string::size_type nameStart = slash == std::string::npos ? 0 : slash + 1;
    return path.find('.', nameStart) == std::string::npos;
}

}  // namespace

// One line per file type, with its pattern in parentheses; chooseFile preselects the first. The
// static string keeps the returned reference valid.
const FXString& CnvDialog::patternList()
{
    static const FXString patterns("Прекодиращ файл (*.cnv)\nВсички файлове (*)\n");
    return patterns;
}

CnvDialog::CnvDialog(FXWindow* owner)
    : FXDialogBox(owner, "Редактиране на прекод. файл ", DECOR_TITLE | DECOR_BORDER, 0, 0, 0, 0,
                  10, 10, 10, 10, 4, 4)
{
    // The dialog is its own target, so its SEL_UPDATE arrives at onUpdTitle and the title follows
    // the model's file name.
    setTarget(this);
    setSelector(ID_TITLE);

    // A packer, so that the closing row can sit at the bottom of the area.
    FXPacker* area = new FXPacker(this, LAYOUT_FILL_X | LAYOUT_FIX_HEIGHT, 0, 0, 0, 350, 0, 0, 0, 0);
    // FXPacker hands out space in order of creation: the button row takes the bottom edge, the
    // separator lies on top of it, and the columns get what is left. Changing the order changes
    // the layout.
    FXHorizontalFrame* bottom = new FXHorizontalFrame(area, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X);
    new FXButton(bottom, "Затваряне", nullptr, this, ID_CLOSE, BUTTON_NORMAL | LAYOUT_RIGHT, 0, 0, 0, 0,
                 BUTTON_TEXT_PAD, BUTTON_TEXT_PAD);
    new FXHorizontalSeparator(area, SEPARATOR_GROOVE | LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X);

    FXHorizontalFrame* columns = new FXHorizontalFrame(area, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);

    FXVerticalFrame* definedColumn = new FXVerticalFrame(columns, LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
    new FXLabel(definedColumn, "Дефинирани\nкодове");
    definedList = new FXList(sunken(definedColumn, LAYOUT_FIX_WIDTH | LAYOUT_FILL_Y, 80), nullptr, 0, LIST);

    FXVerticalFrame* linkColumn = new FXVerticalFrame(columns, LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
    new FXLabel(linkColumn, "Прекодиране:\n ");
    associationList = new FXList(sunken(linkColumn, LAYOUT_FILL_X | LAYOUT_FIX_HEIGHT, 0, 200), nullptr, 0, LIST);
    // These two set the column's width.
    new FXButton(linkColumn, "->Асоцирай<-", nullptr, this, ID_ASSOCIATE, BUTTON_NORMAL | LAYOUT_FILL_X, 0, 0, 0, 0,
                 BUTTON_TEXT_PAD, BUTTON_TEXT_PAD);
    new FXButton(linkColumn, "<-Изтрии->", nullptr, this, ID_UNLINK, BUTTON_NORMAL | LAYOUT_FILL_X, 0, 0, 0, 0,
                 BUTTON_TEXT_PAD, BUTTON_TEXT_PAD);

    FXGroupBox* users = new FXGroupBox(columns, "Потреб. кодове",
                                       GROUPBOX_TITLE_LEFT | FRAME_GROOVE | LAYOUT_FIX_WIDTH | LAYOUT_FILL_Y,
                                       0, 0, 200, 0);
    FXHorizontalFrame* userRow = new FXHorizontalFrame(users, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
    // The lists have no target. A newly selected row takes effect when onUpdCode and the other
    // update handlers next look at it.
    userList = new FXList(sunken(userRow, LAYOUT_FIX_WIDTH | LAYOUT_FILL_Y, 80, 0), nullptr, 0, LIST);
    FXVerticalFrame* userTools = new FXVerticalFrame(userRow, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
    FXHorizontalFrame* codeRow = new FXHorizontalFrame(userTools, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    new FXLabel(codeRow, "Code", nullptr, LAYOUT_CENTER_Y);
    codeField = new FXTextField(codeRow, 6, this, ID_CODE, FRAME_SUNKEN | FRAME_THICK);
    new FXButton(userTools, "new", nullptr, this, ID_NEW, BUTTON_NORMAL | LAYOUT_FILL_X);
    new FXButton(userTools, "del", nullptr, this, ID_DELETE, BUTTON_NORMAL | LAYOUT_FILL_X);
    new FXButton(userTools, "read", nullptr, this, ID_READ, BUTTON_NORMAL | LAYOUT_FILL_X);
    new FXButton(userTools, "write", nullptr, this, ID_WRITE, BUTTON_NORMAL | LAYOUT_FILL_X);

    // The list is filled in the order of `defined`, because onCmdAssociate uses the row as an
    // index into that vector.
    defined = definedCodes();
    for (const std::string& code : defined)
        definedList->appendItem(toWidget(code));
}

bool CnvDialog::openFile(const std::string& path)
{
    std::vector<FileMessage> messages;
    const bool read = readCnvFile(model, path, messages);
    // The lists are rebuilt even after a failed read, so they match whatever the model holds by
    // then. The messages come last, when the window already shows that state.
    rebuildUsers(userList->getCurrentItem());
    rebuildAssociations(associationList->getCurrentItem());
    showMessages(messages);
    return read;
}

// True means that the caller may go on: nothing was modified, the changes were given up, or they
// were written. Cancelling at either dialog, declining to overwrite or a failed write gives false.
bool CnvDialog::askSave()
{
    if (!model.modified)
        return true;
    const FXuint answer = askYesNoCancel("Желаете ли да запишете промените в текущия файл?");
    if (answer == MBOX_CLICKED_NO)
        return true;
    if (answer != MBOX_CLICKED_YES)
        return false;
    // A named table goes back to its own file without further questions; an unnamed one needs a
    // path first, with its present name as the suggestion.
    if (model.named)
        return writeTable(model.fileName);
    std::string path = model.fileName;
    if (!chooseFile(path, true))
        return false;
    if (fileExists(path) && !askOverwrite(pathToWidget(path)))
        return false;
    return writeTable(path);
}

// The error is shown here, so callers need just the result; askSave passes it on to stop a read or
// a close.
bool CnvDialog::writeTable(const std::string& path)
{
    FileMessage message;
    if (writeCnvFile(model, path, message))
        return true;
    errorBox(message.utf8Text().c_str());
    return false;
}

void CnvDialog::showMessages(const std::vector<FileMessage>& messages)
{
    for (const FileMessage& message : messages)
        errorBox(message.utf8Text().c_str());
}

void CnvDialog::rebuildUsers(int current)
{
    userList->clearItems();
    for (const RecodeLink& link : model.users)
        userList->appendItem(toWidget(link.userCode));
    // The row asked for may be gone after a deletion, and FOX does not accept an index outside the
    // list, hence the clamp. A negative result selects nothing.
    const FXint item = clampedItem(current, userList->getNumItems());
    if (item >= 0) {
        userList->setCurrentItem(item);
        // Current and selected are separate states in FOX, so both are set.
        userList->selectItem(item);
    }
}

void CnvDialog::rebuildAssociations(int current)
{
    associationList->clearItems();
    // The row map is renewed together with the rows. If it holds {0, 2}, row 1 stands for user 2;
    // an old map would make onCmdUnlink act on the wrong user.
    associationUsers = associationRows(model);
    for (const int user : associationUsers)
        associationList->appendItem(toWidget(associationText(model.users[static_cast<std::size_t>(user)])));
    const FXint item = clampedItem(current, associationList->getNumItems());
    if (item >= 0) {
        associationList->setCurrentItem(item);
        associationList->selectItem(item);
    }
}

void CnvDialog::errorBox(const FXString& text)
{
    FittedMessageBox::error(this, MBOX_OK, "PELOX", "%s", text.text());
}

FXuint CnvDialog::askYesNoCancel(const FXString& text)
{
    return FittedMessageBox::question(this, MBOX_YES_NO_CANCEL, "PELOX", "%s", text.text());
}

bool CnvDialog::askOverwrite(const FXString& path)
{
    // Closing the box without an answer counts as No.
    return FittedMessageBox::question(this, MBOX_YES_NO, "Overwrite Document", "Overwrite existing document: %s?",
                                  path.text()) == MBOX_CLICKED_YES;
}

// `path` is the suggestion on entry and the choice on return; a cancelled dialog leaves it as it
// was.
bool CnvDialog::chooseFile(std::string& path, bool forSaving)
{
    PeloxFileDialog dialog(this, "Прекодиращ файл:");
    // Saving must accept a name that does not exist yet, reading must not.
    dialog.setSelectMode(forSaving ? SELECTFILE_ANY : SELECTFILE_EXISTING);
    dialog.setPatternList(patternList());
    dialog.setCurrentPattern(0);
    dialog.setFilename(pathToWidget(path));
    if (!dialog.execute(PLACEMENT_CURSOR))
        return false;
    path = pathFromWidget(dialog.getFilename());
    return !path.empty();
}

long CnvDialog::onUpdTitle(FXObject*, FXSelector, void*)
{
    const FXString title = FXString("Редактиране на прекод. файл ") + pathToWidget(model.fileName);
    // Update messages come again and again, so the title is set just when it differs, which avoids
    // needless work for the window manager.
    if (getTitle() != title)
        setTitle(title);
    return 1;
}

long CnvDialog::onCmdRead(FXObject*, FXSelector, void*)
{
    if (!askSave())
        return 1;
    std::string path = model.fileName;
    if (!chooseFile(path, false))
        return 1;
    // The old table is dropped once a file has been chosen; cancelling before this point leaves it
    // untouched.
    model.users.clear();
    openFile(path);
    return 1;
}

long CnvDialog::onCmdWrite(FXObject*, FXSelector, void*)
{
    std::string path = model.fileName;
    if (!chooseFile(path, true))
        return 1;
    // "codes" becomes "codes.cnv", while "codes.txt" keeps its own extension.
    if (lacksExtension(path))
        path += ".cnv";
    writeTable(path);  // a failure keeps the edits and the flag
    return 1;
}

long CnvDialog::onUpdWrite(FXObject* sender, FXSelector, void*)
{
    enableWhen(sender, this, model.modified);
    return 1;
}

long CnvDialog::onChangedCode(FXObject*, FXSelector, void*)
{
    const FXint current = userList->getCurrentItem();
    // The model follows each change of the text. When renameUserCode declines, the lists stay as
    // they are and onUpdCode puts the model's code back into the field.
    if (renameUserCode(model, current, fromWidget(codeField->getText()))) {
        userList->setItemText(current, codeField->getText());
        // The association texts are built from the user entries, so a renamed code has to be shown
        // there too.
        rebuildAssociations(associationList->getCurrentItem());
    }
    return 1;
}

long CnvDialog::onUpdCode(FXObject* sender, FXSelector, void*)
{
    const FXint current = userList->getCurrentItem();
    // An empty list has current row -1; the field is then disabled and model.users is not indexed.
    if (current < 0 || static_cast<std::size_t>(current) >= model.users.size()) {
        enableWhen(sender, this, false);
        return 1;
    }
    const FXString text = toWidget(model.users[static_cast<std::size_t>(current)].userCode);
    // Replacing the text on each update would disturb the cursor during typing, so it happens just
    // on a difference, such as after another row was selected.
    if (codeField->getText() != text)
        codeField->setText(text);
    enableWhen(sender, this, true);
    return 1;
}

// The answer is inverted: 1 rejects the change, 0 lets it through. FOX passes the whole text as it
// would become, in UTF-8, and the check works on its cp1251 form.
long CnvDialog::onVerifyCode(FXObject*, FXSelector, void* ptr)
{
    const char* text = static_cast<const char*>(ptr);
    return text && !isRecodeCodeText(cp1251::fromUtf8(text)) ? 1 : 0;
}

long CnvDialog::onCmdNew(FXObject*, FXSelector, void*)
{
    const int added = model.addNewUserCode();
    // The new entry becomes the current row, so the code field shows it at the next update, ready
    // to be renamed.
    if (added >= 0)
        rebuildUsers(added);
    return 1;
}

long CnvDialog::onCmdDelete(FXObject*, FXSelector, void*)
{
    const FXint current = userList->getCurrentItem();
    if (deleteUserCode(model, current)) {
        rebuildUsers(current);
        // Deleting moves the later users down by one: after user 1 goes, the former user 2 is user
        // 1. The indices in associationUsers would be stale without this rebuild.
        rebuildAssociations(associationList->getCurrentItem());
    }
    return 1;
}

long CnvDialog::onUpdDelete(FXObject* sender, FXSelector, void*)
{
    enableWhen(sender, this, userList->getCurrentItem() >= 0);
    return 1;
}

long CnvDialog::onCmdAssociate(FXObject*, FXSelector, void*)
{
    const FXint user = userList->getCurrentItem();
    const FXint code = definedList->getCurrentItem();
    if (code < 0 || static_cast<std::size_t>(code) >= defined.size())
        return 1;
    // userList shows the user codes alone, so a new link changes nothing there.
    if (linkUserCode(model, user, defined[static_cast<std::size_t>(code)]))
        rebuildAssociations(associationList->getCurrentItem());
    return 1;
}

long CnvDialog::onUpdAssociate(FXObject* sender, FXSelector, void*)
{
    enableWhen(sender, this, userList->getCurrentItem() >= 0 && definedList->getCurrentItem() >= 0);
    return 1;
}

long CnvDialog::onCmdUnlink(FXObject*, FXSelector, void*)
{
    const FXint row = associationList->getCurrentItem();
    if (row < 0 || static_cast<std::size_t>(row) >= associationUsers.size())
        return 1;
    // The row is translated to its user first. Rebuilding with the same row keeps the selection in
    // place, or moves it to a remaining row when the last one went.
    if (unlinkUserCode(model, associationUsers[static_cast<std::size_t>(row)]))
        rebuildAssociations(row);
    return 1;
}

long CnvDialog::onUpdUnlink(FXObject* sender, FXSelector, void*)
{
    enableWhen(sender, this, associationList->getCurrentItem() >= 0);
    return 1;
}

long CnvDialog::onCmdClose(FXObject*, FXSelector, void*)
{
    // The dialog is left through the base class's cancel command even after a successful save;
    // that ends it, while a false from askSave keeps it open.
    if (askSave())
        handle(this, FXSEL(SEL_COMMAND, ID_CANCEL), nullptr);
    return 1;
}
