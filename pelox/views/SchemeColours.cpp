/*
 * Computes the scheme's colours channel by channel, without state. deriveColours makes the grid,
 * contrast, middle and shifted colours from the background, and visibleOn later compares a point's
 * colour with that set; the other two functions stand alone.
 */
#include "pelox/views/SchemeColours.h"

#include <cstdlib>

namespace scheme {

namespace {

int contrastChannel(int c) { return c <= 122 ? 255 : 0; }
int midChannel(int c) { return c <= 122 ? 95 : 195; }
// The result stays within a byte and at least 45 away from the input: 50 gives 95, 205 gives 255,
// 206 gives 156.
int shiftedChannel(int c)
{
    if (c <= 50)
        return 95;
    if (c <= 205)
        return c + 50;
    return c - 50;
}

}  // namespace

DerivedColours deriveColours(Colour back)
{
    const int r = redOf(back), g = greenOf(back), b = blueOf(back);
    DerivedColours d;
    d.back = back | 0xff000000u;
    d.grid = r + g + b >= 150 ? rgb(200, 200, 200) : rgb(150, 150, 150);
    d.contrast = rgb(contrastChannel(r), contrastChannel(g), contrastChannel(b));
    d.mid = rgb(midChannel(r), midChannel(g), midChannel(b));
    d.shifted = rgb(shiftedChannel(r), shiftedChannel(g), shiftedChannel(b));
    return d;
}

Colour visibleOn(Colour c, const DerivedColours& colours)
{
    // The sum runs from 0 to 765; below 120 the contrast colour takes over.
    const int difference = std::abs(redOf(c) - redOf(colours.back)) + std::abs(greenOf(c) - greenOf(colours.back)) +
                           std::abs(blueOf(c) - blueOf(colours.back));
    return difference < 120 ? colours.contrast : c;
}

Colour highlightColour(Colour c)
{
    const int r = redOf(c), g = greenOf(c), b = blueOf(c);
    if (b >= r && b >= g)
        return rgb(0, 200, 255);
    if (g >= r)
        return rgb(0, 255, 0);
    return rgb(255, 170, 170);
}

Colour codedLineColour(int lineCode)
{
    if (lineCode < 1 || lineCode > 59)
        return WHITE;
    // Hues around the circle in steps of 7/59 of a turn, in three brightness
    // bands, so that neighbouring codes differ clearly.
    const int k = lineCode - 1;
    // As 7 and 59 have no common factor, the 59 codes get 59 different hues. Code 2 has k = 1, hue
    // 0.712 and value 0.8, which gives rgb(204, 154, 31).
    const double hue = static_cast<double>((k * 7) % 59) / 59.0 * 6.0;
    const double value = (k % 3 == 0) ? 1.0 : (k % 3 == 1) ? 0.8 : 0.6;
    const int sector = static_cast<int>(hue) % 6;
    // f is the way through the sector: q falls from the full value towards 0.15 of it while t
    // rises the other way.
    const double f = hue - static_cast<int>(hue);
    const double p = 0.15 * value, q = value * (1.0 - 0.85 * f), t = value * (0.15 + 0.85 * f);
    double r = 0, g = 0, b = 0;
    switch (sector) {
    case 0: r = value; g = t; b = p; break;
    case 1: r = q; g = value; b = p; break;
    case 2: r = p; g = value; b = t; break;
    case 3: r = p; g = q; b = value; break;
    case 4: r = t; g = p; b = value; break;
    default: r = value; g = p; b = q; break;
    }
    return rgb(static_cast<int>(r * 255.0 + 0.5), static_cast<int>(g * 255.0 + 0.5), static_cast<int>(b * 255.0 + 0.5));
}

}  // namespace scheme
