// The whole chain of "Всичко" on the example project with the input as its
// point file edits, adjustment parameters and data file: whatever the readers
// take, every stage ends without a crash, and after each stage every table
// value is finite and no listing or protocol prints "nan", "inf" or a field
// of stars.
//
// Input: HEADER bytes (zero: leave as it is), then the data file.
//   0..11   parameters Klasp Mr a b c tci tcs Klasv Mz tvi tvs mdh: (byte - 1)
//           steps of the parameter, 255 an extreme value
//   12      weight models and levelling kind, taken when bit 7 is set
//   13..16  the four least angles of the plan network
//   17..34  three point edits: point, field, a signed 32-bit amount
#include "fuzz/ChainSeeds.h"
#include "fuzz/FuzzSupport.h"

#include "pelox/compute/chain/CalcChain.h"
#include "pelox/compute/core/ComputeHost.h"
#include "pelox/compute/core/FiniteTables.h"
#include "pelox/compute/core/InitComputation.h"
#include "pelox/files/DataFile.h"
#include "pelox/files/PointFile.h"
#include "pelox/files/ProjectFile.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/ProjectStore.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t HEADER = chainseeds::CHAIN_HEADER;

class QuietHost : public ComputeHost {
public:
    void showMessage(MessageKind, const std::string&, const std::string&) override {}
    void openAdjustmentParameters() override {}
    void beginWait() override {}
    void endWait() override {}
};

// A copy of the example project in the scratch folder; its project file.
const std::string& examplePlx() {
    static const std::string plx = [] {
        const fs::path work = fuzz::scratchFolder();
        fs::copy(PELOX_SOURCE_DIR "/examples", work, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return (work / "Primer.plx").string();
    }();
    return plx;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::string& examplePointFile() {
    static const std::string bytes = readAll(fuzz::scratchFolder() + "/Primer/Data/Primer.kor");
    return bytes;
}

std::int32_t amountAt(const std::uint8_t* h) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | h[i];
    return static_cast<std::int32_t>(v);
}

// The example's point file with the header's edits, as the reader gets it.
std::string editedPointFile(const std::uint8_t* h) {
    std::string bytes = examplePointFile();
    for (int e = 0; e < 3; ++e) {
        const std::uint8_t* edit = h + 17 + 6 * e;
        const std::size_t count = bytes.size() / sizeof(PointRecord);
        if (edit[0] == 0 || count == 0) continue;
        const std::size_t at = (edit[0] - 1u) % count * sizeof(PointRecord);
        PointRecord p;
        std::memcpy(&p, bytes.data() + at, sizeof p);
        const std::int32_t amount = amountAt(edit + 2);
        switch (edit[1] % 8) {
        case 0: p.X += amount * 0.001; break;
        case 1: p.Y += amount * 0.001; break;
        case 2: p.H += amount * 0.001; break;
        case 3: p.H = 100000.0; break;  // no height
        case 4: p.heightClass = amount; break;
        case 5: p.mx = p.my = p.mh = static_cast<float>(std::fabs(amount * 0.01)); break;
        case 6: p.number = static_cast<std::uint32_t>(amount); break;
        default: bytes.erase(at, sizeof p); continue;
        }
        std::memcpy(&bytes[at], &p, sizeof p);
    }
    return bytes;
}

float parameter(std::uint8_t b, float step, float keep) {
    if (b == 0) return keep;
    return b == 255 ? 1e30f : static_cast<float>(b - 1) * step;
}

void applyParameters(NetworkParams& p, const std::uint8_t* h) {
    p.Klasp = h[0] == 0 ? p.Klasp : h[0] == 255 ? 2000000000 : h[0] - 1;
    p.Mr = parameter(h[1], 0.5f, p.Mr);
    p.a = parameter(h[2], 0.5f, p.a);
    p.b = parameter(h[3], 0.5f, p.b);
    p.c = parameter(h[4], 0.5f, p.c);
    p.tci = parameter(h[5], 0.5f, p.tci);
    p.tcs = parameter(h[6], 0.5f, p.tcs);
    p.Klasv = h[7] == 0 ? p.Klasv : h[7] == 255 ? 2000000000 : h[7] - 1;
    p.Mz = parameter(h[8], 0.5f, p.Mz);
    p.tvi = parameter(h[9], 0.5f, p.tvi);
    p.tvs = parameter(h[10], 0.5f, p.tvs);
    p.mdh = parameter(h[11], 0.2f, p.mdh);
    if (h[12] & 0x80) {
        p.planWeightModel = static_cast<std::int16_t>(h[12] & 3);
        p.heightWeightModel = static_cast<std::int16_t>((h[12] >> 2) & 3);
        p.geomLevelling = static_cast<std::int16_t>((h[12] >> 4) & 1);
    }
    p.minAngleForward = parameter(h[13], 0.5f, p.minAngleForward);
    p.minAngleLinearAngular = parameter(h[14], 0.5f, p.minAngleLinearAngular);
    p.minAngleResection = parameter(h[15], 0.5f, p.minAngleResection);
    p.minAngleLinear = parameter(h[16], 0.5f, p.minAngleLinear);
}

fs::path resultsFolder() { return fs::path(fuzz::scratchFolder()) / "Primer" / "Results"; }

void clearResults() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(resultsFolder(), ec)) fs::remove(entry.path(), ec);
}

