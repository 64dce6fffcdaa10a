// The data file and its header: a file that is taken holds rows in a
// survey's ranges and writes back to the bytes it came from.
#include "fuzz/FuzzSupport.h"

#include "pelox/files/DataFile.h"
#include "pelox/files/SafeFile.h"
#include "pelox/store/ProjectStore.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto store = std::make_unique<ProjectStore>();
    const std::string path = fuzz::writeInput("d.pxd", data, size);
    DataFileHeader header;
    readDataFileHeader(path, header);
    std::string comment;
    if (!readDataFile(*store, path, &comment).ok() || size == 0) return 0;
    const std::string out = fuzz::scratchPath("out.pxd");
    if (!writeDataFile(*store, out, comment).ok()) fuzz::fail("a data file read cannot be written");
    std::string bytes;
    if (readFileContents(out, bytes, size) != ReadStatus::Ok || bytes.size() != size)
        fuzz::fail("the written data file has another size");
    std::string again;
    if (!readDataFile(*store, out, &again).ok() || again != comment) fuzz::fail("the written data file is refused");
    return 0;
}
