/*
 * Paints the small window and menu pictures pixel by pixel into an FXIcon. Each factory allocates
 * an icon with its own pixel buffer and wraps it in a short-lived Canvas, which first makes the
 * whole buffer transparent; shapes are then drawn on it, later ones covering earlier ones. The
 * shapes build on each other and end in one clipped pixel write. The factories do not call
 * create() on the icon, so that is left to whoever takes it.
 */
#include "pelox/frame/FrameIcons.h"

#include <fx.h>

#include <cstdlib>

namespace {

constexpr int SIZE = 16;
const FXColor CLEAR = FXRGB(255, 0, 255);  // shown as transparent

const FXColor INK = FXRGB(0, 0, 0);
const FXColor PAPER = FXRGB(255, 255, 255);
const FXColor GREY = FXRGB(128, 128, 128);
const FXColor LIGHT = FXRGB(212, 208, 200);
const FXColor RED = FXRGB(200, 0, 0);
const FXColor GREEN = FXRGB(0, 140, 0);
const FXColor BLUE = FXRGB(0, 0, 192);
const FXColor SKY = FXRGB(96, 160, 224);
const FXColor YELLOW = FXRGB(240, 208, 64);
const FXColor BROWN = FXRGB(176, 128, 48);

// A 16 x 16 drawing surface over the icon's own pixel buffer.
class Canvas {
public:
    explicit Canvas(FXIcon* icon) : icon_(icon)
    {
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x)
                icon_->setPixel(x, y, CLEAR);
    }

    // Pixels outside the surface are dropped here. The other shapes write through this method, so
    // one may overrun the edge without touching memory beyond the buffer.
    void dot(int x, int y, FXColor c)
    {
        if (x >= 0 && x < SIZE && y >= 0 && y < SIZE)
            icon_->setPixel(x, y, c);
    }

    // Both corners belong to the area: fill(4, 2, 11, 6) covers 8 x 5 pixels. Corners given in
    // reverse order paint nothing.
    void fill(int x0, int y0, int x1, int y1, FXColor c)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                dot(x, y, c);
    }

    void box(int x0, int y0, int x1, int y1, FXColor c)
    {
        line(x0, y0, x1, y0, c);
        line(x0, y1, x1, y1, c);
        line(x0, y0, x0, y1, c);
        line(x1, y0, x1, y1, c);
    }

    void panel(int x0, int y0, int x1, int y1, FXColor inside, FXColor edge)
    {
        // The edge goes on second because the fill covers the border pixels too.
        fill(x0, y0, x1, y1, inside);
        box(x0, y0, x1, y1, edge);
    }

    // Bresenham's line in any direction, both end points painted; equal ends give one pixel. From
    // (3, 7) to (1, 13), dx is 2, dy is -6 and err starts at -4: x is 3 in rows 7 and 8, 2 in rows
    // 9 to 11, and 1 in rows 12 and 13.
    void line(int x0, int y0, int x1, int y1, FXColor c)
    {
        const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        // dy is kept negative so that one err value serves both axes. When the ends share a
        // coordinate, its step comes out as -1, but the tests below then never take it.
        const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            dot(x0, y0, c);
            if (x0 == x1 && y0 == y1)
                break;
            // Taken before err changes, so both tests judge the same position and a diagonal step
            // can move x and y at once.
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }

    // Keeps the pixels about half a pixel either side of the radius, compared as squares to stay
    // in integers. With r = 3 the band is 6 to 12: (3, 1) gives 10 and is drawn, (2, 1) gives 5
    // and (3, 2) gives 13, and both are left out.
    void ring(int cx, int cy, int r, FXColor c)
    {
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x) {
                const int d = x * x + y * y;
                if (d <= r * r + r && d >= r * r - r)
                    dot(cx + x, cy + y, c);
            }
    }

    // Shares its outer limit with ring, so a ring of the same radius drawn afterwards fits the
    // rim. With r = 1 the limit is 2, which lets the corners in: the result is a 3 x 3 block.
    void disc(int cx, int cy, int r, FXColor c)
    {
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                if (x * x + y * y <= r * r + r)
                    dot(cx + x, cy + y, c);
    }

    // A sheet of paper with a folded corner.
    void sheet(int x0, int y0, int x1, int y1)
    {
        fill(x0, y0, x1, y1, PAPER);
        line(x0, y0, x1 - 3, y0, INK);
        line(x1 - 3, y0, x1, y0 + 3, INK);
        line(x1, y0 + 3, x1, y1, INK);
        line(x0, y1, x1, y1, INK);
        line(x0, y0, x0, y1, INK);
        // The fold's grey edges come after the outline and take over both end pixels of the
        // slanted line.
        line(x1 - 3, y0, x1 - 3, y0 + 3, GREY);
        line(x1 - 3, y0 + 3, x1, y0 + 3, GREY);
        // Cuts away the paper beyond the slant. For sheet(3, 1, 13, 14) that is columns 11 to 13
        // in row 1, 12 and 13 in row 2, and 13 in row 3; the strict comparison keeps the slant
        // itself.
        for (int y = y0; y < y0 + 3; ++y)
            for (int x = x1 - 2; x <= x1; ++x)
                if (x - (x1 - 3) > y - y0)
                    dot(x, y, CLEAR);
    }

    void textLines(int x0, int y0, int x1, int y1, FXColor c)
    {
        for (int y = y0; y <= y1; y += 2)
            line(x0, y, x1, y, c);
    }

    // A small triangle network: the program's own mark.
    void network(FXColor link, FXColor point)
    {
        line(2, 13, 8, 2, link);
        line(8, 2, 13, 12, link);
        line(2, 13, 13, 12, link);
        line(8, 2, 7, 9, link);
        line(2, 13, 7, 9, link);
        line(13, 12, 7, 9, link);
        // The points come last so that they cover the ends of the links.
        disc(2, 13, 1, point);
        disc(8, 2, 1, point);
        disc(13, 12, 1, point);
        disc(7, 9, 1, point);
    }

    // The shaft is two pixels wide, in columns x - 1 and x. arrowDown(8, 1, 11) ends in the single
    // pixel (8, 11); above it row 10 spans columns 6 to 9, row 9 spans 5 to 10 and row 8 spans 4
    // to 11.
    void arrowDown(int x, int y0, int y1, FXColor c)
    {
        line(x, y0, x, y1, c);
        line(x - 1, y0, x - 1, y1 - 1, c);
        for (int i = 1; i <= 3; ++i)
            line(x - 1 - i, y1 - i, x + i, y1 - i, c);
    }

    // arrowDown mirrored top to bottom: the tip is (x, y0) and the head fills the three rows
    // beneath it.
    void arrowUp(int x, int y0, int y1, FXColor c)
    {
        line(x, y0, x, y1, c);
        line(x - 1, y0 + 1, x - 1, y1, c);
        for (int i = 1; i <= 3; ++i)
            line(x - 1 - i, y0 + i, x + i, y0 + i, c);
    }

