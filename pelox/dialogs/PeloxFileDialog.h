// The program's file dialog: the toolkit's, with its patterns in Bulgarian
// where the caller gives none, and the keyboard in the file-name field from
// the start (with the proposed name selected), so that a typed name or path
// goes where it is meant and Enter takes the proposal.
#pragma once

#include <fx.h>

class PeloxFileDialog : public FX::FXFileDialog {
public:
    PeloxFileDialog(FX::FXWindow* owner, const FX::FXString& title, FX::FXint width = 500, FX::FXint height = 300);

    using FX::FXFileDialog::show;
    void show(FX::FXuint placement) override;

    // The file-name field of the selector (null if the toolkit built none).
    FX::FXTextField* nameField() const;
};
