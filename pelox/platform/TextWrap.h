// Breaking the lines of a message so that its box fits the screen: a line
// wider than the room is broken at blanks, and a word still too wide (a long
// path) after a '/' or, failing that, between two characters. Nothing of the
// text is lost: joining the pieces gives the line back (a blank at a break
// stays at the end of its piece).
#pragma once

#include <functional>
#include <string>
#include <string_view>

// `measure` gives the width of a piece of UTF-8 text in the units of `room`.
std::string wrapText(std::string_view utf8, int room, const std::function<int(std::string_view)>& measure);

// The end of a text that fits the room, after "…" when the start had to go
// (a long path shows its file name); the whole text when it fits.
std::string fitTail(std::string_view utf8, int room, const std::function<int(std::string_view)>& measure);

// A path that fits the room, shortened in its middle: its start, "…/" and its
// last part (the file name) whole, so that the name and what a message says
// after it both show; the whole path when it fits. A file name wider than the
// room alone keeps its end (fitTail).
std::string shortenPathMiddle(std::string_view utf8, int room, const std::function<int(std::string_view)>& measure);