private:
    // Not owned: the icon outlives the canvas and goes to the factory's caller.
    FXIcon* icon_;
};

void draw(Canvas& c, FrameIcon which)
{
    // There is no default, so a value outside the enumerators leaves the icon fully transparent.
    switch (which) {
    case FrameIcon::Window:
        c.fill(0, 0, 15, 15, PAPER);
        c.box(0, 0, 15, 15, BLUE);
        c.network(BLUE, RED);
        break;
    case FrameIcon::NewProject:
        c.sheet(3, 1, 13, 14);
        c.line(9, 8, 13, 8, GREEN);
        c.line(11, 6, 11, 10, GREEN);
        break;
    case FrameIcon::OpenProject:
        c.panel(1, 4, 12, 13, YELLOW, BROWN);
        c.fill(1, 3, 5, 4, BROWN);
        c.line(3, 7, 15, 7, BROWN);
        c.line(3, 7, 1, 13, BROWN);
        c.line(15, 7, 12, 13, BROWN);
        break;
    case FrameIcon::SaveProject:
        c.panel(1, 1, 14, 14, BLUE, INK);
        c.fill(4, 2, 11, 6, PAPER);
        c.fill(4, 9, 11, 14, LIGHT);
        c.fill(8, 10, 9, 13, INK);
        break;
    case FrameIcon::Import:
        c.panel(1, 9, 14, 14, LIGHT, INK);
        // Reaches row 11, past the panel's top edge in row 9, so it has to follow the panel.
        c.arrowDown(8, 1, 11, GREEN);
        break;
    case FrameIcon::Export:
        c.panel(1, 9, 14, 14, LIGHT, INK);
        c.arrowUp(8, 1, 11, RED);
        break;
    case FrameIcon::Accuracy:
        c.disc(7, 8, 6, PAPER);
        c.ring(7, 8, 6, INK);
        c.ring(7, 8, 3, RED);
        c.disc(7, 8, 1, RED);
        c.line(10, 5, 15, 0, INK);
        break;
    case FrameIcon::Scheme:
        c.network(GREEN, INK);
        break;
    case FrameIcon::PointList:
        c.panel(1, 1, 14, 14, PAPER, INK);
        c.line(5, 1, 5, 14, GREY);
        // Rows 4, 7 and 10; the next step, 13, is past the limit.
        for (int y = 4; y <= 12; y += 3) {
            c.dot(3, y, RED);
            c.line(7, y, 12, y, INK);
        }
        break;
    case FrameIcon::Listing:
    case FrameIcon::Summary:
        c.sheet(2, 1, 13, 14);
        c.textLines(4, 5, 11, 12, GREY);
        // Repaints columns 4 to 8 of the same rows, so grey remains only in columns 9 to 11.
        if (which == FrameIcon::Summary)
            c.textLines(4, 5, 8, 12, BLUE);
        break;
    case FrameIcon::ProjectSettings:
        c.panel(1, 2, 14, 13, LIGHT, INK);
        c.fill(1, 2, 14, 4, BLUE);
        c.line(3, 7, 12, 7, INK);
        c.line(3, 10, 9, 10, INK);
        break;
    case FrameIcon::AdjustmentParams:
        c.line(2, 4, 13, 4, INK);
        c.line(2, 8, 13, 8, INK);
        c.line(2, 12, 13, 12, INK);
        c.fill(4, 3, 5, 5, RED);
        c.fill(10, 7, 11, 9, RED);
        c.fill(7, 11, 8, 13, RED);
        break;
    case FrameIcon::Points:
        c.line(7, 2, 7, 13, INK);
        c.line(2, 7, 13, 7, INK);
        c.ring(7, 7, 3, RED);
        break;
    case FrameIcon::Measurements:
        c.line(3, 14, 7, 6, INK);
        c.line(11, 14, 7, 6, INK);
        c.line(7, 6, 7, 14, INK);
        c.panel(4, 2, 10, 6, SKY, INK);
        c.line(10, 4, 15, 4, RED);
        break;
    case FrameIcon::Codes:
        c.panel(1, 3, 14, 12, PAPER, INK);
        c.fill(3, 5, 5, 10, BLUE);
        c.fill(7, 5, 8, 10, BLUE);
        c.fill(10, 5, 12, 6, RED);
        break;
    case FrameIcon::RecodeTables:
        c.panel(1, 1, 6, 6, PAPER, INK);
        c.panel(9, 9, 14, 14, PAPER, INK);
        c.line(6, 9, 10, 5, GREEN);
        c.line(10, 5, 8, 5, GREEN);
        c.line(10, 5, 10, 7, GREEN);
        break;
    case FrameIcon::Help:
        c.disc(7, 7, 7, BLUE);
        c.line(5, 4, 9, 4, PAPER);
        c.line(10, 5, 10, 7, PAPER);
        c.line(9, 8, 8, 8, PAPER);
        c.line(7, 9, 7, 10, PAPER);
        c.dot(7, 12, PAPER);
        break;
    case FrameIcon::Calculate:
        c.panel(2, 1, 13, 14, LIGHT, INK);
        c.panel(4, 3, 11, 5, PAPER, INK);
        // Rows 7 and 10 by columns 4, 7 and 10: six blocks of 2 x 2 pixels.
        for (int y = 7; y <= 12; y += 3)
            for (int x = 4; x <= 10; x += 3)
                c.fill(x, y, x + 1, y + 1, INK);
        break;
    case FrameIcon::CloseProject:
        c.panel(1, 4, 12, 13, YELLOW, BROWN);
        c.line(8, 0, 15, 7, RED);
        c.line(15, 0, 8, 7, RED);
        break;
    case FrameIcon::DataFile:
    case FrameIcon::LoadedDataFile:
        c.sheet(3, 1, 12, 14);
        c.dot(6, 7, INK);
        c.dot(9, 10, INK);
        c.line(6, 7, 9, 10, GREY);
        if (which == FrameIcon::LoadedDataFile)
            c.disc(12, 12, 2, GREEN);
        break;
    }
}

}  // namespace

FXIcon* makeFrameIcon(FXApp* app, FrameIcon which)
{
    // Given null pixels, IMAGE_OWNED makes FOX allocate the buffer that Canvas writes into.
    // IMAGE_KEEP holds on to it after create(), and IMAGE_ALPHACOLOR takes CLEAR as the
    // transparent colour.
    FXIcon* icon = new FXIcon(app, nullptr, CLEAR, IMAGE_OWNED | IMAGE_KEEP | IMAGE_ALPHACOLOR, SIZE, SIZE);
    Canvas canvas(icon);
    draw(canvas, which);
    return icon;
}

FXIcon* makeProjectFolderIcon(FXApp* app)
{
    FXIcon* icon = new FXIcon(app, nullptr, CLEAR, IMAGE_OWNED | IMAGE_KEEP | IMAGE_ALPHACOLOR, SIZE, SIZE);
    Canvas canvas(icon);
    canvas.panel(1, 4, 14, 13, YELLOW, BROWN);
    canvas.fill(1, 3, 5, 4, BROWN);
    return icon;
}
