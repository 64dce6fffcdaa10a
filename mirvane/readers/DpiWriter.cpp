#include "mirvane/readers/DpiWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "mirvane/readers/Cp1251.h"
#include "mirvane/readers/ReaderNotice.h"
#include "mirvane/readers/SubstituteStation.h"
#include "mirvane/readers/TextHelpers.h"
#include "pelox/store/SurveyRanges.h"

namespace mirvane {
namespace {

constexpr double kMetresPerKilometre = 1000.0;

std::string_view SeparatorOf(DpiLayout layout) { return layout == DpiLayout::B ? " *" : "  *"; }

// In the numeric flavour "-0.0000" in the R place marks a sighting without a
// direction, so a direction that rounds to zero from below is written 0.0000.
double WrittenDirection(double r) { return FormatFixed(r, 0, 4) == "-0.0000" ? 0.0 : r; }

// A zenith angle that rounds to 0.0000 is no sighting (the instrument cannot
// point at the zenith); 0.0000 is what both flavours read as "not measured".
bool ZenithMeasured(const std::optional<double>& z) {
  return z && FormatFixed(*z, 0, 4) != "0.0000";
}

// A name in one field, without its blanks, as the import reads a name with
// blanks in either flavour: on a numeric line a part of it that looks like a
// number would become a value, on a keyword line a part such as "Nt" or "Vs"
// a keyword.
std::string NameField(std::string_view name) {
  std::string out;
  for (const char c : PrintableText(name))
    if (c != ' ') out += c;
  return out;
}

// A name that reads as a number with decimals ("1.3", "-0.50"): the first
// line of a numeric levelling block would take it for a station's Vi, and
// the import numbers no such name (its code is no letters).
bool NamedLikeAValue(std::string_view name) {
  bool digit = false, dot = false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !dot) {
      dot = true;
    } else if (!((c == '+' || c == '-') && i == 0)) {
      return false;
    }
  }
  return digit && dot;
}

// A code as both flavours write it: printable, and without a last field "*",
// which on a numeric line is the block's end.
std::string CodeText(std::string_view code) {
  std::string out = PrintableText(code);
  for (;;) {
    while (!out.empty() && out.back() == ' ') out.pop_back();
    if (out.empty() || out.back() != '*' || (out.size() > 1 && out[out.size() - 2] != ' ')) return out;
    out.pop_back();
  }
}

// A station's code: as any code, without fields "Nt", which on a keyword
// station line would begin a sighting (the import keeps only the class tags
// of a station's code).
std::string StationCodeText(std::string_view code) {
  const std::string text = CodeText(code);
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string_view field(text.data() + at, end - at);
    if (field != "Nt") out.append(text, at, end - at);
    if (end < text.size()) out += ' ';
    at = end + 1;
  }
  return out;
}

// The sign of a distance as written with 3 decimals: -1, 0 or 1.
int WrittenSign(double distance) {
  const std::string text = FormatFixed(distance, 0, 3);
  if (text == "0.000" || text == "-0.000") return 0;
  return text[0] == '-' ? -1 : 1;
}

// The horizontal distance both flavours carry: D when it is positive, else
// a negated S, the layouts' mark of a horizontal distance. A negative D is
// no distance and is not written.
std::optional<double> HorizontalDistance(const Observation& obs) {
  if (obs.d && WrittenSign(*obs.d) > 0) return obs.d;
  if (obs.s && WrittenSign(*obs.s) < 0) return -*obs.s;
  return std::nullopt;
}

// A levelling distance as both flavours carry it: the numeric one holds
// kilometres with 5 decimals, so a distance under 5 mm is none there and is
// written 0 in the keyword flavour too.
double LevellingDistance(double distance) {
  const std::string km = FormatFixed(distance / kMetresPerKilometre, 0, 5);
  return km == "0.00000" || km == "-0.00000" ? 0.0 : distance;
}

