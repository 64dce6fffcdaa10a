// Tab and Shift+Tab in the order a person reads a dialog. The toolkit moves
// the focus in the order the widgets were made, and a tab book turns its pages
// on Tab, so a dialog whose button row is made first (to lie at the bottom) or
// that holds a tab book gives its own order: the widgets under each root in
// turn, the visible and enabled ones only, a row from its left.
#pragma once

#include <fx.h>

#include <vector>

// The widgets that take the focus under the roots, in order (a tab book
// gives its current tab and its shown page).
std::vector<FX::FXWindow*> focusOrder(const std::vector<FX::FXWindow*>& roots);

// Moves the focus to the next (previous) widget of the order after the one
// that has it, wrapping around; the first (last) when none of them has it.
// False when the order is empty.
bool moveFocusAlong(const std::vector<FX::FXWindow*>& roots, bool backward);

// The widget deepest in the focus chain under the window (the window itself
// when no child has the focus).
FX::FXWindow* focusedWidget(FX::FXWindow* window);
