/*
 * Moves the register to and from a flat array of raw PointRecords and decides which field values a
 * record may hold. Reading checks every record before it stores the first, and writing gathers the
 * whole content in memory before it hands it to the disk. The checks name a faulty field by a
 * string, and the same string later picks the value and the wording for the message, so the name
 * lists and the comparisons must stay in step.
 */
#include "pelox/files/PointFile.h"

#include "pelox/files/FileMessages.h"
#include "pelox/files/SafeFile.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/PointNumbers.h"
#include "pelox/store/PointTexts.h"
#include "pelox/store/ProjectStore.h"
#include "pelox/store/SurveyRanges.h"

#include <cmath>
#include <cstring>
#include <vector>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the point file holds little-endian records as they lie in memory");

namespace {

// The record's layout in memory is the file format: a change to PointRecord's fields or padding
// makes existing files unreadable.
constexpr std::size_t RECORD = sizeof(PointRecord);
// The largest file still read: 4001 records and the bytes of a broken one.
constexpr std::size_t POINT_FILE_MAX = MAXREGISTER * RECORD + RECORD - 1;

// The fields of a record in the order its faults are named.
constexpr const char* COORDINATE_FIELDS[] = {"X", "Y", "H", "He"};
// isErrorFault looks names up here, so this list decides which faults still let a point be kept.
// clearImpossibleErrors has to reset the same fields.
constexpr const char* ERROR_FIELDS[] = {"mx", "my", "r", "mh", "mhe"};

// A name that matches none of the tests is judged as mhe, so a field added to ERROR_FIELDS needs
// its own line here and in fieldValue.
bool errorHolds(const PointRecord& p, const std::string& field) {
    if (field == "mx") return IsPointError(p.mx);
    if (field == "my") return IsPointError(p.my);
    if (field == "r") return IsCorrelation(p.r);
    if (field == "mh") return IsPointError(p.mh);
    return IsPointError(p.mhe);
}

bool coordinateHolds(const PointRecord& p, const std::string& field) {
    if (field == "X") return IsSurveyCoordinate(p.X);
    if (field == "Y") return IsSurveyCoordinate(p.Y);
    if (field == "H") return IsPointHeight(p.H);
    return IsPointHeight(p.He);
}

double fieldValue(const PointRecord& p, const std::string& field) {
    if (field == POINT_CLASS_FAULT) return p.heightClass;
    if (field == POINT_NUMBER_FAULT) return p.number;
    if (field == "X") return p.X;
    if (field == "Y") return p.Y;
    if (field == "H") return p.H;
    if (field == "He") return p.He;
    if (field == "mx") return p.mx;
    if (field == "my") return p.my;
    if (field == "r") return p.r;
    if (field == "mh") return p.mh;
    return p.mhe;
}

// What is wrong with the field, without the point's name.
std::string faultDetail(const PointRecord& p, const std::string& field) {
    if (field == POINT_NUMBER_FAULT)
        return cp1251::format("номер %lu с вид %lu извън таблицата на кодовете (от 0 до %d)",
                              static_cast<unsigned long>(p.number), static_cast<unsigned long>(registerType(p.number)),
                              MAXCODE - 1);
    if (field == POINT_CLASS_FAULT)
        return cp1251::format("клас по височина %d (от 0 до %d)", p.heightClass, MAXPOINTCLASS);
    const double value = fieldValue(p, field);
    if (std::isnan(value)) return field + cp1251::lit(" не е число");
    if (std::isinf(value)) return field + cp1251::lit(value > 0 ? " = безкрайност" : " = -безкрайност");
    const std::string shown = cp1251::formatRaw("%s = %.6g", field.c_str(), value);
    if (field == "r") return shown + cp1251::lit(" (от -1 до 1)");
    // Of the names that get this far only the errors begin with m; X, Y, H and He are shown
    // without a range.
    if (field[0] == 'm') return shown + cp1251::format(" mm (от 0 до под %.0f mm)", MAXPOINTERROR);
    return shown;
}

// The refusal of a record, every fault of it named.
FileResult refusedRecord(const std::string& path, const PointRecord& p) {
    return refusedOnLoad(FileStatus::BadNumbers, "Невъзможна стойност във файла %s", path, pointFaultsText(p));
}

// Equal neighbours count as sorted, and so does a register of no or one point, since the loop
// starts at the second position.
bool sortedByNumber(const ProjectStore& store) {
    for (int p = 2; p <= store.br_points; ++p)
        if (store.points[store.pointOrder[p]].number < store.points[store.pointOrder[p - 1]].number) return false;
    return true;
}

FileResult cannotWrite(const std::string& path) {
    return pathError(FileStatus::CannotWrite, "Грешка при записване на файл!", "Неможе да бъде отворен файла: %s", path);
}

}  // namespace

