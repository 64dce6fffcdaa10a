/*
 * Lays out a status bar in two rows, the status line above and the other shown children below. The
 * size methods and layout measure children through the same helpers, so the space asked for
 * matches the space used. A field counts with its own width or height when that is fixed by its
 * layout hints, and with its default size otherwise.
 */
#include "pelox/frame/StatusBarRows.h"

#include <algorithm>

using namespace FX;

FXIMPLEMENT(StatusBarRows, FXStatusBar, nullptr, 0)

StatusBarRows::StatusBarRows(FXComposite* parent, FXuint opts) : FXStatusBar(parent, opts) {}

FXint StatusBarRows::widthOf(FXWindow* w)
{
    return (w->getLayoutHints() & LAYOUT_FIX_WIDTH) ? w->getWidth() : w->getDefaultWidth();
}

FXint StatusBarRows::heightOf(FXWindow* w)
{
    return (w->getLayoutHints() & LAYOUT_FIX_HEIGHT) ? w->getHeight() : w->getDefaultHeight();
}

template <typename Visit>
void StatusBarRows::forEachField(Visit visit)
{
    for (FXWindow* child = getFirst(); child; child = child->getNext())
        if (child != status && child != corner && child->shown())
            visit(child);
}

FXint StatusBarRows::lowerRowHeight()
{
    FXint h = corner->shown() ? corner->getDefaultHeight() : 0;
    forEachField([&h](FXWindow* w) { h = std::max(h, heightOf(w)); });
    return h;
}

FXint StatusBarRows::getDefaultWidth()
{
    FXint fields = corner->shown() ? corner->getDefaultWidth() : 0;
    // Each field brings one gap with it, the same gap that layout leaves to its right.
    forEachField([&fields, this](FXWindow* w) { fields += widthOf(w) + hspacing; });
    return std::max(status->getDefaultWidth(), fields) + padleft + padright + (border << 1);
}

FXint StatusBarRows::getDefaultHeight()
{
    return status->getDefaultHeight() + vspacing + lowerRowHeight() + padtop + padbottom + (border << 1);
}

void StatusBarRows::layout()
{
    const FXint left = border + padleft, right = width - border - padright;
    const FXint top = border + padtop, bottom = height - border - padbottom;
    const FXint lineHeight = status->getDefaultHeight();
    status->position(left, top, std::max(0, right - left), lineHeight);

    const FXint rowTop = top + lineHeight + vspacing;
    const FXint rowHeight = std::max(0, bottom - rowTop);
    FXint x = right;
    if (corner->shown()) {
        const FXint w = corner->getDefaultWidth(), h = corner->getDefaultHeight();
        corner->position(right - w, bottom - h, w, h);
        x -= w + hspacing;
    }
    // x is the right edge still free, so the first child ends up rightmost. With right at 400, a
    // corner 16 wide and gaps of 4, x starts at 380; a field 60 wide takes 320 to 380 and the next
    // one ends at 316.
    forEachField([&](FXWindow* child) {
        const FXint w = widthOf(child), h = heightOf(child);
        x -= w;
        child->position(x, rowTop + (rowHeight - h) / 2, w, h);
        x -= hspacing;
    });
    // Marks the layout as done; the toolkit sets this flag again when a recalculation is needed.
    flags &= ~FLAG_DIRTY;
}
