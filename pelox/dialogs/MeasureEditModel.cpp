/*
 * Holds private copies of the station and measurement tables, applies edits to them by row index
 * and writes them back on request. Construction checks the source's counts and block order first
 * and copies only if they hold; otherwise the status refuses saving and the row tests reject each
 * index. A station's rows are delimited by its own `first` and that of the next station row, so
 * removing rows has to move them and lower the later `first` values together, the sentinel's
 * included. Successful edits raise the modified flag, which saving leaves as it is.
 */
#include "pelox/dialogs/MeasureEditModel.h"

#include "pelox/dialogs/MeasureEditTexts.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/PointNumbers.h"
#include "pelox/store/SurveyRanges.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

constexpr int LASTSERIAL = SERIAL_LIMIT - 1;  // 999999

}  // namespace

MeasureEditModel::MeasureEditModel(const ProjectStore& store)
{
    // Has to run before anything is copied, because the lengths below come from the counts it
    // vets.
    if (!checkSource(store))
        return;
    // With S = 3 and a sentinel `first` of 11, the station copy gets rows 0..3 plus a spare, and
    // the measurement copy rows 0..11 plus a spare.
    const int S = store.stationCount;
    const int F = store.stations[S].first;
    try {
        // Room for one row more than copied, as the data file's tables have.
        stationCopy.assign(store.stations, store.stations + S + 1);
        stationCopy.emplace_back();
        measureCopy.assign(store.measurements, store.measurements + F + 1);
        measureCopy.emplace_back();
    } catch (const std::bad_alloc&) {
        // The station copy may already be filled when the second allocation fails, so both are
        // emptied. The count is still 0 here, which makes isStation refuse every index.
        stationCopy.clear();
        measureCopy.clear();
        copyStatus = MeasureCopyStatus::OutOfMemory;
        return;
    }
    count = S;
}

bool MeasureEditModel::checkSource(const ProjectStore& store)
{
    // The counts are checked as the data-file reader checks them, and the
    // station blocks as well: every later step relies on them.
    const std::uint32_t S = static_cast<std::uint32_t>(store.stationCount);
    // The unsigned comparison also catches a negative count, which becomes a huge value and ends
    // in the same status.
    if (S == 0 || S > static_cast<std::uint32_t>(MAXSTATIONS)) {
        copyStatus = MeasureCopyStatus::TooManyStations;
        return false;
    }
    // S indexes the table here, so this read must stay behind the range test above.
    const int F = store.stations[S].first;
    if (F < 1 || F >= MAXMEASURES) {
        copyStatus = MeasureCopyStatus::TooManyMeasurements;
        return false;
    }
    // Each `first` is compared with the next one up to the sentinel, which keeps them all within
    // 1..F. Equal neighbours are allowed and mean a station without measurements: 1, 4, 4, 9
    // passes with station 2 empty, while 1, 5, 4 fails at station 2.
    for (std::uint32_t s = 1; s < S; ++s)
        if (store.stations[s].first < 1 || store.stations[s].first > store.stations[s + 1].first) {
            copyStatus = MeasureCopyStatus::Inconsistent;
            return false;
        }
    return true;
}

std::string MeasureEditModel::statusMessage() const
{
    switch (copyStatus) {
    case MeasureCopyStatus::Done:
        return std::string();
    case MeasureCopyStatus::TooManyStations:
        return cp1251::lit("Надхвърлен е максималния брой станции");
    case MeasureCopyStatus::TooManyMeasurements:
        return cp1251::lit("Надхвърлен е максималния брой имервания");
    case MeasureCopyStatus::Inconsistent:
        return cp1251::lit("Измерванията на станциите не са подредени правилно.\nДанните не могат да бъдат редактирани");
    case MeasureCopyStatus::OutOfMemory:
        return cp1251::lit("Недостига памет!");
    }
    return std::string();
}

bool MeasureEditModel::saveTo(ProjectStore& store) const
{
    if (!hasCopies())
        return false;
    const int F = measureEnd();
    // The station range ends one past `count` so that the sentinel goes along; without it the
    // store would not know where the last station's block ends.
    std::copy(stationCopy.begin(), stationCopy.begin() + count + 1, store.stations);
    std::copy(measureCopy.begin(), measureCopy.begin() + F, store.measurements);
    store.stationCount = count;
    store.dataModified = 1;
    return true;
}

int MeasureEditModel::measureEnd() const
{
    // The 1 without copies makes the row range 1..measureEnd()-1 empty, so isMeasure refuses every
    // row before the vector is indexed.
    return hasCopies() ? stationCopy[static_cast<std::size_t>(count)].first : 1;
}

bool MeasureEditModel::ownsMeasure(int s, int r) const
{
    // The station test comes first because it guarantees that row s + 1 exists; for the last
    // station that row is the sentinel.
    return isStation(s) && r >= station(s).first && r < station(s + 1).first;
}

int MeasureEditModel::firstMeasure(int s) const
{
    return isStation(s) ? station(s).first : 0;
}

int MeasureEditModel::measureCount(int s) const
{
    return isStation(s) ? station(s + 1).first - station(s).first : 0;
}

int MeasureEditModel::orientationCount(int s) const
{
    if (!isStation(s))
        return 0;
    int n = 0;
    // A target above 999999 carries type and class digits above its serial and so counts as an
    // orientation.
    for (int r = station(s).first; r < station(s + 1).first; ++r)
        if (measure(r).target > LASTSERIAL)
            ++n;
    return n;
}

bool MeasureEditModel::setInstrumentHeight(int s, double metres)
{
    if (!isStation(s) || !IsSurveyHeight(metres))
        return false;
    stationCopy[static_cast<std::size_t>(s)].instrumentHeight = static_cast<float>(metres);
    modified = true;
    return true;
}

