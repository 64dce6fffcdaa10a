/*
 * Shows a project's data files as a tree of title, files and header texts, and turns clicks,
 * buttons and menu entries into changes on disk, in the tree and in the project file. The tree
 * itself is the list: an item's text is resolved to a path whenever one is needed, and
 * writeFileList() reads the names back from the items. loadedItem points into the tree, so it has
 * to be reset before its item is removed. Create, delete and rename change the tree, then call
 * storeList(), and undo their tree change if that fails.
 */
#include "pelox/frame/DataFileList.h"

#include "pelox/dialogs/FittedMessageBox.h"
#include "pelox/frame/DataFileNames.h"
#include "pelox/frame/PeloxWindow.h"
#include "pelox/frame/ProjectPaths.h"
#include "pelox/dialogs/DialogText.h"
#include "pelox/dialogs/NewProjectPlan.h"
#include "pelox/dialogs/PeloxFileDialog.h"
#include "pelox/files/DataFile.h"
#include "pelox/files/SafeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

// clang-format off
FXDEFMAP(DataFileList) DataFileListMap[] = {
    FXMAPFUNC(SEL_RIGHTBUTTONRELEASE, DataFileList::ID_TREE, DataFileList::onTreeMenu),
    FXMAPFUNC(SEL_DOUBLECLICKED, DataFileList::ID_TREE, DataFileList::onTreeDoubleClick),
    FXMAPFUNC(SEL_COMMAND, DataFileList::ID_NEW_FILE, DataFileList::onCmdNewFile),
    FXMAPFUNC(SEL_UPDATE, DataFileList::ID_NEW_FILE, DataFileList::onUpdNewFile),
    FXMAPFUNC(SEL_COMMAND, DataFileList::ID_DELETE_FILE, DataFileList::onCmdDeleteFile),
    FXMAPFUNC(SEL_COMMAND, DataFileList::ID_RENAME_FILE, DataFileList::onCmdRenameFile),
    FXMAPFUNCS(SEL_UPDATE, DataFileList::ID_DELETE_FILE, DataFileList::ID_RENAME_FILE, DataFileList::onUpdFileCommand),
    FXMAPFUNC(SEL_COMMAND, DataFileList::ID_COMMENT, DataFileList::onCmdComment),
    FXMAPFUNC(SEL_UPDATE, DataFileList::ID_COMMENT, DataFileList::onUpdComment),
    FXMAPFUNC(SEL_COMMAND, DataFileList::ID_LOAD_FILE, DataFileList::onCmdLoad),
    FXMAPFUNC(SEL_UPDATE, DataFileList::ID_LOAD_FILE, DataFileList::onUpdLoad),
    FXMAPFUNC(SEL_COMMAND, DataFileList::ID_RELEASE_FILE, DataFileList::onCmdRelease),
    FXMAPFUNC(SEL_UPDATE, DataFileList::ID_RELEASE_FILE, DataFileList::onUpdRelease),
    FXMAPFUNC(SEL_COMMAND, DataFileList::ID_TOGGLE_BUTTONS, DataFileList::onCmdToggleButtons),
    FXMAPFUNC(SEL_UPDATE, DataFileList::ID_TOGGLE_BUTTONS, DataFileList::onUpdToggleButtons),
};
// clang-format on

FXIMPLEMENT(DataFileList, FXPacker, DataFileListMap, ARRAYNUMBER(DataFileListMap))

