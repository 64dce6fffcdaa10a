// A menu pane whose entries are also chosen by their underlined letter
// alone, as a surveyor used to the keyboard expects once the menu is open;
// the toolkit itself takes them only with Alt held.
#pragma once

#include <fx.h>

class HotKeyMenuPane : public FX::FXMenuPane {
    FXDECLARE(HotKeyMenuPane)

public:
    explicit HotKeyMenuPane(FX::FXWindow* owner) : FX::FXMenuPane(owner) {}

    long onKey(FX::FXObject* sender, FX::FXSelector sel, void* ptr);

protected:
    HotKeyMenuPane() {}
};
