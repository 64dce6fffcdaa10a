/*
 * Converts one project's field data between the store and a single flat byte image, with the
 * instrument names in a small companion file. Writing first checks that the counts and station
 * rows could be read back, then builds the whole image in memory and hands it over in one call.
 * Reading works the other way through local copies: sizes, counts, row links and readings are
 * checked in that order, each check making the next one's indexing valid, and the store is
 * assigned only after the last has passed.
 */
#include "pelox/files/DataFile.h"

#include "pelox/files/FileMessages.h"
#include "pelox/files/SafeFile.h"
#include "pelox/compute/core/ComputeConstants.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/PointTexts.h"
#include "pelox/store/ProjectStore.h"
#include "pelox/store/SurveyRanges.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

// Rows and counts are copied byte for byte in both directions with no swapping, so a big-endian
// build would produce files that others misread.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the data file holds little-endian records as they lie in memory");

namespace {

constexpr unsigned char LEAD[3] = {0x01, 0x00, 0x02};
constexpr std::size_t HEAD = 12;  // lead bytes, length byte, S and M, without the comment
constexpr char NAMES_MARK[4] = {'I', 'N', 'S', '1'};
// Upper bound of a names block: mark, count, then for each instrument two bytes of number, one of
// length and the name.
constexpr std::size_t NAMES_MAX = sizeof NAMES_MARK + 4 + MAXINSTRUMENTS * (3 + INSTRUMENTNAMESIZE);
// The largest file the reader accepts; the names block is included because it may still follow the
// rows.
constexpr std::size_t DATA_FILE_MAX = dataFileSize(DATA_COMMENT_MAX, MAXSTATIONS, MAXMEASURES - 1) + NAMES_MAX;

// Copied with memcpy because the offset shifts with the comment's length and need not be aligned.
// The caller must already have checked that four bytes exist there.
std::int32_t int32At(const std::string& bytes, std::size_t offset) {
    std::int32_t v;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

// `count` is in rows, not bytes. T must be trivially copyable, and its memory layout is the file
// layout, so changing a record's fields changes the format.
template <typename T>
void appendRaw(std::string& out, const T* rows, std::size_t count) {
    out.append(reinterpret_cast<const char*>(rows), sizeof(T) * count);
}

FileResult tooManyStations() {
    return refusedOnLoad(FileStatus::TooManyStations, cp1251::lit("Надхвърлен е максималния брой станции"));
}
FileResult tooManyMeasures() {
    return refusedOnLoad(FileStatus::TooManyMeasures, cp1251::lit("Надхвърлен е максималния брой имервания"));
}
FileResult badSize(const std::string& path) {
    return refusedOnLoad(FileStatus::BadSize,
                         "Размерът на файла %s не отговаря на броя на станциите и измерванията", path);
}

// S counts the closing sentinel too, so 1 is the valid count of a survey without stations.
bool stationCountFits(std::int32_t S) { return S >= 1 && S <= MAXSTATIONS; }
bool measureCountFits(std::int32_t M) { return M >= 1 && M < MAXMEASURES; }

// Station s owns the measurement rows first(s)..first(s+1)-1, so the first
// rows start at 1 and never fall, and the sentinel's closes the table at M.
bool stationRowsRise(const StationRecord* stations, std::int32_t S, std::int32_t M) {
    // With S = 3 and M = 4, first rows 1, 4, 4 pass: station 1 owns rows 1 to 3 and station 2
    // none. With S = 1 both conditions fall on the same row, so M must be 1.
    bool good = stations[1].first == 1 && stations[S].first == M;
    for (std::int32_t s = 2; good && s <= S; ++s) good = stations[s].first >= stations[s - 1].first;
    return good;
}

FileResult badStationRows(const std::string& path) {
    return refusedOnLoad(FileStatus::BadStationRows, "Неправилна връзка между станции и измервания във файла %s",
                         path);
}

// Data that could not be read back are not written.
FileResult notWritten(FileStatus status, const std::string& path) {
    FileResult r = pathError(status, "", "Данните не са записани във файла %s:\nнеправилен брой станции или измервания",
                             path);
    r.message.caption = "PELOX";
    return r;
}

// The parameters get no range check, only this one: a NaN or infinity would otherwise spread
// through whatever is calculated from them.
bool finite(const NetworkParams& p) {
    const float values[] = {p.Mr, p.a, p.b, p.c, p.tci, p.tcs, p.Mz, p.tvi, p.tvs, p.mdh, p.H0,
                            p.minAngleForward, p.minAngleLinearAngular, p.minAngleResection, p.minAngleLinear};
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// The readings a survey can have. Negative directions mark a missing one and
// heights and height differences from 10000 m up are the markers of an absent
// value, so those stay; anything else outside the ranges is damage.
bool directionInRange(double r) { return IsGonReading(r) || (r < 0.0 && r >= -FULLCIRCLEGON); }
// The upper bound is inclusive, so a difference equal to NO_TRIG_HEIGHT_DIFF passes as a marker,
// while the lower bound is the ordinary survey height.
bool heightDiffInRange(double h) {
    return std::isfinite(h) && h >= -MAXSURVEYHEIGHT && h <= compute::NO_TRIG_HEIGHT_DIFF;
}

// The first reading of a measurement row that is out of range, or null.
const char* badReading(const MeasureRecord& m) {
    if (!directionInRange(m.direction)) return "R";
    if (!IsGonReading(m.zenith)) return "Z";
    if (!IsSurveyDistance(m.slopeDistance)) return "S";
    if (!IsSurveyDistance(m.horizDistance)) return "D";
    if (!heightDiffInRange(m.heightDiff)) return "h";
    if (!IsSurveyHeight(m.signalHeight)) return "Vs";
    return nullptr;
}

// Takes a name returned by badReading and tells them apart by the first letter alone, case
// included; "Vs" lands in the default. A new reading there needs its own first letter and a case
// here.
double readingValue(const MeasureRecord& m, const char* name) {
    switch (name[0]) {
    case 'R': return m.direction;
    case 'Z': return m.zenith;
    case 'S': return m.slopeDistance;
    case 'D': return m.horizDistance;
    case 'h': return m.heightDiff;
    default: return m.signalHeight;
    }
}

// "Невъзможна стойност във файла <path>:\nстанция <n>, точка <n>: Z = <value>".
FileResult badReadingMessage(const std::string& path, const std::string& detail) {
    return refusedOnLoad(FileStatus::BadNumbers, "Невъзможна стойност във файла %s", path, detail);
}

// Checks the parameters and every data row; Ok or the refusal naming the row.
FileResult checkDataRows(const std::string& path, const NetworkParams& params,
                         const std::vector<StationRecord>& stations, const std::vector<MeasureRecord>& measurements) {
    if (!finite(params)) return badNumbers(path);
    // The vector holds rows 0 to S, so its size less one is the sentinel's index. Row 0 and the
    // sentinel are not checked as stations.
    const std::size_t S = stations.size() - 1;
    for (std::size_t s = 1; s < S; ++s) {
        const StationRecord& st = stations[s];
        if (!IsSurveyHeight(st.instrumentHeight))
            return badReadingMessage(path, cp1251::format("станция %s: Vi = %.6g",
                                                          pointNumberText(st.number).c_str(),
                                                          static_cast<double>(st.instrumentHeight)));
        // The row numbers index the measurements without a bounds check, so stationRowsRise must
        // have accepted the table before. It keeps these rows below M, inside a vector of M + 1.
        for (std::int32_t r = std::max(st.first, 1); r < stations[s + 1].first; ++r) {
            const MeasureRecord& m = measurements[static_cast<std::size_t>(r)];
            if (const char* name = badReading(m))
                return badReadingMessage(path, cp1251::format("станция %s, точка %s: %s = %.6g",
                                                              pointNumberText(st.number).c_str(),
                                                              pointNumberText(m.target).c_str(), name,
                                                              readingValue(m, name)));
        }
    }
    return fileOk();
}

// The code of a target is read as a C string: keep it terminated.
void terminateCodes(std::vector<MeasureRecord>& measurements) {
    // A code that fills its field without a NUL loses its last byte to the terminator; shorter
    // codes stay as they are.
    for (MeasureRecord& m : measurements)
        if (!std::memchr(m.code, '\0', sizeof m.code)) m.code[sizeof m.code - 1] = '\0';
}

// Only the counts and the first row are reset. The parameters and old rows stay in memory, but no
// station reaches those rows any more.
void setNoData(ProjectStore& store) {
    store.stationCount = 1;
    store.stations[1].first = 1;
    store.instrumentNameCount = 0;
}

// The instruments' names after the measurement rows; nothing when none has one.
void appendInstrumentNames(std::string& out, const ProjectStore& store) {
    // Collected before anything is written, because the count precedes the entries and instruments
    // without a name are left out of it.
    std::vector<const InstrumentName*> named;
    for (int i = 0; i < std::clamp(store.instrumentNameCount, 0, MAXINSTRUMENTS); ++i)
        if (store.instrumentNames[i].name[0] != '\0') named.push_back(&store.instrumentNames[i]);
    if (named.empty()) return;
    out.append(NAMES_MARK, sizeof NAMES_MARK);
    const std::int32_t count = static_cast<std::int32_t>(named.size());
    appendRaw(out, &count, 1);
    for (const InstrumentName* e : named) {
        appendRaw(out, &e->number, 1);
        // The limit keeps the length below INSTRUMENTNAMESIZE, which the reader demands, even if
        // the stored name has no terminator.
        const std::size_t length = strnlen(e->name, INSTRUMENTNAMESIZE - 1);
        out += static_cast<char>(length);
        out.append(e->name, length);
    }
}

// Reads the names that follow the rows at `offset`, to the end of the file;
// false when what follows is no such block.
bool readInstrumentNames(const std::string& bytes, std::size_t offset, std::vector<InstrumentName>& names) {
    names.clear();
    if (offset == bytes.size()) return true;
    if (bytes.size() - offset < sizeof NAMES_MARK + 4 || bytes.compare(offset, sizeof NAMES_MARK, NAMES_MARK, sizeof NAMES_MARK) != 0)
        return false;
    offset += sizeof NAMES_MARK;
    const std::int32_t count = int32At(bytes, offset);
    offset += 4;
    if (count < 1 || count > MAXINSTRUMENTS) return false;
    for (std::int32_t i = 0; i < count; ++i) {
        if (bytes.size() - offset < 3) return false;
        // Zero-filled, so the name ends in a NUL: the check below admits at most
        // INSTRUMENTNAMESIZE - 1 bytes.
        InstrumentName e{};
        std::memcpy(&e.number, bytes.data() + offset, sizeof e.number);
        const std::size_t length = static_cast<unsigned char>(bytes[offset + 2]);
        offset += 3;
        if (length >= INSTRUMENTNAMESIZE || bytes.size() - offset < length) return false;
        std::memcpy(e.name, bytes.data() + offset, length);
        offset += length;
        names.push_back(e);
    }
    // Bytes left over after the last entry make the block invalid. One name of 5 letters takes
    // exactly 4 + 4 + 3 + 5 = 16 bytes.
    return offset == bytes.size();
}

FileResult writeWhole(const std::string& path, std::string_view bytes) {
    switch (writeFileContents(path, bytes)) {
    case WriteStatus::Ok: return fileOk();
    case WriteStatus::CannotCreate: return cannotOpenFile(FileStatus::CannotWrite, path);
    case WriteStatus::CannotWrite: break;
    }
    return cannotWriteFile(path);
}

// The names beside the data file; a file of names of an earlier save goes
// when no instrument has a name now, so that none comes back.
FileResult writeInstrumentNames(const ProjectStore& store, const std::string& dataPath) {
    const std::string namesPath = instrumentNamesPath(dataPath);
    std::string names;
    appendInstrumentNames(names, store);
    if (!names.empty()) return writeWhole(namesPath, names);
    return removeInstrumentNames(dataPath) ? fileOk() : cannotOpenFile(FileStatus::CannotWrite, namesPath);
}

// The names of the file beside the data file; none where it is missing or
// is no such block (a name is a label: the data read whatever it holds).
std::vector<InstrumentName> readNamesBeside(const std::string& namesPath) {
    std::string bytes;
    std::vector<InstrumentName> names;
    // A block that breaks off midway leaves its first names in the list, so they are cleared and
    // the result is all names or none.
    if (readFileContents(namesPath, bytes, NAMES_MAX) != ReadStatus::Ok || !readInstrumentNames(bytes, 0, names))
        names.clear();
    return names;
}

}  // namespace

std::string instrumentNamesPath(const std::string& dataFilePath) { return dataFilePath + ".ins"; }

bool moveInstrumentNames(const std::string& fromDataFile, const std::string& toDataFile) {
    const std::string from = instrumentNamesPath(fromDataFile);
    return !fileExists(from) || std::rename(from.c_str(), instrumentNamesPath(toDataFile).c_str()) == 0;
}

bool removeInstrumentNames(const std::string& dataFilePath) {
    const std::string path = instrumentNamesPath(dataFilePath);
    return !fileExists(path) || std::remove(path.c_str()) == 0;
}

FileResult writeDataFile(const ProjectStore& store, const std::string& path, std::string_view comment) {
    if (path.empty()) return fileOk();
    const std::int32_t S = store.stationCount;
    if (!stationCountFits(S)) return notWritten(FileStatus::TooManyStations, path);
    // S is checked first because it is the index used here; the sentinel's first row gives M.
    const std::int32_t M = store.stations[S].first;
    if (!measureCountFits(M)) return notWritten(FileStatus::TooManyMeasures, path);
    if (!stationRowsRise(store.stations, S, M)) return notWritten(FileStatus::BadStationRows, path);

    // The cut makes the length fit the single byte written below.
    const std::string_view text = comment.substr(0, DATA_COMMENT_MAX);
    std::string bytes;
    bytes.reserve(dataFileSize(text.size(), static_cast<std::size_t>(S), static_cast<std::size_t>(M)));
    appendRaw(bytes, LEAD, sizeof LEAD);
    bytes += static_cast<char>(text.size());
    bytes += text;
    appendRaw(bytes, &S, 1);
    appendRaw(bytes, &M, 1);
    appendRaw(bytes, &store.params, 1);
    // Rows 0 and S go out as well, here and for the measurements, hence the + 1.
    appendRaw(bytes, store.stations, static_cast<std::size_t>(S) + 1);
    appendRaw(bytes, store.measurements, static_cast<std::size_t>(M) + 1);
    const FileResult data = writeWhole(path, bytes);
    if (!data.ok()) return data;
    return writeInstrumentNames(store, path);
}

FileResult readDataFile(ProjectStore& store, const std::string& path, std::string* comment) {
    if (comment) comment->clear();
    std::string bytes;
    // The size limit stops an oversized file before its contents are parsed.
    const ReadStatus status = path.empty() ? ReadStatus::Missing : readFileContents(path, bytes, DATA_FILE_MAX);
    switch (status) {
    case ReadStatus::Ok: break;
    case ReadStatus::Missing: setNoData(store); return fileOk();
    case ReadStatus::CannotOpen: return cannotOpenFile(FileStatus::CannotOpen, path);
    case ReadStatus::TooLarge: return badSize(path);
    }
    if (bytes.empty()) {
        setNoData(store);
        return fileOk();
    }

    if (bytes.size() < HEAD) return badSize(path);
    // Read as unsigned, since a comment of 128 bytes or more would otherwise give a negative
    // length.
    const std::size_t n = static_cast<unsigned char>(bytes[3]);
    if (bytes.size() < HEAD + n) return badSize(path);
    const std::int32_t S = int32At(bytes, 4 + n);
    const std::int32_t M = int32At(bytes, 8 + n);
    // Both ranges are checked before the casts below, where a negative count would turn into a
    // huge size.
    if (!stationCountFits(S)) return tooManyStations();
    if (!measureCountFits(M)) return tooManyMeasures();
    // For n = 5, S = 3 and M = 11 the rows end at 184 + 5 + 60 + 792 = 1041.
    const std::size_t rowsEnd = dataFileSize(n, static_cast<std::size_t>(S), static_cast<std::size_t>(M));
    // Files of an earlier release hold the names after the rows.
    std::vector<InstrumentName> names;
    // The size test comes first, which gives readInstrumentNames the valid offset it needs.
    if (bytes.size() < rowsEnd || !readInstrumentNames(bytes, rowsEnd, names)) return badSize(path);
    // The companion file is consulted only when nothing follows the rows; a block inside the data
    // file takes precedence.
    if (bytes.size() == rowsEnd) names = readNamesBeside(instrumentNamesPath(path));

    // Everything is unpacked into locals, so that a refusal further down leaves the store as it
    // was.
    NetworkParams params;
    std::vector<StationRecord> stations(static_cast<std::size_t>(S) + 1);
    std::vector<MeasureRecord> measurements(static_cast<std::size_t>(M) + 1);
    std::size_t offset = HEAD + n;
    std::memcpy(&params, bytes.data() + offset, sizeof params);
    offset += sizeof params;
    std::memcpy(stations.data(), bytes.data() + offset, sizeof(StationRecord) * stations.size());
    offset += sizeof(StationRecord) * stations.size();
    std::memcpy(measurements.data(), bytes.data() + offset, sizeof(MeasureRecord) * measurements.size());

    if (!stationRowsRise(stations.data(), S, M)) return badStationRows(path);
    const FileResult checked = checkDataRows(path, params, stations, measurements);
    if (!checked.ok()) return checked;
    terminateCodes(measurements);

    // Nothing from here on refuses the file. The counts checked above bound the copies into the
    // store's arrays.
    store.params = params;
    std::copy(stations.begin(), stations.end(), store.stations);
    std::copy(measurements.begin(), measurements.end(), store.measurements);
    store.stationCount = S;
    std::copy(names.begin(), names.end(), store.instrumentNames);
    store.instrumentNameCount = static_cast<std::int32_t>(names.size());
    store.projectModified = 1;
    // Assigned by length, so NUL bytes within the comment are kept, unlike in readDataFileHeader.
    if (comment) comment->assign(bytes, 4, n);
    return fileOk();
}

FileResult readDataFileHeader(const std::string& path, DataFileHeader& header) {
    header.comment = cp1251::lit("Коментар");
    header.stations = cp1251::lit("станции: 0");
    header.measurements = cp1251::lit("измервания: 0");

    std::string bytes;
    // The longest possible header is enough here; the rows are neither read nor checked.
    const ReadStatus status = readFilePrefix(path, bytes, HEAD + DATA_COMMENT_MAX);
    if (status == ReadStatus::Missing || (status == ReadStatus::Ok && bytes.empty())) return fileOk();
    // A prefix shorter than HEAD gives n = 0, and the size test that follows then rejects it.
    const std::size_t n = bytes.size() >= HEAD ? static_cast<unsigned char>(bytes[3]) : 0;
    if (status != ReadStatus::Ok || bytes.size() < HEAD + n)
        return pathError(FileStatus::CannotOpen, "ГРЕШКА", "При четена на файла %s !", path);

    const std::string text = bytes.substr(4, n);
    header.comment = text.substr(0, text.find('\0'));
    // Widened so that subtracting the sentinel cannot overflow, as the counts are shown without a
    // range check: S = 3 gives 2 stations.
    const long long S = int32At(bytes, 4 + n);
    const long long M = int32At(bytes, 8 + n);
    header.stations = cp1251::format("станции: %lld", S - 1);
    header.measurements = cp1251::format("измервания: %lld", M - 1);
    return fileOk();
}
