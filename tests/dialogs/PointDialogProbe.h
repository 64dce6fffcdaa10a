// Asks a dialog's update handler whether the widget of an id is enabled.
#pragma once

#include <fx.h>

// A throw-away button in `dialog` receives the handler's answer.
inline bool updateEnables(FX::FXComposite* dialog, FX::FXSelector id)
{
    FX::FXButton probe(dialog, "probe");
    probe.enable();
    dialog->handle(&probe, FXSEL(FX::SEL_UPDATE, id), nullptr);
    return probe.isEnabled() != 0;
}
