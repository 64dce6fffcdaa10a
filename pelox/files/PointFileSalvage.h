// A point file with records that no survey can have (a damaged disk, a
// foreign writer) need not keep its project closed: the sound records are
// taken, a point whose only faults are its errors is kept with those errors
// unknown (0), the others are named, and the damaged file is kept under
// another name so that nothing is lost and the user can fix it or import again.
#pragma once

#include "pelox/files/FileResult.h"

#include <cstdint>
#include <string>
#include <vector>

struct ProjectStore;

// A record the reader refused: dropped, or kept with its impossible errors as 0.
struct DroppedPointRow {
    std::size_t row = 0;           // record 1.. of the file
    std::uint32_t number = 0;      // the point's number as the record holds it
    std::string field;             // pointRecordFault's name of its first faulty field
    double value = 0.0;            // that field's value (pointFieldValue)
    std::string text;              // pointFaultsText: the point and every fault, cp1251
    bool kept = false;             // the point was taken, its faulty errors written as 0
};

// readPointFile, but a file refused only for its records' values is read
// and gives Ok: a record whose number, class, coordinates or heights are
// impossible is left out, one whose errors alone are is taken with those
// errors 0; both are listed in `dropped`, in file order. Every other outcome
// is readPointFile's, with `dropped` empty.
FileResult readPointFileSalvaging(ProjectStore& store, const std::string& path, std::vector<DroppedPointRow>& dropped);

// Renames the damaged file to the first free name of "<path>.bad",
// "<path>.bad2", ...; the new path, or "" when it could not be renamed.
std::string keepDamagedFile(const std::string& path);

// The information box that names the rows left out and the points kept
// with errors 0 (at most 20 of each, then how many more) and where the
// damaged file was kept (`keptAs`; empty: the file was
// left as it was, the project being open read-only).
FileResult droppedPointsMessage(const std::vector<DroppedPointRow>& dropped, const std::string& keptAs);
