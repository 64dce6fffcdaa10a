#include "pelox/files/ExportDpi.h"

#include "pelox/compute/core/WorkingCopy.h"
#include "pelox/files/ExportFields.h"
#include "pelox/files/ExportSupport.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/FaceTwo.h"
#include "pelox/store/Instruments.h"
#include "pelox/store/PointNumbers.h"
#include "pelox/store/PointTexts.h"
#include "pelox/store/SurveyRanges.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

namespace mf = measureFlags;

bool has(std::uint32_t flags, std::uint32_t bits) { return (flags & bits) == bits; }

// Calls station(row) for every station that takes part and measure(record)
// for each of its measurements that take part, in row order.
template <typename Station, typename Measure>
void forEachTakingPart(const ProjectStore& s, Station station, Measure measure) {
    int end = s.stationCount;
    if (end > MAXPOINTS - 1) end = MAXPOINTS - 1;  // the sentinel row must be a row too
    for (int i = 1; i < end; ++i) {
        const StationRecord& st = s.stations[i];
        if (!(st.flags & stationFlags::TakesPart)) continue;
        station(st);
        int first = st.first < 1 ? 1 : st.first;
        int last = s.stations[i + 1].first;
        if (last > MAXMEASURES) last = MAXMEASURES;
        for (int r = first; r < last; ++r)
            if (s.measurements[r].flags & mf::TakesPart) measure(s.measurements[r]);
    }
}

long dosNumber(std::int32_t p) {
    long m = p % 1000000;
    if (m >= 10000) m %= 10000;
    if (p % 100000000 >= 1000000) {
        long t = (p / 1000000) % 100 + 9;
        if (t == 14) t = 20;
        m += 10000 * t;
    }
    return m;
}

int classOf(std::int32_t number) { return pointClass(number); }

// The store holds a face II direction reduced to face I; the file gives the
// reading as the instrument gave it, which the import reduces again. The
// import tells the face from the zenith angle as written, so the export does
// too: a line without a zenith angle gives the direction as stored.
double writtenReading(const MeasureRecord& m, double writtenZenithOrZero) {
    return exports::writtenDirection(faceTwoHalfTurn(m.direction, writtenZenithOrZero));
}

// The numeric flavour's signal height: "16.000" stands for "not given", so a
// given height that prints so is written with one decimal more.
std::string numericSignalHeight(const MeasureRecord& m) {
    if (!(m.flags & mf::SignalHeightGiven)) return " 16.000";
    const double Vs = exports::printedValue(m.signalHeight, 3);
    return cp1251::format(Vs == 16.0 ? " %7.4lf" : " %6.3lf", Vs);
}

std::string maybeMik(const std::string& cp, bool mik) { return mik ? cp1251::toMik(cp) : cp; }

// The instruments of the stations written: each in the order met.
std::vector<int> writtenInstruments(const ProjectStore& s) {
    std::vector<int> numbers;
    forEachTakingPart(
        s,
        [&](const StationRecord& st) {
            if (std::find(numbers.begin(), numbers.end(), st.importBlock) == numbers.end())
                numbers.push_back(st.importBlock);
        },
        [](const MeasureRecord&) {});
    return numbers;
}

// The instruments of a file of several, for the file beside it
// (DpiCompanionFiles.h): the station line where each begins. Both flavours
// write three head lines and then one line per station and per target.
class InstrumentMarks {
public:
    InstrumentMarks(const ProjectStore& s, DpiInstrumentMarks* marks) : s_(s), marks_(marks) {
        if (marks_) marks_->clear();
        carried_ = marks_ && writtenInstruments(s).size() > 1;
    }
    void station(const StationRecord& st, const std::string& name) {
        ++line_;
        if (!carried_ || (!marks_->empty() && st.importBlock == last_)) return;
        last_ = st.importBlock;
        marks_->push_back(DpiInstrumentMark{line_, name, instrumentText(s_, st.importBlock)});
    }
    void target() { ++line_; }

private:
    const ProjectStore& s_;
    DpiInstrumentMarks* marks_;
    bool carried_ = false;
    int line_ = 3;
    int last_ = 0;
};

}  // namespace

long dosStationNumber(std::int32_t number) { return dosNumber(number); }

