/*
 * Puts the export's questions, results and errors to the user in boxes owned by the main window.
 * Questions come back as a bool that is true only for the agreeing button, so closing a box counts
 * as refusal. Most boxes come ready from FittedMessageBox; the one that defaults to No is built
 * here, because its buttons must be changed before it runs.
 */
#include "pelox/frame/WindowExportHost.h"

#include "pelox/dialogs/DialogText.h"
#include "pelox/dialogs/FittedMessageBox.h"
#include "pelox/frame/PeloxWindow.h"

bool WindowExportHost::askOkCancel(const std::string& caption, const std::string& text)
{
    return FittedMessageBox::question(&window_, MBOX_OK_CANCEL, toWidget(caption).text(), "%s",
                                  toWidget(text).text()) == MBOX_CLICKED_OK;
}

namespace {

// The toolkit's Yes/No box makes Yes the button that Enter presses; here No is.
void makeNoTheDefault(FXWindow* window)
{
    for (FXWindow* child = window->getFirst(); child; child = child->getNext()) {
        if (auto* button = dynamic_cast<FXButton*>(child)) {
            const bool no = button->getSelector() == FXMessageBox::ID_CLICKED_NO;
            // Set on every button, not just on No, so that Yes also loses the default it was
            // created with.
            button->setInitial(no);
            button->setDefault(no);
            if (no)
                button->setFocus();
        }
        // The buttons sit inside nested frames of the box, so the search goes down through all
        // children.
        makeNoTheDefault(child);
    }
}

}  // namespace

bool WindowExportHost::askYesNoDefaultNo(const std::string& caption, const std::string& text)
{
    // Built directly, so the text has to be fitted to the screen here.
    FXMessageBox box(&window_, toWidget(caption), fitToScreen(window_.getApp(), toWidget(text)), nullptr,
                     MBOX_YES_NO | DECOR_TITLE | DECOR_BORDER);
    makeNoTheDefault(&box);
    return box.execute(PLACEMENT_OWNER) == MBOX_CLICKED_YES;
}

void WindowExportHost::showInformation(const std::string& caption, const std::string& text)
{
    FittedMessageBox::information(&window_, MBOX_OK, toWidget(caption).text(), "%s", toWidget(text).text());
}

void WindowExportHost::showError(const std::string& caption, const std::string& text)
{
    FittedMessageBox::error(&window_, MBOX_OK, toWidget(caption).text(), "%s", toWidget(text).text());
}

void WindowExportHost::exportWritten(const std::vector<std::string>& paths)
{
    FXString text = paths.size() == 1 ? "Данните са записани във файла:" : "Данните са записани във файловете:";
    // File names take the path conversion, unlike the captions and texts above, which go through
    // toWidget.
    for (const std::string& path : paths)
        text += "\n" + pathToWidget(path);
    FittedMessageBox::information(&window_, MBOX_OK, "PELOX", "%s", text.text());
}

void WindowExportHost::beginWait()
{
    window_.getApp()->beginWaitCursor();
}

void WindowExportHost::endWait()
{
    window_.getApp()->endWaitCursor();
}
