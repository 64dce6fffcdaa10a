// Writes the seed corpora of the fuzz targets from the tests' fixtures and
// the example project: `make_seeds FOLDER` fills FOLDER/<target>/. The
// plug-in's seeds are the files the converter writes from its fixtures.
#include "fuzz/ChainSeeds.h"
#include "mirvane/InstrumentFixtures.h"
#include "mirvane/ReaderFixtures.h"
#include "mirvane/ReaderTestSupport.h"
#include "mirvane/readers/ReaderNotice.h"
#include "mirvane/readers/Readers.h"
#include "pelox/platform/Cp1251.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace mirvane_test;

namespace {

fs::path root;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void seed(const std::string& target, const std::string& name, const std::string& bytes) {
    fs::create_directories(root / target);
    std::ofstream(root / target / name, std::ios::binary) << bytes;
}

class SilentNotice : public mirvane::ReaderNotice {
public:
    void warning(const std::string&, const std::string&) override {}
};

int serial = 0;

// Converter seeds (option byte: codes or none, then the file) and, from
// its outputs in both flavours, the plug-in's seeds.
void converterSeed(const char* reader, mirvane::ReaderFunction function, const std::string& input) {
    for (const char codes : {'\0', '\1'})
        seed(std::string("convert_") + reader, std::to_string(serial) + (codes ? "c" : ""), codes + input);
    for (bool numeric : {false, true}) {
        const Conversion run = Convert(function, input, numeric);
        if (!run.dpi.empty()) seed("impxd_measure", std::to_string(serial) + (numeric ? "n" : "k"), '\x01' + run.dpi);
        if (!run.kor.empty()) seed("impxd_points", std::to_string(serial) + (numeric ? "n" : "k"), run.kor);
    }
    ++serial;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    root = argv[1];
    SilentNotice notice;
    mirvane::ScopedReaderNotice scoped(notice);
    const fs::path examples = fs::path(PELOX_SOURCE_DIR) / "examples";

    seed("project_file", "example", readAll(examples / "Primer.plx"));
    seed("project_file", "codes",
         "[Project]\r\nCOMMENT=\"two\\nlines \\\"q\\\" \\\\ \\xE0\"\r\n\r\n[USER CODES]\r\nCODES=\"\\xE0\\xE1\\n\\xE2\\xE3\\n\"\r\n"
         "\r\n[Data_Files]\r\nCurrent=1\r\n1=a.pxd\r\nBrFiles=1\r\n");
    seed("point_file", "example", readAll(examples / "Primer/Data/Primer.kor"));
    seed("data_file", "example", readAll(examples / "Primer/Data/Primer.pxd"));
    const std::string exampleData = readAll(examples / "Primer/Data/Primer.pxd");
    seed("chain", "example", chainseeds::chainInput(exampleData));
    seed("chain", "face-pairs", chainseeds::chainInput(chainseeds::withFacePairs(exampleData)));
    // Trigonometric levelling, weight models 1 and 1, and the face pairs.
    seed("chain", "face-pairs-trig", chainseeds::chainInput(chainseeds::withFacePairs(exampleData),
                                                            std::string(12, '\0') + "\x85"));
    seed("export", "example", exampleData);
    seed("recode_table", "table", cp1251::fromUtf8("A ka тт\r\n; a comment\nA kb пт\nA kc zz\n"));

    const std::string gts7 = CrLfLines(Gts7Fixture()), gts6 = UnderscoreRecords(Gts6Fixture()),
                      dl = CrLfLines(TopconDlFixture());
    converterSeed("ConvertTopconGts7", mirvane::ConvertTopconGts7, gts7);
    converterSeed("ConvertTopconGts6", mirvane::ConvertTopconGts6, gts6);
    converterSeed("ConvertTopconDl", mirvane::ConvertTopconDl, dl);
    for (const std::string& input : {gts7, gts6, dl}) converterSeed("ConvertTopcon", mirvane::ConvertTopcon, input);
    converterSeed("ConvertLeicaGsi", mirvane::ConvertLeicaGsi, CrLfLines(LeicaGsiFixture()));
    converterSeed("ConvertNikonRaw", mirvane::ConvertNikonRaw, CrLfLines(NikonRawFixture()));
    converterSeed("ConvertNikonRaw", mirvane::ConvertNikonRaw, CrLfLines(NikonSignedCodesFixture()));
    converterSeed("ConvertPentax", mirvane::ConvertPentax, CrLfLines(PentaxFixture()));
    converterSeed("ConvertZeiss", mirvane::ConvertZeiss, CrLfLines(ZeissFixture()));
    converterSeed("ConvertGeodimeter", mirvane::ConvertGeodimeter, CrLfLines(GeodimeterFixture()));
    converterSeed("ConvertGeodimeter", mirvane::ConvertGeodimeter, CrLfLines(GeodimeterNumericCodesFixture()));
    converterSeed("Convert3Ta5", mirvane::Convert3Ta5, CrLfLines(Uomz3Ta5Fixture()));
    const std::string sdl = CrLfLines(SdlFixture()), scr = CrLfLines(ScrRawFixture());
    converterSeed("ConvertSokkiaSdl", mirvane::ConvertSokkiaSdl, sdl);
    converterSeed("ConvertSokkiaScrRaw", mirvane::ConvertSokkiaScrRaw, scr);
    for (const SdrMemberCase& member : SdrMembers()) {
        const std::string station = CrLfLines(SdrStationFixture(member));
        const std::string levelling = CrLfLines(SdrLevellingFixture(member));
        const bool kolida = member.kolida;
        const bool wide = member.wide;
        const char* name = kolida ? (wide ? "ConvertKolidaSdr3x" : "ConvertKolidaSdr2x")
                                  : (wide ? "ConvertSokkiaSdr3x" : "ConvertSokkiaSdr2x");
        for (const std::string& input : {station, levelling}) {
            converterSeed(name, member.reader, input);
            converterSeed(kolida ? "ConvertKolida" : "ConvertSokkia", kolida ? mirvane::ConvertKolida : mirvane::ConvertSokkia,
                          input);
        }
    }
    for (const std::string& input : {sdl, scr}) converterSeed("ConvertSokkia", mirvane::ConvertSokkia, input);

    // Inputs the targets stopped on. A station code that reads like a
    // levelling line's values; sightings before any station beside a real
    // point 1 (the stand-in takes another number).
    converterSeed("ConvertNikonRaw", mirvane::ConvertNikonRaw,
                  CrLfLines({"CO,Dist Units: Metres", "CO,Angle Units: Gons", "ST,100,0.5 1.25000,,,1.500,0,0",
                             "SS,7,1.600,50.000,10.0000,100.0000", "ST,101,ab 0.5 1.25000,,,1.500,0,0",
                             "SS,8,1.600,50.000,10.0000,100.0000"}));
    converterSeed("ConvertNikonRaw", mirvane::ConvertNikonRaw,
                  CrLfLines({"SS,1,1.5,10,20,99", "ST,1,,,,1.5", "SS,7,1.5,10,30,99"}));
    for (const SdrMemberCase& member : SdrMembers()) {
        const SdrLines sdr(member);
        // A staff sight while the stand-in station is pending: a foresight
        // with no backsight, then one after its backsight; points named like
        // keywords of the keyword flavour.
        const std::string standIn = CrLfLines({sdr.header(), sdr.observation("F9", "P1", "10", "100", "10", ""),
                                               sdr.sight(sdr.padded("7"), "12.5", "1.234", "FS"),
                                               sdr.sight(sdr.padded("6"), "12.5", "1.000", "BS"),
                                               sdr.sight(sdr.padded("7"), "12.5", "1.234", "FS")});
        const std::string keywords = CrLfLines({sdr.header(), sdr.sight("Nt", "10", "1.5", "BS"),
                                                sdr.sight("Cd", "10", "1.0", "FS"), sdr.sight("Cd", "10", "1.5", "BS"),
                                                sdr.sight("Nt", "10", "1.0", "FS")});
        for (const std::string& input : {standIn, keywords}) converterSeed(
            member.kolida ? "ConvertKolida" : "ConvertSokkia", member.kolida ? mirvane::ConvertKolida : mirvane::ConvertSokkia,
            input);
    }
    // A code of the data file is text: "4-nan" in the coordinate listing.
    seed("chain", "code-nan", chainseeds::chainInput(chainseeds::withCode(exampleData, "4-nan")));
    // Plan networks from chosen truth: a 10-gon intersection from two given
    // stations, and the same with the new point occupied, with noise.
    const std::string intersection("\x00\x00\x00\x00\x00\x00\x00\x27\x10\xf8\x2d\x13\x88\x01\x01\x00\x01\x01\x01\x01", 20);
    seed("chain_truth", "intersection-10gon", intersection);
    std::string occupied = intersection;
    occupied[0] = '\x08';
    occupied[15] = '\x01';
    seed("chain_truth", "intersection-occupied-noise", occupied + "\x43\x83");
    return 0;
}
