// The Cyrillic letters on keys of the session's own X server.
#pragma once

#include <string>

// Puts Cyrillic keysyms (lower and upper case on one key) on keycodes that
// hold nothing, д and н (the box hotkeys) first. xdotool would otherwise map a spare key for each such
// key press and map it back straight after, and a busy program that reads
// the press after the change back sees another key: the press is lost.
// False when the display cannot be opened or д and н found no free key.
bool bindCyrillicKeys(const std::string& display);
