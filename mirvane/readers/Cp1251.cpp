/*
 * Converts text between UTF-8 and cp1251 by way of code points. ASCII passes unchanged, the main
 * Cyrillic range maps by offset, and the rest goes through kHighHalf, which CodePointOf indexes
 * and ByteOf searches, so one table serves both directions.
 */
#include "mirvane/readers/Cp1251.h"

#include <cstdint>

namespace mirvane {
namespace {

// Code points of the bytes 0x80 to 0xBF; 0 marks the unassigned 0x98.
// 0xC0 to 0xFF are U+0410 to U+044F in order.
constexpr char32_t kHighHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

char32_t CodePointOf(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
  return kHighHalf[byte - 0x80];
}

char ByteOf(char32_t cp) {
  if (cp < 0x80) return static_cast<char>(cp);
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<char>(0xC0 + (cp - 0x0410));
  for (int i = 0; i < 64; ++i) {
    if (kHighHalf[i] == cp && cp != 0) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// Three bytes are enough, since CodePointOf yields nothing above U+FFFF. U+0410 becomes 0xD0 0x90.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07;
    } else {
      out += '?';
      ++i;
      continue;
    }
    // i + extra is the index of the sequence's last byte, checked before any is read: three bytes
    // starting at 4 need index 6, so a size of 6 is broken.
    bool broken = i + static_cast<std::size_t>(extra) >= utf8.size();
    for (int k = 1; k <= extra && !broken; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) broken = true;
      cp = (cp << 6) | (next & 0x3F);
    }
    if (broken) {
      out += '?';
      // Only the lead byte is skipped, so a good character after it survives: 0xD0 0x41 gives
      // "?A".
      ++i;
      continue;
    }
    // A well-formed character outside the code page gives a single '?', however many bytes it
    // took.
    out += ByteOf(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
  std::string out;
  // An estimate only: characters such as U+20AC take three bytes, and the string then grows.
  out.reserve(cp1251.size() * 2);
  for (char c : cp1251) {
    const char32_t cp = CodePointOf(static_cast<unsigned char>(c));
    // Both a NUL byte and 0x98 yield code point 0; testing `c` lets the NUL through and replaces
    // only 0x98.
    AppendUtf8(out, cp == 0 && c != 0 ? U'?' : cp);
  }
  return out;
}

}  // namespace mirvane
