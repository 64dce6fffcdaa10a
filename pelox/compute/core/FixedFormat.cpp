#include "pelox/compute/core/FixedFormat.h"

#include "pelox/compute/core/ListingFrame.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr double POW10[] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0, 1000000.0};
// Below this the scaled value carries an error far smaller than TIE_MARGIN.
constexpr double FAST_LIMIT = 1e11;
constexpr double TIE_MARGIN = 1e-3;

void appendSlow(std::string& out, double v, int width, int decimals) {
    char buffer[512];
    const int n = std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, v);
    if (n > 0 && static_cast<size_t>(n) < sizeof buffer) out.append(buffer, static_cast<size_t>(n));
}

}  // namespace

void appendFixed(std::string& out, double v, int width, int decimals) {
    // No "nan" or "inf" in a listing: the field is filled as every listed number's.
    if (!std::isfinite(v)) {
        out += listedNumber(v, width, decimals);
        return;
    }
    if (decimals < 0 || decimals > 6 || width > 64) return appendSlow(out, v, width, decimals);
    const double scaled = std::fabs(v) * POW10[decimals];
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (!(scaled < FAST_LIMIT) || std::fabs(fraction - 0.5) < TIE_MARGIN) return appendSlow(out, v, width, decimals);
    const std::uint64_t units = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1u : 0u);
    const std::uint64_t scale = static_cast<std::uint64_t>(POW10[decimals]);
    std::uint64_t integral = units / scale, rest = units % scale;
    // Filled from the right, then appended at once: the rows of a large
    // network's listings are millions of such fields.
    char field[96];
    char* const last = field + sizeof field;
    char* p = last;
    for (int d = 0; d < decimals; ++d, rest /= 10) *--p = static_cast<char>('0' + rest % 10);
    if (decimals > 0) *--p = '.';
    do {
        *--p = static_cast<char>('0' + integral % 10);
        integral /= 10;
    } while (integral > 0);
    if (std::signbit(v)) *--p = '-';
    while (last - p < width) *--p = ' ';
    out.append(p, static_cast<size_t>(last - p));
}

void appendPrintfFixed(std::string& out, double v, int width, int decimals) {
    if (std::isfinite(v))
        appendFixed(out, v, width, decimals);
    else
        appendSlow(out, v, width, decimals);
}

void appendRight(std::string& out, const std::string& text, int width) {
    if (static_cast<int>(text.size()) < width) out.append(static_cast<size_t>(width) - text.size(), ' ');
    out += text;
}
