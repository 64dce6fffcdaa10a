/*
 * Reads a file whole under a size limit, then builds the viewer's text in one pass over the bytes.
 */
#include "pelox/frame/ListingText.h"

#include <cstdio>

ListingRead readListingText(const std::string& path, std::string& text)
{
    text.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return ListingRead::CannotOpen;
    std::string bytes;
    char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0) {
        // Checked before the append, so the buffered bytes stay within the limit and a refused
        // file leaves text empty.
        if (bytes.size() + n > MAX_LISTING_BYTES) {
            std::fclose(file);
            return ListingRead::TooLarge;
        }
        bytes.append(buffer, n);
    }
    std::fclose(file);

    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        if (bytes[i] != '\f') {
            text += bytes[i];
            continue;
        }
        // Line breaks are added only where missing: both "a\fb" and "a\n\fb" become three lines.
        if (!text.empty() && text.back() != '\n')
            text += '\n';
        text.append(LISTING_PAGE_RULE_WIDTH, '-');
        if (i + 1 < bytes.size() && bytes[i + 1] != '\n' && bytes[i + 1] != '\r')
            text += '\n';
    }
    return ListingRead::Ok;
}
