/*
 * Keeps the scale, pan offsets and limits of the scheme in step with the viewport and the model. A
 * new scale goes through setScale, which recomputes the limits, rescales and clamps the offsets
 * and has the model place its records; showAll, the rectangle zoom, its undo and the wheel work
 * out a scale and correct the offsets around that call. Offsets are pixels from the viewport's
 * middle to the extent's centre.
 */
#include "pelox/views/SchemeGeometry.h"

#include "pelox/platform/Cp1251.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace scheme {

void SchemeGeometry::updateContent(const SchemeModel& model, double s)
{
    // Twice the extent in pixels. An extent of 6 500 000 model units at scale 20000 is 325 pixels
    // and gives 650; in a viewport of 800 the limit is then max(250 / 2, 650 / 4) = 162.
    contentWidth = static_cast<int>(model.extentWidth() / s * 2.0);
    contentHeight = static_cast<int>(model.extentHeight() / s * 2.0);
    panLimitX = std::max(std::abs(contentWidth - viewportWidth / 2) / 2, contentWidth / 4);
    panLimitY = std::max(std::abs(contentHeight - viewportHeight / 2) / 2, contentHeight / 4);
}

void SchemeGeometry::clampPan()
{
    panOffsetX = std::clamp(panOffsetX, -static_cast<double>(panLimitX), static_cast<double>(panLimitX));
    panOffsetY = std::clamp(panOffsetY, -static_cast<double>(panLimitY), static_cast<double>(panLimitY));
}

void SchemeGeometry::setViewport(const SchemeModel& model, int width, int height)
{
    viewportWidth = std::max(1, width);
    viewportHeight = std::max(1, height);
    updateContent(model, scale);
}

int SchemeGeometry::setScale(SchemeModel& model, double s)
{
    // Written as a negation so that a NaN scale is refused too.
    if (!(s > 1.0 && s <= MAX_SCALE) || model.recordCount < 2)
        return -1;
    const double old = scale;
    updateContent(model, s);
    // Offsets grow and shrink with the drawing, which keeps the plane point at the window's middle
    // in place: 100 pixels at 20000 become 200 at 10000. The limits must already be those of s
    // when clampPan runs.
    panOffsetX = panOffsetX * old / s;
    panOffsetY = panOffsetY * old / s;
    clampPan();
    model.placeOnScreen(s);
    scale = s;
    return 1;
}

int SchemeGeometry::showAll(SchemeModel& model, const DrawnMargins& margins)
{
    panOffsetX = panOffsetY = 0.0;
    const double h = std::max(1, viewportHeight - margins.top - margins.bottom);
    const double w = std::max(1, viewportWidth - margins.left - margins.right);
    // X runs north and so takes the height, Y the width; the larger ratio lets both fit.
    const double s = std::max((model.maxX - model.minX) * UNITS_PER_METRE / h,
                              (model.maxY - model.minY) * UNITS_PER_METRE / w);
    const int taken = setScale(model, s);
    // The extent's centre moves so that each side keeps its own margin, by
    // whole pixels as every other pan.
    if (taken > 0)
        setPan((margins.left - margins.right) / 2, (margins.top - margins.bottom) / 2);
    return taken;
}

bool SchemeGeometry::zoomToRect(SchemeModel& model, int x0, int y0, int x1, int y1)
{
    if (x1 < 3 || y1 < 3 || scale < 2)
        return false;
    if (++zoomIndex > ZOOM_HISTORY - 1)
        zoomIndex = 0;
    // The first zoom is kept in slot 1, as index 0 stands for an empty history.
    zoomHistory[zoomIndex] = {static_cast<int>(panOffsetX), static_cast<int>(panOffsetY), scale};
    // Brings the rectangle's middle to the window's middle in pixels of the old scale, hence
    // before setScale: in a width of 800, 100 to 300 moves by 200.
    panOffsetX += (viewportWidth - x0 - x1) / 2;
    panOffsetY += (viewportHeight - y0 - y1) / 2;
    const double s = std::max(scale * std::abs(x1 - x0) / viewportWidth, scale * std::abs(y1 - y0) / viewportHeight);
    setScale(model, s);
    return true;
}

bool SchemeGeometry::previousWindow(SchemeModel& model)
{
    if (zoomIndex <= 0)
        return false;
    const ZoomEntry& e = zoomHistory[zoomIndex];
    // The stored offsets already belong to the stored scale, so they are set after setScale, which
    // would rescale them.
    setScale(model, e.scale);
    panOffsetX = e.panX;
    panOffsetY = e.panY;
    clampPan();
    zoomIndex = std::max(0, zoomIndex - 1);
    return true;
}

bool SchemeGeometry::wheel(SchemeModel& model, int delta, int pointerX, int pointerY)
{
    const double old = scale;
    // A notch of 120 divides the scale by 2^0.1, about 1.07; ten notches halve it.
    const double s = scale / std::pow(2.0, delta * 0.1 / 120.0);
    if (setScale(model, s) < 0)
        return false;
    // setScale held the window's middle; this adds the shift that holds the pointer's place
    // instead. From 20000 to 10000 k is -1, and a pointer 100 pixels right of the middle moves the
    // offset by -100.
    const double k = 1.0 - old / s;
    panOffsetX -= k * (viewportWidth / 2 - pointerX);
    panOffsetY -= k * (viewportHeight / 2 - pointerY);
    clampPan();
    return true;
}

void SchemeGeometry::panBy(double dx, double dy)
{
    panOffsetX += dx;
    panOffsetY += dy;
    clampPan();
}

void SchemeGeometry::setPan(double x, double y)
{
    panOffsetX = x;
    panOffsetY = y;
    clampPan();
}

void SchemeGeometry::stepEllipseScale(bool down)
{
    ellipseScale += down ? -ELLIPSE_STEP : ELLIPSE_STEP;
    if (ellipseScale < 0.81275)
        ellipseScale = ELLIPSE_STEP;
    if (ellipseScale > 32.49)
        ellipseScale = 32.5;
}

double SchemeGeometry::northAt(const SchemeModel& model, int py) const
{
    return model.centreX - (py - originY()) * scale / UNITS_PER_METRE;
}

double SchemeGeometry::eastAt(const SchemeModel& model, int px) const
{
    return (px - originX()) * scale / UNITS_PER_METRE + model.centreY;
}

std::string SchemeGeometry::statusText(const SchemeModel& model, int px, int py) const
{
    return cp1251::format("  X = %.2lf   Y = %.2lf     Чертеж:  М 1:%.0lf     Елипси:  М %.2lf : 1", northAt(model, py),
                          eastAt(model, px), scale, ellipseScale * 1000.0 / UNITS_PER_METRE);
}

std::string distanceText(double pixels, double scale)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2lf m", pixels * scale / UNITS_PER_METRE);
    return text;
}

}  // namespace scheme