namespace {

constexpr std::size_t COMMENT_MAX = 120;  // characters (cp1251 bytes) of a comment

// FOX asks a widget's target for its state by sending SEL_UPDATE, and the answer is a command sent
// back to that sender. One handler can therefore serve both a button and the menu entry with the
// same ID.
void enableIf(FXObject* sender, FXObject* owner, bool enabled)
{
    sender->handle(owner, FXSEL(SEL_COMMAND, enabled ? FXWindow::ID_ENABLE : FXWindow::ID_DISABLE), nullptr);
}

// The "Rename File" dialog: the old name shown, the new one typed. True with
// the new name on OK.
bool askNewName(FXWindow* owner, const FXString& oldName, FXString& newName)
{
    // A local dialog deletes its child widgets with it, so nothing made below is freed by hand.
    // newName is written on OK only.
    FXDialogBox dialog(owner, "Rename File", DECOR_TITLE | DECOR_BORDER);
    FXHorizontalFrame* buttons = new FXHorizontalFrame(&dialog, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | PACK_UNIFORM_WIDTH);
    new FXButton(buttons, "&Cancel", nullptr, &dialog, FXDialogBox::ID_CANCEL, BUTTON_NORMAL | LAYOUT_RIGHT);
    new FXButton(buttons, "&OK", nullptr, &dialog, FXDialogBox::ID_ACCEPT,
                 BUTTON_NORMAL | BUTTON_DEFAULT | LAYOUT_RIGHT);
    new FXHorizontalSeparator(&dialog, SEPARATOR_GROOVE | LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X);
    FXMatrix* grid = new FXMatrix(&dialog, 2, MATRIX_BY_COLUMNS | LAYOUT_FILL_X);
    new FXLabel(grid, "&Old name:", nullptr, LAYOUT_CENTER_Y);
    FXTextField* oldField = new FXTextField(grid, 30, nullptr, 0, FRAME_SUNKEN | FRAME_THICK | TEXTFIELD_READONLY);
    oldField->setText(oldName);
    new FXLabel(grid, "&New name:", nullptr, LAYOUT_CENTER_Y);
    // TEXTFIELD_ENTER_ONLY sends ID_ACCEPT on Enter alone. Without it an edited field would also
    // send it on losing the focus, and a move to Cancel would accept the dialog.
    FXTextField* newField =
        new FXTextField(grid, 30, &dialog, FXDialogBox::ID_ACCEPT, FRAME_SUNKEN | FRAME_THICK | TEXTFIELD_ENTER_ONLY);
    newField->setText(oldName);
    newField->selectAll();
    dialog.create();
    newField->setFocus();
    if (!dialog.execute(PLACEMENT_OWNER))
        return false;
    newName = newField->getText();
    return true;
}

}  // namespace

// The packer gives out room in the order of its children: the button row is made first and takes
// the bottom, then the tree fills what is left.
DataFileList::DataFileList(FXComposite* parent, PeloxWindow* owner, FXuint opts)
    : FXPacker(parent, opts, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4), window(owner)
{
    FXApp* app = getApp();
    projectOpenIcon = makeFrameIcon(app, FrameIcon::OpenProject);
    projectClosedIcon = makeProjectFolderIcon(app);
    fileIcon = makeFrameIcon(app, FrameIcon::DataFile);
    loadedIcon = makeFrameIcon(app, FrameIcon::LoadedDataFile);

    // Two buttons a row, so that their captions fit the narrow panel.
    buttonRow = new FXMatrix(this, 2, MATRIX_BY_COLUMNS | LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0,
                             2, 2);
    const FXuint raised = BUTTON_NORMAL | LAYOUT_FILL_X | LAYOUT_FILL_COLUMN;
    // Hot keys on letters that no menu title of the window takes.
    new FXButton(buttonRow, "&Нов", nullptr, this, ID_NEW_FILE, raised);
    new FXButton(buttonRow, "Из&триване", nullptr, this, ID_DELETE_FILE, raised);
    new FXButton(buttonRow, "Пр&еименова", nullptr, this, ID_RENAME_FILE, raised);
    new FXButton(buttonRow, "&Коментар", nullptr, this, ID_COMMENT, raised);
    new FXButton(buttonRow, "&Зареждане", nullptr, this, ID_LOAD_FILE, raised);
    new FXButton(buttonRow, "&Освобождаване", nullptr, this, ID_RELEASE_FILE, raised);

    tree = new FXTreeList(this, this, ID_TREE,
                          TREELIST_SHOWS_LINES | TREELIST_SHOWS_BOXES | TREELIST_ROOT_BOXES | TREELIST_SINGLESELECT |
                              LAYOUT_FILL_X | LAYOUT_FILL_Y);
}

