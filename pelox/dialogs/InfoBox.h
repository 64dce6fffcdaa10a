// The modal viewer of a report text, "Информация:": a read-only, scrollable
// text above "Запис" (accept) and "Отказ" (cancel). The caller builds the
// text, runs the box and reads from the result whether the user accepted.
#pragma once

#include <fx.h>

#include <string>
#include <string_view>
#include <vector>

// Which of the listed fixed-pitch faces to use for `face`: the first that
// contains it (case-sensitive), else the first; -1 when the list is empty.
int chooseFixedFace(const std::vector<std::string>& fixedFaces, const std::string& face);

class InfoBox : public FX::FXDialogBox {
    FXDECLARE(InfoBox)
protected:
    InfoBox() {}

private:
    InfoBox(const InfoBox&);
    InfoBox& operator=(const InfoBox&);

    FX::FXText* text = nullptr;
    FX::FXPacker* area = nullptr;
    FX::FXString openingText;  // empty: the box opens at the end

    // Widens the text area to the longest line and keeps the box within the
    // screen; a text in the normal font that is still too wide wraps, one in
    // a fixed-pitch face (columns) scrolls sideways.
    void fitToScreen();

public:
    // Callers may disable it before execute, so that the report can only be
    // dismissed.
    FX::FXButton* acceptButton = nullptr;

private:
    FX::FXFont* font = nullptr;
    FX::FXIcon* acceptIcon = nullptr;
    FX::FXIcon* cancelIcon = nullptr;

public:
    // A text area of width x height pixels. An empty face keeps the default
    // font; otherwise a fixed-pitch font of 10 points chosen by
    // chooseFixedFace among the installed ones (the default font when there
    // is none).
    InfoBox(FX::FXWindow* owner, FX::FXint width, FX::FXint height, const FX::FXString& face);
    ~InfoBox() override;

    // Return takes the report ("Запис"), or closes the box when that is disabled.
    long onKeyPress(FX::FXObject*, FX::FXSelector, void*);

    void setText(const FX::FXString& utf8Text);  // widget text
    void setReportText(std::string_view cpText); // cp1251 report of the store

    // The box opens with the first line that holds the text (UTF-8) at its
    // top, where the user reads first; without it, or when no line holds
    // it, at the end of the text, where a report sums up.
    void openAtLineWith(const FX::FXString& utf8Text);

    // Creates and shows the box with the placement, scrolls the text to
    // where it opens and runs the modal loop: nonzero for "Запис", 0 for
    // "Отказ", Escape or a close request.
    FX::FXuint execute(FX::FXuint placement = FX::PLACEMENT_OWNER) override;

    // execute's steps before its modal loop (tests use them on their own).
    void showScrolled(FX::FXuint placement);

    FX::FXText* textWidget() const { return text; }
    FX::FXFont* textFont() const { return font; }
};
