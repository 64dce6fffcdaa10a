#include "pelox/frame/HotKeyMenuPane.h"

using namespace FX;

FXDEFMAP(HotKeyMenuPane) HotKeyMenuPaneMap[] = {
    FXMAPFUNC(SEL_KEYPRESS, 0, HotKeyMenuPane::onKey),
    FXMAPFUNC(SEL_KEYRELEASE, 0, HotKeyMenuPane::onKey),
};

FXIMPLEMENT(HotKeyMenuPane, FXMenuPane, HotKeyMenuPaneMap, ARRAYNUMBER(HotKeyMenuPaneMap))

long HotKeyMenuPane::onKey(FXObject* sender, FXSelector sel, void* ptr)
{
    if (FXMenuPane::handle(sender, sel, ptr))
        return 1;
    // A letter the pane did not take: the entries' hot keys are Alt and
    // their letter, so the key is offered once more as that.
    const FXEvent* event = static_cast<const FXEvent*>(ptr);
    if (event->state & (CONTROLMASK | ALTMASK | METAMASK))
        return 0;
    FXEvent withAlt = *event;
    withAlt.state |= ALTMASK;
    return FXMenuPane::handle(sender, sel, &withAlt);
}