// The tree items only borrow the icons, several items sharing one, so they are freed here and not
// with the items.
DataFileList::~DataFileList()
{
    delete projectOpenIcon;
    delete projectClosedIcon;
    delete fileIcon;
    delete loadedIcon;
}

// Icons are not child windows, so the base create() does not reach those that no item uses yet.
// loadedIcon, for one, is first given to an item when a file is marked as loaded, and it must be
// ready for drawing by then.
void DataFileList::create()
{
    FXPacker::create();
    projectOpenIcon->create();
    projectClosedIcon->create();
    fileIcon->create();
    loadedIcon->create();
}

// ---- Items ---------------------------------------------------------------

bool DataFileList::isDataFileItem(const FXTreeItem* item) const
{
    // The parent tells the levels apart: the title has none, a data file's parent is the title,
    // and a comment or count line has a data file as its parent. Null gives false, so callers may
    // pass the current item unchecked.
    return item && item->getParent() && item->getParent() == tree->getFirstItem();
}

// An item can stay current after it is deselected, as onTreeMenu() leaves it on a click in empty
// space, so both states are tested.
bool DataFileList::selectedDataFileItem() const
{
    FXTreeItem* current = tree->getCurrentItem();
    return isDataFileItem(current) && tree->isItemSelected(current);
}

FXTreeItem* DataFileList::findLabel(const FXString& label) const
{
    FXTreeItem* root = tree->getFirstItem();
    for (FXTreeItem* item = root ? root->getFirst() : nullptr; item; item = item->getNext())
        if (item->getText() == label)
            return item;
    return nullptr;
}

std::string DataFileList::resolvePath(const std::string& name) const
{
    return resolveDataFilePath(name, window->getDataDir());
}

std::string DataFileList::itemPath(const FXTreeItem* item) const
{
    return item ? resolvePath(pathFromWidget(item->getText())) : std::string();
}

// Appends at the end of the list. The three child lines must stay in the order comment, stations,
// measurements, because loadedComment(), onCmdComment(), refreshLoaded() and showLoadedCounts()
// find them by position.
FXTreeItem* DataFileList::addFileItem(const std::string& label, const std::string& path)
{
    DataFileHeader header;
    // A header that cannot be read has been reported; the item then shows
    // the texts of an empty file.
    window->showFileResult(readDataFileHeader(path, header));
    FXTreeItem* item = tree->appendItem(tree->getFirstItem(), pathToWidget(label), fileIcon, fileIcon);
    tree->appendItem(item, toWidget(header.comment));
    tree->appendItem(item, toWidget(header.stations));
    tree->appendItem(item, toWidget(header.measurements));
    return item;
}

void DataFileList::readFileList(const std::string& projectTitle, const DataFileListEntries& list)
{
    loadedItem = nullptr;  // its item goes with the others
    tree->clearItems();
    tree->appendItem(nullptr, pathToWidget(projectTitle), projectOpenIcon, projectClosedIcon);
    for (std::size_t i = 0; i < list.names.size(); ++i) {
        const std::string& name = list.names[i];
        const std::string path = resolvePath(name);
        // An empty name resolves to the data folder itself, so it has its own test and is not left
        // to fileExists().
        if (name.empty() || !fileExists(path)) {
            const FXString text = "Файла " + pathToWidget(path) + " от проекта " + pathToWidget(window->getProjectPath()) +
                                  "\n не съществува физически на диска!";
            FittedMessageBox::error(window, MBOX_OK, "PELOX", "%s", text.text());
            continue;
        }
        FXTreeItem* item = addFileItem(name, path);
        // list.current counts from 1 over the listed names, skipped ones included. With names a,
        // b, c, current 3 and b not on disk, c is met at i = 2 and 2 + 1 matches, though c is only
        // the second item in the tree. Zero matches no entry.
        if (static_cast<std::int32_t>(i + 1) == list.current) {
            loadedItem = item;
            tree->setItemOpenIcon(item, loadedIcon);
            tree->setItemClosedIcon(item, loadedIcon);
        }
    }
    tree->expandTree(tree->getFirstItem());
}

