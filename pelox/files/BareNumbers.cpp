/*
 * Finds measured numbers without a prefix that equal the serial of a classed point, asks whether
 * both are one point, and renumbers the measurements if so. findBareNumberMatches sorts the
 * numbers into single matches and ambiguous ones; askBareNumbersAsOne reports both but asks only
 * about the matches. It changes no measurement itself: its answer tells whether
 * takeBareNumbersAsOne should be run with the same matches. Station rows start at 1, and the entry
 * at index count closes the table, so the array needs count + 1 entries.
 */
#include "pelox/files/BareNumbers.h"

#include "pelox/files/ExportHost.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/PointNumbers.h"
#include "pelox/store/PointTexts.h"
#include "pelox/store/ProjectStore.h"

#include <algorithm>

namespace {

// The highest class a PointNumber holds in 32 bits, as the import reads classes.
constexpr std::uint32_t MAX_MATCHED_CLASS = 20;
constexpr std::size_t NAMES_SHOWN = 20;  // the box stays within the screen

bool isBare(std::int32_t number) { return number > 0 && isDetailPoint(number); }

// The point of the register text: its digits and its class ("3059(6)").
std::string pointText(std::uint32_t registered) {
    std::string name = registerNumberText(registered);
    // The number text can start with padding blanks, which would look odd in a list.
    name.erase(0, name.find_first_not_of(' '));
    return name + "(" + std::to_string(registerClass(registered)) + ")";
}

void addOnce(std::vector<std::int32_t>& numbers, std::int32_t number) {
    // A point is usually measured from several stations; without this test it would be matched and
    // listed once for each sighting.
    if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) numbers.push_back(number);
}

std::string matchList(const std::vector<BareNumberMatch>& matches, const char* separator) {
    std::string text;
    for (std::size_t i = 0; i < matches.size() && i < NAMES_SHOWN; ++i)
        text += cp1251::format("%s%d = ", i == 0 ? "" : separator, matches[i].bare) + pointText(matches[i].registered);
    // With 25 matches the first 20 are written out and the rest appear as "... и още 5".
    if (matches.size() > NAMES_SHOWN) text += cp1251::format("%s... и още %zu", separator, matches.size() - NAMES_SHOWN);
    return text;
}

}  // namespace

BareNumberMatches findBareNumberMatches(const StationRecord* stations, int count, const MeasureRecord* measures,
                                        const std::vector<PointRecord>& points) {
    std::vector<std::int32_t> bare;
    if (stations && count >= 1) {
        for (int i = 1; i < count; ++i)
            if (isBare(stations[i].number)) addOnce(bare, stations[i].number);
        // The closing entry's `first` is one past the last measurement, so this walks the
        // measurements of all stations in one go.
        for (int r = 1; measures && r < stations[count].first; ++r)
            if (isBare(measures[r].target)) addOnce(bare, measures[r].target);
    }
    BareNumberMatches found;
    for (const std::int32_t number : bare) {
        int candidates = 0;
        BareNumberMatch match;
        for (const PointRecord& p : points) {
            const std::uint32_t cls = registerClassOf(p.number);
            // A candidate has type 0, the bare number as its serial and a class from 1 to 20. For
            // 3059, point 3059(6) qualifies; if 3059(7) is there too, the number is ambiguous.
            if (registerType(p.number) != 0 || registerSerial(p.number) != static_cast<std::uint32_t>(number) ||
                cls < 1 || cls > MAX_MATCHED_CLASS)
                continue;
            // A point listed twice in a row counts once. The count need not be exact beyond one,
            // because the code below only tells none, one and more apart.
            if (candidates == 0 || p.number != match.registered) ++candidates;
            match.bare = number;
            match.registered = p.number;
        }
        if (candidates == 1) found.matches.push_back(match);
        if (candidates > 1) found.ambiguous.push_back(number);
    }
    return found;
}

std::vector<PointRecord> registerPoints(const ProjectStore& store) {
    std::vector<PointRecord> points;
    for (int p = 1; p <= store.br_points; ++p) {
        PointRecord record{};
        // A position that cannot be read is left out, so an index in the result need not be its
        // register position less one.
        if (store.getPointAt(p, record)) points.push_back(record);
    }
    return points;
}

int takeBareNumbersAsOne(StationRecord* stations, int count, MeasureRecord* measures,
                         const std::vector<BareNumberMatch>& matches) {
    // Changes the number in place and returns 1 or 0 so that the loops can add up the changes. It
    // stops at the first match, so a number just replaced is not tested against the remaining
    // matches.
    const auto renumbered = [&matches](std::int32_t& number) {
        for (const BareNumberMatch& m : matches)
            if (number == m.bare) {
                // The register and the measurements code a point differently, so the register
                // number has to be converted before it is stored.
                number = pointNumberOf(m.registered);
                return 1;
            }
        return 0;
    };
    if (!stations || count < 1) return 0;
    int changed = 0;
    for (int i = 1; i < count; ++i) changed += renumbered(stations[i].number);
    // With 3059 matched, one station and two sightings of it make the result 3.
    for (int r = 1; measures && r < stations[count].first; ++r) changed += renumbered(measures[r].target);
    return changed;
}

bool askBareNumbersAsOne(ExportHost& host, const BareNumberMatches& found, bool ofRegister, std::string& report) {
    std::string ambiguous;
    for (const std::int32_t number : found.ambiguous) ambiguous += cp1251::format(" %d", number);
    // Ambiguous numbers are reported before the early return, so the user learns of them even when
    // there is nothing to ask.
    if (!ambiguous.empty())
        report += cp1251::format("\nНомера без префикс, които не се свързват (повече от една точка със същия номер):") +
                  ambiguous;
    if (found.matches.empty()) return false;

    const std::string points = cp1251::lit(ofRegister ? "точки от регистъра" : "точки от файла с координати");
    const std::string text =
        cp1251::format("Измерванията назовават с номер без префикс %s:\n  ", points.c_str()) + matchList(found.matches, "\n  ") +
        cp1251::format("\nНомер без префикс е подробна точка и не се свързва с тях.\n"
                       "Да се вземат ли като една точка?\n(Не: остават подробни точки.)");
    // Declining keeps what the numbers mean today: the default.
    const bool one = host.askYesNoDefaultNo("PELOX", text);
    // Either answer is recorded with the full question's matches, so the report shows what was
    // decided and for which points.
    report += one ? cp1251::format("\nВзети като една точка: ")
                  : cp1251::format("\nОстават подробни точки, несвързани с %s: ", points.c_str());
    report += matchList(found.matches, ", ");
    return one;
}
