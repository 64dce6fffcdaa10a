/*
 * Loads what can be kept of a point file that readPointFile refuses for its values. The file is
 * read a second time, each record is judged by the same rule, and every faulty one gets a row
 * saying whether it was kept. droppedPointsMessage turns those rows, with the path that
 * keepDamagedFile returns, into one information box.
 */
#include "pelox/files/PointFileSalvage.h"

#include "pelox/files/PointFile.h"
#include "pelox/files/SafeFile.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t RECORD = sizeof(PointRecord);
constexpr std::size_t ROWS_NAMED = 20;  // the box stays within the screen

std::string rowLine(const DroppedPointRow& d) {
    return cp1251::format("  запис %zu, ", d.row) + d.text + "\n";
}

}  // namespace

FileResult readPointFileSalvaging(ProjectStore& store, const std::string& path, std::vector<DroppedPointRow>& dropped) {
    dropped.clear();
    const FileResult whole = readPointFile(store, path);
    if (whole.status != FileStatus::BadNumbers) return whole;

    // readPointFile read the same bytes a moment ago, under the same limit.
    std::string bytes;
    // If the second read fails the first refusal stands, with the store unchanged and the list
    // still empty.
    if (readFileContents(path, bytes, MAXREGISTER * RECORD + RECORD - 1) != ReadStatus::Ok) return whole;
    std::vector<PointRecord> kept;
    for (std::size_t i = 0; i < bytes.size() / RECORD; ++i) {
        PointRecord record;
        std::memcpy(&record, bytes.data() + i * RECORD, RECORD);
        if (const char* fault = pointRecordFault(record)) {
            DroppedPointRow d;
            d.row = i + 1;
            d.number = record.number;
            d.field = fault;
            // Value, text and kept are taken while the record still holds its bad figures; after
            // clearImpossibleErrors they would be lost.
            d.value = pointFieldValue(record, fault);
            d.text = pointFaultsText(record);
            d.kept = pointRecordKeepable(record);
            dropped.push_back(d);
            if (!d.kept) continue;
            clearImpossibleErrors(record);
        }
        kept.push_back(record);
    }
    // Kept records close up: when record 2 of 3 is dropped, record 3 lands in slot 2, while the
    // rows keep the numbering of the file.
    for (std::size_t i = 0; i < kept.size(); ++i) {
        store.points[i + 1] = kept[i];
        store.pointOrder[i + 1] = static_cast<std::int32_t>(i + 1);
    }
    store.slotCount = static_cast<std::int32_t>(kept.size());
    store.br_points = static_cast<std::int32_t>(kept.size());
    store.sortRegister();  // finding a point is a binary search over the register order
    return fileOk();
}

std::string keepDamagedFile(const std::string& path) {
    // The first try has no digit, the next is ".bad2", and after ".bad999" it gives up. A failed
    // rename ends the search at once.
    for (int n = 1; n < 1000; ++n) {
        const std::string target = path + ".bad" + (n == 1 ? std::string() : std::to_string(n));
        if (fileExists(target)) continue;
        return std::rename(path.c_str(), target.c_str()) == 0 ? target : std::string();
    }
    return std::string();
}

FileResult droppedPointsMessage(const std::vector<DroppedPointRow>& dropped, const std::string& keptAs) {
    std::string text = cp1251::lit("Файлът с координати на проекта има записи с невъзможни стойности.\n");
    // The first round lists the points left out, the second those kept; a group without rows adds
    // no heading.
    for (const bool keptRows : {false, true}) {
        std::string rows;
        std::size_t count = 0;
        for (const DroppedPointRow& d : dropped) {
            if (d.kept != keptRows) continue;
            // Counting goes on past the limit, so 25 rows show 20 and then "5 more".
            if (++count <= ROWS_NAMED) rows += rowLine(d);
        }
        if (count == 0) continue;
        if (count > ROWS_NAMED) rows += cp1251::format("  ... и още %zu\n", count - ROWS_NAMED);
        text += cp1251::lit(keptRows ? "Точките са взети, с грешка 0 (неизвестна) на мястото на невъзможната:\n"
                                     : "Проектът е отворен без тях:\n") +
                rows;
    }

    FileResult r;
    if (keptAs.empty()) {
        r.message.box = MessageKind::Information;
        r.message.caption = "PELOX";
        r.message.text = text + cp1251::lit("Файлът не е променен (проектът е отворен само за четене).");
        return r;
    }
    r.message = pathMessage(MessageKind::Information, "PELOX", "Повреденият файл е запазен като\n%s", keptAs);
    r.message.text.insert(0, text);
    // pathAt has to move by the same length that was put in front of the text.
    r.message.pathAt += text.size();
    return r;
}
