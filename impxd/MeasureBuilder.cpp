/*
 * Builds the station and measurement tables row by row: a station stores the index of its first
 * measurement, and the observations after it are appended until the next station begins. A refused
 * station blocks its own observations, so that they do not fall to the station before it. Too many
 * stations end the reading at the station's line; too many measurements first roll the tables,
 * counters and report back to where the current station began. The constructor lays down the
 * unused row 0, and finish() must run once, after the last line, to add the end rows.
 */
#include "impxd/MeasureBuilder.h"

#include "pelox/platform/Cp1251.h"
#include "pelox/store/FaceTwo.h"
#include "pelox/store/PointNumbers.h"
#include "pelox/store/SurveyRanges.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace impxd {

namespace {
constexpr int MAX_POINT_CLASS = 20;   // classes the number entry offers; class*10^8 must fit an int
}  // namespace

// With the code "KL", "kl3" is a tag of class 3, while "KL" and "KL25" are tags with class -1.
// "KL+3" and "KLM" are no tags. When the token does not begin with the code, `pointClass` is left
// as it was.
bool parseClassTag(const std::string& token, const std::string& classCode, int& pointClass) {
    if (!startsWithNoCase(token, classCode)) return false;
    const std::string digits = token.substr(classCode.size());
    long value = -1;
    pointClass = -1;
    if (!digits.empty() && digits[0] != '-' && digits[0] != '+' && parseInteger(digits, value) &&
        value <= MAX_POINT_CLASS)
        pointClass = static_cast<int>(value);
    // A token that merely begins with the code's letters ("KLM") is no tag.
    return digits.empty() || (digits[0] >= '0' && digits[0] <= '9');
}

MeasureBuilder::MeasureBuilder(MeasureImport& out, ImportReport& report, NameResolver& names,
                               const MeasureOptions& options)
    : out_(out), report_(report), names_(names), options_(options) {
    // Row 0 stays unused in both tables, so the first station and the first measurement each land
    // in row 1.
    out_.stations.assign(1, StationRecord{});
    out_.measures.assign(1, MeasureRecord{});
}

bool MeasureBuilder::pointNumber(const TextLine& line, const std::string& name, bool dosNumbers, int pointClass,
                                 std::int32_t& number) {
    if (dosNumbers) {
        // A DOS number with a known name is read as that name, and the class stored with the name
        // replaces the one from the line. The second call passes false for dosNumbers, so the
        // lookup happens once and cannot loop.
        const auto named = dosNames_.find(name);
        if (named != dosNames_.end())
            return pointNumber(line, named->second.name, false, named->second.pointClass, number);
    }
    ResolvedName resolved;
    const char* why = nullptr;
    if (!names_.resolve(name, dosNumbers, resolved, why)) {
        report_.lineNotTaken(line, why, name);
        return false;
    }
    // A missing class (-1) is numbered as class 0.
    number = makePointNumber(pointClass > 0 ? pointClass : 0, resolved.type, static_cast<std::int32_t>(resolved.serial));
    return true;
}

void MeasureBuilder::addStation(const TextLine& line, const std::string& name, bool dosNumbers, int pointClass,
                                double Vi) {
    if (stopped_) return;
    // The mark is applied before the station can be refused, because the stations after this line
    // were measured with the same instrument even if this one is not taken.
    const auto mark = marks_.find(line.number);
    if (mark != marks_.end()) setInstrument(mark->second);
    // Set ahead of the checks, so that any return below leaves the station's observations reported
    // as belonging to a station not taken, not as coming before the first one.
    haveStation_ = true;
    stationTaken_ = false;
    if (stationsTaken_ >= options_.maxStations) {
        stopAt(line.number);
        report_.add("Станциите са повече от %d: четенето е спряно на ред %d.\n", options_.maxStations,
                    line.number);
        return;
    }
    // The state is noted before this station adds a row or a report line, but goes into
    // stationStart_ only once the station is taken. A rollback therefore always concerns the last
    // station in the table.
    const StationStart start{line.number, report_.mark(), out_.measures.size(), measuresTaken_, heightDiffsAlone_,
                             planSightings_};
    if (!IsSurveyHeight(Vi)) {
        report_.lineNotTaken(line, "височина на инструмента извън обхвата",
                             cp1251::format("Vi = %.3f m", Vi));
        return;
    }
    std::int32_t number = 0;
    if (!pointNumber(line, name, dosNumbers, pointClass, number)) return;
    StationRecord st{};
    st.number = number;
    // The index the next measurement will get: 1 for the first station, 6 for the next one if five
    // measurements came between.
    st.first = static_cast<std::int32_t>(out_.measures.size());
    st.heightClass = 0;
    st.instrumentHeight = static_cast<float>(Vi);
    st.flags = stationFlags::TakesPart;
    st.importBlock = instrument_;
    out_.stations.push_back(st);
    ++stationsTaken_;
    stationTaken_ = true;
    stationStart_ = start;
}

