// The accuracy-estimate viewer "Оценки на точността": the list of the 24
// estimates (empty ones disabled), the statistics text of the chosen one
// and its histogram against the normal density curve. Saves the current
// estimate (Results/Oti<n>.lis, appended or replaced) or all available ones
// with a banner (Results/Oti.lis, replaced). It never changes the estimates.
#pragma once

#include "pelox/store/ProjectStore.h"
#include "pelox/views/OtiDialogHistogram.h"

#include <fx.h>

class OtiDialog : public FX::FXDialogBox {
    FXDECLARE(OtiDialog)
protected:
    OtiDialog() {}

private:
    OtiDialog(const OtiDialog&);
    OtiDialog& operator=(const OtiDialog&);

public:
    enum {
        ID_SAVE_CURRENT = FX::FXDialogBox::ID_LAST,
        ID_SAVE_ALL,
        ID_LIST,
        ID_TEXT,
        ID_CANVAS,
        ID_LAST
    };

    // face: the listing font face ("Courier New"); a face of 3 characters or
    // fewer keeps the toolkit's font. The icon stays the caller's.
    OtiDialog(FX::FXWindow* owner, ProjectStore& store, const FX::FXString& face, FX::FXIcon* icon);
    ~OtiDialog() override;

    void create() override;

    long onCmdSelect(FX::FXObject*, FX::FXSelector, void*);
    long onPaintHistogram(FX::FXObject*, FX::FXSelector, void*);
    long onCmdSaveCurrent(FX::FXObject*, FX::FXSelector, void*);
    long onCmdSaveAll(FX::FXObject*, FX::FXSelector, void*);

    // The slot shown (1..24).
    int shownSlot() const { return shownIndex + 1; }

    FX::FXList* estimateList() const { return list; }
    FX::FXText* statisticsText() const { return text; }
    FX::FXButton* saveAllButton() const { return saveAll; }
    FX::FXButton* saveCurrentButton() const { return saveCurrent; }

private:
    void showSlot(int index);

    ProjectStore* store = nullptr;
    FX::FXList* list = nullptr;
    FX::FXText* text = nullptr;
    FX::FXCanvas* canvas = nullptr;
    FX::FXTabBook* tabs = nullptr;
    FX::FXButton* saveAll = nullptr;
    FX::FXButton* saveCurrent = nullptr;
    FX::FXFont* textFont = nullptr;
    FX::FXFont* canvasFont = nullptr;
    FX::FXIcon* saveIcon = nullptr;
    FX::FXIcon* saveOneIcon = nullptr;
    FX::FXIcon* closeIcon = nullptr;
    int shownIndex = 0;
    DensityTable density{};
};
