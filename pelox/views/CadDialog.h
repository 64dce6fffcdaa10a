// Options of the two drawing exports (CAD v2.0 cadastral text and AutoCAD
// script): output file, drawing scale with the resulting sheet size,
// recoding table, and what is drawn. " Извеждане " stores the options in the
// settings and accepts; the caller then reads outputFile, cnvFile, scale and
// cadFlags. A title with "SCRIPT" after its first character selects script
// mode (no recoding table; the heights check only there).
#pragma once

#include "pelox/views/CadDialogOptions.h"

#include <fx.h>

#include <string>

class CadDialog : public FX::FXDialogBox {
    FXDECLARE(CadDialog)
protected:
    CadDialog() {}

private:
    CadDialog(const CadDialog&);
    CadDialog& operator=(const CadDialog&);

public:
    enum {
        ID_CHOOSE_OUTPUT = FX::FXDialogBox::ID_LAST,
        ID_COMMON_DATA,
        ID_EDIT_CNV,  // no action here
        ID_CHOOSE_CNV,
        ID_SCALE,
        ID_LINKS,
        ID_EXPORT,
        ID_LAST
    };

    // " Общи данни " sends SEL_COMMAND settingsMessage to settingsTarget (the
    // project properties, whose header the title block prints). outputFile
    // is a path as the system gives it; dX and dY are the extents [m] of the
    // points to draw in X and Y. Without the 1970 system the map sheets are
    // off and cannot be chosen.
    CadDialog(FX::FXWindow* owner, FX::FXObject* settingsTarget, FX::FXSelector settingsMessage,
              const FX::FXString& title, const std::string& outputFile, double dX, double dY, bool system1970);
    ~CadDialog() override;

    void create() override;
    void layout() override;

    long onCmdChooseOutput(FX::FXObject*, FX::FXSelector, void*);
    long onCmdCommonData(FX::FXObject*, FX::FXSelector, void*);
    long onUpdCommonData(FX::FXObject*, FX::FXSelector, void*);
    long onCmdChooseCnv(FX::FXObject*, FX::FXSelector, void*);
    long onCmdScale(FX::FXObject*, FX::FXSelector, void*);
    long onChangedScale(FX::FXObject*, FX::FXSelector, void*);
    long onCmdLinks(FX::FXObject*, FX::FXSelector, void*);
    long onCmdExport(FX::FXObject*, FX::FXSelector, void*);

    // Read by the caller after acceptance.
    std::string outputFile;
    std::string cnvFile;  // recoding table (".cnv")
    int scale = CAD_DEFAULT_SCALE;
    int cadFlags = 0;

    bool scriptMode() const { return script; }
    // The state of the check boxes and the recoding type as shown.
    CadChecks shownChecks() const;

    // Widgets the tests look at.
    FX::FXCheckButton* mapSheetsCheck() const { return mapSheets; }
    FX::FXCheckButton* heightsCheck() const { return heights; }
    FX::FXCheckButton* planLinksCheck() const { return planLinks; }
    FX::FXCheckButton* levelLinksCheck() const { return levelLinks; }
    FX::FXCheckButton* closedFiguresCheck() const { return closedFigures; }
    FX::FXGroupBox* recodingGroup() const { return cnvGroup; }
    FX::FXComboBox* scaleCombo() const { return scaleBox; }
    FX::FXLabel* sheetSizeLabel() const { return sheetSize; }
    FX::FXLabel* outputLabel() const { return outputText; }

private:
    bool applyScaleText(bool resetWhenInvalid);
    void fitFileLabels();

    FX::FXObject* settingsTarget = nullptr;
    FX::FXSelector settingsMessage = 0;
    double dX = 0.0;
    double dY = 0.0;
    bool script = false;
    FX::FXIcon* dialogIcon = nullptr;
    FX::FXIcon* exportIcon = nullptr;
    FX::FXIcon* cancelIcon = nullptr;

    FX::FXVerticalFrame* area = nullptr;
    FX::FXLabel* outputText = nullptr;
    FX::FXLabel* cnvText = nullptr;
    FX::FXLabel* sheetSize = nullptr;
    FX::FXComboBox* scaleBox = nullptr;
    FX::FXComboBox* recodingType = nullptr;
    FX::FXGroupBox* cnvGroup = nullptr;
    FX::FXButton* chooseCnv = nullptr;
    FX::FXButton* editCnv = nullptr;
    FX::FXCheckButton* frame = nullptr;
    FX::FXCheckButton* basePoints = nullptr;
    FX::FXCheckButton* heights = nullptr;
    FX::FXCheckButton* planLinks = nullptr;
    FX::FXCheckButton* levelLinks = nullptr;
    FX::FXCheckButton* closedFigures = nullptr;
    FX::FXCheckButton* mapSheets = nullptr;
    FX::FXCheckButton* surveyPoints = nullptr;
    FX::FXCheckButton* constructionPoints = nullptr;
    FX::FXCheckButton* lines = nullptr;
    FX::FXCheckButton* signs = nullptr;
};