DataFileListEntries DataFileList::writeFileList() const
{
    DataFileListEntries list;
    FXTreeItem* root = tree->getFirstItem();
    for (FXTreeItem* item = root ? root->getFirst() : nullptr; item; item = item->getNext()) {
        list.names.push_back(pathFromWidget(item->getText()));
        // The size after the push is the position counted from 1: with the second of three files
        // loaded it is 2 at that item. With none loaded, current keeps its default.
        if (item == loadedItem)
            list.current = static_cast<std::int32_t>(list.names.size());
    }
    return list;
}

// clearItems() frees the items, so the pointer goes first; left set, it would make isLoaded()
// report a file whose item no longer exists.
void DataFileList::clear()
{
    loadedItem = nullptr;
    tree->clearItems();
}

void DataFileList::forgetLoaded()
{
    if (!loadedItem)
        return;
    // An item has one icon for its open state and one for its closed state. Both are put back, or
    // the loaded mark would show again when the item is opened or closed.
    tree->setItemOpenIcon(loadedItem, fileIcon);
    tree->setItemClosedIcon(loadedItem, fileIcon);
    loadedItem = nullptr;
}

void DataFileList::refreshLoaded()
{
    if (!loadedItem)
        return;
    DataFileHeader header;
    if (readDataFileHeader(loadedPath(), header).status != FileStatus::Ok)
        return;
    const std::string texts[3] = {header.comment, header.stations, header.measurements};
    FXTreeItem* child = loadedItem->getFirst();
    for (int i = 0; i < 3 && child; ++i, child = child->getNext())
        tree->setItemText(child, toWidget(texts[i]));
}

void DataFileList::showLoadedCounts()
{
    if (!loadedItem || !window)
        return;
    // The count is one more than the number of stations shown, and it also indexes the entry that
    // gives the measurements. A count of 4 with stations[4].first at 13 shows 3 stations and 12
    // measurements. Outside 1 to MAXPOINTS - 1 the entry is not read and the old texts stay.
    const int S = window->stationCount;
    if (S < 1 || S >= MAXPOINTS)
        return;
    // The texts the file's header gives for the same rows.
    const std::string texts[2] = {cp1251::format("станции: %d", S - 1),
                                  cp1251::format("измервания: %d", window->stations[S].first - 1)};
    FXTreeItem* child = loadedItem->getFirst();
    child = child ? child->getNext() : nullptr;  // past the comment
    for (int i = 0; i < 2 && child; ++i, child = child->getNext())
        tree->setItemText(child, toWidget(texts[i]));
}

void DataFileList::showButtons(bool shown)
{
    if (shown)
        buttonRow->show();
    else
        buttonRow->hide();
    recalc();
}

bool DataFileList::buttonsShown() const
{
    return buttonRow->shown() != 0;
}

std::string DataFileList::loadedPath() const
{
    return itemPath(loadedItem);
}

std::string DataFileList::loadedComment() const
{
    if (!loadedItem || !loadedItem->getFirst())
        return std::string();
    return fromWidget(loadedItem->getFirst()->getText());
}

// At most one file is loaded: while one is, this returns false, and that file has to be released
// first.
bool DataFileList::loadCurrent()
{
    FXTreeItem* current = tree->getCurrentItem();
    if (loadedItem || !isDataFileItem(current))
        return false;
    // Set before the read, so that loadedPath() already names this file while the window reads it.
    // The icons change only after success, so a failed read has just this pointer to undo.
    loadedItem = current;
    if (!window->readDataFile()) {
        loadedItem = nullptr;
        return false;
    }
    tree->setItemOpenIcon(current, loadedIcon);
    tree->setItemClosedIcon(current, loadedIcon);
    return true;
}