bool MeasureEditModel::setHeightClass(int s, int heightClass)
{
    if (!isStation(s))
        return false;
    stationCopy[static_cast<std::size_t>(s)].heightClass = heightClass;
    modified = true;
    return true;
}

bool MeasureEditModel::setStationTakesPart(int s, bool on)
{
    if (!isStation(s))
        return false;
    std::uint16_t& flags = stationCopy[static_cast<std::size_t>(s)].flags;
    // The operators promote the 16-bit flags to int, hence the casts back. The other bits keep
    // their values.
    flags = on ? static_cast<std::uint16_t>(flags | stationFlags::TakesPart)
               : static_cast<std::uint16_t>(flags & ~stationFlags::TakesPart);
    modified = true;
    return true;
}

bool MeasureEditModel::renameStation(int s, std::int32_t number)
{
    if (!isStation(s))
        return false;
    stationCopy[static_cast<std::size_t>(s)].number = number;
    modified = true;
    return true;
}

bool MeasureEditModel::removeStation(int s)
{
    if (!isStation(s))
        return false;
    // Both values are read before rows move, since the loop below changes the `first` values they
    // come from.
    const int d = measureCount(s);
    const int F = measureEnd();
    // The rows after the station's block, the sentinel row F included.
    std::copy(measureCopy.begin() + station(s + 1).first, measureCopy.begin() + F + 1,
              measureCopy.begin() + station(s).first);
    // Runs through t = count so that the sentinel moves down too. With `first` values 1, 4, 6 and
    // sentinel 9, removing station 2 gives d = 2: measurement rows 6..9 land on 4..7, and the
    // stations become 1, 4 with sentinel 7.
    for (int t = s + 1; t <= count; ++t) {
        stationCopy[static_cast<std::size_t>(t - 1)] = stationCopy[static_cast<std::size_t>(t)];
        stationCopy[static_cast<std::size_t>(t - 1)].first -= d;
    }
    --count;
    modified = true;
    return true;
}

bool MeasureEditModel::switchCheck(int r, MeasureCheck check, bool on)
{
    if (!isMeasure(r))
        return false;
    std::uint32_t& flags = measureCopy[static_cast<std::size_t>(r)].flags;
    // The check is judged on the flags before the switch; a refusal leaves both the flags and the
    // modified mark alone.
    if (!measureCheckEnabled(check, flags))
        return false;
    flags = switchMeasureCheck(check, flags, on);
    modified = true;
    return true;
}

bool MeasureEditModel::setSignalHeight(int r, double metres)
{
    if (!isMeasure(r) || !IsSurveyHeight(metres))
        return false;
    measureCopy[static_cast<std::size_t>(r)].signalHeight = static_cast<float>(metres);
    modified = true;
    return true;
}

bool MeasureEditModel::setCode(int r, std::string_view digits)
{
    if (!isMeasure(r) || !isMeasureCodeText(digits))
        return false;
    char* code = measureCopy[static_cast<std::size_t>(r)].code;
    // Clearing first removes the tail of a longer old code: "123" written over "98765" would
    // otherwise read as "12365".
    std::memset(code, 0, MEASURECODESIZE);
    std::memcpy(code, digits.data(), digits.size());
    modified = true;
    return true;
}

bool MeasureEditModel::renameTarget(int r, std::int32_t number)
{
    if (!isMeasure(r))
        return false;
    measureCopy[static_cast<std::size_t>(r)].target = number;
    modified = true;
    return true;
}

bool MeasureEditModel::removeMeasure(int s, int r)
{
    // The row must lie in this station's block, because the later `first` values are lowered from
    // s + 1 on; a wrong station would shift the borders of other blocks.
    if (!ownsMeasure(s, r))
        return false;
    const int F = measureEnd();
    std::copy(measureCopy.begin() + r + 1, measureCopy.begin() + F + 1, measureCopy.begin() + r);
    // Station s keeps its `first` even when its first row goes, as the next row has moved into
    // that place.
    for (int t = s + 1; t <= count; ++t)
        --stationCopy[static_cast<std::size_t>(t)].first;
    modified = true;
    return true;
}

int MeasureEditModel::renameEverywhere(std::int32_t from, std::int32_t to)
{
    if (!hasCopies() || from == to)
        return 0;
    int changed = 0;
    for (int s = 1; s < count; ++s)
        if (station(s).number == from) {
            stationCopy[static_cast<std::size_t>(s)].number = to;
            ++changed;
        }
    for (int r = 1; r < measureEnd(); ++r)
        if (measure(r).target == from) {
            measureCopy[static_cast<std::size_t>(r)].target = to;
            ++changed;
        }
    modified = true;
    return changed;
}

DetailRenumbering MeasureEditModel::renumberDetailTargets(int start)
{
    DetailRenumbering result;
    if (!hasCopies())
        return result;
    // A start below 1 becomes 1, and one above 999998 becomes 999998.
    int n = std::clamp(start, 1, LASTSERIAL - 1);
    for (int r = 1; r < measureEnd(); ++r) {
        // Targets with type and class keep their numbers and use up none of the sequence.
        if (!isDetailPoint(measure(r).target))
            continue;
        // Tested before a number is given out, so a restart is recorded only when another detail
        // target follows. Three targets from 999998 get 999998, 999999 and 1, with 2 recorded in
        // restartsAfter.
        if (n > LASTSERIAL) {
            result.restartsAfter.push_back(result.count);
            n = 1;
        }
        measureCopy[static_cast<std::size_t>(r)].target = n++;
        ++result.count;
    }
    modified = true;
    return result;
}
