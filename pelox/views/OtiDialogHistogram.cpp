/*
 * Turns one accuracy estimate into plain pixel geometry and texts, without touching a canvas.
 * buildDensityTable tabulates the normal density once, and histogramPicture reads that table for
 * its curve. One horizontal unit u (a sigma) and one vertical unit H (a density of 1.0) scale the
 * bars, curve, ticks and labels alike, so a change to either moves them together. Real-valued
 * coordinates pass through pixel() before they become integers.
 */
#include "pelox/views/OtiDialogHistogram.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr double PIXELS_PER_SIGMA = 0.15060240963855423;  // of (w - 100): (w - 100) / 6.64
constexpr int FIRST_CURVE_POINT = 5;                       // t = -5.5 ..
constexpr int LAST_CURVE_POINT = 93;                       // .. t = +5.5
constexpr int MIN_VALUES_FOR_BARS = 22;

// A pixel coordinate: truncated toward zero and held where the drawing calls
// can take it, whatever the mean of the series.
int pixel(double value)
{
    // NaN and infinity pass through std::clamp unusable for an int cast, so they become 0 first.
    if (!std::isfinite(value))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(value), -100000.0, 100000.0));
}

std::string format(const char* utf8Format, double value)
{
    char text[160];
    std::snprintf(text, sizeof text, utf8Format, value);
    return text;
}

}  // namespace

DensityTable buildDensityTable()
{
    // The step 0.125 is exact in binary, so t gathers no rounding error: entry 48 is exactly t = 0
    // and entry 96 is t = +6.
    DensityTable table{};
    for (int i = 0; i < DENSITY_POINTS; ++i) {
        const double t = -6.0 + 0.125 * i;
        table.f[i] = 0.3989422 * std::exp(-t * t / 2.0);
    }
    return table;
}

HistogramPicture histogramPicture(const AccuracyEstimate& e, int w, int h, const DensityTable& density)
{
    HistogramPicture picture;
    const double sigma = e.sigma;
    // Written as a negated >= so that a NaN sigma also leaves the picture empty; everything below
    // divides by sigma.
    if (!(sigma >= 0.00001))
        return picture;
    picture.drawn = true;

    // For an 800 x 400 canvas u = 105, H = 510 and axis = 350; the curve's peak 0.3989 then lies
    // about 203 pixels above the axis.
    const int u = pixel((w - 100) * PIXELS_PER_SIGMA);
    const int H = pixel(1.7 * h - 170);
    const int cx = w / 2;
    const int axis = h - 50;
    const int n = e.kept;
    const bool meanRemoved = e.meanRemoved >= 1;

    picture.texts.push_back({10, 20, std::string("Брой елементи на изследвания нормиран ред = ") + std::to_string(n)});
    picture.texts.push_back({10, 35, format("Математическо очакване = %.1f", e.mean)});
    picture.texts.push_back({10, 50, meanRemoved ? "Систематичната грешка е отстранена."
                                                 : "Систематичната грешка не е отстранена."});
    picture.texts.push_back({w - 10, h - 35, "t"});

    const double m = (meanRemoved ? 0.0 : static_cast<double>(e.mean)) / sigma;

    if (n >= MIN_VALUES_FOR_BARS) {
        for (int k = 1; k <= ESTIMATEBINS; ++k) {
            const int c = e.bins[k];
            // A bin is half a sigma wide, so its density is (c / n) / 0.5 = 2c / n, which puts the
            // bars on the curve's scale. With H = 510, c = 40 and n = 200 the rise is 204. The
            // product is taken in 64 bits before the division.
            const std::int64_t rise = 2 * static_cast<std::int64_t>(H) * c / n;
            // Bin 13 starts at the centre cx and bin 1 six sigmas to its left.
            const int x = pixel((k - 13) * 0.5 * u + cx);
            const int top = pixel(static_cast<double>(axis - rise));
            picture.bars.push_back({x, top, pixel(0.5 * u), h - 49, c});
        }
    }

    // t_i = 0.125 (i - 49) is entry i - 1 of the density table.
    const auto curvePoint = [&](int i, int& x, int& y) {
        const double t = 0.125 * (i - 49);
        x = pixel((t + m) * u + cx);
        y = pixel(axis - H * density.f[i - 1]);
    };
    for (int i = FIRST_CURVE_POINT; i < LAST_CURVE_POINT; ++i) {
        HistogramLine line{};
        curvePoint(i, line.x0, line.y0);
        curvePoint(i + 1, line.x1, line.y1);
        picture.curve.push_back(line);
    }

    const int xm = pixel(m * u + cx);
    picture.lines.push_back({10, axis, w - 10, axis});
    picture.lines.push_back({xm, h - 45, xm, 60});
    picture.texts.push_back({xm + 5, 67, "f(t)"});
    picture.texts.push_back({xm - 3, h - 20, "M"});

    for (int k = 1; k <= 3; ++k) {
        const int left = cx - k * u;
        const int right = cx + k * u;
        picture.lines.push_back({left, axis, left, h - 45});
        picture.lines.push_back({right, axis, right, h - 45});
        picture.texts.push_back({left - 5, h - 32, "-" + std::to_string(k)});
        picture.texts.push_back({right - 6, h - 32, "+" + std::to_string(k)});
    }
    picture.lines.push_back({cx, axis, cx, h - 45});
    picture.texts.push_back({cx - 3, h - 32, "0"});

    // Ticks for densities 0.1 to 0.5 on the mean line.
    const int densityTicks[5] = {H / 10, H / 5, pixel(0.3 * H), pixel(0.4 * H), H / 2};
    for (const int tick : densityTicks)
        picture.lines.push_back({xm, axis - tick, xm + 5, axis - tick});
    picture.texts.push_back({xm + 9, h - 46 - H / 10, "0.1"});
    picture.texts.push_back({xm + 9, h - 46 - H / 2, "0.5"});
    return picture;
}
