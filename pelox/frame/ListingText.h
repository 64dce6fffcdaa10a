// Reading a listing file for its viewer: the whole file as text, line ends
// "\r\n" read as "\n", the bytes kept as they are (cp1251) but for the form
// feed of a new page, which a viewer would show as "^L": it becomes a line of
// its own, a rule of LISTING_PAGE_RULE. The file keeps its bytes.
#pragma once

#include <cstddef>
#include <string>

enum class ListingRead { Ok, CannotOpen, TooLarge };

// Larger listings are refused rather than loaded into the viewer.
constexpr std::size_t MAX_LISTING_BYTES = 64u * 1024u * 1024u;

constexpr std::size_t LISTING_PAGE_RULE_WIDTH = 78;

ListingRead readListingText(const std::string& path, std::string& text);