// A value as the import reads it back from `decimals` decimals; not finite
// for a value that is no number.
double AsWritten(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  const std::string text = FormatFixed(value, 0, static_cast<std::int16_t>(decimals));
  double read = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), read);
  return read;
}

// What a line can carry, as written. The numeric kilometres of a levelling
// sight (8 places, 5 decimals) hold at most 99.99999 km and the S place's
// horizontal distance -99999.999 m: under 100 km, the longest length of any
// survey, in both flavours; a height or height difference under 10000 m.
// Beyond them a value is damaged data, and the numeric line, which the
// import takes apart by its numbers, would be read as another kind of line
// or not at all, while the keyword line carries it.
bool WrittenDistance(double metres, int decimals) { return IsSurveyDistance(AsWritten(metres, decimals)); }
bool WrittenHeight(double metres, int decimals) {
  return std::fabs(AsWritten(metres, decimals)) < MAXSURVEYHEIGHT;
}

std::string ValueText(double value) {
  if (std::isfinite(value) && std::fabs(value) < 1e15) return FormatFixed(value, 0, 3);
  char text[32];
  std::snprintf(text, sizeof text, "%.3e", value);
  return text;
}

// The box for a value no survey can have, naming the line it belongs to
// (cp1251) and what is written in its place.
void ShowBeyondSurvey(const char* whatUtf8, double value, const std::string& line, const char* keptUtf8) {
  ShowWarning("Mirvane", Utf8ToCp1251(whatUtf8) + Utf8ToCp1251(" извън обхвата на измерванията: ") +
                             ValueText(value) + " m\n" + line + "\n" + Utf8ToCp1251(keptUtf8));
}

std::string SightLine(std::string_view station, std::string_view target) {
  return Utf8ToCp1251("Визиране ") + NameField(station) + " - " + NameField(target);
}

}  // namespace

Observation DpiWriter::surveyValues(const Observation& obs) const {
  Observation out = obs;
  const std::string line = SightLine(station_, obs.target);
  if (!WrittenHeight(obs.vs, 3)) {
    ShowBeyondSurvey("Височина на сигнала", obs.vs, line, "Записана е 0.000.");
    out.vs = 0.0;
  }
  if (obs.s && !WrittenDistance(std::fabs(*obs.s), 3)) {
    ShowBeyondSurvey("Разстояние", *obs.s, line, "Визирането е записано без него.");
    out.s.reset();
  }
  if (obs.d && WrittenSign(*obs.d) > 0 && !WrittenDistance(*obs.d, 3)) {
    ShowBeyondSurvey("Хоризонтално разстояние", *obs.d, line, "Визирането е записано без него.");
    out.d.reset();
  }
  if (obs.h && !WrittenHeight(*obs.h, 3)) {
    ShowBeyondSurvey("Превишение", *obs.h, line, "Визирането е записано без него.");
    out.h.reset();
  }
  return out;
}

double DpiWriter::surveyVi(const std::string& station, double vi) const {
  if (WrittenHeight(vi, 3)) return vi;
  ShowBeyondSurvey("Височина на инструмента", vi, Utf8ToCp1251("Станция ") + NameField(station),
                   "Записана е 0.000.");
  return 0.0;
}

double DpiWriter::levellingDistance(std::string_view back, std::string_view fore, double distance) const {
  if (IsSurveyDistance(AsWritten(distance / kMetresPerKilometre, 5) * kMetresPerKilometre))
    return LevellingDistance(distance);
  ShowBeyondSurvey("Разстояние", distance, SightLine(back, fore), "Нивелачното визиране е записано без него.");
  return 0.0;
}

bool DpiWriter::numericHasNoPlace(const Observation& obs) const {
  return numeric_ && obs.h && !obs.r && !ZenithMeasured(obs.z) && !(obs.s && WrittenSign(*obs.s) > 0) &&
         !HorizontalDistance(obs);
}

