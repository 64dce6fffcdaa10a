// The main window as the host of the export writers: its message boxes and
// the wait cursor.
#pragma once

#include "pelox/files/ExportHost.h"

class PeloxWindow;

class WindowExportHost : public ExportHost {
public:
    explicit WindowExportHost(PeloxWindow& window) : window_(window) {}

    bool askOkCancel(const std::string& caption, const std::string& text) override;
    bool askYesNoDefaultNo(const std::string& caption, const std::string& text) override;
    void showInformation(const std::string& caption, const std::string& text) override;
    void showError(const std::string& caption, const std::string& text) override;
    void exportWritten(const std::vector<std::string>& paths) override;
    void beginWait() override;
    void endWait() override;

private:
    PeloxWindow& window_;
};
