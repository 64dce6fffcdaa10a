// The main window as the host of its network scheme views: their boxes'
// owner, the point and measurement editors, the status line and the icons
// of their menus.
#pragma once

#include "pelox/views/SchemeHost.h"

class PeloxWindow;

class WindowSchemeHost : public SchemeHost {
public:
    explicit WindowSchemeHost(PeloxWindow& window) : window_(window) {}

    FX::FXWindow* ownerWindow() override;
    void editPoint(int registerPosition) override;
    void editMeasurements(const FX::FXString& stationLabel) override;
    void showStatus(const FX::FXString& text) override;
    FX::FXIcon* commandIcon(FX::FXSelector viewCommand) override;

private:
    PeloxWindow& window_;
};
