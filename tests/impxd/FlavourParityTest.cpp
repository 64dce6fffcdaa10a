// Every reader's fixtures converted in both DPI flavours and imported: the
// two imports hold the same stations, sightings, values and codes.
#include "FlavourParity.h"
#include "ImpxdFixtures.h"

#include "mirvane/InstrumentFixtures.h"
#include "mirvane/ReaderFixtures.h"
#include "mirvane/ReaderTestSupport.h"

namespace {

struct ReaderCase {
    std::string name;
    mirvane::ReaderFunction reader;
    std::string input;
};

std::vector<ReaderCase> readerCases() {
    using namespace mirvane_test;
    std::vector<ReaderCase> cases = {
        {"GTS-7", mirvane::ConvertTopconGts7, CrLfLines(Gts7Fixture())},
        {"GTS-6", mirvane::ConvertTopconGts6, UnderscoreRecords(Gts6Fixture())},
        {"Topcon DL", mirvane::ConvertTopconDl, CrLfLines(TopconDlFixture())},
        {"GSI", mirvane::ConvertLeicaGsi, CrLfLines(LeicaGsiFixture())},
        {"Nikon RAW", mirvane::ConvertNikonRaw, CrLfLines(NikonRawFixture())},
        {"Pentax", mirvane::ConvertPentax, CrLfLines(PentaxFixture())},
        {"Zeiss", mirvane::ConvertZeiss, CrLfLines(ZeissFixture())},
        {"Geodimeter", mirvane::ConvertGeodimeter, CrLfLines(GeodimeterFixture())},
        {"3Ta5", mirvane::Convert3Ta5, CrLfLines(Uomz3Ta5Fixture())},
        {"SDL", mirvane::ConvertSokkiaSdl, CrLfLines(SdlFixture())},
        {"SCR raw", mirvane::ConvertSokkiaScrRaw, CrLfLines(ScrRawFixture())},
        // Codes that look like numbers, after a direction alone and after all
        // three values; a sighting with zenith angle and distance but no direction.
        {"Geodimeter, numeric codes and no direction", mirvane::ConvertGeodimeter,
         CrLfLines({"2=S1", "3=1.5", "4=12.345", "5=P1", "6=1.6", "7=50.0000", "5=P2", "4=12.3456", "7=60.0000",
                    "8=99.0000", "9=20.000", "5=P3", "4=7.5", "8=95.3704", "9=11.263"})},
        {"Nikon RAW, codes with a plus-minus sign", mirvane::ConvertNikonRaw,
         CrLfLines({"CO,Angle Units: Gons", Cp("ST,ST1,171±0.2,,,1.500,"),
                    Cp("SS,P1,1.650,123.456,10.0000,99.5000,x,171±0.2"), "SS,P2,1.650,23.456,20.0000,99.5000,x,12.345"})},
    };
    for (const SdrMemberCase& member : SdrMembers()) {
        cases.push_back({std::string(member.name) + " stations", member.reader, CrLfLines(SdrStationFixture(member))});
        cases.push_back(
            {std::string(member.name) + " levelling", member.reader, CrLfLines(SdrLevellingFixture(member))});
    }
    return cases;
}

}  // namespace

TEST(FlavourParity, EveryReadersFixtureImportsAlikeFromBothFlavours) {
    mirvane_test::RecordingNotice notice;
    mirvane::ScopedReaderNotice scoped(notice);
    for (const ReaderCase& c : readerCases()) {
        for (const bool codes : {true, false}) {
            SCOPED_TRACE(c.name + (codes ? ", codes" : ", no codes"));
            const mirvane_test::Conversion numeric = mirvane_test::Convert(c.reader, c.input, true, codes);
            const mirvane_test::Conversion keyword = mirvane_test::Convert(c.reader, c.input, false, codes);
            impxdtest::DpiRun numericRun, keywordRun;
            impxdtest::readDpi(numeric.dpi, numericRun);
            impxdtest::readDpi(keyword.dpi, keywordRun);
            ASSERT_TRUE(numericRun.ok) << numericRun.result.report;
            ASSERT_TRUE(keywordRun.ok) << keywordRun.result.report;
            EXPECT_GT(numericRun.result.measureCount(), 0);
            EXPECT_EQ(flavourparity::firstDifference(numericRun.result, keywordRun.result), "")
                << numeric.dpi << "\n" << keyword.dpi << "\n" << numericRun.result.report << "\n"
                << keywordRun.result.report;
        }
    }
}
