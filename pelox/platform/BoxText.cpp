/*
 * Measures text in the application's normal font and breaks or shortens it to the room a message
 * box has. Without a font or a screen wide enough, the text comes back unchanged.
 */
#include "pelox/platform/BoxText.h"

#include "pelox/platform/Desktop.h"
#include "pelox/platform/TextWrap.h"

#include <algorithm>
#include <string>

using namespace FX;

namespace {

// What a message box needs beside its text: the icon, the frame and the
// padding across; the title, the button row and the padding down.
constexpr int ROOM_ACROSS = 140;
constexpr int ROOM_DOWN = 160;

}  // namespace

FXString fitToScreen(FXApp* app, const FXString& text)
{
    const platform::ScreenSize screen = platform::desktopSize(app);
    FXFont* font = app->getNormalFont();
    // An unknown screen is 0 wide and ends here too, so the width passed on stays positive.
    if (screen.width <= ROOM_ACROSS || !font)
        return text;
    const std::string wrapped =
        wrapText(std::string_view(text.text(), static_cast<std::size_t>(text.length())), screen.width - ROOM_ACROSS,
                 [font](std::string_view piece) { return font->getTextWidth(piece.data(), static_cast<FXuint>(piece.size())); });
    const int lineHeight = font->getFontHeight() > 0 ? font->getFontHeight() : 1;
    // With a height of 760 and lines of 20, (760 - 160) / 20 = 30 lines fit.
    const std::size_t most = static_cast<std::size_t>(std::max(2, (screen.height - ROOM_DOWN) / lineHeight));
    std::size_t lines = 1, cut = std::string::npos;
    // The cut falls at the break before line number most, which leaves that line for the count;
    // lines runs on to the total.
    for (std::size_t i = 0; i < wrapped.size(); ++i)
        if (wrapped[i] == '\n' && ++lines == most)
            cut = i;
    if (cut == std::string::npos)
        return FXString(wrapped.c_str(), static_cast<FXint>(wrapped.size()));
    // Of 35 lines with room for 30, 29 are kept and 35 - 30 + 1 = 6 are reported.
    const std::string shown = wrapped.substr(0, cut) + "\n... (още " + std::to_string(lines - most + 1) + " реда)";
    return FXString(shown.c_str(), static_cast<FXint>(shown.size()));
}

FXString pathForBox(FXApp* app, const std::string& path)
{
    constexpr int PATH_LINES = 3;
    const platform::ScreenSize screen = platform::desktopSize(app);
    FXFont* font = app ? app->getNormalFont() : nullptr;
    std::string shown = path;
    if (screen.width > ROOM_ACROSS && font)
        shown = shortenPathMiddle(path, (screen.width - ROOM_ACROSS) * PATH_LINES, [font](std::string_view piece) {
            return font->getTextWidth(piece.data(), static_cast<FXuint>(piece.size()));
        });
    return FXString(shown.c_str(), static_cast<FXint>(shown.size()));
}

