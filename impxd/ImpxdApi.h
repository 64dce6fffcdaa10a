// The import plug-in's C entries, as the program looks them up by name in
// libimpxd.so (dlopen/dlsym) and calls them. All use the C calling convention.
//
// Ownership: the program allocates and frees only the pattern buffer. The
// plug-in allocates the stations, measurements and points buffers with
// malloc; the program releases them with free once it is done, whatever the
// result (a null pointer is possible and free accepts it). The report string
// and the parameter block stay the plug-in's: valid until the library is
// unloaded, never freed by the program. Texts in the report and the pattern
// list are cp1251; paths are the file system's bytes.
#pragma once

#include "pelox/store/Records.h"

namespace FX {
class FXString;
}

// Name of the library file, looked up beside the program.
#define IMPXD_LIBRARY_NAME "libimpxd.so"

#define IMPXD_ENUM_PATTERNS "_EnumPatterns"
#define IMPXD_GET_MEASURE_ENTRYS "_getMeasureEntrys"
#define IMPXD_GET_POINT_ENTRYS "_getPointEntrys"
#define IMPXD_READ_MEASURE "_readmeasure"
#define IMPXD_READ_DATA "_readdata"
// Optional: the coordinate import with the recode table of the measurement import.
#define IMPXD_READ_DATA_RECODED "_readdataRecoded"
// Optional: _readmeasureWithin and the instruments the file states.
#define IMPXD_READ_MEASURE_INSTRUMENTS "_readmeasureInstruments"
// Optional: the measurement import within the room the program has left.
#define IMPXD_READ_MEASURE_WITHIN "_readmeasureWithin"

// The pattern list: entries separated by "\n", each a description with its
// patterns in parentheses ("DPI файл (*.dpi,*.DPI)"). Called with a null
// buffer it sets *length to the size of the text with its NUL; called with a
// buffer of *length bytes it writes the text, cut to fit and NUL-terminated.
typedef void (*ImpxdEnumPatterns)(char* buffer, int* length);

// m: the first m pattern entries are measurement formats; p: the next p are
// coordinate formats.
typedef int (*ImpxdGetMeasureEntrys)(void);
typedef int (*ImpxdGetPointEntrys)(void);

// Reads a measurement (DPI) file. Returns 1 when something was taken, else 0.
//  path, ext     the file and its extension (no dot, upper case; not needed:
//                the plug-in knows the flavour from the contents)
//  stations      out: malloc'ed rows 0..n; rows 1..n-1 the stations (flags
//                bit 0 set), row n the end row whose `first` is the number of
//                measurements + 1; the first station begins at row 1 and the
//                `first` rows rise
//  count         out: n (stations + 1), at least 1; at most 4001
//  measures      out: malloc'ed rows 0..first(n); rows 1..first(n)-1 are the
//                measurements (at most 29999), row first(n) is zeroed
//  params        in: points at the program's copy of the parameters; the
//                values the file gives are written into that block. When
//                *params is null, it is set to a block of the plug-in's own
//  recodePath    the ".cnv" recode table (empty: none)
//  classCode     the tag that gives a point's class ("KL": "KL3" is class 3);
//                empty means "KL"
//  classCheck    1: take the classes from the tags; 0: drop the tags
//  maxSignalHeight  signal heights above it [m] are kept but not used
//  codeTable     the prefix table (20 entries of 3 bytes); prefixes met in
//                the file are added after its last used entry while there is
//                room
//  report        out: points to the plug-in's report string
// Even when it returns 0 the buffers are consistent (n = 1, no measurement).
typedef int (*ImpxdReadMeasure)(const FX::FXString* path, const FX::FXString* ext, StationRecord** stations,
                                int* count, MeasureRecord** measures, NetworkParams** params,
                                const FX::FXString* recodePath, const FX::FXString* classCode, int classCheck,
                                float maxSignalHeight, char (*codeTable)[3], FX::FXString** report);

// Optional: _readmeasure within the room the program's tables still have:
// at most maxStations stations and maxMeasures measurements (each within
// the bounds above). Reading stops at the first line not taken, a whole
// station at a time, and the report names that line, so that an import of
// the same file begun there takes the rest.
typedef int (*ImpxdReadMeasureWithin)(const FX::FXString* path, const FX::FXString* ext, StationRecord** stations,
                                      int* count, MeasureRecord** measures, NetworkParams** params,
                                      const FX::FXString* recodePath, const FX::FXString* classCode,
                                      int classCheck, float maxSignalHeight, char (*codeTable)[3],
                                      FX::FXString** report, int maxStations, int maxMeasures);

// Reads a coordinate file. Returns 1 when at least one point was taken.
//  points        out: malloc'ed records 0..count-1, `number` a RegisterNumber;
//                a point without height has H 100000
//  count         out: number of records (at most 4001)
//  codeTable, report as above
typedef int (*ImpxdReadData)(const FX::FXString* path, const FX::FXString* ext, PointRecord** points, int* count,
                             char (*codeTable)[3], FX::FXString** report);

// _readdata with the ".cnv" recode table (empty: none) that the names go
// through, as in _readmeasure. A plug-in without it reads names unrecoded.
typedef int (*ImpxdReadDataRecoded)(const FX::FXString* path, const FX::FXString* ext, PointRecord** points,
                                    int* count, const FX::FXString* recodePath, char (*codeTable)[3],
                                    FX::FXString** report);

// Optional: _readmeasureWithin that also writes into `instruments` (the
// caller's string; null: not wanted) the instruments the file states, one
// name a line (cp1251, each line ended by "\n"); a station's importBlock
// k >= 1 names the k-th, 0 none. A plug-in without it states no instrument.
typedef int (*ImpxdReadMeasureInstruments)(const FX::FXString* path, const FX::FXString* ext,
                                           StationRecord** stations, int* count, MeasureRecord** measures,
                                           NetworkParams** params, const FX::FXString* recodePath,
                                           const FX::FXString* classCode, int classCheck, float maxSignalHeight,
                                           char (*codeTable)[3], FX::FXString** report, int maxStations,
                                           int maxMeasures, FX::FXString* instruments);
