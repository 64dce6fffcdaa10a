#pragma once
// Fixtures of the converter tests, written from the record layouts. SDR
// lines: SDR3x fields of 16 characters from column 4, SDR2x narrow fields;
// each line padded to the full width of its last field.

#include <ostream>
#include <string>
#include <vector>

#include "mirvane/readers/Readers.h"

namespace mirvane_test {

struct SdrMemberCase {
  const char* name;
  mirvane::ReaderFunction reader;
  bool wide;         // SDR3x layout
  bool kolida;       // unit codes in columns 42 and 43, 0 = degrees, 1 = gon
  const char* make;  // of the object lines
  bool longCaption;
  bool endMarker;
  bool writesIntermediateSights;
  const char* errorCaption;
};

const std::vector<SdrMemberCase>& SdrMembers();

inline void PrintTo(const SdrMemberCase& member, std::ostream* os) { *os << member.name; }

class SdrLines {
 public:
  explicit SdrLines(const SdrMemberCase& member) : member_(member) {}

  // Unit codes as the member writes them: angle 'g' gon, 'd' degrees, 'm'
  // mils, ' ' blank; distance 'm' metres, 'f' feet; coordinate order '1'
  // north first, '2' east first (four columns after the angle unit).
  std::string header(char angle = 'g', char distance = 'm', char order = '1') const;
  std::string station(const std::string& name, const std::string& x, const std::string& y,
                      const std::string& h, const std::string& vi, const std::string& code) const;
  std::string signalHeight(const std::string& vs) const;
  std::string coordinates(const std::string& name, const std::string& x, const std::string& y,
                          const std::string& h, const std::string& code) const;
  std::string observation(const std::string& subtype, const std::string& target,
                          const std::string& s, const std::string& z, const std::string& r,
                          const std::string& code) const;
  std::string benchmark(const std::string& name, const std::string& h) const;
  std::string setup(const std::string& name) const;
  std::string sight(const std::string& name, const std::string& distance,
                    const std::string& reading, const std::string& type) const;
  // A point name zero-padded to the name field (16 or 4 characters).
  std::string padded(const std::string& name) const;

 private:
  const SdrMemberCase& member_;
};

// The total-station fixture: a header in gon and metres, two stations,
// a signal height, observations of the four written sub-types and one that
// is not written, and a coordinate record.
std::vector<std::string> SdrStationFixture(const SdrMemberCase& member);
// The levelling fixture: a benchmark, two set-ups with back, fore and
// intermediate sights.
std::vector<std::string> SdrLevellingFixture(const SdrMemberCase& member);

// SDL: a header line in metres, back and fore readings of two set-ups, a
// record of another code. Field 1 name, 4 code, 5 distance, 6 staff
// reading, 7 elevation.
const std::vector<std::string>& SdlFixture();

// SCR raw: header, stations, a code record, known point and the three
// observation kinds, keys in both cases and an unknown key.
const std::vector<std::string>& ScrRawFixture();

}  // namespace mirvane_test
