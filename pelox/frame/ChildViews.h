// The views inside the child windows, found and refreshed for the commands
// that change what they show.
#pragma once

namespace FX {
class FXWindow;
}
class PeloxWindow;
class PeloxDrawing;
class PointTable;

// The point table of the point-list window, or null when none is open.
PointTable* pointTableIn(FX::FXWindow* window);

// Refits a point table to its own size after its rows changed.
void refitPointTable(PointTable& table);

// The point list shows the register again: its rows rebuilt, sorted, filled
// and refitted. Nothing happens while it is closed.
void refreshPointList(PeloxWindow& window);

// Rebuilds the drawing of the scheme view inside `schemeWindow` (a scheme
// child or null); the rebuild's result, 0 when no view is open.
int rebuildSchemeIn(FX::FXWindow* schemeWindow);

// After a change of the register: the point list and the geodetic-base
// scheme show it again.
void refreshRegisterViews(PeloxWindow& window);