void MeasureBuilder::stopAt(int lineNumber) {
    report_.stopAt(lineNumber);
    stopped_ = true;
}

// Only called while the current station is taken, so the last station row is its own. Row indices
// in levellingRows_ from firstRow on must go with the rows, or finish() would write past the
// table. A message about the stop must be added after this call, since the rewind would remove it.
void MeasureBuilder::dropStationAndStop() {
    const StationStart& s = stationStart_;
    out_.measures.resize(s.firstRow);
    out_.stations.pop_back();
    --stationsTaken_;
    stationTaken_ = false;
    measuresTaken_ = s.measuresTaken;
    heightDiffsAlone_ = s.heightDiffsAlone;
    planSightings_ = s.planSightings;
    while (!levellingRows_.empty() && levellingRows_.back() >= s.firstRow) levellingRows_.pop_back();
    report_.rewind(s.report);
    stopAt(s.line);
}

// Instruments are numbered from 1 in the order met, and 0 means none stated. A name met again gets
// its earlier number, even when the list is full.
void MeasureBuilder::setInstrument(const std::string& name) {
    std::vector<std::string>& known = out_.instruments;
    if (name.empty()) {
        instrument_ = 0;
        return;
    }
    const auto at = std::find(known.begin(), known.end(), name);
    if (at == known.end() && known.size() >= MAXINSTRUMENTS) {
        instrument_ = 0;  // more than a data file names: the surveyor's answer
        return;
    }
    if (at == known.end()) known.push_back(name);
    // Searched again because push_back may have invalidated `at`.
    instrument_ = static_cast<std::uint16_t>(std::find(known.begin(), known.end(), name) - known.begin() + 1);
}

