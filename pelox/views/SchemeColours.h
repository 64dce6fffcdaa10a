// Colours of the network scheme: toolkit colour values (red in the lowest
// byte, opaque alpha in the highest), the colours derived from the background,
// the highlight of a picked point and the palette of coded survey lines.
#pragma once

#include <cstdint>

namespace scheme {

using Colour = std::uint32_t;

// The toolkit's FXRGB, without the toolkit.
constexpr Colour rgb(int r, int g, int b)
{
    return static_cast<Colour>(r & 0xff) | (static_cast<Colour>(g & 0xff) << 8) |
           (static_cast<Colour>(b & 0xff) << 16) | 0xff000000u;
}
constexpr int redOf(Colour c) { return static_cast<int>(c & 0xff); }
constexpr int greenOf(Colour c) { return static_cast<int>((c >> 8) & 0xff); }
constexpr int blueOf(Colour c) { return static_cast<int>((c >> 16) & 0xff); }

constexpr Colour WHITE = rgb(255, 255, 255);
constexpr Colour BLACK = rgb(0, 0, 0);
constexpr Colour PATH_LINK = rgb(255, 255, 0);       // a link of the summation path
constexpr Colour UNREACHABLE = rgb(150, 150, 150);  // a pick without a chain to it
constexpr Colour COINCIDENT = rgb(255, 170, 170);   // the second of two coincident points

// The colours the view derives from its background.
struct DerivedColours {
    Colour back = BLACK;
    Colour grid = 0;
    Colour contrast = 0;
    Colour shifted = 0;
    Colour mid = 0;
};
DerivedColours deriveColours(Colour back);

// A point colour that stands out of the background: the colour itself, or
// the contrast colour where the two are too alike to tell apart.
Colour visibleOn(Colour c, const DerivedColours& colours);

// The highlight of a point colour by its strongest channel (blue wins ties,
// then green); highlighting a highlight keeps it.
Colour highlightColour(Colour c);

// Distinct colours of coded lines by line code 1..59 (other codes: white).
Colour codedLineColour(int lineCode);

}  // namespace scheme
