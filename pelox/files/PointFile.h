// The point file (<project>/Data/<title>.kor): the register's PointRecords,
// 64 bytes each, in register order, no header. Messages are returned, never shown.
#pragma once

#include "pelox/files/FileResult.h"

#include <string>

struct ProjectStore;

// Writes positions 1..br_points (an empty register gives an empty file).
// CannotWrite with "Грешка при записване на файл!" / "Неможе да бъде отворен
// файла: %s"; the old file then stays as it was.
FileResult writePointFile(const ProjectStore& store, const std::string& path);

// Reads the point file into the register: record i into slot i, slotCount and
// br_points = the number of whole records (trailing bytes of a broken record
// are ignored), sorted by number when the file is not.
//   PointFileMissing: no file; the register is emptied and the information box
//     "PELOX" / "Не е намерен файл с координати %s\nкъм зареждания проект!"
//     is returned for the caller to show before it goes on.
//   CannotOpen, TooManyPoints (more than 4001 records), BadNumbers (a NaN or
//     an infinity, or X or Y of 10^8 m or more, or a height below -10 km or
//     above the no-height markers; the box names the point): the error box is
//     returned and the store is left as it was.
// A write that fails on a full disk says the file could not be written.
FileResult readPointFile(ProjectStore& store, const std::string& path);

struct PointRecord;
// Why the reader refuses a record, the one rule of reading and salvage: null
// when it takes it, else the name of the coordinate out of range ("X", "Y",
// "H", "He"), POINT_CLASS_FAULT for a height class outside 0..MAXPOINTCLASS,
// or "" when one of its errors is not a finite number.
inline constexpr const char* POINT_CLASS_FAULT = "class";
const char* pointRecordFault(const PointRecord& p);
