#include "mirvane/readers/DpiWriter.h"

#include "mirvane/readers/TextHelpers.h"

namespace mirvane {
namespace {

constexpr double kMetresPerKilometre = 1000.0;

std::string_view SeparatorOf(DpiLayout layout) { return layout == DpiLayout::B ? " *" : "  *"; }

}  // namespace

void DpiWriter::closeBlock(std::string_view separator) {
  if (!numeric_ || !lineOpen_) return;
  out_.text(separator).endl();
  lineOpen_ = false;
}

void DpiWriter::station(DpiLayout layout, std::string_view name, double vi,
                        std::string_view code) {
  if (!numeric_) {
    out_.text("Stn ").text(name).text(" Vi ");
    if (layout == DpiLayout::B) {
      out_.text(FormatFixedFloat(static_cast<float>(vi), 4, 3));
    } else {
      out_.fixed(vi, 3);
    }
    if (writesCode(code)) out_.text(" Cd ").text(code);
    out_.endl();
    return;
  }
  closeBlock(SeparatorOf(layout));
  out_.text(name);
  switch (layout) {
    case DpiLayout::A: out_.text("  ").fixed(vi, 3); break;
    case DpiLayout::B: out_.text(" ").number(vi); break;
    case DpiLayout::C: out_.text("   ").fixed(vi, 3); break;
  }
  if (writesCode(code)) out_.text(layout == DpiLayout::B ? "   " : "  ").text(code);
  lineOpen_ = true;
}

void DpiWriter::keywordValues(const Observation& obs, bool distanceBeforeSlope) {
  if (obs.r) out_.text(" R ").fixed(*obs.r, 10, 4);
  if (obs.z) out_.text(" Z ").fixed(*obs.z, 10, 4);
  if (distanceBeforeSlope && obs.d) out_.text(" D ").fixed(*obs.d, 10, 3);
  if (obs.s) out_.text(" S ").fixed(*obs.s, 10, 3);
  if (!distanceBeforeSlope && obs.d) out_.text(" D ").fixed(*obs.d, 10, 3);
  if (obs.h) out_.text(" h ").fixed(*obs.h, 10, 3);
  if (writesCode(obs.code)) out_.text(" Cd ").text(obs.code);
  out_.endl();
}

void DpiWriter::observationA(const Observation& obs, std::string_view codeGap) {
  if (!numeric_) {
    out_.text(" Nt ").text(obs.target, 15).text(" Vs ").fixed(obs.vs, 6, 3);
    keywordValues(obs, false);
    return;
  }
  out_.endl().text(" ").text(obs.target, 15).text(" ").fixed(obs.vs, 6, 3);
  if (obs.r) out_.text(" ").fixed(*obs.r, 10, 4);
  if (obs.z) out_.text(" ").fixed(*obs.z, 10, 4);
  if (obs.s) out_.text(" ").fixed(*obs.s, 10, 3);
  if (writesCode(obs.code)) out_.text(codeGap).text(obs.code);
  lineOpen_ = true;
}

void DpiWriter::observationB(const Observation& obs) {
  if (!numeric_) {
    out_.text(" Nt  ").text(obs.target, 10).text(" Vs ").fixed(obs.vs, 3);
    keywordValues(obs, true);
    return;
  }
  out_.endl().text(obs.target, 10).text("   ").number(obs.vs);
  if (obs.r) out_.text(" ").fixed(*obs.r, 10, 4);
  if (obs.z) out_.text(" ").fixed(*obs.z, 10, 4);
  if (obs.s) {
    out_.text(" ").fixed(*obs.s, 10, 3);
  } else if (obs.d) {
    out_.text(" ").fixed(-*obs.d, 10, 3);  // negated: a horizontal distance
  }
  if (writesCode(obs.code)) out_.text("   ").text(obs.code);
  lineOpen_ = true;
}

void DpiWriter::observationC(const Observation& obs, int vsDecimals,
                             std::string_view keywordPrefix) {
  if (!numeric_) {
    out_.text(keywordPrefix).text(obs.target, 12).text(" Vs ");
  } else {
    out_.endl().text(" ").text(obs.target, 12).text("  ");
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
  if (obs.r) out_.text("  ").fixed(*obs.r, 10, 4);
  if (obs.z) out_.text("  ").fixed(*obs.z, 10, 4);
  if (obs.s) out_.text("  ").fixed(*obs.s, 10, 3);
  if (obs.d) out_.text("  ").fixed(*obs.d, 10, 3);
  if (obs.h) out_.text("  ").fixed(*obs.h, 10, 3);
  if (writesCode(obs.code)) out_.text("  ").text(obs.code);
  lineOpen_ = true;
}

void DpiWriter::dummyStation(DpiLayout layout, DummyStationStyle keywordStyle) {
  if (!numeric_) {
    out_.text(keywordStyle == DummyStationStyle::OneBlank ? "Stn 1 Vi 1" : "Stn 1  Vi 1").endl();
    return;
  }
  closeBlock(SeparatorOf(layout));
  out_.text("1   1");
  lineOpen_ = true;
}

void DpiWriter::levellingLine(std::string_view back, std::string_view fore, double dh,
                              double distance, bool firstOfBlock) {
  if (!numeric_) {
    if (firstOfBlock) {
      out_.text("Stn ").text(back, 8).text(" Nt ");
    } else {
      out_.text(" Nt ", 10);
    }
    out_.text(fore, 10).text(" h ").fixed(dh, 10, 4).text(" D ").fixed(distance, 9, 3).endl();
    return;
  }
  if (firstOfBlock) {
    closeBlock(" *");
    out_.text(back, 8).text(" ").text(fore, 8);
  } else {
    out_.endl().text("     ").text(fore, 12);
  }
  out_.text(" ").fixed(dh, 10, 4).text(" ").fixed(distance / kMetresPerKilometre, 8, 5);
  lineOpen_ = true;
}

void DpiWriter::levellingLineWithSightValues(std::string_view back, std::string_view fore,
                                             double dh, double distance, bool firstOfBlock,
                                             std::string_view join, std::string_view code) {
  if (numeric_) {
    levellingLine(back, fore, dh, distance, firstOfBlock);
    if (writesCode(code)) out_.text("   ").text(code);
    return;
  }
  if (firstOfBlock) {
    out_.text("Stn ").text(back, 8).text(" Vi 0.000").text(join);
  } else {
    out_.text(" Nt ", 10);
  }
  out_.text(fore, 10).text(" Vs 0.000  Z 100.0000  h ").fixed(dh, 10, 4);
  out_.text(" D ").fixed(distance, 9, 3);
  if (writesCode(code)) out_.text(" Cd ").text(code);
  out_.endl();
}

void DpiWriter::endMarker() {
  if (!numeric_) return;
  out_.text(" *").endl();
  lineOpen_ = false;
}

}  // namespace mirvane
