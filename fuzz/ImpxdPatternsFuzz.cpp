// The plug-in's pattern list with any buffer length, and the two counts.
#include "fuzz/FuzzSupport.h"

#include <cstring>
#include <vector>

// Asks _EnumPatterns for the full length with a null buffer, then calls it again with a length
// taken from the input, shorter or longer than the text.
extern "C" void _EnumPatterns(char*, int*);
extern "C" int _getMeasureEntrys(void);
extern "C" int _getPointEntrys(void);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int full = 0;
    _EnumPatterns(nullptr, &full);
    if (full < 1) fuzz::fail("no pattern text");
    int length = 0;
    std::memcpy(&length, data, size < sizeof length ? size : sizeof length);
    // With full = 10 the remainder is by 21, giving 0 to 20; zero repeats the null-buffer query.
    length = length < 0 ? 0 : length % (2 * full + 1);
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\x7f');
    int given = length;
    _EnumPatterns(length ? buffer.data() : nullptr, &given);
    if (length && !std::memchr(buffer.data(), '\0', static_cast<std::size_t>(length))) fuzz::fail("pattern text not ended");
    // The extra last byte is not counted in the length passed, so any change to it shows an
    // overrun.
    if (buffer[static_cast<std::size_t>(length)] != '\x7f') fuzz::fail("pattern text past its buffer");
    if (_getMeasureEntrys() < 0 || _getPointEntrys() < 0) fuzz::fail("negative entry count");
    return 0;
}
