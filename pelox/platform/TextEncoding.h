// Which encoding a text file a person may have edited is in. The system
// writes cp1251 (or pure ASCII with escapes); an editor may save the same text
// as UTF-8, which read as cp1251 garbles every Cyrillic letter.
#pragma once

#include <string>
#include <string_view>

enum class TextEncoding { Ascii, Cp1251, Utf8 };

// Utf8 when the bytes start with the UTF-8 byte-order mark or hold bytes above
// 127 that all form well-made UTF-8 sequences (cp1251 Cyrillic text almost
// never does: its letters are no continuation bytes); Ascii without such
// bytes; else Cp1251.
TextEncoding detectTextEncoding(std::string_view bytes);

// UTF-8 (a leading byte-order mark dropped) to cp1251; false when a character
// has no cp1251 byte (`cp` then holds '?' in its place).
bool utf8ToCp1251Exactly(std::string_view utf8, std::string& cp);