void DpiWriter::numericValues(const Observation& obs, std::string_view gap) {
  const bool z = ZenithMeasured(obs.z);
  const bool slope = obs.s && WrittenSign(*obs.s) > 0;
  const std::optional<double> horizontal = HorizontalDistance(obs);
  // The places up to the last value, all three when a code follows them.
  // Among levelling lines at least the R place: a name and Vs alone read
  // there as a levelling sight.
  const int places = writesCode(obs.code) || slope || horizontal ? 3
                     : z                                         ? 2
                     : obs.r || levellingBlock_                  ? 1
                                                                 : 0;
  if (places >= 1) {
    out_.text(gap);
    if (obs.r) {
      out_.fixed(WrittenDirection(*obs.r), 10, 4);
    } else {
      out_.text("-0.0000", 10);
    }
  }
  if (places >= 2) out_.text(gap).fixed(z ? *obs.z : 0.0, 10, 4);
  if (places < 3) return;
  out_.text(gap);
  if (slope) {
    out_.fixed(*obs.s, 10, 3);
  } else if (horizontal) {
    out_.fixed(-*horizontal, 10, 3);  // negated: a horizontal distance
  } else {
    out_.fixed(0.0, 10, 3);
  }
}

std::string DpiWriter::noted(std::string_view name) {
  std::string field = NameField(name);
  out_.noteName(field);
  return field;
}

bool DpiWriter::writesCode(std::string_view code) const {
  return writeCodes_ && !CodeText(code).empty();
}

void DpiWriter::closeBlock(std::string_view separator) {
  if (!numeric_ || !lineOpen_) return;
  out_.text(separator).endl();
  lineOpen_ = false;
}

std::set<std::string> DpiWriter::namesTaken() const {
  std::set<std::string> names = namesOfFile_;
  names.insert(out_.names().begin(), out_.names().end());
  names.insert(namelessStations_.begin(), namelessStations_.end());
  if (standInAsked_) names.insert(standInName_);
  return names;
}

std::vector<std::string> DpiWriter::standInsGiven() const {
  std::vector<std::string> given = namelessStations_;
  if (standInAsked_) given.push_back(standInName_);
  return given;
}

std::string DpiWriter::stationName(std::string_view name) {
  std::string field = noted(name);
  if (!field.empty()) return field;
  // Not noted: the stand-in is no point of the file, and the run is read
  // again with free names when a point of the file turns out to take it.
  field = SubstituteStationName(namesTaken());
  namelessStations_.push_back(field);
  ShowWarning("Mirvane", SubstituteStationText(field, "Станция без име!"));
  return field;
}

void DpiWriter::station(DpiLayout layout, std::string_view name, double vi,
                        std::string_view code) {
  levellingStartLeftOut_ = false;
  const std::string field = stationName(name);
  station_ = field;
  vi = surveyVi(field, vi);
  if (!numeric_) {
    out_.text("Stn ").text(field).text(" Vi ");
    if (layout == DpiLayout::B) {
      out_.text(FormatFixedFloat(static_cast<float>(vi), 4, 3));
    } else {
      out_.fixed(vi, 3);
    }
    if (writesCode(code)) out_.text(" Cd ").text(StationCodeText(code));
    out_.endl();
    return;
  }
  pendingDummy_.reset();
  levellingBlock_ = false;
  closeBlock(SeparatorOf(layout));
  out_.text(field);
  switch (layout) {
    case DpiLayout::A: out_.text("  ").fixed(vi, 3); break;
    case DpiLayout::B: out_.text(" ").number(vi); break;
    case DpiLayout::C: out_.text("   ").fixed(vi, 3); break;
  }
  if (writesCode(code)) out_.text(layout == DpiLayout::B ? "   " : "  ").text(StationCodeText(code));
  lineOpen_ = true;
}