// Acts on the loaded file, whichever item is current. If the window answers false, the file stays
// marked as loaded.
bool DataFileList::releaseCurrent()
{
    if (!loadedItem || !window->releaseDataFile())
        return false;
    forgetLoaded();
    return true;
}

bool DataFileList::storeList()
{
    return window->updateProjectFileList();
}

// ---- Commands ------------------------------------------------------------

long DataFileList::onTreeMenu(FXObject*, FXSelector, void* ptr)
{
    const FXEvent* event = static_cast<const FXEvent*>(ptr);
    FXTreeItem* item = event ? tree->getItemAt(event->win_x, event->win_y) : nullptr;
    // A right click moves the selection before the menu opens, so the entries act on the item
    // under the pointer. In empty space the current item is only deselected, which greys out
    // Delete, Rename and Load through selectedDataFileItem().
    if (item) {
        tree->setCurrentItem(item);
        tree->killSelection();
        tree->selectItem(item);
    } else if (tree->getCurrentItem()) {
        tree->deselectItem(tree->getCurrentItem());
    }
    FXMenuPane pane(this);
    new FXMenuCommand(&pane, "Скриване", nullptr, window->projectPanel, FXWindow::ID_TOGGLESHOWN);
    new FXMenuSeparator(&pane);
    new FXMenuCommand(&pane, "Нов", nullptr, this, ID_NEW_FILE);
    new FXMenuCommand(&pane, "Изтриване", nullptr, this, ID_DELETE_FILE);
    new FXMenuCommand(&pane, "Преименова", nullptr, this, ID_RENAME_FILE);
    new FXMenuCommand(&pane, "Коментар", nullptr, this, ID_COMMENT);
    new FXMenuSeparator(&pane);
    new FXMenuCommand(&pane, "Зареждане", nullptr, this, ID_LOAD_FILE);
    new FXMenuCommand(&pane, "Освобождаване", nullptr, this, ID_RELEASE_FILE);
    new FXMenuSeparator(&pane);
    new FXMenuCheck(&pane, "Бутони", this, ID_TOGGLE_BUTTONS);
    pane.create();
    pane.popup(nullptr, event ? event->root_x : 0, event ? event->root_y : 0);
    // Blocks until the menu closes. The pane is a local, so returning sooner would destroy it
    // while it is still on the screen.
    getApp()->runModalWhileShown(&pane);
    return 1;
}

long DataFileList::onTreeDoubleClick(FXObject*, FXSelector, void* ptr)
{
    FXTreeItem* item = static_cast<FXTreeItem*>(ptr);
    if (!isDataFileItem(item))
        return 1;
    // With nothing loaded a double click loads the file; on the loaded file it releases it. On
    // another file while one is loaded it does nothing.
    if (!loadedItem) {
        tree->setCurrentItem(item);
        loadCurrent();
    } else if (item == loadedItem) {
        releaseCurrent();
    }
    return 1;
}

