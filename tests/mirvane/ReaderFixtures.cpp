/*
 * Builds the input lines that the converter tests feed to the readers. A row of the SDR member
 * table goes into SdrLines, whose methods set the fields of one record in the wide or the narrow
 * columns of that member, and the two SDR fixtures string such records together. The other
 * fixtures are fixed text. Lines carry no line ends, so a test can join them with the ends it
 * wants to try.
 */
#include "mirvane/ReaderFixtures.h"

#include "mirvane/ReaderTestSupport.h"

namespace mirvane_test {

// Tests pick members by position, [0] for wide Sokkia and [1] for narrow Sokkia, so the order must
// stay. The table is static because SdrLines keeps a reference to its member.
const std::vector<SdrMemberCase>& SdrMembers() {
  static const std::vector<SdrMemberCase> members = {
      {"SokkiaSdr3x", mirvane::ConvertSokkiaSdr3x, true, false, "SDR3x", true, true, true,
       "Sokkia SDR3x - error"},
      {"SokkiaSdr2x", mirvane::ConvertSokkiaSdr2x, false, false, "SDR2x", true, true, true,
       "Sokkia SDR2x - error"},
      {"KolidaSdr3x", mirvane::ConvertKolidaSdr3x, true, true, "KolidaSDR3x", false, false,
       false, "Kolida - error"},
      {"KolidaSdr2x", mirvane::ConvertKolidaSdr2x, false, true, "KolidaSDR2x", true, false,
       false, "Kolida - errorSDR2x"},
  };
  return members;
}

// The same digit means different units by make: angle '1' is degrees for Sokkia but gon for
// Kolida, and distance '1' is metres for Sokkia but feet for Kolida. The default header thus has
// "21" from column 40 for Sokkia and "10" from column 42 for Kolida. An unlisted angle letter
// gives a blank.
std::string SdrLines::header(char angle, char distance, char order) const {
  char angleCode = ' ';
  switch (angle) {
    case 'd': angleCode = member_.kolida ? '0' : '1'; break;
    case 'g': angleCode = member_.kolida ? '1' : '2'; break;
    case 'm': angleCode = member_.kolida ? '2' : '3'; break;
    default: break;
  }
  const char distanceCode = distance == 'f' ? (member_.kolida ? '1' : '2')
                                            : (member_.kolida ? '0' : '1');
  const std::size_t angleColumn = member_.kolida ? 42 : 40;
  return ColumnLine("00NM")
      .at(4, member_.wide ? "SDR33 V04-04.02" : "SDR20 V03-05", 16)
      .at(20, "01-Jan-26 08:00", 16)
      .at(angleColumn, std::string(1, angleCode), 1)
      .at(angleColumn + 1, std::string(1, distanceCode), 1)
      .at(angleColumn + 2, "11", 2)
      .at(angleColumn + 4, std::string(1, order), 1);
}

std::string SdrLines::station(const std::string& name, const std::string& x,
                              const std::string& y, const std::string& h,
                              const std::string& vi, const std::string& code) const {
  if (member_.wide) {
    return ColumnLine("02TP").at(4, name, 16).at(20, x, 16).at(36, y, 16).at(52, h, 16)
        .at(68, vi, 16).at(84, code, 16);
  }
  return ColumnLine("02TP").at(4, name, 4).at(8, x, 10).at(18, y, 10).at(28, h, 10)
      .at(38, vi, 10).at(48, code, 16);
}

std::string SdrLines::signalHeight(const std::string& vs) const {
  return ColumnLine("03NM").at(4, vs, member_.wide ? 16 : 10);
}

// Same columns as station() up to the height, but the code follows at once, in the place where a
// station has its instrument height.
std::string SdrLines::coordinates(const std::string& name, const std::string& x,
                                  const std::string& y, const std::string& h,
                                  const std::string& code) const {
  if (member_.wide) {
    return ColumnLine("08KI").at(4, name, 16).at(20, x, 16).at(36, y, 16).at(52, h, 16)
        .at(68, code, 16);
  }
  return ColumnLine("08KI").at(4, name, 4).at(8, x, 10).at(18, y, 10).at(28, h, 10)
      .at(38, code, 16);
}

// The station field is fixed at ST1, even for sightings taken from ST2 in SdrStationFixture(), so
// the station must come from the last station record. An empty argument leaves its field blank.
std::string SdrLines::observation(const std::string& subtype, const std::string& target,
                                  const std::string& s, const std::string& z,
                                  const std::string& r, const std::string& code) const {
  if (member_.wide) {
    return ColumnLine("09" + subtype).at(4, "ST1", 16).at(20, target, 16).at(36, s, 16)
        .at(52, z, 16).at(68, r, 16).at(84, code, 16);
  }
  return ColumnLine("09" + subtype).at(4, "ST1", 4).at(8, target, 4).at(12, s, 10)
      .at(22, z, 10).at(32, r, 10).at(42, code, 16);
}

std::string SdrLines::benchmark(const std::string& name, const std::string& h) const {
  if (member_.wide) return ColumnLine("61NM").at(4, name, 16).at(20, "", 16).at(36, h, 16);
  return ColumnLine("61NM").at(4, name, 4).at(8, "", 16).at(24, h, 10);
}

// The name starts at column 9, behind a serial number of 5 characters, and not at column 4 as in
// the other levelling records.
std::string SdrLines::setup(const std::string& name) const {
  return ColumnLine("62NM").at(4, "00001", 5).at(9, name, member_.wide ? 16 : 4);
}

std::string SdrLines::sight(const std::string& name, const std::string& distance,
                            const std::string& reading, const std::string& type) const {
  if (member_.wide) {
    return ColumnLine("63NM").at(4, name, 16).at(20, distance, 16).at(36, reading, 16)
        .at(52, type, 16);
  }
  return ColumnLine("63NM").at(4, name, 4).at(8, distance, 10).at(18, reading, 10)
      .at(28, type, 16);
}

// The name must not be longer than the field, because the difference is unsigned. "101" becomes
// "0101" in the narrow layout and gets 13 zeros in the wide one.
std::string SdrLines::padded(const std::string& name) const {
  const std::size_t width = member_.wide ? 16 : 4;
  return std::string(width - name.size(), '0') + name;
}

std::vector<std::string> SdrStationFixture(const SdrMemberCase& member) {
  const SdrLines sdr(member);
  return {
      sdr.header(),
      sdr.station("ST1", "1000.000", "2000.000", "100.000", "1.500", "CD1"),
      sdr.signalHeight("1.600"),
      sdr.observation("F1", "P1", "123.456", "99.1234", "12.3456", ""),
      sdr.observation("F2", "P2", "", "101.0000", "212.3456", "AB"),
      sdr.coordinates("P9", "1100.5", "2100.25", "101.125", "7"),
      sdr.station("ST2", "0", "0", "0", "1.45", ""),
      sdr.observation("MD", "P1", "50", "", "", ""),
      sdr.observation("F3", "P5", "10", "10", "10", ""),
  };
}

// From 101 at 12.3456, the back sight 1.500 less the fore sight 1.250 puts 102 at 12.5956, and the
// intermediate sight 1.000 puts 103 at 12.8456. From 102, 1.200 less 1.700 puts 104 at 12.0956.
// Set-ups name their point without the leading zeros that the sights have.
std::vector<std::string> SdrLevellingFixture(const SdrMemberCase& member) {
  const SdrLines sdr(member);
  return {
      sdr.header(),
      sdr.benchmark(sdr.padded("101"), "12.3456"),
      sdr.setup("101"),
      sdr.sight(sdr.padded("101"), "25.000", "1.500", "BS"),
      sdr.sight(sdr.padded("102"), "30.000", "1.250", "FS"),
      sdr.sight(sdr.padded("103"), "10.000", "1.000", "IS"),
      sdr.setup("102"),
      sdr.sight(sdr.padded("102"), "20.000", "1.200", "BS"),
      sdr.sight(sdr.padded("104"), "20.000", "1.700", "FS"),
  };
}

const std::vector<std::string>& SdlFixture() {
  static const std::vector<std::string> lines = {
      "SDL30,V1.0,0001,x,0",
      "10,A,x,x,1,20.000,1.500,100.0000",
      "11,B,x,x,2,25.000,1.200,100.3000",
      "12,C,x,x,3,30.000,1.000,100.5000",
      "13,D,x,x,4,15.000,1.400,100.1000",
      "14,D,x,x,1,10.000,1.300,100.1000",
      "15,E,x,x,2,12.000,1.100,100.3000",
      "16,F,x,x,7,0,0,5",
  };
  return lines;
}

// The key is the first field in most records, but FD and EH stand behind a number, so there it is
// the second.
const std::vector<std::string>& ScrRawFixture() {
  static const std::vector<std::string> lines = {
      "A,SCR raw header",
      "M,1,ST1,SC,1.500,x,x,1000.000,2000.000,100.000",
      "N,NC1",
      "EA,1,00,P1,1.600,x,123.456,99.1234,12.3456",
      "EE,1,00,P2,1.600,x,101.0000,-10.0000",
      "109,FD,00,FDC,x,x,1100.500,2100.250,101.125",
      "EA,1,00,P3,1.600,x,50.000,100.0000,0.0000",
      "201,EH,01,EHC,1.700,x,1200.000,2200.000,102.000,60.000,98.0000,300.0000",
      "m,2,ST2,,1.450,x,x,0,0,0",
      "ea,2,00,P1,0,x,10.000,100.0000,0.0000",
      "EB,1,00,P9,1,x,1,1,1",
  };
  return lines;
}

}  // namespace mirvane_test