void DpiWriter::keywordValues(const Observation& obs, bool distanceBeforeSlope) {
  if (obs.r) out_.text(" R ").fixed(*obs.r, 10, 4);
  if (ZenithMeasured(obs.z)) out_.text(" Z ").fixed(*obs.z, 10, 4);
  const std::optional<double> horizontal = HorizontalDistance(obs);
  if (distanceBeforeSlope && horizontal) out_.text(" D ").fixed(*horizontal, 10, 3);
  if (obs.s && *obs.s >= 0.0) out_.text(" S ").fixed(*obs.s, 10, 3);
  if (!distanceBeforeSlope && horizontal) out_.text(" D ").fixed(*horizontal, 10, 3);
  if (obs.h) out_.text(" h ").fixed(*obs.h, 10, 3);
  if (writesCode(obs.code)) out_.text(" Cd ").text(CodeText(obs.code));
  out_.endl();
}

void DpiWriter::observationA(const Observation& given, std::string_view codeGap) {
  const Observation obs = surveyValues(given);
  const std::string target = noted(obs.target);
  if (!numeric_) {
    out_.text(" Nt ").text(target, 15).text(" Vs ").fixed(obs.vs, 6, 3);
    keywordValues(obs, false);
    return;
  }
  if (numericHasNoPlace(obs)) return;
  writePendingDummy();
  out_.endl().text(" ").text(target, 15).text(" ").fixed(obs.vs, 6, 3);
  numericValues(obs, " ");
  if (writesCode(obs.code)) out_.text(codeGap).text(CodeText(obs.code));
  lineOpen_ = true;
}

void DpiWriter::observationB(const Observation& given) {
  const Observation obs = surveyValues(given);
  const std::string target = noted(obs.target);
  if (!numeric_) {
    out_.text(" Nt  ").text(target, 10).text(" Vs ").fixed(obs.vs, 3);
    keywordValues(obs, true);
    return;
  }
  if (numericHasNoPlace(obs)) return;
  writePendingDummy();
  out_.endl().text(target, 10).text("   ").number(obs.vs);
  numericValues(obs, " ");
  if (writesCode(obs.code)) out_.text("   ").text(CodeText(obs.code));
  lineOpen_ = true;
}

void DpiWriter::observationC(const Observation& given, int vsDecimals,
                             std::string_view keywordPrefix) {
  const Observation obs = surveyValues(given);
  const std::string target = noted(obs.target);
  if (numericHasNoPlace(obs)) return;
  if (!numeric_) {
    out_.text(keywordPrefix).text(target, 12).text(" Vs ");
  } else {
    writePendingDummy();
    out_.endl().text(" ").text(target, 12).text("  ");
  }
  if (vsDecimals >= 0) {
    out_.fixed(obs.vs, vsDecimals);
  } else {
    out_.number(obs.vs);
  }
  if (!numeric_) {
    keywordValues(obs, false);
    return;
  }
  numericValues(obs, "  ");
  if (writesCode(obs.code)) out_.text("  ").text(CodeText(obs.code));
  lineOpen_ = true;
}

void DpiWriter::dummyStation(DpiLayout layout, DummyStationStyle keywordStyle) {
  levellingStartLeftOut_ = false;
  // A station without a name may have taken the stand-in's name already.
  if (!standInAsked_ &&
      std::find(namelessStations_.begin(), namelessStations_.end(), standInName_) !=
          namelessStations_.end()) {
    standInName_ = SubstituteStationName(namesTaken());
  }
  standInAsked_ = true;
  station_ = standInName_;
  if (!numeric_) {
    out_.text("Stn ").text(NameField(standInName_));
    out_.text(keywordStyle == DummyStationStyle::OneBlank ? " Vi 1" : "  Vi 1").endl();
    return;
  }
  pendingDummy_ = layout;  // written with the first sighting that follows
}

void DpiWriter::writePendingDummy() {
  if (!pendingDummy_) return;
  closeBlock(SeparatorOf(*pendingDummy_));
  levellingBlock_ = false;
  out_.text(NameField(standInName_)).text("   1");
  lineOpen_ = true;
  pendingDummy_.reset();
}

