#pragma once
// Fixtures of the Topcon, Leica, Nikon, Pentax, Zeiss, Geodimeter and 3Ta5
// readers, written from each format's record layout, and the header lines
// those readers write.

#include <string>
#include <vector>

namespace mirvane_test {

// DPI header of the keyword flavour under a given object line (cp1251).
std::string KeywordDpiHeaderFor(const std::string& objectLine);
// Coordinate headers K2 (Leica, Geodimeter) and K3 (Zeiss) under an object line.
std::string NumericKorHeaderK2(const std::string& objectLine);
std::string KeywordKorHeaderK2(const std::string& objectLine);
// Numeric DPI header of the levelling-only readers under an object line.
std::string LevellingDpiHeader(const std::string& objectLine);

// One GSI word: index, units digit, sign and data (two-digit indices get
// three information places, three-digit ones ".." ).
std::string GsiWord(const std::string& index, char units, char sign, const std::string& data);

// Lines of one record each (records between underscores for GTS-6).
const std::vector<std::string>& Gts7Fixture();
const std::vector<std::string>& Gts6Fixture();
const std::vector<std::string>& TopconDlFixture();
const std::vector<std::string>& LeicaGsiFixture();
const std::vector<std::string>& NikonRawFixture();
const std::vector<std::string>& PentaxFixture();
const std::vector<std::string>& ZeissFixture();
const std::vector<std::string>& GeodimeterFixture();
const std::vector<std::string>& Uomz3Ta5Fixture();

// Codes that look like numbers (after a direction alone and after all three
// values) and a sighting with zenith angle and distance but no direction.
const std::vector<std::string>& GeodimeterNumericCodesFixture();
// Codes with a plus-minus sign on a station and a sighting, and a code like
// a distance (cp1251).
const std::vector<std::string>& NikonSignedCodesFixture();

// A Zeiss R4 line: record code, point name and three blocks of key, value
// and unit.
struct ZeissBlock {
  std::string key, value, unit;
};
std::string ZeissR4(const std::string& code, const std::string& name, const ZeissBlock (&blocks)[3]);

// Records joined by underscores.
std::string UnderscoreRecords(const std::vector<std::string>& records);

}  // namespace mirvane_test