const char* const kNotFinite[] = {"nan", "inf", "NAN", "INF", "-nan"};

// Texts of the input that the listings print as they stand: the project's
// path in the headers and the codes of the measurements and detail points.
// A code is text, "4-nan" as good as any.
std::vector<std::string> printedTexts(const ProjectStore& s) {
    std::vector<std::string> texts{fuzz::scratchFolder()};
    const auto add = [&texts](const char* code, std::size_t size) {
        const std::string text(code, strnlen(code, size));
        bool marked = text.find("****") != std::string::npos;
        for (const char* bad : kNotFinite) marked = marked || text.find(bad) != std::string::npos;
        if (marked) texts.push_back(text);
    };
    const int rows = s.stationCount < MAXPOINTS ? s.stations[s.stationCount].first : 0;
    for (int r = 1; r < rows && r < MAXMEASURES; ++r) add(s.measurements[r].code, sizeof s.measurements[r].code);
    for (int d = 1; d < s.detailPointCount && d < MAXDETAILS; ++d)
        add(s.detailPoints[d].code, sizeof s.detailPoints[d].code);
    return texts;
}

// "nan", "inf" or a blank-separated field of four or more stars (the fixed
// writer's fill for a value that is not finite; "***" is a mark) outside
// the texts the input gave.
void checkText(std::string text, const std::string& where, const std::vector<std::string>& given) {
    for (const std::string& printed : given) {
        if (printed.empty()) continue;
        for (std::size_t at = text.find(printed); at != std::string::npos; at = text.find(printed, at))
            text.replace(at, printed.size(), printed.size(), '#');
    }
    for (const char* bad : kNotFinite) {
        if (text.find(bad) != std::string::npos) {
            std::fprintf(stderr, "fuzz: \"%s\" in %s\n", bad, where.c_str());
            fuzz::fail("a listing prints a value that is not finite");
        }
    }
    std::size_t stars = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        if (c == '*') {
            ++stars;
            continue;
        }
        const bool fieldEnd = c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '|';
        const bool fieldStart = i == stars || text[i - stars - 1] == ' ' || text[i - stars - 1] == '\n' ||
                                text[i - stars - 1] == '\t' || text[i - stars - 1] == '|';
        if (stars >= 4 && fieldEnd && fieldStart) {
            std::fprintf(stderr, "fuzz: a field of stars in %s at byte %zu\n", where.c_str(), i - stars);
            fuzz::fail("a listing prints a value that is not finite");
        }
        stars = 0;
    }
}

bool finite(double v) { return std::isfinite(v); }

void checkStore(ProjectStore& s) {
    const std::size_t kept = s.protocolText.size();
    if (checkFiniteTables(s) != 1) {
        std::fprintf(stderr, "%s\n", s.protocolText.substr(kept).c_str());
        fuzz::fail("a working table holds a value that is not finite");
    }
    for (int p = 1; p <= s.br_points && p < MAXREGISTER + 1; ++p) {
        PointRecord r{};
        if (!s.getPointAt(p, r)) continue;
        if (!finite(r.X) || !finite(r.Y) || !finite(r.H) || !finite(r.He) || !finite(r.mx) || !finite(r.my) ||
            !finite(r.r) || !finite(r.mh) || !finite(r.mhe))
            fuzz::fail("the register holds a value that is not finite");
    }
    for (int d = 1; d < s.detailPointCount && d < MAXDETAILS; ++d) {
        const DetailPoint& p = s.detailPoints[d];
        if (!finite(p.X) || !finite(p.Y) || !finite(p.H)) fuzz::fail("a detail point is not finite");
    }
    const std::vector<std::string> given = printedTexts(s);
    checkText(s.protocolText, "the protocol", given);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(resultsFolder(), ec))
        checkText(readAll(entry.path()), entry.path().filename().string(), given);
}

void afterStage(void* store) { checkStore(*static_cast<ProjectStore*>(store)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto store = std::make_unique<ProjectStore>();
    std::uint8_t header[HEADER] = {};
    const std::size_t headerSize = size < HEADER ? size : HEADER;
    if (headerSize) std::memcpy(header, data, headerSize);

    store->resetProject();
    initCodeTable();
    const std::string& plx = examplePlx();
    DataFileListEntries list;
    std::vector<std::string> warnings;
    if (!readProjectFile(*store, plx, list, warnings).ok()) fuzz::fail("the example project cannot be read");
    store->projectPath = plx;
    const std::string points = editedPointFile(header);
    if (!readPointFile(*store, fuzz::writeInput("chain.kor", reinterpret_cast<const std::uint8_t*>(points.data()),
                                                points.size()))
             .ok())
        return 0;
    if (!readDataFile(*store, fuzz::writeInput("chain.pxd", data + headerSize, size - headerSize)).ok()) return 0;
    applyParameters(store->params, header);
    initComputation(*store);
    clearResults();
    QuietHost host;
    runAllStages(*store, host, afterStage, store.get());
    checkStore(*store);
    return 0;
}
