// The plug-in's coordinate entry on any file.
#include "fuzz/FuzzSupport.h"

#include "impxd/ImpxdApi.h"
#include "pelox/store/CodeTable.h"

#include <fx.h>

#include <cmath>
#include <cstdlib>

// Reads one generated file through _readdata and checks the count before it limits the loop over
// the points, whose coordinates must be finite. Points are indexed from 0, and the caller frees
// the array.
extern "C" int _readdata(const FX::FXString*, const FX::FXString*, PointRecord**, int*, char (*)[3],
                         FX::FXString**);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = fuzz::writeInput("k.kor", data, size);
    initCodeTable();
    const FX::FXString path(file.c_str()), ext("KOR");
    PointRecord* points = nullptr;
    FX::FXString* report = nullptr;
    int count = 0;
    _readdata(&path, &ext, &points, &count, CodeTable, &report);
    // A null array is accepted with count 0, where the loop is skipped and free does nothing.
    if (count < 0 || count > 4001 || (count > 0 && !points)) fuzz::fail("point count or buffer out of its bounds");
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(points[i].X) || !std::isfinite(points[i].Y) || !std::isfinite(points[i].H))
            fuzz::fail("a point is not finite");
    std::free(points);
    return 0;
}
