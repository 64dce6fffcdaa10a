// The coordinate-list check "Проверка на координатния списък": the options of
// the merge of imported points (MergeOptions). It remembers nothing between
// imports.
#pragma once

#include "pelox/files/ImportMerge.h"

#include <fx.h>

#include <string>

// The state of the dialog's check buttons and tolerance field.
struct PoCheChoices {
    bool proximity = false;    // "Проверка за близост"
    bool addNew = true;        // "Добавяне на нови точки"
    bool dupCoords = false;    // "Точки с дублирани номера": "Замяна координати"
    bool dupHeights = false;   // "Замяна коти"
    bool nearCoords = false;   // "Провека за близост": "Замяна координати"
    bool nearHeights = false;  // "Замяна коти"
    std::string toleranceText = "0.1";
};

// The proximity bits and the tolerance (absolute value of the field) count
// only while the proximity check is on; otherwise the tolerance is 0.1.
MergeOptions mergeOptionsFrom(const PoCheChoices& choices);

class PoCheDlg : public FX::FXDialogBox {
    FXDECLARE(PoCheDlg)
protected:
    PoCheDlg() {}

private:
    PoCheDlg(const PoCheDlg&);
    PoCheDlg& operator=(const PoCheDlg&);

public:
    enum {
        ID_PROXIMITY = FX::FXDialogBox::ID_LAST,  // the widgets of the proximity group
        ID_LAST
    };

    long onUpdProximity(FX::FXObject*, FX::FXSelector, void*);

    explicit PoCheDlg(FX::FXWindow* owner);

    MergeOptions getOptions() const;

    PoCheChoices choices() const;
    void setChoices(const PoCheChoices& choices);

private:
    FX::FXCheckButton* proximity = nullptr;
    FX::FXCheckButton* addNew = nullptr;
    FX::FXCheckButton* dupCoords = nullptr;
    FX::FXCheckButton* dupHeights = nullptr;
    FX::FXCheckButton* nearCoords = nullptr;
    FX::FXCheckButton* nearHeights = nullptr;
    FX::FXTextField* tolerance = nullptr;
};
