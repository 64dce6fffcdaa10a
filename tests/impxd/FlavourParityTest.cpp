// Every reader's fixtures converted in both DPI flavours and imported: the
// two imports hold the same stations, sightings, values and codes (the
// keyword file cut to the values a numeric line has places for).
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
    bool measures = true;  // false: every sighting lacks a value, neither flavour takes one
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
        {"3Ta5", mirvane::Convert3Ta5, CrLfLines(Uomz3Ta5Fixture()), false},
        {"SDL", mirvane::ConvertSokkiaSdl, CrLfLines(SdlFixture())},
        {"SCR raw", mirvane::ConvertSokkiaScrRaw, CrLfLines(ScrRawFixture())},
        {"Geodimeter, numeric codes", mirvane::ConvertGeodimeter, CrLfLines(GeodimeterNumericCodesFixture())},
        {"Nikon RAW, signed codes", mirvane::ConvertNikonRaw, CrLfLines(NikonSignedCodesFixture())},
        // Sightings before any station beside a real point 1: the stand-in takes another name.
        {"Nikon RAW, stand-in beside point 1", mirvane::ConvertNikonRaw,
         CrLfLines({"SS,1,1.5,10,20,99", "ST,1,,,,1.5", "SS,7,1.5,10,30,99"})},
        {"GTS-7, stand-in beside point 1", mirvane::ConvertTopconGts7,
         CrLfLines({"FS 1,1.5", "HD 10,25,-1.25", "STN 1,1.5", "FS 7,1.5", "HV 20,99"})},
        // Names that are keywords of the keyword flavour.
        {"Geodimeter, names like keywords", mirvane::ConvertGeodimeter,
         CrLfLines({"2=Nt", "3=1.5", "5=Cd", "7=10.0000", "8=99.0000", "9=20.000", "5=7", "7=20.0000", "2=5",
                    "5=Nt", "7=30.0000"})},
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
            impxdtest::readDpi(flavourparity::numericShare(keyword.dpi), keywordRun);
            ASSERT_EQ(numericRun.ok, c.measures) << numericRun.result.report;
            ASSERT_EQ(keywordRun.ok, c.measures) << keywordRun.result.report;
            EXPECT_EQ(numericRun.result.measureCount() > 0, c.measures);
            EXPECT_EQ(flavourparity::firstDifference(numericRun.result, keywordRun.result, numericRun.codes.table), "")
                << numeric.dpi << "\n" << keyword.dpi << "\n" << numericRun.result.report << "\n"
                << keywordRun.result.report;
        }
    }
}

TEST(FlavourParity, PointsNamedLikeKeywordsImportInBothFlavours) {
    // Station Nt, targets Cd and Nt (names of two letters, which a name may be):
    // none of them is taken for a keyword, and no line is refused.
    const std::string input = mirvane_test::CrLfLines(
        {"2=Nt", "3=1.5", "5=Cd", "7=10.0000", "5=7", "7=20.0000", "2=5", "5=Nt", "7=30.0000"});
    for (const bool numericFlavour : {true, false}) {
        SCOPED_TRACE(numericFlavour ? "numeric" : "keyword");
        const mirvane_test::Conversion run = mirvane_test::Convert(mirvane::ConvertGeodimeter, input, numericFlavour);
        impxdtest::DpiRun read;
        impxdtest::readDpi(run.dpi, read);
        ASSERT_TRUE(read.ok) << read.result.report;
        EXPECT_EQ(read.result.stationCount() - 1, 2) << read.result.report;
        EXPECT_EQ(read.result.measureCount(), 3) << read.result.report;
    }
}

TEST(FlavourParity, IdleStandInsOfAnyNumberHaveNoNumericTwin) {
    // The stand-in is "1" or the smallest number free in the file; with no
    // sighting under it the numeric flavour never writes it.
    struct Case {
        const char* keyword;
        const char* share;
    };
    const Case cases[] = {
        {"Stn 1 Vi 1\r\nStn A Vi 1.500\r\n", "Stn A Vi 1.500\r\n"},
        {"Stn 2 Vi 1\r\nStn A Vi 1.500\r\n", "Stn A Vi 1.500\r\n"},
        {"Stn 17  Vi 1\r\nStn A Nt B h -0.0845 D 58.890\r\n", "Stn A Nt B h -0.0845 D 58.890\r\n"},
        // A stand-in with a sighting under it, and stations that are no stand-ins.
        {"Stn 2 Vi 1\r\n Nt 7 Vs 1.600 R 10.0000\r\n", "Stn 2 Vi 1\r\nNt 7 Vs 1.600 R 10.0000\r\n"},
        {"Stn 2 Vi 1\r\n       Nt         Nt h     0.1524 D     6.096\r\n",
         "Stn 2 Vi 1\r\n       Nt         Nt h     0.1524 D     6.096\r\n"},
        {"Stn A1 Vi 1\r\nStn 5 Vi 1.500\r\n", "Stn A1 Vi 1\r\nStn 5 Vi 1.500\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        EXPECT_EQ(flavourparity::numericShare(c.keyword), c.share);
    }
}