long dosTargetNumber(std::int32_t number) { return number < 1000000 ? number : dosNumber(number); }

bool dosNumberHolds(std::int32_t number, bool station, int usedCodes) {
    const long written = station ? dosStationNumber(number) : dosTargetNumber(number);
    // The import's reading: six digits led by 10..28 are (type + 9) and four
    // digits of number, 14 and 20 both type 5, when the table has that type.
    long type = 0, serial = written;
    const long lead = written / 10000;
    if (written >= 100000 && written < SERIAL_LIMIT && lead <= 28) {
        const long t = (lead == 14 || lead == 20) ? 5 : lead - 9;
        if (t < usedCodes) type = t, serial = written % 10000;
    }
    return number >= 0 && type == pointType(number) && serial == pointSerial(number);
}

namespace {

// The station and target numbers, each once in the order of the file, that
// `holds(number, station)` says a flavour cannot write.
template <typename Holds>
std::vector<std::int32_t> pointsNotHeld(const ProjectStore& s, Holds holds) {
    std::vector<std::int32_t> numbers;
    const auto note = [&](std::int32_t number, bool station) {
        if (!holds(number, station) && std::find(numbers.begin(), numbers.end(), number) == numbers.end())
            numbers.push_back(number);
    };
    forEachTakingPart(
        s, [&](const StationRecord& st) { note(st.number, true); },
        [&](const MeasureRecord& m) { note(m.target, false); });
    return numbers;
}

// The names of a box, eight to a line. A box shows a few lines; the first of
// them are enough to find the rest.
template <typename Name>
std::string boxNames(const std::vector<std::int32_t>& numbers, Name name) {
    constexpr std::size_t SHOWN = 40;
    std::string names;
    for (std::size_t i = 0; i < numbers.size() && i < SHOWN; ++i)
        names += (i % 8 == 0 ? "\n  " : "  ") + name(numbers[i]);
    if (numbers.size() > SHOWN) names += cp1251::format("\n  ... (всичко %d)", static_cast<int>(numbers.size()));
    return names;
}

}  // namespace

std::vector<std::int32_t> dosUnwritablePoints(const ProjectStore& s) {
    const int codes = codeCount();
    // Points that differ by their class alone share a DOS number, which the
    // file beside the DPI can give one class only: both are named.
    std::map<long, std::int32_t> seen;
    std::vector<std::int32_t> clashing;
    const auto holds = [&](std::int32_t number, bool station) {
        if (!dosNumberHolds(number, station, codes)) return false;
        const std::int32_t first =
            seen.emplace(station ? dosStationNumber(number) : dosTargetNumber(number), number).first->second;
        if (first == number) return true;
        if (std::find(clashing.begin(), clashing.end(), first) == clashing.end()) clashing.push_back(first);
        return false;
    };
    std::vector<std::int32_t> numbers = pointsNotHeld(s, holds);
    for (const std::int32_t first : clashing)
        if (std::find(numbers.begin(), numbers.end(), first) == numbers.end()) numbers.push_back(first);
    return numbers;
}

std::string dosUnwritableText(const std::vector<std::int32_t>& numbers) {
    return cp1251::format("Цифровият DPI формат не може да запише номерата на тези точки, "
                          "без да ги преименува:%s\n\n"
                          "Файлът не е записан. Изведете данните като DPI файл с ключови думи.",
                          boxNames(numbers, [](std::int32_t number) {
                              const int k = classOf(number);
                              return pointNumberText(number) + (k ? cp1251::format(" (клас %d)", k) : std::string());
                          }).c_str());
}

bool keywordNameHolds(std::int32_t number, int usedCodes) {
    return number >= 0 && (number < TYPE_FACTOR_P || pointType(number) < usedCodes);
}

std::vector<std::int32_t> keywordUnwritablePoints(const ProjectStore& s) {
    const int codes = codeCount();
    return pointsNotHeld(s, [codes](std::int32_t number, bool) { return keywordNameHolds(number, codes); });
}

