#include "pelox/files/PointFile.h"

#include "pelox/files/FileMessages.h"
#include "pelox/files/SafeFile.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/PointTexts.h"
#include "pelox/store/ProjectStore.h"
#include "pelox/store/SurveyRanges.h"

#include <cmath>
#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the point file holds little-endian records as they lie in memory");

namespace {

constexpr std::size_t RECORD = sizeof(PointRecord);
// The largest file still read: 4001 records and the bytes of a broken one.
constexpr std::size_t POINT_FILE_MAX = MAXREGISTER * RECORD + RECORD - 1;

bool finiteErrors(const PointRecord& p) {
    return std::isfinite(p.mx) && std::isfinite(p.my) && std::isfinite(p.r) && std::isfinite(p.mh) &&
           std::isfinite(p.mhe);
}

// The first coordinate of the point that is out of range, or null.
const char* badCoordinate(const PointRecord& p) {
    if (!IsSurveyCoordinate(p.X)) return "X";
    if (!IsSurveyCoordinate(p.Y)) return "Y";
    if (!IsPointHeight(p.H)) return "H";
    if (!IsPointHeight(p.He)) return "He";
    return nullptr;
}

FileResult badHeightClass(const std::string& path, const PointRecord& p) {
    return refusedOnLoad(FileStatus::BadNumbers, "Невъзможна стойност във файла %s", path,
                         cp1251::format("точка %s: клас по височина %d (от 0 до %d)",
                                        registerNumberText(p.number).c_str(), p.heightClass, MAXPOINTCLASS));
}

// The refusal of a record for the fault pointRecordFault named.
FileResult refusedRecord(const std::string& path, const PointRecord& p, const char* fault) {
    if (fault[0] == '\0') return badNumbers(path);
    if (std::strcmp(fault, POINT_CLASS_FAULT) == 0) return badHeightClass(path, p);
    const double value = fault[0] == 'X' ? p.X : fault[0] == 'Y' ? p.Y : fault[1] == 'e' ? p.He : p.H;
    return refusedOnLoad(FileStatus::BadNumbers, "Невъзможна стойност във файла %s", path,
                         cp1251::format("точка %s: %s = %.6g", registerNumberText(p.number).c_str(), fault, value));
}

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
    if (store.br_points < 0 || store.br_points > MAXREGISTER) return cannotWrite(path);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(store.br_points) * RECORD);
    for (int p = 1; p <= store.br_points; ++p) {
        const int slot = store.pointOrder[p];
        if (slot < 1 || slot >= MAXPOINTS) return cannotWrite(path);
        bytes.append(reinterpret_cast<const char*>(&store.points[slot]), RECORD);
    }
    switch (writeFileContents(path, bytes)) {
    case WriteStatus::Ok: return fileOk();
    case WriteStatus::CannotCreate: return cannotWrite(path);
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

    const std::size_t count = bytes.size() / RECORD;
    for (std::size_t i = 0; i < count; ++i) {
        PointRecord record;
        std::memcpy(&record, bytes.data() + i * RECORD, RECORD);
        if (const char* fault = pointRecordFault(record)) return refusedRecord(path, record, fault);
    }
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

const char* pointRecordFault(const PointRecord& p) {
    if (!finiteErrors(p)) return "";
    if (const char* name = badCoordinate(p)) return name;
    return IsPointClass(p.heightClass) ? nullptr : POINT_CLASS_FAULT;
}
