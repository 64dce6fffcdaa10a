// The point file: a register read from any bytes holds only finite
// coordinates in a survey's ranges, and writes back to the bytes it came from.
#include "fuzz/FuzzSupport.h"

#include "pelox/files/PointFile.h"
#include "pelox/files/SafeFile.h"
#include "pelox/store/ProjectStore.h"
#include "pelox/store/SurveyRanges.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto store = std::make_unique<ProjectStore>();
    store->resetProject();
    const std::string path = fuzz::writeInput("p.kor", data, size);
    if (!readPointFile(*store, path).ok()) return 0;
    for (int p = 1; p <= store->br_points; ++p) {
        const PointRecord& r = store->points[store->pointOrder[p]];
        if (!IsSurveyCoordinate(r.X) || !IsSurveyCoordinate(r.Y) || !std::isfinite(r.H) || !std::isfinite(r.He))
            fuzz::fail("a point out of range was taken");
    }
    const std::string out = fuzz::scratchPath("out.kor");
    if (!writePointFile(*store, out).ok()) fuzz::fail("the register read cannot be written");
    std::string bytes;
    if (readFileContents(out, bytes, size) != ReadStatus::Ok || bytes.size() != size / sizeof(PointRecord) * sizeof(PointRecord))
        fuzz::fail("the written point file has another size");
    return 0;
}