void MeasureBuilder::addObservation(const TextLine& line, const std::string& name, bool dosNumbers,
                                    int pointClass, const Observation& obs) {
    if (stopped_) return;
    if (!haveStation_) {
        report_.lineNotTaken(line, "измерване преди първата станция");
        names_.noteIfUnnumberable(name);
        return;
    }
    if (!stationTaken_) {
        report_.lineNotTaken(line, "станцията му не е въведена");
        names_.noteIfUnnumberable(name);  // one recode table then mends all
        return;
    }
    // A line with nothing measured is no sighting: a row typed for another
    // file (a coordinate row) would otherwise join the network as a target.
    if (!obs.hasR && !obs.hasZ && !obs.hasS && !obs.hasD && !obs.hasH) {
        report_.lineNotTaken(line, "няма измерена стойност");
        return;
    }
    // The converter passes an instrument's negative direction on as it is:
    // -100 gon is the direction 300 gon.
    double R = obs.R;
    if (obs.hasR && R < 0.0 && R > -FULLCIRCLEGON) R += FULLCIRCLEGON;
    // 400.0000 is how a direction just below 400 gon is rounded when written.
    if (obs.hasR && R == FULLCIRCLEGON) R = 0.0;
    // A direction of 0 is valid, but a zenith angle of 0 is refused.
    if ((obs.hasR && !IsGonReading(R)) || (obs.hasZ && !(IsGonReading(obs.Z) && obs.Z > 0.0))) {
        report_.lineNotTaken(line, "ъгъл извън 0-400 гради");
        return;
    }
    if ((obs.hasS && obs.S < 0.0) || (obs.hasD && obs.D < 0.0)) {
        report_.lineNotTaken(line, "отрицателно разстояние");
        return;
    }
    if ((obs.hasS && !IsSurveyDistance(obs.S)) || (obs.hasD && !IsSurveyDistance(obs.D))) {
        report_.lineNotTaken(line, "разстояние над 100 km",
                             cp1251::format("%.3f m", obs.hasS && !IsSurveyDistance(obs.S) ? obs.S : obs.D));
        return;
    }
    // 10000 m and more is how the store marks "no height difference".
    if (obs.hasH && !(std::fabs(obs.h) < MAXSURVEYHEIGHT)) {
        // The condition is written as a negation so that a NaN is refused as well.
        report_.lineNotTaken(line, "превишение извън обхвата");
        return;
    }
    if (obs.hasVs && !IsSurveyHeight(obs.Vs)) {
        report_.lineNotTaken(line, "височина на сигнала извън обхвата", cp1251::format("Vs = %.3f m", obs.Vs));
        return;
    }
    // Both angles are needed, as the zenith angle decides whether the direction is turned. The
    // zenith angle itself is stored as read.
    if (obs.hasR && obs.hasZ) R = faceTwoHalfTurn(R, obs.Z);
    // Checked after the values, so a line refused for them does not use up the bound, and before
    // the name, so a row left unread adds no prefix. With a bound of 100 and a station holding
    // rows 91 to 100, one more sighting drops those ten and the count returns to 90.
    if (measuresTaken_ >= options_.maxMeasures) {
        // A station is taken whole or not at all: the next import begins at its line.
        dropStationAndStop();
        report_.add("Измерванията са повече от %d: четенето е спряно на ред %d.\n", options_.maxMeasures,
                    stationStart_.line);
        return;
    }
    std::int32_t target = 0;
    if (!pointNumber(line, name, dosNumbers, pointClass, target)) return;

    MeasureRecord m{};
    m.target = target;
    m.flags = measureFlags::TakesPart;
    if (obs.hasR) {
        m.direction = R;
        m.flags |= measureFlags::DirectionMeasured;
        if (obs.directionInPlan) m.flags |= measureFlags::DirectionInPlan;
    }
    if (obs.hasZ) {
        m.zenith = obs.Z;
        m.flags |= measureFlags::ZenithMeasured | measureFlags::ZenithInPlan;
    }
    // A distance of 0 passes the checks above but is stored as not measured; the same holds for
    // the horizontal distance.
    if (obs.hasS && obs.S > 0.0) {
        m.slopeDistance = obs.S;
        m.flags |= measureFlags::SlopeMeasured | measureFlags::SlopeInPlan;
    }
    if (obs.hasD && obs.D > 0.0) {
        m.horizDistance = obs.D;
        m.flags |= measureFlags::HorizMeasured | measureFlags::HorizInPlan;
    }
    if (obs.hasH) {
        m.heightDiff = obs.h;
        m.flags |= measureFlags::HeightDiffMeasured | measureFlags::HeightDiffInHeight;
    }
    // The height is stored in any case, but only the flag makes it count: with a limit of 15 m, a
    // value of 16.2 is kept without the flag and noted in the report.
    if (obs.hasVs) {
        m.signalHeight = static_cast<float>(obs.Vs);
        if (obs.Vs >= 0.0 && obs.Vs <= options_.maxSignalHeight) {
            m.flags |= measureFlags::SignalHeightGiven;
        } else {
            report_.lineNote(line, "височината на сигнала е извън 0 -",
                             cp1251::format("%.2f m и не се използва", options_.maxSignalHeight));
        }
    }
    // strncpy leaves a long code without a terminating zero, hence the next line.
    std::strncpy(m.code, obs.code.c_str(), MEASURECODESIZE - 1);
    m.code[MEASURECODESIZE - 1] = '\0';
    if (obs.hasR || obs.hasZ || obs.hasS) {
        planSightings_ = true;
    } else if (obs.hasH) {
        ++heightDiffsAlone_;
        // The size before push_back is the index this row is about to get.
        if (m.flags & measureFlags::HorizInPlan) levellingRows_.push_back(out_.measures.size());
    }
    out_.measures.push_back(m);
    ++measuresTaken_;
}

// Whether the levelling distances stay in the plan network is known only now, since a sighting may
// follow the levelling lines. They lose only that flag and remain stored as measured.
void MeasureBuilder::finish() {
    if (planSightings_)
        for (const std::size_t row : levellingRows_) out_.measures[row].flags &= ~measureFlags::HorizInPlan;
    StationRecord end{};
    // Taken before the zeroed row is added: 12 measurements fill rows 1 to 12, so `first` is 13
    // and the zeroed row becomes row 13.
    end.first = static_cast<std::int32_t>(out_.measures.size());
    out_.stations.push_back(end);
    out_.measures.push_back(MeasureRecord{});
}

}  // namespace impxd
