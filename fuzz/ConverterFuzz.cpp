// One converter reader (PELOX_FUZZ_READER names it) on any file, writing
// both flavours; the first byte chooses whether codes are written. Both DPI
// files are read back through the plug-in: they must import the same
// stations, sightings, values and codes, as far as the numeric lines have
// places for them.
#include "fuzz/FuzzSupport.h"

#include "impxd/MeasureImport.h"
#include "mirvane/readers/ReaderNotice.h"
#include "mirvane/readers/Readers.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"
#include "tests/impxd/FlavourParity.h"

#include <cstring>

namespace {

class SilentNotice : public mirvane::ReaderNotice {
public:
    void warning(const std::string&, const std::string&) override {}
};

struct Readback {
    bool ok = false;
    impxd::MeasureImport result;
    char codes[MAXCODE][3] = {};
};

std::string readAll(const std::string& path) {
    std::string text;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

void readBack(const std::string& dpi, Readback& out) {
    initCodeTable();
    std::memcpy(out.codes, CodeTable, sizeof out.codes);
    out.ok = impxd::readMeasureFile(dpi, impxd::MeasureOptions{}, out.codes, NetworkParams{}, out.result);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SilentNotice notice;
    static mirvane::ScopedReaderNotice scoped(notice);
    const bool codes = size && (data[0] & 1) != 0;
    const std::string input = fuzz::writeInput("in.txt", size ? data + 1 : data, size ? size - 1 : 0);
    const std::string numeric = fuzz::scratchPath("numeric.dpi"), keyword = fuzz::scratchPath("keyword.dpi");
    mirvane::PELOX_FUZZ_READER(input, fuzz::scratchPath("numeric.kor"), numeric, codes, true);
    mirvane::PELOX_FUZZ_READER(input, fuzz::scratchPath("keyword.kor"), keyword, codes, false);
    Readback n, k;
    readBack(numeric, n);
    // The keyword file as far as the numeric lines have places for its values.
    const std::string share = flavourparity::numericShare(readAll(keyword));
    readBack(fuzz::writeInput("share.dpi", reinterpret_cast<const std::uint8_t*>(share.data()), share.size()), k);
    if (n.ok != k.ok) fuzz::fail(n.ok ? "only the numeric flavour imports" : "only the keyword flavour imports");
    // Two files that import nothing agree, whatever rows each left behind.
    if (!n.ok) return 0;
    const std::string difference = flavourparity::firstDifference(n.result, k.result, n.codes);
    if (!difference.empty()) {
        std::fprintf(stderr, "fuzz: the flavours import apart: %s\n", difference.c_str());
        std::abort();
    }
    return 0;
}
