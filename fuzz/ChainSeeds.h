// Seeds of the chain and export targets, made from the example's data file by
// its documented layout: lead bytes, comment, S, M, the parameters, S + 1
// station records and M + 1 measurement records.
#pragma once

#include "pelox/store/Records.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace chainseeds {

// Bytes in front of the data file in a chain input; zero leaves all as it is.
constexpr std::size_t CHAIN_HEADER = 36;

// The data file with a face II sighting after every face I sighting that has
// a direction and a zenith angle: the store's direction reduced to face I
// with 2c = 12 cc, the zenith angle 400 - Z with 2i = 8 cc. Empty when the
// file is not in the layout.
inline std::string withFacePairs(const std::string& file) {
    if (file.size() < 4) return std::string();
    const std::size_t n = static_cast<unsigned char>(file[3]);
    const std::size_t head = 4 + n;
    std::int32_t S = 0, M = 0;
    if (file.size() < head + 8 + sizeof(NetworkParams)) return std::string();
    std::memcpy(&S, file.data() + head, 4);
    std::memcpy(&M, file.data() + head + 4, 4);
    const std::size_t stationsAt = head + 8 + sizeof(NetworkParams);
    const std::size_t measuresAt = stationsAt + (static_cast<std::size_t>(S) + 1) * sizeof(StationRecord);
    if (S < 1 || M < 1 || file.size() != measuresAt + (static_cast<std::size_t>(M) + 1) * sizeof(MeasureRecord))
        return std::string();
    std::vector<StationRecord> stations(static_cast<std::size_t>(S) + 1);
    std::vector<MeasureRecord> measures(static_cast<std::size_t>(M) + 1);
    std::memcpy(stations.data(), file.data() + stationsAt, stations.size() * sizeof(StationRecord));
    std::memcpy(measures.data(), file.data() + measuresAt, measures.size() * sizeof(MeasureRecord));

    namespace mf = measureFlags;
    std::vector<MeasureRecord> paired(1);
    std::vector<std::int32_t> first(static_cast<std::size_t>(S) + 1);
    for (std::int32_t s = 1; s < S; ++s) {
        first[static_cast<std::size_t>(s)] = static_cast<std::int32_t>(paired.size());
        for (std::int32_t r = stations[static_cast<std::size_t>(s)].first; r < stations[static_cast<std::size_t>(s) + 1].first; ++r) {
            const MeasureRecord& m = measures[static_cast<std::size_t>(r)];
            paired.push_back(m);
            const std::uint32_t both = mf::DirectionMeasured | mf::ZenithMeasured;
            if ((m.flags & both) != both || m.zenith >= 200.0 || m.direction < 0.0) continue;
            MeasureRecord two = m;
            two.direction = std::fmod(m.direction + 0.0012, 400.0);
            two.zenith = 400.0 - m.zenith + 0.0008;
            paired.push_back(two);
        }
    }
    first[static_cast<std::size_t>(S)] = static_cast<std::int32_t>(paired.size());
    paired.push_back(MeasureRecord{});
    for (std::int32_t s = 1; s <= S; ++s) stations[static_cast<std::size_t>(s)].first = first[static_cast<std::size_t>(s)];
    const std::int32_t pairedM = static_cast<std::int32_t>(paired.size()) - 1;

    std::string out = file.substr(0, head + 4);
    out.append(reinterpret_cast<const char*>(&pairedM), 4);
    out.append(file, head + 8, sizeof(NetworkParams));
    out.append(reinterpret_cast<const char*>(stations.data()), stations.size() * sizeof(StationRecord));
    out.append(reinterpret_cast<const char*>(paired.data()), paired.size() * sizeof(MeasureRecord));
    return out;
}

// The data file with `code` on every measurement (cut to the field).
// Empty when the file is not in the layout.
inline std::string withCode(const std::string& file, const std::string& code) {
    if (file.size() < 4) return std::string();
    const std::size_t head = 4 + static_cast<unsigned char>(file[3]);
    std::int32_t S = 0, M = 0;
    if (file.size() < head + 8 + sizeof(NetworkParams)) return std::string();
    std::memcpy(&S, file.data() + head, 4);
    std::memcpy(&M, file.data() + head + 4, 4);
    const std::size_t measuresAt = head + 8 + sizeof(NetworkParams) + (static_cast<std::size_t>(S) + 1) * sizeof(StationRecord);
    if (S < 1 || M < 1 || file.size() != measuresAt + (static_cast<std::size_t>(M) + 1) * sizeof(MeasureRecord))
        return std::string();
    std::string out = file;
    for (std::int32_t r = 1; r <= M; ++r) {
        const std::size_t at = measuresAt + static_cast<std::size_t>(r) * sizeof(MeasureRecord);
        MeasureRecord m;
        std::memcpy(&m, out.data() + at, sizeof m);
        std::memset(m.code, 0, sizeof m.code);
        std::memcpy(m.code, code.data(), std::min(code.size(), sizeof m.code - 1));
        std::memcpy(&out[at], &m, sizeof m);
    }
    return out;
}

// A chain input: the header bytes given (the rest zero), then the data file.
inline std::string chainInput(const std::string& dataFile, const std::string& header = std::string()) {
    std::string h = header.substr(0, CHAIN_HEADER);
    h.resize(CHAIN_HEADER, '\0');
    return h + dataFile;
}

}  // namespace chainseeds
