// What the exchange-file writers need from the window that runs the export
// command: the OK/Cancel question some of them ask, the information boxes of
// the drawing exports, the error boxes of the command, the wait cursor and today's date. The main window
// implements it over the toolkit; tests answer the questions themselves.
#pragma once

#include <ctime>
#include <string>
#include <vector>

class ExportHost {
public:
    virtual ~ExportHost() = default;

    // A question box with OK and Cancel; true for OK. Caption and text cp1251.
    virtual bool askOkCancel(const std::string& caption, const std::string& text) = 0;

    // A question box with Yes and No whose default button is No: for a step
    // that changes data and is taken only when chosen. True for Yes. A host
    // that draws no box answers as to askOkCancel.
    virtual bool askYesNoDefaultNo(const std::string& caption, const std::string& text) {
        return askOkCancel(caption, text);
    }

    // An information box with an OK button. Caption and text cp1251.
    virtual void showInformation(const std::string& caption, const std::string& text) = 0;

    // An error box with an OK button. Caption and text cp1251.
    virtual void showError(const std::string& caption, const std::string& text) = 0;

    // The export is done: the files it wrote whole, in the order written
    // (file-system paths). Not called when nothing was written.
    virtual void exportWritten(const std::vector<std::string>& paths) { (void)paths; }

    // Wait cursor around a long step; calls come in pairs.
    virtual void beginWait() {}
    virtual void endWait() {}

    // Today's local date (the drawing headers and title block print it).
    virtual std::tm today() const;
};
