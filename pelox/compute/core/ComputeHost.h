// What a computation stage needs from the window that runs it: message boxes,
// the adjustment-parameters dialog and the wait cursor. The main window
// implements it over the toolkit; tests give a host that records the calls.
#pragma once

#include <string>

class ComputeHost {
public:
    enum class MessageKind { Information, Warning, Error };

    virtual ~ComputeHost() = default;

    // A modal message box with an OK button. Caption and text are cp1251;
    // the window converts them at the toolkit boundary.
    virtual void showMessage(MessageKind kind, const std::string& caption, const std::string& text) = 0;

    // Runs the adjustment-parameters command of the main window (its dialog
    // edits the store's parameters in place when accepted).
    virtual void openAdjustmentParameters() = 0;

    // Wait cursor around a long computation; calls come in pairs.
    virtual void beginWait() = 0;
    virtual void endWait() = 0;
};

// Shows the wait cursor for the life of the guard.
class WaitCursor {
public:
    explicit WaitCursor(ComputeHost& host) : host_(host) { host_.beginWait(); }
    ~WaitCursor() { host_.endWait(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    ComputeHost& host_;
};
