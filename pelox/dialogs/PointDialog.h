// "Редакриране на точки:": the point register of the open project edited one
// point at a time, directly in the store (PointEditOps.h): show a point by
// register position, apply typed coordinates, heights and height class, add,
// rename, delete one or all. Closing undoes nothing; values not applied are
// dropped.
#pragma once

#include "pelox/store/ProjectStore.h"

#include <fx.h>

class PointDialog : public FX::FXDialogBox {
    FXDECLARE(PointDialog)
protected:
    PointDialog() : store(nullptr) {}

private:
    PointDialog(const PointDialog&);
    PointDialog& operator=(const PointDialog&);

public:
    enum {
        ID_APPLY = FX::FXDialogBox::ID_LAST,  // "Приложи"
        ID_CHOOSER,                           // the point chooser
        ID_PLAN_FIELD,                        // X and Y
        ID_HEIGHT_FIELD,                      // H, He and the height class
        ID_DELETE,                            // "Изтриване"
        ID_DELETE_ALL,                        // "Изтрива Всички"
        ID_NEW,                               // "Нова"
        ID_RENAME,                            // "Преименуване"
        ID_LAST
    };

    long onCmdApply(FX::FXObject*, FX::FXSelector, void*);
    long onUpdApply(FX::FXObject*, FX::FXSelector, void*);
    long onCmdChooser(FX::FXObject*, FX::FXSelector, void*);
    long onVerifyPlan(FX::FXObject*, FX::FXSelector, void*);
    long onChangedField(FX::FXObject*, FX::FXSelector, void*);
    long onCmdDelete(FX::FXObject*, FX::FXSelector, void*);
    long onCmdDeleteAll(FX::FXObject*, FX::FXSelector, void*);
    long onCmdNew(FX::FXObject*, FX::FXSelector, void*);
    long onCmdRename(FX::FXObject*, FX::FXSelector, void*);

    // Edits the register of `projectStore`. The map-sheet row asks
    // `systemTarget` with (SEL_COMMAND, showIf1970Id) whether it is shown: the
    // answer is ID_SHOW or ID_HIDE sent back to the row (the main window's
    // ID_SHOW_IF_1970). Shows position 1.
    PointDialog(FX::FXWindow* owner, ProjectStore& projectStore, FX::FXObject* systemTarget, FX::FXSelector showIf1970Id);
    ~PointDialog() override;

    // Refills the chooser from the register; an empty register shows
    // "<нито една>" and disables the editing widgets.
    void fillChooser();
    // Shows the point at register position p; a position that holds no point
    // empties the fields and leaves no point current.
    void showPoint(FX::FXuint position);

    // The register position shown, 0 when none.
    int shownPosition() const { return currentPosition; }
    bool isPointModified() const { return pointModified != 0; }

    // For the tests and the main window's caller.
    FX::FXComboBox* chooser() const { return pointChooser; }
    FX::FXTextField* planField(int i) const { return i == 0 ? xField : yField; }
    FX::FXTextField* heightField(int i) const { return i == 0 ? hField : heField; }
    FX::FXTextField* accuracyField(int i) const;  // mx, my, ms, r, mh, mhe
    FX::FXSpinner* classEntry() const { return pointClassSpinner; }
    FX::FXTextField* mapSheetEntry() const { return mapSheetField; }
    FX::FXWindow* mapSheetLine() const { return mapSheetRow; }

protected:
    // The boxes (caption "PELOX", texts UTF-8) and the number dialog; tests
    // answer them.
    virtual bool askYesNo(const FX::FXString& text);
    virtual void warningBox(const FX::FXString& text);
    virtual void errorBox(const FX::FXString& text);
    // Runs "Точка:" preset with the RegisterNumber; false on "Отказ".
    virtual bool askNumber(FX::FXuint preset, FX::FXuint& number);

private:
    void applyShownValues();
    void enableEditing(bool enabled);
    void clearFields();

    ProjectStore* store;
    int currentPosition = 0;
    FX::FXuchar pointModified = 0;
    FX::FXComboBox* pointChooser = nullptr;
    FX::FXTextField* xField = nullptr;
    FX::FXTextField* yField = nullptr;
    FX::FXTextField* hField = nullptr;
    FX::FXTextField* heField = nullptr;
    FX::FXTextField* mxField = nullptr;
    FX::FXTextField* myField = nullptr;
    FX::FXTextField* msField = nullptr;
    FX::FXTextField* rField = nullptr;
    FX::FXTextField* mhField = nullptr;
    FX::FXTextField* mheField = nullptr;
    FX::FXSpinner* pointClassSpinner = nullptr;
    FX::FXTextField* mapSheetField = nullptr;
    FX::FXHorizontalFrame* mapSheetRow = nullptr;
    FX::FXButton* renameButton = nullptr;
    FX::FXButton* deleteButton = nullptr;
    FX::FXButton* deleteAllButton = nullptr;
    FX::FXIcon* dialogIcon = nullptr;
};
