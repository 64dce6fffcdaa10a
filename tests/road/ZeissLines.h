// Zeiss/Trimble M5 record lines in their columns, for the road tests.
#pragma once

#include <string>
#include <vector>

namespace road {

struct M5Block {
    std::string key, value, unit;
};

// "For M5|Adr 00001|", the type at 17, the point field 21/27, blocks of key,
// value (right-aligned in 14) and unit at 49, 72 and 95, each field closed by "|".
inline std::string m5Line(const std::string& type, const std::string& point, const std::vector<M5Block>& blocks)
{
    std::string line(118, ' ');
    const auto put = [&line](std::size_t at, const std::string& text) { line.replace(at, text.size(), text); };
    put(0, "For M5|Adr 00001|");
    put(17, type);
    put(21, point);
    for (std::size_t at : {48u, 71u, 94u, 117u}) put(at, "|");
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const std::size_t at = 49 + 23 * i;
        put(at, blocks[i].key);
        put(at + 3 + 14 - blocks[i].value.size(), blocks[i].value);
        put(at + 18, blocks[i].unit);
    }
    return line;
}

// A digital level's reading line: type KD1, the reading under `key` (Rb,
// Rf, Rz) in the first block, its distance (HD) in the second.
inline std::string kd1Line(const std::string& name, const std::string& key, const std::string& reading,
                           const std::string& distance)
{
    return m5Line("KD1", name, {{key, reading, "m"}, {"HD", distance, "m"}});
}

}  // namespace road
