// The main window as the computation's host: message boxes, the
// adjustment-parameters command and the wait cursor over the toolkit.
#pragma once

#include "pelox/compute/core/ComputeHost.h"

class PeloxWindow;

class WindowComputeHost : public ComputeHost {
public:
    explicit WindowComputeHost(PeloxWindow& window) : window_(window) {}

    void showMessage(MessageKind kind, const std::string& caption, const std::string& text) override;
    void openAdjustmentParameters() override;
    void beginWait() override;
    void endWait() override;

private:
    PeloxWindow& window_;
};
