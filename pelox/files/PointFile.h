// The point file (<project>/Data/<title>.kor): the register's PointRecords,
// 64 bytes each, in register order, no header. Messages are returned, never shown.
#pragma once

#include "pelox/files/FileResult.h"

#include <string>
#include <vector>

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
//   CannotOpen, TooManyPoints (more than 4001 records), BadNumbers (a record
//     that pointRecordFault refuses; the box names the point and every fault):
//     the error box is returned and the store is left as it was.
// A write that fails on a full disk says the file could not be written.
FileResult readPointFile(ProjectStore& store, const std::string& path);

struct PointRecord;
// Why the reader refuses a record, the one rule of reading and salvage: the
// fields that no survey can have, in record order (empty: it takes it):
// POINT_NUMBER_FAULT for a number whose type lies outside the prefix table;
// "X", "Y", "H", "He" for a coordinate or height out of range; "mx", "my",
// "mh", "mhe" for an error that is negative, no number or MAXPOINTERROR and
// more; "r" for a correlation outside -1..1; POINT_CLASS_FAULT for a height
// class outside 0..MAXPOINTCLASS.
inline constexpr const char* POINT_CLASS_FAULT = "class";
inline constexpr const char* POINT_NUMBER_FAULT = "number";
std::vector<const char*> pointRecordFaults(const PointRecord& p);
// The first of them, or null.
const char* pointRecordFault(const PointRecord& p);
// The fault is one of an error or the correlation: the point itself stands.
bool isErrorFault(const char* fault);
// Every fault of the record is one of its errors: the point can be kept with
// those errors unknown (clearImpossibleErrors).
bool pointRecordKeepable(const PointRecord& p);
// Writes 0, "not known", in each error and the correlation that no survey can have.
void clearImpossibleErrors(PointRecord& p);
// The value of the field a fault names (the number and class as numbers).
double pointFieldValue(const PointRecord& p, const char* fault);
// The point and one fault for the box (cp1251): "точка от17: X = 1e+160",
// "точка от17: mx = -5 mm (от 0 до под 100000000 mm)", "точка от17: mh =
// безкрайност".
std::string pointFaultText(const PointRecord& p, const char* fault);
// The point and every fault of it: "точка от17: mx = -5 mm (...), r = 7 (от -1 до 1)".
std::string pointFaultsText(const PointRecord& p);
