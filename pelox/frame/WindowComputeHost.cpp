/*
 * Carries the computation's requests to the main window: messages become modal boxes over it, and
 * the wait calls go to the application's cursor. The calls run synchronously, so a stage continues
 * after the user has answered.
 */
#include "pelox/frame/WindowComputeHost.h"

#include "pelox/dialogs/FittedMessageBox.h"
#include "pelox/frame/PeloxWindow.h"
#include "pelox/dialogs/DialogText.h"

void WindowComputeHost::showMessage(MessageKind kind, const std::string& caption, const std::string& text)
{
    const FXString title = toWidget(caption);
    const FXString body = toWidget(text);
    switch (kind) {
    case MessageKind::Information:
        // The text goes in as an argument to "%s", so a percent sign in it is not read as a
        // format.
        FittedMessageBox::information(&window_, MBOX_OK, title.text(), "%s", body.text());
        break;
    case MessageKind::Warning:
        FittedMessageBox::warning(&window_, MBOX_OK, title.text(), "%s", body.text());
        break;
    case MessageKind::Error:
        FittedMessageBox::error(&window_, MBOX_OK, title.text(), "%s", body.text());
        break;
    }
}

void WindowComputeHost::openAdjustmentParameters()
{
    window_.onCmdAdjustmentParams(&window_, FXSEL(SEL_COMMAND, PeloxWindow::ID_ADJUSTMENT_PARAMS), nullptr);
}

void WindowComputeHost::beginWait()
{
    // The toolkit counts these calls, so each needs its own endWait before the normal cursor
    // returns.
    window_.getApp()->beginWaitCursor();
}

void WindowComputeHost::endWait()
{
    window_.getApp()->endWaitCursor();
}
