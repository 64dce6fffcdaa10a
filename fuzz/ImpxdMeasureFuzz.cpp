// The plug-in's measurement entry on any file: the buffers it hands back keep
// the promises of ImpxdApi.h.
#include "fuzz/FuzzSupport.h"

#include "impxd/ImpxdApi.h"
#include "pelox/store/CodeTable.h"

#include <fx.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

// Feeds one generated file to _readmeasure and checks the station and measurement arrays it
// returns. Both arrays are read from index 1, and the last station's first row is the end mark for
// the measurements. So the station checks must pass before that row is used as the loop limit.
extern "C" int _readmeasure(const FX::FXString*, const FX::FXString*, StationRecord**, int*, MeasureRecord**,
                            NetworkParams**, const FX::FXString*, const FX::FXString*, int, float, char (*)[3],
                            FX::FXString**);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte chooses the options, the rest is the file.
    const std::uint8_t options = size ? data[0] : 0;
    // An empty input has no option byte, so it becomes an empty file with options 0.
    const std::string file = fuzz::writeInput("m.dpi", size ? data + 1 : data, size ? size - 1 : 0);
    initCodeTable();
    const FX::FXString path(file.c_str()), ext("DPI"), recode(""), classCode((options & 2) ? "KL" : "");
    StationRecord* stations = nullptr;
    MeasureRecord* measures = nullptr;
    NetworkParams params{};
    NetworkParams* block = &params;
    FX::FXString* report = nullptr;
    int count = 0;
    _readmeasure(&path, &ext, &stations, &count, &measures, &block, &recode, &classCode, options & 1, 2.0f,
                 CodeTable, &report);
    if (count < 1 || count > 4001 || !stations || !measures) fuzz::fail("station count or buffers out of their bounds");
    if (stations[1].first != 1) fuzz::fail("the first station does not begin at row 1");
    for (int s = 2; s <= count; ++s)
        if (stations[s].first < stations[s - 1].first) fuzz::fail("the first rows fall");
    // Row M itself is not read: first rows 1, 4, 9 give M = 9 and measurements 1 to 8. A count of
    // 1 gives M = 1 and no measurements.
    const int M = stations[count].first;
    if (M < 1 || M > 30000) fuzz::fail("measurement count out of its bounds");
    for (int r = 1; r < M; ++r) {
        const MeasureRecord& m = measures[r];
        if (!std::isfinite(m.direction) || !std::isfinite(m.slopeDistance) || !std::isfinite(m.horizDistance) ||
            !std::isfinite(m.zenith) || !std::isfinite(m.heightDiff) || !std::isfinite(m.signalHeight))
            fuzz::fail("a measurement is not finite");
        if (!std::memchr(m.code, '\0', sizeof m.code)) fuzz::fail("a code without its end");
    }
    // Both buffers pass to the caller, which releases them with free, not delete.
    std::free(stations);
    std::free(measures);
    return 0;
}
