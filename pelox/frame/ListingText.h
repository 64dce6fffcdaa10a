// Reading a listing file for its viewer: the whole file as text, line ends
// "\r\n" read as "\n", the bytes kept as they are (cp1251).
#pragma once

#include <cstddef>
#include <string>

enum class ListingRead { Ok, CannotOpen, TooLarge };

// Larger listings are refused rather than loaded into the viewer.
constexpr std::size_t MAX_LISTING_BYTES = 64u * 1024u * 1024u;

ListingRead readListingText(const std::string& path, std::string& text);
