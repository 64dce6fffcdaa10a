// The data-file tree of the project panel: the project's data files (".pxd")
// under the project's title, each with its comment and its counts, the one
// loaded into the store marked by its icon, and the commands that create,
// delete, rename, comment, load and release data files. The list is kept in
// the project file's Data_Files section.
#pragma once

#include "pelox/files/ProjectFile.h"

#include <fx.h>

#include <string>

class PeloxWindow;

class DataFileList : public FX::FXPacker {
    FXDECLARE(DataFileList)
protected:
    DataFileList() {}

private:
    DataFileList(const DataFileList&);
    DataFileList& operator=(const DataFileList&);

public:
    enum {
        ID_TREE = FX::FXPacker::ID_LAST,
        ID_NEW_FILE,
        ID_DELETE_FILE,
        ID_RENAME_FILE,
        ID_COMMENT,
        ID_LOAD_FILE,
        ID_RELEASE_FILE,
        ID_TOGGLE_BUTTONS,  // "Бутони" of the popup menu
        ID_LAST
    };

    DataFileList(FX::FXComposite* parent, PeloxWindow* window, FX::FXuint opts = LAYOUT_FILL_X | LAYOUT_FILL_Y);
    ~DataFileList() override;
    void create() override;

    long onTreeMenu(FX::FXObject*, FX::FXSelector, void*);
    long onTreeDoubleClick(FX::FXObject*, FX::FXSelector, void*);
    long onCmdNewFile(FX::FXObject*, FX::FXSelector, void*);
    long onUpdNewFile(FX::FXObject*, FX::FXSelector, void*);
    long onCmdDeleteFile(FX::FXObject*, FX::FXSelector, void*);
    long onCmdRenameFile(FX::FXObject*, FX::FXSelector, void*);
    long onUpdFileCommand(FX::FXObject*, FX::FXSelector, void*);
    long onCmdComment(FX::FXObject*, FX::FXSelector, void*);
    long onUpdComment(FX::FXObject*, FX::FXSelector, void*);
    long onCmdLoad(FX::FXObject*, FX::FXSelector, void*);
    long onUpdLoad(FX::FXObject*, FX::FXSelector, void*);
    long onCmdRelease(FX::FXObject*, FX::FXSelector, void*);
    long onUpdRelease(FX::FXObject*, FX::FXSelector, void*);
    long onCmdToggleButtons(FX::FXObject*, FX::FXSelector, void*);
    long onUpdToggleButtons(FX::FXObject*, FX::FXSelector, void*);

    // Rebuilds the tree under the project's title. A listed file missing on
    // disk is reported and left out; the entry at list.current becomes the
    // loaded one. The caller has cleared the tree (through the project reset).
    void readFileList(const std::string& projectTitle, const DataFileListEntries& list);
    // The list in tree order, with the loaded file's position as current.
    DataFileListEntries writeFileList() const;
    // Forgets the loaded file and removes every item.
    void clear();
    // Forgets the loaded file without touching the store (its read failed).
    void forgetLoaded();
    // Shows the loaded file's comment and counts as the file now holds them
    // (after it was saved).
    void refreshLoaded();
    // Shows the loaded file's counts as the store holds them now (after an
    // edit that is not saved yet).
    void showLoadedCounts();

    void showButtons(bool shown);
    bool buttonsShown() const;

    bool isLoaded() const { return loadedItem != nullptr; }
    // The loaded file's path; "" when none is loaded.
    std::string loadedPath() const;
    // The loaded file's comment (cp1251); "" when none is loaded.
    std::string loadedComment() const;
    std::string resolvePath(const std::string& name) const;

    // Load or release the current item through the main window.
    bool loadCurrent();
    bool releaseCurrent();

    FX::FXTreeList* treeList() const { return tree; }
    FX::FXMatrix* buttons() const { return buttonRow; }

private:
    bool isDataFileItem(const FX::FXTreeItem* item) const;
    bool selectedDataFileItem() const;
    FX::FXTreeItem* findLabel(const FX::FXString& label) const;
    FX::FXTreeItem* addFileItem(const std::string& label, const std::string& path);
    std::string itemPath(const FX::FXTreeItem* item) const;
    // Rewrites Data_Files in the project file; false (reported) on failure.
    bool storeList();

    PeloxWindow* window = nullptr;
    FX::FXTreeList* tree = nullptr;
    FX::FXIcon* projectOpenIcon = nullptr;
    FX::FXIcon* projectClosedIcon = nullptr;
    FX::FXIcon* fileIcon = nullptr;
    FX::FXIcon* loadedIcon = nullptr;
    FX::FXMatrix* buttonRow = nullptr;
    FX::FXTreeItem* loadedItem = nullptr;
};
