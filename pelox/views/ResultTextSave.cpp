/*
 * Saves a result text under a name the user picks. saveResultText runs the file dialog, asks
 * whether an existing file is to be extended, and passes the path and that choice to
 * writeResultText, whose outcome selects the error box. chooseFileToWrite holds the dialog alone,
 * so that it can be run without any writing.
 */
#include "pelox/views/ResultTextSave.h"

#include "pelox/dialogs/DialogText.h"
#include "pelox/dialogs/FittedMessageBox.h"
#include "pelox/dialogs/PeloxFileDialog.h"
#include "pelox/files/SafeFile.h"
#include "pelox/platform/Cp1251.h"

ResultWrite writeResultText(const std::string& path, std::string_view cpText, bool append)
{
    if (append) {
        TextFile file;
        if (!file.open(path, true))
            return ResultWrite::CannotOpen;
        file.write("\n\n");
        file.write(cpText);
        // CannotOpen stands for the open alone; a failure that shows at the close comes back as
        // CannotCreate.
        return file.close() ? ResultWrite::Ok : ResultWrite::CannotCreate;
    }
    // The new content is built whole in memory with its own CR LF ends: "a\nb" becomes two empty
    // lines, then a, CR LF, b. A CR already in the text is copied too, so the text has to come
    // with bare LF ends.
    std::string bytes = "\r\n\r\n";
    bytes.reserve(cpText.size() + cpText.size() / 16 + 4);
    for (const char c : cpText) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return replaceFileContents(path, bytes) ? ResultWrite::Ok : ResultWrite::CannotCreate;
}

bool chooseFileToWrite(FXWindow* owner, const FXString& title, const FXString& patterns, const std::string& preset,
                       FXuint placement, std::string& chosen, FXint* pattern)
{
    PeloxFileDialog dialog(owner, title);
    dialog.setSelectMode(SELECTFILE_ANY);
    dialog.setPatternList(patterns);
    dialog.setCurrentPattern(0);
    dialog.setFilename(pathToWidget(preset));
    if (!dialog.execute(placement))
        return false;
    chosen = pathFromWidget(dialog.getFilename());
    if (pattern)
        *pattern = dialog.getCurrentPattern();
    // An empty name counts as a cancel, though chosen and pattern are already set by then.
    return !chosen.empty();
}

bool saveResultText(FXWindow* owner, const std::string& defaultPath, std::string_view cpText, FXuint placement)
{
    std::string path;
    if (!chooseFileToWrite(owner, "Запис на резултатите във файл", "Файлове с резултати (*.lis)\nВсички файлове (*)",
                           defaultPath, placement, path))
        return false;

    bool append = false;
    if (fileExists(path)) {
        const FXuint answer = FittedMessageBox::question(owner, MBOX_YES_NO_CANCEL, "PELOX",
                                                     "Файлът \"%s\" вече съществува.\n\nЩе го допълвате ли?",
                                                     path.c_str());
        // Cancel and a box closed in another way both end here, before the file is touched.
        if (answer != MBOX_CLICKED_YES && answer != MBOX_CLICKED_NO)
            return false;
        append = answer == MBOX_CLICKED_YES;
    }
    switch (writeResultText(path, cpText, append)) {
    case ResultWrite::Ok:
        return true;
    case ResultWrite::CannotOpen:
        FittedMessageBox::error(owner, MBOX_OK, "Грешка:", "Не се отваря \"%s\"!%s",
                                pathForBox(owner->getApp(), path).text(), fileReasonLine(path, true).text());
        return false;
    case ResultWrite::CannotCreate:
        FittedMessageBox::error(owner, MBOX_OK, "Грешка:", "Не се създава \"%s\"!%s",
                                pathForBox(owner->getApp(), path).text(), fileReasonLine(path, true).text());
        return false;
    }
    return false;
}