std::string keywordUnwritableText(const std::vector<std::int32_t>& numbers) {
    // Without a prefix the name alone would not tell the point: its type too.
    const auto name = [](std::int32_t number) {
        return pointNumberText(number) + cp1251::format(" (тип %d)", number < 0 ? 0 : pointType(number));
    };
    return cp1251::format("DPI файлът с ключови думи не може да запише имената на тези точки: "
                          "типът им няма представка в таблицата на проекта и те биха се прочели "
                          "като други точки:%s\n\n"
                          "Файлът не е записан. Дайте представки на типовете им или ги преименувайте.",
                          boxNames(numbers, name).c_str());
}

namespace {

// A DOS number that any project reads back as the point: no type (which
// it would read by its own prefix table), no class (which never shows), and
// not six digits led by 10..28 (which it would read as typed).
bool plainDosNumber(std::int32_t number, long written) {
    const long lead = written / 10000;
    return pointClass(number) == 0 && pointType(number) == 0 && !(written >= 100000 && lead >= 10 && lead <= 28);
}

// The points of the numeric flavour whose names go beside it, each once.
DpiPointNames dosPointNames(const ProjectStore& s) {
    DpiPointNames names;
    const auto note = [&names](std::int32_t number, long written) {
        if (plainDosNumber(number, written)) return;
        for (const DpiPointName& n : names)
            if (n.dosNumber == written) return;
        // A point of a class without a type shows the blank of type 0.
        std::string name = pointNumberText(number);
        name.erase(0, name.find_first_not_of(' '));
        names.push_back(DpiPointName{written, name, pointClass(number)});
    };
    forEachTakingPart(
        s, [&](const StationRecord& st) { note(st.number, dosStationNumber(st.number)); },
        [&](const MeasureRecord& m) { note(m.target, dosTargetNumber(m.target)); });
    return names;
}

}  // namespace

bool exportDpiDos(const ProjectStore& s, TextFile& out, const std::string& windowTitle, DpiInstrumentMarks* marks,
                  DpiPointNames* names) {
    if (!dosUnwritablePoints(s).empty()) return false;
    if (names) *names = dosPointNames(s);
    const NetworkParams& p = s.params;
    out.printf("Обект: %s\n", windowTitle.c_str());
    const auto whole = [](float v) { return exports::printedValue(v, 0); };
    out.printf("%d %.0f %.0f %.0f %.0f %.0f %.0f 0 %d %.0f %.0f %.0f 0 0\n", p.Klasp, whole(p.Mr), whole(p.a),
               whole(p.b), whole(p.c), whole(p.tci), whole(p.tcs), p.Klasv, whole(p.Mz), whole(p.tvi), whole(p.tvs));
    out.printf("  Nst      Vi     Nt     Vs       R          Z          S\n");
    bool open = false;
    auto closeBlock = [&] {
        if (open) out.printf("  *\n");
        open = false;
    };
    InstrumentMarks instruments(s, marks);
    forEachTakingPart(
        s,
        [&](const StationRecord& st) {
            closeBlock();
            instruments.station(st, cp1251::format("%ld", dosStationNumber(st.number)));
            out.printf("%ld  %6.3f", dosStationNumber(st.number), exports::writtenInstrumentHeight(st.instrumentHeight));
            open = true;
        },
        [&](const MeasureRecord& m) {
            instruments.target();
            out.printf("\n%23ld", dosTargetNumber(m.target));
            if (isLevellingLeg(m.flags)) {
                // A level's leg as the flavour's levelling sight within the
                // station's block: the height difference and the length in
                // km, which the import tells from a sighting by its five
                // decimals.
                out.printf("  %9.4lf  %9.5lf", exports::writtenHeightDiff(m.heightDiff),
                           exports::writtenLegKm(m.horizDistance));
                return;
            }
            out.write(numericSignalHeight(m));
            // "-" marks a direction the plan does not use; "-0.0000" is none,
            // so an unused reading of 0 is written as 400, which reads as 0.
            const double Z = (m.flags & mf::ZenithMeasured) ? exports::writtenZenith(m.zenith) : 0.0;
            const bool measured = (m.flags & mf::DirectionMeasured) && m.direction >= 0.0;
            const double R = measured ? writtenReading(m, Z) : 0.0;
            if (measured && (m.flags & mf::DirectionInPlan))
                out.printf("   %8.4lf", R);
            else
                out.printf("  -%8.4lf", measured && R == 0.0 ? FULLCIRCLEGON : R);
            out.printf("   %8.4lf", Z);
            if (has(m.flags, mf::SlopeMeasured | mf::ZenithMeasured | mf::SlopeInPlan))
                out.printf("  %8.3lf", exports::writtenLength(m.slopeDistance));
            else if (has(m.flags, mf::HorizMeasured | mf::HorizInPlan) && m.horizDistance > 0.0)
                out.printf("  -%8.3lf", exports::writtenLength(m.horizDistance));
            else
                out.printf("  %8.3lf", 0.0);
        });
    closeBlock();
    return true;
}

