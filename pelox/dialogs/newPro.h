// The project-properties dialog "Общи данни за проекта": the name, folder,
// header and coordinate system of a new project, or the header and coordinate
// system of the open one (edit mode, name and folder locked).
#pragma once

#include "pelox/store/Records.h"

#include <fx.h>

#include <string>

class newPro : public FX::FXDialogBox {
    FXDECLARE(newPro)
protected:
    newPro() {}

private:
    newPro(const newPro&);
    newPro& operator=(const newPro&);

public:
    enum {
        ID_PLAN_SYSTEM = FX::FXDialogBox::ID_LAST,  // plan-system radio buttons
        ID_HEIGHT_SYSTEM,                           // height-system radio buttons
        ID_ZONE,                                    // zone spinner
        ID_BROWSE,                                  // " Рови... "
        ID_SAVE,                                    // "Запис"
        ID_LAST
    };

    // A radio button of either system stores its caption as that system's
    // name; at each update the one whose caption is the name is checked.
    long onCmdSystem(FX::FXObject*, FX::FXSelector, void*);
    long onUpdSystem(FX::FXObject*, FX::FXSelector, void*);
    long onUpdZone(FX::FXObject*, FX::FXSelector, void*);
    long onCmdBrowse(FX::FXObject*, FX::FXSelector, void*);
    long onCmdSave(FX::FXObject*, FX::FXSelector, void*);
    // Tab and Shift+Tab through the shown page and then "Запис" and "Отказ";
    // Return presses "Запис" (except in the comment, where it starts a line).
    long onKeyPress(FX::FXObject*, FX::FXSelector, void*);

    // Opens with the focus in the project's name (in the first header field
    // where the name is locked).
    void show(FX::FXuint placement) override;
    using FX::FXDialogBox::show;

    // The icon is the caller's and stays its own.
    newPro(FX::FXWindow* owner, FX::FXIcon* icon);
    ~newPro() override;

    // Name and location from the path; the header fields from the record.
    // Edit mode locks name, location and " Рови... " and shows the record's
    // date; otherwise the date stays today's.
    void setProjectData(const CommDat& data, const std::string& projectPath, bool editMode);
    CommDat getProjectData() const;

    void setCoordinateSystem(const KoorDat& k);
    // Names, zone, the frame of zoneFrameTable for them.
    KoorDat getCoordinateSystem() const;

    // <location>/<name>.plx (see joinProjectPath).
    std::string getNewProjectPath() const;

    // 1 or 2 show the coordinate-system page; other values do nothing.
    void setCurrentTab(short page);
    FX::FXint currentTab() const;

    // The checks and the folder creation of "Запис": true when the dialog
    // may accept. A refusal has told the user why.
    bool trySave();

protected:
    // The boxes trySave shows (texts UTF-8); tests answer them.
    virtual void errorBox(const FX::FXString& text);
    virtual bool askYesNo(const FX::FXString& text);
    virtual bool confirmSummary(const FX::FXString& text);  // InfoBox, true on "Запис"

private:
    bool editMode() const;
    std::string& systemName(FX::FXSelector sel);

    FX::FXTabBook* tabBook = nullptr;
    FX::FXHorizontalFrame* buttonRow = nullptr;
    FX::FXTextField* nameField = nullptr;
    FX::FXTextField* locationField = nullptr;
    FX::FXButton* browseButton = nullptr;
    FX::FXTextField* objectField = nullptr;
    FX::FXTextField* userField = nullptr;
    FX::FXTextField* dateField = nullptr;
    FX::FXText* commentText = nullptr;
    FX::FXTextField* executorField = nullptr;
    FX::FXTextField* clientField = nullptr;
    FX::FXSpinner* zoneSpinner = nullptr;
    std::string planSystemName;    // cp1251
    std::string heightSystemName;  // cp1251
    FX::FXIcon* saveIcon = nullptr;
    FX::FXIcon* cancelIcon = nullptr;
};
