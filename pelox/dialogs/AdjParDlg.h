// The adjustment-parameters dialog "Параметри за изравнение на мрежата:" over
// the NetworkParams record of the loaded data file. It keeps no copy of the
// record: setParameters fills the widgets, getParameters builds a complete
// record from them (absolute values and floors, see AdjParRules.h).
#pragma once

#include "pelox/store/Records.h"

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

private:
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
