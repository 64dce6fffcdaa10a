// The view geometry of the network scheme: scale, pan offsets and their
// limits, the content size the scroll bars see, the zoom history, and the
// transforms between window pixels and plane coordinates. No widgets: the
// view hands in its viewport size.
#pragma once

#include "pelox/views/SchemeModel.h"

#include <string>

namespace scheme {

constexpr double DEFAULT_SCALE = 20000.0;
constexpr double DEFAULT_ELLIPSE_SCALE = 1.625;  // pixels per millimetre
constexpr double ELLIPSE_STEP = 0.8125;
constexpr int ZOOM_HISTORY = 20;

struct ZoomEntry {
    int panX = 0;
    int panY = 0;
    double scale = 0.0;
};

// Pixels the drawing needs beyond the points' extent on each side: symbols,
// labels (to the east of their point) and error ellipses.
struct DrawnMargins {
    int left = 25;
    int right = 25;
    int top = 25;
    int bottom = 25;
};

class SchemeGeometry {
public:
    double scale = DEFAULT_SCALE;
    double ellipseScale = DEFAULT_ELLIPSE_SCALE;
    double panOffsetX = 0.0;
    double panOffsetY = 0.0;
    int viewportWidth = 1;
    int viewportHeight = 1;
    int contentWidth = 1;
    int contentHeight = 1;
    int panLimitX = 1;
    int panLimitY = 1;
    ZoomEntry zoomHistory[ZOOM_HISTORY];
    int zoomIndex = 0;

    // The viewport size; the content size and pan limits follow it.
    void setViewport(const SchemeModel& model, int width, int height);

    // 1 when taken; -1 (nothing changed) unless 1 < s <= 1 500 000 and the
    // model holds a record.
    int setScale(SchemeModel& model, double s);

    // The scale and pan offsets that show the whole extent with the margins
    // around it inside the viewport.
    int showAll(SchemeModel& model, const DrawnMargins& margins = DrawnMargins());

    // Zoom to the rectangle from (x0, y0) to (x1, y1) [window pixels],
    // remembering the view before it. False when nothing happened.
    bool zoomToRect(SchemeModel& model, int x0, int y0, int x1, int y1);

    // Back to the view before the last zoom; false when the history is empty.
    bool previousWindow(SchemeModel& model);

    // The wheel: delta 120 a notch; the point under the pointer stays put.
    bool wheel(SchemeModel& model, int delta, int pointerX, int pointerY);

    // Moves the pan offsets by (dx, dy) pixels, held within the limits.
    void panBy(double dx, double dy);
    void setPan(double x, double y);

    // E and Shift+E: the ellipse scale one step up or down, within its range.
    void stepEllipseScale(bool down);

    // The screen origin and a record's pixel (truncated).
    double originX() const { return viewportWidth / 2 + panOffsetX; }
    double originY() const { return viewportHeight / 2 + panOffsetY; }
    int pixelX(const DrawingRecord& r) const { return static_cast<int>(originX() + r.screenX); }
    int pixelY(const DrawingRecord& r) const { return static_cast<int>(originY() + r.screenY); }

    // Plane coordinates [m] under a window pixel.
    double northAt(const SchemeModel& model, int py) const;
    double eastAt(const SchemeModel& model, int px) const;

    // The status-line text of the pointer position and the scales (cp1251).
    std::string statusText(const SchemeModel& model, int px, int py) const;

    // Scroll-bar positions of the pan offsets.
    int horizontalPosition() const { return static_cast<int>(panLimitX - panOffsetX); }
    int verticalPosition() const { return static_cast<int>(panLimitY - panOffsetY); }

private:
    void updateContent(const SchemeModel& model, double s);
    void clampPan();
};

// Pixel distance of two points at a scale, in metres, as "%.2lf m".
std::string distanceText(double pixels, double scale);

}  // namespace scheme
