// One converter reader (PELOX_FUZZ_READER names it) on any file, writing
// both outputs. The first byte chooses the flavour and whether codes are written.
#include "fuzz/FuzzSupport.h"

#include "mirvane/readers/ReaderNotice.h"
#include "mirvane/readers/Readers.h"

namespace {

class SilentNotice : public mirvane::ReaderNotice {
public:
    void warning(const std::string&, const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SilentNotice notice;
    static mirvane::ScopedReaderNotice scoped(notice);
    const std::uint8_t options = size ? data[0] : 0;
    const std::string input = fuzz::writeInput("in.txt", size ? data + 1 : data, size ? size - 1 : 0);
    mirvane::PELOX_FUZZ_READER(input, fuzz::scratchPath("out.kor"), fuzz::scratchPath("out.dpi"), (options & 1) != 0,
                               (options & 2) != 0);
    return 0;
}
