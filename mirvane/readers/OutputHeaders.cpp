/*
 * Writes the opening lines of the DPI file and the coordinate file: the caller's object line
 * first, then two lines picked by flavour and by caption or header kind. The Cyrillic literals are
 * UTF-8 in the source and are turned into cp1251 just before they are written. The object line is
 * written as it comes, so the two builder functions here return it in cp1251 already. Both writers
 * append to their file, so they have to run before its first row.
 */
#include "mirvane/readers/OutputHeaders.h"

#include "mirvane/readers/Cp1251.h"

namespace mirvane {
namespace {

// The levelling class (the ninth number, Klasv) is one above the height class
// 5 of the benchmarks the readers write, so that they are given points of the
// levelling network (given: height class below Klasv). Both flavours carry
// the same values; the instrument file states none of them, and the import
// knows these lines for the converter's constants.
constexpr const char* kNumericParameters = "7  25   3   3    0   1  5  0  6  50   5   5";
constexpr const char* kLevellingParameters =
    "6  10  1 (клас, ср.кв.гр. за 1 тежест и дължината)";
constexpr const char* kShortCaption = "NS   I      NT   T        R         Z          S";
constexpr const char* kLongCaption =
    "NS   I      NT   T        R         Z          S (за нивелация   6  10  1 (клас, "
    "ср.кв.гр. за 1 тежест и дължината)";
constexpr const char* kLevellingCaption = "NS     NT   h   S ";
// The values of kNumericParameters with their names: 7, 25, 3, 3, 0, 1, 5 stand in this line and
// 6, 50, 5, 5 in the next. The 0 in eighth place of the numeric line has no counterpart here.
constexpr const char* kPlanParameters = "Parm Klasp 7 Mr 25.0 a 3.0 b 3.0 c 0.0 tci 1.0 tcs 5.0";
constexpr const char* kHeightParameters = "Parm Klasv 6 Mz 50.0 tvi 5.0 tvs 5.0";

struct CoordHeaderLines {
  CoordHeader header;
  bool numeric;
  const char* line2;
  const char* line3;
};

// Numeric rows hold the caption first and the values second, the others the reverse. K1 and K3
// differ only in blanks, so the spacing inside the strings matters.
constexpr CoordHeaderLines kCoordHeaders[] = {
    {CoordHeader::K1, true,
     "Номер Клас      X           Y    Клас   H         Mx     My    Ms       Mh",
     " 1970  9 0000000.000 0000000.000  0    0.0000    0.0    0.0   0.000    0.00"},
    {CoordHeader::K1, false, " Par Xo 000000.000 Yo 000000.000",
     " Номер Клас      X           Y    Клас   H         Mx     My    Rxy      Mh"},
    {CoordHeader::K2, true,
     "Номер Клас      X           Y    Клас   H         Mx     My    Ms       Mh",
     " 1970   9   0000000.000  0000000.000   0   0.0000    0.0    0.0   0.000    0.00"},
    {CoordHeader::K2, false, "Par korsys 1970  nzon 9  Xo 000000.000 Yo 000000.000",
     "Номер Клас      X           Y    Клас   H         Mx     My    Rxy      Mh"},
    {CoordHeader::K3, true,
     "Номер  Клас      X           Y     Клас   H         Mx     My    Ms       Mh",
     " 1970   9 0000000.000 0000000.000   0    0.0000    0.0    0.0   0.000    0.00"},
    {CoordHeader::K3, false, "Par Xo 000000.000 Yo 000000.000",
     "Номер Клас      X           Y    Клас   H         Mx     My    Rxy      Mh"},
};

}  // namespace

std::string DpiObjectLine(std::string_view make) {
  return Utf8ToCp1251("Обект: ") + std::string(make) + Utf8ToCp1251(" измервания в метри и гради");
}

std::string CoordObjectLine(std::string_view make) {
  return Utf8ToCp1251("Обект: ") + std::string(make) + Utf8ToCp1251(" координати на станции");
}

void WriteDpiHeader(OutText& dpi, std::string_view objectLine, DpiCaption caption,
                    bool numericFlavour) {
  dpi.text(objectLine).endl();
  if (!numericFlavour) {
    dpi.text(kPlanParameters).endl();
    dpi.text(kHeightParameters).endl();
    return;
  }
  const bool levelling = caption == DpiCaption::Levelling;
  // The conditional yields a temporary std::string, which lasts until the statement ends; text()
  // has written it by then.
  dpi.text(levelling ? Utf8ToCp1251(kLevellingParameters) : kNumericParameters).endl();
  switch (caption) {
    case DpiCaption::Short: dpi.text(kShortCaption); break;
    case DpiCaption::Long: dpi.text(Utf8ToCp1251(kLongCaption)); break;
    case DpiCaption::Levelling: dpi.text(kLevellingCaption); break;
  }
  dpi.endl();
}

void WriteCoordHeader(OutText& kor, std::string_view objectLine, CoordHeader header,
                      bool numericFlavour) {
  kor.text(objectLine).endl();
  // A header kind without a row for the flavour would get the object line alone, so a new kind
  // needs two rows.
  for (const CoordHeaderLines& lines : kCoordHeaders) {
    if (lines.header == header && lines.numeric == numericFlavour) {
      kor.text(Utf8ToCp1251(lines.line2)).endl();
      kor.text(Utf8ToCp1251(lines.line3)).endl();
      return;
    }
  }
}

}  // namespace mirvane
