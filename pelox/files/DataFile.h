// The data file (".pxd"): one set of field data, read into and written from
// the store's `params`, `stationCount`, `stations` and `measurements`.
//
//   offset            size           content
//   0                 3              01 00 02
//   3                 1              n, the comment's length (0..255)
//   4                 n              the comment, cp1251, no terminator
//   4 + n             4              S = stationCount (stations + 1), i32
//   8 + n             4              M = measurements + 1 (the sentinel's first), i32
//   12 + n            80             NetworkParams
//   92 + n            20 (S + 1)     StationRecord rows 0..S
//   112 + n + 20 S    72 (M + 1)     MeasureRecord rows 0..M
//
// so the file has 184 + n + 20 S + 72 M bytes, every reader of the layout
// reading it whole. An empty file means no data. The names of its instruments
// (Instruments.h; a station names its own by the number in its spare bytes)
// are kept beside it, in a file of their own (instrumentNamesPath):
//
//   4                 "INS1"
//   4                 c, the number of names (1..MAXINSTRUMENTS), i32
//   c times           u16 instrument, u8 length l (below INSTRUMENTNAMESIZE),
//                     l bytes of name (cp1251)
//
// Data files of an earlier release hold that block after the rows; they are
// read too. Messages are returned, never shown.
#pragma once

#include "pelox/files/FileResult.h"

#include <cstddef>
#include <string>
#include <string_view>

struct ProjectStore;

constexpr std::size_t DATA_COMMENT_MAX = 255;  // the comment's length is one byte

// Size of a data file with a comment of n bytes, S stations + 1 and M
// measurements + 1.
constexpr std::size_t dataFileSize(std::size_t n, std::size_t S, std::size_t M) {
    return 184 + n + 20 * S + 72 * M;
}

// The file of instrument names beside the data file at `dataFilePath`.
std::string instrumentNamesPath(const std::string& dataFilePath);

// The names follow their data file when it is renamed or removed; true when
// there were none or they went along.
bool moveInstrumentNames(const std::string& fromDataFile, const std::string& toDataFile);
bool removeInstrumentNames(const std::string& dataFilePath);

// Writes the store's data to `path` with the comment (cut to 255 bytes), and
// the names of its instruments beside it (a file of names of an earlier save
// is removed where none has a name now). An
// empty path means no data file is loaded: nothing is written and the result
// is Ok. CannotWrite with "Грешка при отваряне на файл!" / "Неможе да бъде
// отворен файла: %s" leaves the old file as it was. Counts that could not be
// read back (S outside 1..4000, M outside 1..29999, first rows not rising from
// 1 to M) are refused with TooManyStations, TooManyMeasures or BadStationRows
// and the box "PELOX" / "Данните не са записани във файла %s:\nнеправилен
// брой станции или измервания"; nothing is written then.
FileResult writeDataFile(const ProjectStore& store, const std::string& path, std::string_view comment);

// Reads the data file at `path` into the store; `comment` (when given) gets
// the file's comment. A missing or empty file, or an empty path, is no data:
// stationCount 1, stations[1].first 1, `params` kept, comment empty. On
// success projectModified = 1. Refusals leave the store untouched and return
// the error box (caption "Pelox"):
//   CannotOpen       "Неможе да бъде отворен файла: %s"
//   TooManyStations  S outside 1..4000
//   TooManyMeasures  M outside 1..29999
//   BadSize          the file is shorter or longer than 184 + n + 20 S + 72 M
//   BadStationRows   stations[1].first is not 1, the first rows fall, or
//                    stations[S].first is not M
//   BadNumbers       a NaN or infinity in the parameters, or a reading no
//                    survey can have (SurveyRanges.h: directions and zenith
//                    angles outside [0, 400) gon, lengths outside 0..100 km,
//                    heights beyond 10 km; the markers of absent readings
//                    stay): "Невъзможна стойност във файла %s:" with the
//                    station, target, reading and value
// The texts that name the file keep it apart from the cp1251 text (FileResult.h).
FileResult readDataFile(ProjectStore& store, const std::string& path, std::string* comment = nullptr);

// The three texts of a data file's entry in the data-file tree.
struct DataFileHeader {
    std::string comment;       // the comment up to its first NUL
    std::string stations;      // "станции: " + (S - 1)
    std::string measurements;  // "измервания: " + (M - 1)
};

// Reads the header of a data file. A missing or empty file gives "Коментар",
// "станции: 0" and "измервания: 0" with Ok; a file that cannot be read or is
// shorter than its header gives the same texts with CannotOpen and the error
// box "ГРЕШКА" / "При четена на файла %s !".
FileResult readDataFileHeader(const std::string& path, DataFileHeader& header);
