// "Точка:": a point number entered with a NumberSelector, for a new point, a
// renamed point or station, or the point to find. Run with execute(): 1 after
// "Да" or Enter in the number field, 0 after "Отказ"; read the number after.
#pragma once

#include <fx.h>

class NumberSelector;

class NumberDlg : public FX::FXDialogBox {
    FXDECLARE(NumberDlg)
protected:
    NumberDlg() {}

private:
    NumberDlg(const NumberDlg&);
    NumberDlg& operator=(const NumberDlg&);

public:
    explicit NumberDlg(FX::FXWindow* owner);

    void create() override;

    // Mode 1 RegisterNumber, mode 2 PointNumber (NumberSelector).
    void setNumber(FX::FXuint number, char mode);
    FX::FXint getNumber(char mode) const;

    NumberSelector* selector() const { return numberSelector; }

private:
    NumberSelector* numberSelector = nullptr;
};
