// A point file with records that no survey can have (a damaged disk, a
// foreign writer) need not keep its project closed: the sound records are
// taken, the others named, and the damaged file is kept under another name so
// that nothing is lost and the user can fix it or import again.
#pragma once

#include "pelox/files/FileResult.h"

#include <cstdint>
#include <string>
#include <vector>

struct ProjectStore;

struct DroppedPointRow {
    std::size_t row = 0;           // record 1.. of the file
    std::uint32_t number = 0;      // the point's number as the record holds it
    std::string field;             // pointRecordFault's name of the field
    double value = 0.0;            // the field's value (pointFieldValue)
    std::string text;              // pointFaultText: the point and its fault, cp1251
};

// readPointFile, but a file refused only for its records' values is read
// without those records (listed in `dropped`, in file order) and gives Ok.
// Every other outcome is readPointFile's, with `dropped` empty.
FileResult readPointFileSalvaging(ProjectStore& store, const std::string& path, std::vector<DroppedPointRow>& dropped);

// Renames the damaged file to the first free name of "<path>.bad",
// "<path>.bad2", ...; the new path, or "" when it could not be renamed.
std::string keepDamagedFile(const std::string& path);

// The information box that names the dropped rows (at most 20, then how many
// more) and where the damaged file was kept (`keptAs`; empty: the file was
// left as it was, the project being open read-only).
FileResult droppedPointsMessage(const std::vector<DroppedPointRow>& dropped, const std::string& keptAs);
