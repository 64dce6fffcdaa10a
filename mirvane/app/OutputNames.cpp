/*
 * Names the two output files after the data file and keeps them in its folder, by cutting four
 * characters off the path and adding new suffixes.
 */
#include "mirvane/app/OutputNames.h"

namespace mirvane {
namespace {

// Paths are UTF-8: lengths count characters, not the bytes that follow a
// character's first one.
bool IsFollowingByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CharacterCount(const std::string& text, std::size_t from) {
  std::size_t count = 0;
  for (std::size_t i = from; i < text.size(); ++i) {
    if (!IsFollowingByte(text[i])) ++count;
  }
  return count;
}

// Stops on a character's first byte, so the cut cannot split a Cyrillic letter.
std::string WithoutLastCharacters(const std::string& text, int count) {
  std::size_t end = text.size();
  while (count > 0 && end > 0) {
    --end;
    if (!IsFollowingByte(text[end])) --count;
  }
  return text.substr(0, end);
}

}  // namespace

OutputNames DeriveOutputNames(const std::string& dataPath) {
  const std::string::size_type slash = dataPath.find_last_of('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  // The limit counts the name without its folder: ab.txt has 6 characters and gives ab.dpi, while
  // a.txt has 5 and gives a.txt.dpi.
  const std::string base =
      CharacterCount(dataPath, nameStart) > 5 ? WithoutLastCharacters(dataPath, 4) : dataPath;
  return {base + ".dpi", base + ".kor"};
}

}  // namespace mirvane