// A read-only copy refuses each change of the list before it touches the
// disk: the project that lists the files is the other copy's.
long DataFileList::onCmdNewFile(FXObject*, FXSelector, void*)
{
    if (window->refuseReadOnly())
        return 1;
    const std::string dataDir = window->getDataDir();
    PeloxFileDialog dialog(this, "Нов файл с данни:");
    dialog.setSelectMode(SELECTFILE_ANY);
    dialog.setPatternList("Файлове с данни (*.pxd)\nВсички файлове (*)");
    dialog.setFilename(pathToWidget(firstFreeFileName(dataDir, "Data", ".pxd")));
    if (!dialog.execute(PLACEMENT_SCREEN))
        return 1;
    const std::string path = withDataFileExtension(pathFromWidget(dialog.getFilename()));
    const std::string label = dataFileLabel(path, dataDir);
    const FXString shown = pathToWidget(label);
    if (findLabel(shown)) {
        FittedMessageBox::information(window, MBOX_OK, "PELOX", "Файла %s вече се съдържа в проекта!", shown.text());
        return 1;
    }
    // Noted before the write, after which the file exists in either case. The undo below removes
    // only a file that this command made.
    const bool existed = fileExists(path);
    if (existed &&
        FittedMessageBox::question(window, MBOX_YES_NO, "Overwrite Document", "Overwrite existing file: %s?",
                               shown.text()) != MBOX_CLICKED_YES)
        return 1;
    if (!replaceFileContents(path, std::string_view())) {
        FittedMessageBox::error(window, MBOX_OK, "PELOX", "Не може да бъде записан файла: %s!%s",
                                pathForBox(window->getApp(), path).text(), fileReasonLine(path, true).text());
        return 1;
    }
    FXTreeItem* item = addFileItem(label, path);
    if (!storeList()) {
        tree->removeItem(item);
        if (!existed)
            std::remove(path.c_str());  // a file the project does not list is not left behind
    }
    return 1;
}

long DataFileList::onUpdNewFile(FXObject* sender, FXSelector, void*)
{
    enableIf(sender, this, tree->getFirstItem() != nullptr);
    return 1;
}

long DataFileList::onCmdDeleteFile(FXObject*, FXSelector, void*)
{
    // The tests of the update handler are repeated, since a greyed state is only as fresh as the
    // last update pass. The loaded file is refused and has to be released first.
    FXTreeItem* item = tree->getCurrentItem();
    if (!isDataFileItem(item) || item == loadedItem || window->refuseReadOnly())
        return 1;
    const std::string path = itemPath(item);
    const FXString shown = pathToWidget(path);
    if (FittedMessageBox::question(window, MBOX_YES_NO, "PELOX",
                               "Сигурнили сте че искате да премахнете\n файла %s от текущия проект?",
                               shown.text()) != MBOX_CLICKED_YES)
        return 1;
    // The file stays on the disk, and in the tree, while the project lists it.
    FXTreeItem* next = item->getNext();
    const std::string label = pathFromWidget(item->getText());
    tree->removeItem(item);
    if (!storeList()) {
        // The new item lands at the end and is moved before its old neighbour: with b taken out of
        // a, b, c, the tree goes from a, c, b to a, b, c. A null next means the item was the last
        // one and is already in place.
        FXTreeItem* back = addFileItem(label, path);
        if (next)
            tree->moveItem(next, tree->getFirstItem(), back);
        tree->expandTree(back);
        return 1;
    }
    // Asked only after the project has stopped listing the file. An answer other than No keeps it
    // on the disk.
    if (FittedMessageBox::question(window, MBOX_YES_NO, "PELOX", "Желаете ли да запазита файла %s на диска?",
                               shown.text()) == MBOX_CLICKED_NO)
    {
        std::remove(path.c_str());
        removeInstrumentNames(path);
    }
    return 1;
}

