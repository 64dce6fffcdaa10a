// "Глобално преименуване на точка:": the current name of a point and a
// NumberSelector for its new number (the measurement editor's rename of every
// occurrence). Run with execute(): 1 after "Да" or Enter in the number field,
// 0 after "Отказ".
#pragma once

#include <fx.h>

class NumberSelector;

class GlobalRename : public FX::FXDialogBox {
    FXDECLARE(GlobalRename)
protected:
    GlobalRename() {}

private:
    GlobalRename(const GlobalRename&);
    GlobalRename& operator=(const GlobalRename&);

public:
    explicit GlobalRename(FX::FXWindow* owner);

    void create() override;

    // Shows "Текущ номер: " + name (UTF-8) and presets the selector with the
    // number in the mode (1 RegisterNumber, 2 PointNumber).
    void setCurrent(FX::FXString name, FX::FXuint number, char mode);
    FX::FXint getNumber(char mode) const;

    FX::FXLabel* currentText() const { return currentLabel; }
    NumberSelector* selector() const { return numberSelector; }

private:
    FX::FXLabel* currentLabel = nullptr;
    NumberSelector* numberSelector = nullptr;
    FX::FXButton* cancelButton = nullptr;
};
