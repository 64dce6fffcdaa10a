// Merge of a list of imported points into the point register, under the
// options of the coordinate-list check dialog. The merge writes its decisions
// into a report (cp1251) and changes the register in place; the caller keeps a
// backup and either sorts the register and marks the project modified or
// restores the backup.
#pragma once

#include "pelox/store/ProjectStore.h"

#include <cstdint>
#include <string>

enum MergeBits : std::uint8_t {
    MERGE_ADD_NEW = 0x01,       // add points neither registered nor near
    MERGE_DUP_COORDS = 0x02,    // registered number: replace coordinates
    MERGE_DUP_HEIGHTS = 0x04,   // registered number: replace heights
    MERGE_PROXIMITY = 0x08,     // look for a near point
    MERGE_NEAR_COORDS = 0x10,   // near point: replace its coordinates
    MERGE_NEAR_HEIGHTS = 0x20,  // near point: replace its heights
};

struct MergeOptions {
    std::uint8_t bits = MERGE_ADD_NEW;
    double tolerance = 0.1;     // [m], proximity tolerance as typed
};

struct MergeCounts {
    int added = 0;
    int coordinatesReplaced = 0;
    int heightsReplaced = 0;
};

// Merges records[0..count-1] (RegisterNumber encoding) into the register and
// appends the report lines and the totals to `report`. Added points are
// appended after the sorted positions; lookups see them too, so a number that
// comes twice is a duplicate the second time. A registered point of the same
// type and serial in another class is the same point: a duplicate, never a
// second point. A record with neither a plan position nor a height is
// reported and not taken (a height of 0.000 m is a height); a record without a plan position
// is never near a point and replaces no coordinates, one without a height
// replaces no height. When the register is full the rest is not added and the
// report says so. Sets no modified flag.
MergeCounts mergeImportedPoints(ProjectStore& store, const PointRecord* records, int count,
                                const MergeOptions& options, std::string& report);
