// Fixed-point numbers of the long listing tables, written as printf's
// "%W.Df" writes them but without its cost: the traverse tables of a large
// network hold hundreds of thousands of them.
#pragma once

#include <string>

// Appends v as "%*.*f" with `width` and `decimals` (0..6) would. Values whose
// rounding the fast path cannot decide for sure (near a tie, very large) go
// through snprintf, so the text is always printf's; a value that is not
// finite fills its field with '*', as listedNumber does.
void appendFixed(std::string& out, double v, int width, int decimals);

// The same, but a value that is not finite is written as printf writes it
// ("nan", "-inf"): for tables whose text is printf's whatever they hold.
void appendPrintfFixed(std::string& out, double v, int width, int decimals);

// Appends `text` right-aligned in `width` columns, as "%*s" would.
void appendRight(std::string& out, const std::string& text, int width);
