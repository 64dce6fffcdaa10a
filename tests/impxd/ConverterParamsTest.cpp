// The converter's parameter lines: one set of values in both flavours, and
// no a-priori errors the instrument stated, so the import does not offer
// them as the file's (its classes go with the classes of its points and
// are); values of any other file are taken as before.
#include "ImpxdFixtures.h"

#include "mirvane/readers/OutText.h"
#include "mirvane/readers/OutputHeaders.h"

#include <cstring>
#include <fstream>
#include <iterator>

using namespace impxdtest;

namespace {

// A station and a sighting after the header, in the flavour's own lines.
std::string stationAndSighting(bool numeric) {
    return numeric ? "1  1.500\r\n               2  1.600   10.0000  100.0000    50.000 *\r\n"
                   : "Stn 1 Vi 1.500\r\n Nt               2 Vs  1.600 R    10.0000 Z   100.0000 S     50.000\r\n";
}

// The header as the converter writes it.
std::string converterHeader(bool numeric) {
    TempDir dir;
    const std::string path = dir.file("head", "");
    mirvane::OutText out;
    EXPECT_TRUE(out.open(path));
    mirvane::WriteDpiHeader(out, mirvane::DpiObjectLine("SDR3x"), mirvane::DpiCaption::Short, numeric);
    EXPECT_TRUE(out.close());
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string withObjectLine(const std::string& text, const std::string& objectLine) {
    return objectLine + text.substr(text.find('\n'));
}

}  // namespace

TEST(ConverterParams, BothFlavoursOfTheConverterStateTheSameValues) {
    // Read under an object line of no converter, the values are taken: the
    // two flavours give the same block.
    DpiRun numeric, keyword;
    readDpi(withObjectLine(converterHeader(true), cp("Обект: ръчно")) + stationAndSighting(true), numeric);
    readDpi(withObjectLine(converterHeader(false), cp("Обект: ръчно")) + stationAndSighting(false), keyword);
    ASSERT_TRUE(numeric.ok && keyword.ok) << numeric.result.report << keyword.result.report;
    ASSERT_TRUE(numeric.result.paramsFound && keyword.result.paramsFound);
    const NetworkParams& n = numeric.result.params;
    const NetworkParams& k = keyword.result.params;
    EXPECT_EQ(std::memcmp(&n, &k, sizeof n), 0);
    EXPECT_EQ(n.Klasp, 7);
    EXPECT_EQ(n.Klasv, 6);
    EXPECT_FLOAT_EQ(n.Mr, k.Mr);
    EXPECT_FLOAT_EQ(n.Mz, k.Mz);
}

TEST(ConverterParams, TheConvertersConstantErrorsAreNotOfferedAsTheFilesValues) {
    const std::string converterObject = cp("Обект: SDR3x измервания в метри и гради");
    const std::string numericBody = cp("NS   I      NT   T        R         Z          S\r\n") + stationAndSighting(true);
    const std::string keywordBody = stationAndSighting(false);
    const struct {
        const char* name;
        std::string text;
        bool errorsTaken;
    } cases[] = {
        {"numeric, as written now", converterHeader(true) + stationAndSighting(true), false},
        {"keyword, as written now", converterHeader(false) + stationAndSighting(false), false},
        {"numeric of an earlier release",
         converterObject + "\r\n7  40   5   5    0   1  2  0  5  60   3   5\r\n" + numericBody, false},
        {"keyword of an earlier release",
         converterObject + "\r\nParm Klasp 7 Mr 25.0 a 3.0 b 3.0 c 0.0 tci 1.0 tcs 5.0\r\n"
                           "Parm Klasv 5 Mz 50.0 tvi 5.0 tvs 5.0\r\n" + keywordBody,
         false},
        // Values a surveyor put in by hand are the file's.
        {"converter's file, one value changed",
         converterObject + "\r\n7  40   5   5    0   1  2  0  5  60   3   4\r\n" + numericBody, true},
        {"keyword, the second line changed",
         converterObject + "\r\nParm Klasp 7 Mr 25.0 a 3.0 b 3.0 c 0.0 tci 1.0 tcs 5.0\r\n"
                           "Parm Klasv 5 Mz 12.0 tvi 5.0 tvs 5.0\r\n" + keywordBody,
         true},
        // The same values in a file of the program itself are its project's.
        {"the program's numeric export",
         cp("Обект: PELOX - Тест\r\n") + "7 25 3 3 0 1 5 0 6 50 5 5 0 0\r\n" +
             cp("  Nst      Vi     Nt     Vs       R          Z          S\r\n") + stationAndSighting(true),
         true},
        {"the program's keyword export",
         cp("ОБЕКТ: Тест\r\n") + " Parm Klasp 7 Mr 25.0 a 3.0 b 3.0 c 0.0 tci 1.0 tcs 5.0\r\n"
                                 " Parm Klasv 6 Mz 50.0 tvi 5.0 tvs 5.0\r\n" + keywordBody,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DpiRun run;
        readDpi(c.text, run);
        ASSERT_TRUE(run.ok) << run.result.report;
        ASSERT_EQ(run.result.stationCount(), 2);
        const NetworkParams& p = run.result.params;
        const NetworkParams caller = someParams();
        EXPECT_TRUE(run.result.paramsFound);
        EXPECT_EQ(p.Klasp, 7);  // the file's class, always
        const bool said = run.result.report.find(cp("постоянните на конвертора")) != std::string::npos;
        EXPECT_EQ(said, !c.errorsTaken) << run.result.report;
        if (!c.errorsTaken) {
            for (const float NetworkParams::*error : {&NetworkParams::Mr, &NetworkParams::a, &NetworkParams::b,
                                                      &NetworkParams::c, &NetworkParams::tci, &NetworkParams::tcs,
                                                      &NetworkParams::Mz, &NetworkParams::tvi, &NetworkParams::tvs,
                                                      &NetworkParams::mdh})
                EXPECT_EQ(p.*error, caller.*error);
        } else {
            EXPECT_NE(p.Mr, caller.Mr);
        }
    }
}