bool exportDpi(const ProjectStore& s, TextFile& out, bool mik, DpiInstrumentMarks* marks) {
    if (!keywordUnwritablePoints(s).empty()) return false;
    const NetworkParams& p = s.params;
    out.write(maybeMik(cp1251::format("ОБЕКТ: %s", s.commDat.object.c_str()), mik));
    out.write("\n");
    const auto tenth = [](float v) { return exports::printedValue(v, 1); };
    out.printf(" Parm Klasp %d Mr %.1f a %.1f b %.1f c %.1f", p.Klasp, tenth(p.Mr), tenth(p.a), tenth(p.b),
               tenth(p.c));
    out.printf(" tci %.1f tcs %.1f\n", tenth(p.tci), tenth(p.tcs));
    out.printf(" Parm Klasv %d Mz %.1f tvi %.1f tvs %.1f\n", p.Klasv, tenth(p.Mz), tenth(p.tvi), tenth(p.tvs));
    InstrumentMarks instruments(s, marks);
    forEachTakingPart(
        s,
        [&](const StationRecord& st) {
            instruments.station(st, pointNumberText(st.number));
            const std::string name = maybeMik(pointNumberText(st.number), mik);
            std::string field = mik ? name : cp1251::format("%10s", name.c_str());
            if (classOf(st.number) != 0) field += cp1251::format(" KL%-2d", classOf(st.number));
            out.printf("Stn %s Vi %6.3lf\n", field.c_str(), exports::writtenInstrumentHeight(st.instrumentHeight));
        },
        [&](const MeasureRecord& m) {
            instruments.target();
            out.printf("Nt %11s ", maybeMik(pointNumberText(m.target), mik).c_str());
            std::string line;
            const bool zenith = m.zenith > 30.0 && (m.flags & mf::ZenithInPlan);
            const double Z = zenith ? exports::writtenZenith(m.zenith) : 0.0;
            if (m.direction >= 0.0 && (m.flags & mf::DirectionInPlan))
                line += cp1251::format(" R%9.4lf ", writtenReading(m, Z));
            else
                line += cp1251::format("%12s", " ");
            if (m.slopeDistance > 0.0 && (m.flags & mf::SlopeInPlan))
                line += cp1251::format(" S%9.3lf ", exports::writtenLength(m.slopeDistance));
            else if (m.horizDistance > 0.0 && ((m.flags & mf::HorizInPlan) || isLevellingLeg(m.flags)))
                // A leg's length beside sightings is no plan distance, yet
                // weighs its height difference.
                line += cp1251::format(" D%9.3lf ", exports::writtenLength(m.horizDistance));
            else
                line += cp1251::format("%12s", " ");
            if (zenith)
                line += cp1251::format(" Z%10.4lf ", Z);
            else
                line += cp1251::format("%12s", " ");
            if (std::fabs(m.signalHeight) < 15.0 && (m.flags & mf::SignalHeightGiven))
                line += cp1251::format(" Vs%6.3lf ", exports::printedValue(m.signalHeight, 3));
            else
                line += cp1251::format("%10s", " ");
            if (std::fabs(m.heightDiff) < MAXSURVEYHEIGHT && (m.flags & mf::HeightDiffInHeight))
                line += cp1251::format(" h%9.4lf ", exports::writtenHeightDiff(m.heightDiff));
            else
                line += cp1251::format("%10s", " ");
            if (classOf(m.target) != 0) line += cp1251::format(" KL%-2d", classOf(m.target));
            out.printf("%s\n", line.c_str());
        });
    return true;
}
