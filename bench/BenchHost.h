// A window stand-in for the benchmarks: message boxes are counted and the
// last one kept (so a run that asked something is visible in the output),
// the parameters dialog and the wait cursor do nothing.
#pragma once

#include "pelox/compute/core/ComputeHost.h"

#include <string>

class BenchHost : public ComputeHost {
public:
    int messageCount = 0;
    int parameterDialogs = 0;
    std::string lastMessage;  // cp1251

    void showMessage(MessageKind, const std::string& caption, const std::string& text) override {
        ++messageCount;
        lastMessage = caption + ": " + text;
    }
    void openAdjustmentParameters() override { ++parameterDialogs; }
    void beginWait() override {}
    void endWait() override {}
};
