// Small widget helpers shared by the editors.
#pragma once

#include <fx.h>

#include <algorithm>

// An item index that FOX lists and combos accept: -1 for no items, else
// within 0..count-1 (FOX 1.6 aborts on an index outside its items).
inline FX::FXint clampedItem(FX::FXint index, FX::FXint count)
{
    return count <= 0 ? -1 : std::clamp<FX::FXint>(index, 0, count - 1);
}

// Enables or disables the widget.
inline void enableWidget(FX::FXWindow* widget, bool enabled)
{
    if (enabled)
        widget->enable();
    else
        widget->disable();
}

// Answers an update message: the sender enables or disables itself.
inline long answerEnabled(FX::FXObject* sender, FX::FXObject* from, bool enabled)
{
    sender->handle(from, FXSEL(FX::SEL_COMMAND, enabled ? FX::FXWindow::ID_ENABLE : FX::FXWindow::ID_DISABLE),
                   nullptr);
    return 1;
}