bool DpiWriter::levellingSightWritten(std::string_view back, std::string_view fore, double dh,
                                      bool& firstOfBlock) {
  if (levellingStartLeftOut_) firstOfBlock = true;
  const std::string point = NameField(fore);
  if (NamedLikeAValue(point))
    ShowWarning("Mirvane", Utf8ToCp1251("Точка с име като число: ") + point +
                               Utf8ToCp1251("\nНивелачното визиране към нея е пропуснато."));
  bool written =
      !point.empty() && !NamedLikeAValue(point) && !(firstOfBlock && NameField(back).empty());
  // A height difference is all a levelling sight gives.
  if (written && !WrittenHeight(dh, 4)) {
    ShowBeyondSurvey("Превишение", dh, SightLine(back, fore), "Нивелачното визиране е пропуснато.");
    written = false;
  }
  levellingStartLeftOut_ = !written && firstOfBlock;
  return written;
}

void DpiWriter::levellingLine(std::string_view back, std::string_view fore, double dh,
                              double distance, bool firstOfBlock) {
  if (!levellingSightWritten(back, fore, dh, firstOfBlock)) return;
  writeLevellingLine(back, fore, dh, levellingDistance(back, fore, distance), firstOfBlock);
}

void DpiWriter::writeLevellingLine(std::string_view back, std::string_view fore, double dh,
                                   double distance, bool firstOfBlock) {
  noted(back);
  noted(fore);
  if (firstOfBlock) station_ = NameField(back);
  if (!numeric_) {
    if (firstOfBlock) {
      out_.text("Stn ").text(NameField(back), 8).text(" Nt ");
    } else {
      out_.text(" Nt ", 10);
    }
    out_.text(NameField(fore), 10).text(" h ").fixed(dh, 10, 4).text(" D ");
    out_.fixed(distance, 9, 3).endl();
    return;
  }
  // The first sight of a block stands at its own backsight; a further one
  // belongs to the station before it, the stand-in too.
  if (firstOfBlock) {
    pendingDummy_.reset();
    closeBlock(" *");
    out_.text(NameField(back), 8).text(" ").text(NameField(fore), 8);
  } else {
    writePendingDummy();
    out_.endl().text("     ").text(NameField(fore), 12);
  }
  out_.text(" ").fixed(dh, 10, 4).text(" ").fixed(distance / kMetresPerKilometre, 8, 5);
  lineOpen_ = true;
  levellingBlock_ = true;
}

void DpiWriter::levellingLineWithSightValues(std::string_view back, std::string_view fore,
                                             double dh, double distance, bool firstOfBlock,
                                             std::string_view join, std::string_view code) {
  if (!levellingSightWritten(back, fore, dh, firstOfBlock)) return;
  const double written = levellingDistance(back, fore, distance);
  if (numeric_) {
    writeLevellingLine(back, fore, dh, written, firstOfBlock);
    if (writesCode(code)) out_.text("   ").text(CodeText(code));
    return;
  }
  noted(back);
  noted(fore);
  if (firstOfBlock) {
    station_ = NameField(back);
    out_.text("Stn ").text(NameField(back), 8).text(" Vi 0.000").text(join);
  } else {
    out_.text(" Nt ", 10);
  }
  out_.text(NameField(fore), 10).text(" Vs 0.000  Z 100.0000  h ").fixed(dh, 10, 4);
  out_.text(" D ").fixed(written, 9, 3);
  if (writesCode(code)) out_.text(" Cd ").text(CodeText(code));
  out_.endl();
}

void DpiWriter::codeAlone(std::string_view code) {
  if (numeric_) return;
  if (writesCode(code)) out_.text(" Cd ").text(CodeText(code));
  out_.endl();
}

void DpiWriter::endMarker() {
  if (!numeric_) return;
  out_.text(" *").endl();
  lineOpen_ = false;
}

}  // namespace mirvane
