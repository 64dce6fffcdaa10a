#pragma once
// The point fields of Zeiss/Trimble records, taken apart into point number
// and code.

#include <string>
#include <string_view>

namespace mirvane {

struct ZeissPointId {
  std::string number;  // the point's name; the whole field when it holds no number
  std::string code;
};

// R4 and R5: 7 characters, a code of up to 3 and a number of 4 digits
// (A101146: A10 and 1146, " A61111": A6 and 1111). A field whose last four
// characters are no number (a name in words, a number written from the left)
// is a name as it stands.
ZeissPointId SplitSevenCharacterField(std::string_view field);

// The point identification of M5 PI records, 27 characters.
class M5PointColumns {
 public:
  // An information line that states the columns of the point
  // identification ("20 5 | 21 11 | 22 16": text from column 5, number from
  // 11, code from 16, counted from 1 in the field); false for any other line.
  bool takeInformation(std::string_view line);

  // By the stated columns; without them, an Elta's fixed columns (a number
  // right-aligned in columns 16-19, the code in 20-24: "11020067R",
  // "1174 0305"), else the digits at the end of the number column: after the
  // code ("A   2", "S  1001"), before it as a word of its own ("1111   A6")
  // or joined to it ("1100CONTR").
  ZeissPointId split(std::string_view field) const;

 private:
  std::size_t numberAt_ = 0, codeAt_ = 0;  // 0: not stated
};

}  // namespace mirvane
