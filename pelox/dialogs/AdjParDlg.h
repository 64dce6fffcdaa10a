// The adjustment-parameters dialog "Параметри за изравнение на мрежата:" over
// the NetworkParams record of the loaded data file. It keeps no copy of the
// record: setParameters fills the widgets, getParameters builds a complete
// record from them (see AdjParRules.h). "Запис" is refused, with a message
// naming the field and its limits, while a value lies outside them.
#pragma once

#include "pelox/compute/core/AdjustmentLimits.h"
#include "pelox/store/Records.h"

#include <string>

#include <fx.h>

class AdjParDlg : public FX::FXDialogBox {
    FXDECLARE(AdjParDlg)
protected:
    AdjParDlg() {}

private:
    AdjParDlg(const AdjParDlg&);
    AdjParDlg& operator=(const AdjParDlg&);

public:
    // "Помощ" sends SEL_COMMAND with helpMessage to the owner (the main
    // window's help command); without one the button is disabled.
    explicit AdjParDlg(FX::FXWindow* owner, FX::FXSelector helpMessage = 0);
    ~AdjParDlg() override;

    void setParameters(const NetworkParams& p);
    NetworkParams getParameters() const;

    // UTF-8: why the first field outside its limits is refused; "" when
    // every field lies within them.
    std::string refusal() const;

    long onCmdAccept(FX::FXObject* sender, FX::FXSelector sel, void* ptr);

private:
    // The field of a limited accuracy, nullptr for the classes.
    FX::FXTextField* fieldOf(AdjustmentParameter which) const;
    // The spinner of a class, nullptr for the accuracies.
    FX::FXSpinner* spinnerOf(AdjustmentParameter which) const;
    // What the widget of a limited parameter holds, as text.
    std::string textOfParameter(AdjustmentParameter which) const;
    // The first limited parameter whose value is refused; count when none.
    AdjustmentParameter firstRefused() const;

    FX::FXSpinner* klasp = nullptr;
    FX::FXTextField* mr = nullptr;
    FX::FXTextField* a = nullptr;
    FX::FXTextField* b = nullptr;
    FX::FXTextField* c = nullptr;
    FX::FXTextField* tci = nullptr;
    FX::FXTextField* tcs = nullptr;
    FX::FXSpinner* klasv = nullptr;
    FX::FXTextField* mz = nullptr;
    FX::FXTextField* mdh = nullptr;
    FX::FXTextField* tvi = nullptr;
    FX::FXTextField* tvs = nullptr;
    FX::FXTextField* eknm = nullptr;
    FX::FXTextField* h0 = nullptr;
    FX::FXCheckButton* geomLevelling = nullptr;
    FX::FXComboBox* planWeightModel = nullptr;
    FX::FXComboBox* heightWeightModel = nullptr;
    FX::FXTextField* minAngleForward = nullptr;
    FX::FXTextField* minAngleLinearAngular = nullptr;
    FX::FXTextField* minAngleResection = nullptr;
    FX::FXTextField* minAngleLinear = nullptr;
    FX::FXIcon* saveIcon = nullptr;
    FX::FXIcon* cancelIcon = nullptr;
};