FileResult writePointFile(const ProjectStore& store, const std::string& path) {
    // Checked before the reserve below, where a negative count would turn into an enormous size.
    if (store.br_points < 0 || store.br_points > MAXREGISTER) return cannotWrite(path);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(store.br_points) * RECORD);
    for (int p = 1; p <= store.br_points; ++p) {
        // Going through pointOrder puts the records in register order, whatever slots they occupy.
        // Slots count from 1, so 0 is refused too, before anything is written.
        const int slot = store.pointOrder[p];
        if (slot < 1 || slot >= MAXPOINTS) return cannotWrite(path);
        bytes.append(reinterpret_cast<const char*>(&store.points[slot]), RECORD);
    }
    switch (writeFileContents(path, bytes)) {
    case WriteStatus::Ok: return fileOk();
    case WriteStatus::CannotCreate: return cannotWrite(path);
    // Leaves the switch for the general write error, which then gets this file's own caption.
    case WriteStatus::CannotWrite: break;
    }
    FileResult r = cannotWriteFile(path);
    r.message.caption = cp1251::lit("Грешка при записване на файл!");
    return r;
}

FileResult readPointFile(ProjectStore& store, const std::string& path) {
    std::string bytes;
    switch (readFileContents(path, bytes, POINT_FILE_MAX)) {
    case ReadStatus::Ok: break;
    case ReadStatus::Missing: {
        // Zero counts are enough to empty the register; the old records stay in their slots but no
        // position leads to them.
        store.br_points = 0;
        store.slotCount = 0;
        FileResult r;
        r.status = FileStatus::PointFileMissing;
        r.message = pathMessage(MessageKind::Information, "PELOX",
                                "Не е намерен файл с координати %s\nкъм зареждания проект!", path);
        return r;
    }
    case ReadStatus::CannotOpen: return cannotOpenFile(FileStatus::CannotOpen, path);
    case ReadStatus::TooLarge:
        return refusedOnLoad(FileStatus::TooManyPoints, cp1251::lit("Надхвърлен е максималния брой точки"));
    }

    // The division drops a broken tail: 130 bytes at 64 a record give 2 records. Larger files came
    // back as TooLarge, so count is at most MAXREGISTER.
    const std::size_t count = bytes.size() / RECORD;
    for (std::size_t i = 0; i < count; ++i) {
        PointRecord record;
        // Copied out because the bytes of a string need not be aligned for a PointRecord.
        std::memcpy(&record, bytes.data() + i * RECORD, RECORD);
        if (pointRecordFault(record)) return refusedRecord(path, record);
    }
    // A separate pass, so that a fault in the last record cannot leave the store half overwritten.
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(&store.points[i + 1], bytes.data() + i * RECORD, RECORD);
        store.pointOrder[i + 1] = static_cast<std::int32_t>(i + 1);
    }
    store.slotCount = static_cast<std::int32_t>(count);
    store.br_points = static_cast<std::int32_t>(count);
    // Finding a point is a binary search over the register order.
    if (!sortedByNumber(store)) store.sortRegister();
    return fileOk();
}

// The number comes first and the class last; pointRecordFault and pointFaultsText rely on the
// front entry. The pointers lead to constant strings, so they outlive the record.
std::vector<const char*> pointRecordFaults(const PointRecord& p) {
    std::vector<const char*> faults;
    if (!isRegisterNumber(p.number)) faults.push_back(POINT_NUMBER_FAULT);
    for (const char* field : COORDINATE_FIELDS)
        if (!coordinateHolds(p, field)) faults.push_back(field);
    for (const char* field : ERROR_FIELDS)
        if (!errorHolds(p, field)) faults.push_back(field);
    if (!IsPointClass(p.heightClass)) faults.push_back(POINT_CLASS_FAULT);
    return faults;
}

const char* pointRecordFault(const PointRecord& p) {
    const std::vector<const char*> faults = pointRecordFaults(p);
    return faults.empty() ? nullptr : faults.front();
}

bool isErrorFault(const char* fault) {
    for (const char* field : ERROR_FIELDS)
        if (std::strcmp(fault, field) == 0) return true;
    return false;
}

// A record without faults passes as well, since the loop then finds nothing to object to.
bool pointRecordKeepable(const PointRecord& p) {
    for (const char* fault : pointRecordFaults(p))
        if (!isErrorFault(fault)) return false;
    return true;
}

// Each field is judged alone: with mx = -5 and r = 7 both become 0, while a valid my keeps its
// value. Afterwards the record passes pointRecordFault if it was keepable.
void clearImpossibleErrors(PointRecord& p) {
    if (!IsPointError(p.mx)) p.mx = 0.0f;
    if (!IsPointError(p.my)) p.my = 0.0f;
    if (!IsCorrelation(p.r)) p.r = 0.0f;
    if (!IsPointError(p.mh)) p.mh = 0.0f;
    if (!IsPointError(p.mhe)) p.mhe = 0.0f;
}

double pointFieldValue(const PointRecord& p, const char* fault) { return fieldValue(p, fault); }

std::string pointFaultText(const PointRecord& p, const char* fault) {
    // A number that does not decode is shown whole: its name would hide the type.
    const std::string name = std::strcmp(fault, POINT_NUMBER_FAULT) == 0 ? std::string()
                                                                           : registerNumberText(p.number) + ": ";
    return cp1251::lit("точка ") + name + faultDetail(p, fault);
}

std::string pointFaultsText(const PointRecord& p) {
    const std::vector<const char*> faults = pointRecordFaults(p);
    if (faults.empty()) return std::string();
    // Only the first fault carries the point's name. As a number fault is always first, a number
    // that does not decode leaves the name out of the whole text.
    std::string text = pointFaultText(p, faults.front());
    for (std::size_t i = 1; i < faults.size(); ++i) text += ", " + faultDetail(p, faults[i]);
    return text;
}