long DataFileList::onCmdRenameFile(FXObject*, FXSelector, void*)
{
    FXTreeItem* item = tree->getCurrentItem();
    if (!isDataFileItem(item) || item == loadedItem || window->refuseReadOnly())
        return 1;
    const std::string oldPath = itemPath(item);
    FXString typed;
    if (!askNewName(window, pathToWidget(pathTitle(oldPath)), typed))
        return 1;
    std::string newPath = pathFromWidget(typed);
    if (newPath.empty())
        return 1;
    // A bare name goes into the old file's folder, not the data folder, so a file kept elsewhere
    // stays where it is.
    if (newPath[0] != '/' && newPath[0] != '\\')
        newPath = pathFolder(oldPath) + "/" + newPath;
    newPath = withDataFileExtension(newPath);
    const std::string label = dataFileLabel(newPath, window->getDataDir());
    // std::rename() can replace an existing target without asking, so the disk is tested first.
    // The tree is searched too, because it can still list a file that has since gone from the
    // disk.
    if (fileExists(newPath) || findLabel(pathToWidget(label))) {
        const FXString text = "Не може да бъде преимрнован файла: " + pathToWidget(oldPath) + " във: " +
                              pathToWidget(newPath) + "\n файл с тов име вече съществува!";
        FittedMessageBox::error(window, MBOX_OK, "Error Renaming File", "%s", text.text());
        return 1;
    }
    // A file that cannot be moved keeps its name in the tree as on disk.
    if (std::rename(oldPath.c_str(), newPath.c_str()) != 0) {
        const FXString text = "Не може да бъде преимрнован файла: " + pathToWidget(oldPath) + " във: " +
                              pathToWidget(newPath) + "\n" + toWidget(writeErrorText(errno));
        FittedMessageBox::error(window, MBOX_OK, "Error Renaming File", "%s", text.text());
        return 1;
    }
    moveInstrumentNames(oldPath, newPath);  // names left behind only lose their labels
    const FXString oldLabel = item->getText();
    tree->setItemText(item, pathToWidget(label));
    if (!storeList()) {
        // The project still names the old file: it keeps that name.
        std::rename(newPath.c_str(), oldPath.c_str());
        moveInstrumentNames(newPath, oldPath);
        tree->setItemText(item, oldLabel);
    }
    return 1;
}

long DataFileList::onUpdFileCommand(FXObject* sender, FXSelector, void*)
{
    enableIf(sender, this, selectedDataFileItem() && tree->getCurrentItem() != loadedItem);
    return 1;
}

long DataFileList::onCmdComment(FXObject*, FXSelector, void*)
{
    FXTreeItem* item = tree->getCurrentItem();
    // Only the first child of the loaded file passes. The comment is saved with the loaded data,
    // so those of the other files cannot be edited here.
    if (!loadedItem || !item || item != loadedItem->getFirst())
        return 1;
    FXString text = item->getText();
    if (!FXInputDialog::getString(text, window, "Коментар", FXString::null))
        return 1;
    std::string comment = fromWidget(text);
    // In cp1251 one byte is one character, so the cut cannot split one. The item is then set from
    // the cut text and shows what will be saved.
    if (comment.size() > COMMENT_MAX)
        comment.resize(COMMENT_MAX);
    tree->setItemText(item, toWidget(comment));
    window->setDataModified();  // the comment is saved with the data file
    return 1;
}

long DataFileList::onUpdComment(FXObject* sender, FXSelector, void*)
{
    enableIf(sender, this, loadedItem && tree->getCurrentItem() && tree->getCurrentItem() == loadedItem->getFirst());
    return 1;
}

long DataFileList::onCmdLoad(FXObject*, FXSelector, void*)
{
    loadCurrent();
    return 1;
}

long DataFileList::onUpdLoad(FXObject* sender, FXSelector, void*)
{
    enableIf(sender, this, !loadedItem && selectedDataFileItem());
    return 1;
}

long DataFileList::onCmdRelease(FXObject*, FXSelector, void*)
{
    releaseCurrent();
    return 1;
}

long DataFileList::onUpdRelease(FXObject* sender, FXSelector, void*)
{
    // The current item plays no part here, as releaseCurrent() works on the loaded file.
    enableIf(sender, this, loadedItem != nullptr);
    return 1;
}

long DataFileList::onCmdToggleButtons(FXObject*, FXSelector, void*)
{
    showButtons(!buttonsShown());
    return 1;
}

long DataFileList::onUpdToggleButtons(FXObject* sender, FXSelector, void*)
{
    // The row's own visibility is the state and no separate flag is kept, so the check mark also
    // follows direct calls of showButtons().
    sender->handle(this, FXSEL(SEL_COMMAND, buttonsShown() ? FXWindow::ID_CHECK : FXWindow::ID_UNCHECK), nullptr);
    return 1;
}
