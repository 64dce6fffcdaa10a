// The point-number entry widget: serial number, type prefix and class side by
// side, composed in either encoding (NumberEntryParts.h). It only shows and
// composes numbers; checking them is the caller's business.
#pragma once

#include <fx.h>

class NumberSelector : public FX::FXPacker {
    FXDECLARE(NumberSelector)
protected:
    NumberSelector() {}

private:
    NumberSelector(const NumberSelector&);
    NumberSelector& operator=(const NumberSelector&);

public:
    enum {
        ID_NUMBER = FX::FXPacker::ID_LAST,  // the number field
        ID_LAST
    };

    long onCmdNumber(FX::FXObject*, FX::FXSelector, void*);
    long onVerifyNumber(FX::FXObject*, FX::FXSelector, void*);

    // Built in `parent`. Enter in the number field sends ID_ACCEPT to
    // `enterTarget`, the parent when none is given (a dialog as parent is
    // thus accepted by Enter). The type items are the prefix table as it is
    // now, from entry 0 (a blank) up to the first empty entry.
    explicit NumberSelector(FX::FXComposite* parent, FX::FXObject* enterTarget = nullptr);

    // Created with the keyboard focus on the number field.
    void create() override;

    // Shows the number's parts in mode 1 (RegisterNumber) or 2 (PointNumber);
    // any other mode changes nothing.
    void setNumber(FX::FXuint number, char mode);
    // Mode 1 composes a RegisterNumber, every other mode a PointNumber; an
    // empty number field reads as 0.
    FX::FXint getNumber(char mode) const;

    FX::FXTextField* numberEntry() const { return numberField; }
    FX::FXComboBox* typeEntry() const { return typeCombo; }
    FX::FXSpinner* classEntry() const { return classSpinner; }

private:
    FX::FXTextField* numberField = nullptr;
    FX::FXComboBox* typeCombo = nullptr;
    FX::FXSpinner* classSpinner = nullptr;
    FX::FXObject* acceptTarget = nullptr;
};
