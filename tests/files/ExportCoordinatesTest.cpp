/*
 * Pins the bytes of three point lists: the coordinate file of exportKor in its Windows and DOS
 * forms, the register of exportRegister and the SDR list of exportSdr. The tests start mostly from
 * one adjusted network that also carries a separate register, then change a stage, a cofactor or a
 * coordinate. The stages decide whether Host is asked first, and its answer decides whether
 * anything is written. The two tables hold different points, so the rows show which one was
 * listed.
 */
#include "files/ExportTestSupport.h"
#include "pelox/files/ExportCoordinates.h"

#include <cmath>
#include <limits>

using namespace exporttest;

namespace {

// Reference MIK conversion: cp1251 letters 0xC0..0xFF move down by 0x40.
std::string mik(const std::string& cp) {
    std::string out = cp;
    // The shift keeps length and alphabetical order: т goes from 0xF2 to 0xB2. The cast is needed
    // because plain char may be signed, and a Cyrillic byte would then compare below 0xC0.
    for (char& c : out)
        if (static_cast<unsigned char>(c) >= 0xC0) c = static_cast<char>(static_cast<unsigned char>(c) - 0x40);
    return out;
}

// Given тт1 (class 4), new пт25 (class 5, no height) and new тт25 (class 0,
// H exactly 10000 m: no height either); plan Me 2.
std::unique_ptr<ProjectStore> adjustedNetwork() {
    auto s = newStore();
    s->commDat.object = cp1251::fromUtf8("Тест");
    Network net;
    net.points = {{makePointNumber(4, 1, 1), 4700123.456, 8512345.678, 512.3456, 3},
                  {makePointNumber(5, 2, 25), 4701000.5, 8511999.25, 100000.0, 9},
                  {makePointNumber(0, 1, 25), 4702000.0, 8513000.0, 10000.0, 7}};
    net.firstNewPoint = 2;
    net.into(*s);
    s->Np[0].mAlpha = 2.0f;
    // With Me 2 these give round results: mx = 2 * sqrt(4) = 4, my = 2 * sqrt(9) = 6, Rxy = 3 /
    // sqrt(4 * 9) = 0.5. The mh set here stays out of the lists, as the point has no height.
    s->Stn[2].Qxx = 4.0f;
    s->Stn[2].Qyy = 9.0f;
    s->Stn[2].Qxy = 3.0f;
    s->Stn[2].mh = 3.0f;
    s->Stn[3].Qxx = 1.0f;
    s->Stn[3].Qyy = 1.0f;
    s->Stn[3].mh = 1.5f;
    s->Stn[1].Qxx = 1.0f;  // given points show no correlation
    s->Stn[1].Qyy = 1.0f;
    s->Stn[1].Qxy = 0.5f;
    s->planStage = 3;
    s->heightStage = 3;
    // This point has no height, so exportKor prints its height class 6 and height error 3.5 as 0;
    // the next one keeps its 4 and 1.50.
    addRegisterPoint(*s, makeRegisterNumber(2, 8, 15), 4600000.5, 8400000.25, 100000.0, 6, 1.5f, 2.5f, 0.125f, 3.5f);
    addRegisterPoint(*s, makeRegisterNumber(0, 0, 7), 4700000.0, 8500000.0, 250.5, 4, 0.0f, 0.0f, 0.0f, 1.5f);
    return s;
}

// The origin is the smallest network X and Y cut down to 10 km: 4700123.456 gives 4700000 and
// 8511999.25 gives 8510000.
const char* const korHead =
    "Par korsys 1970  nzon 9  Xo 4700000 Yo 8510000\n"
    " Номер Клас      X           Y    Клас   H         Mx     My    Rxy      Mh\n";

}  // namespace

TEST(ExportCoordinates, CoordinateFileOfTheAdjustedNetwork) {
    auto s = adjustedNetwork();
    Host host;
    bool result = false;
    const std::string bytes = written([&](TextFile& f) { return exportKor(*s, f, false, host); }, &result);
    EXPECT_TRUE(result);
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(bytes, file(std::string("ОБЕКТ: Тест\n") + korHead +
                          "     тт1  4 4700123.456 8512345.678  3  512.3456    2.0    2.0   0.000    0.00\n"
                          "    пт25  5 4701000.500 8511999.250  0    0.0000    4.0    6.0   0.500    0.00\n"
                          "    тт25  0 4702000.000 8513000.000  0    0.0000    2.0    2.0   0.000    0.00\n"));
}

TEST(ExportCoordinates, CoordinateFileAsksBeforeListingTheRegister) {
    const std::string question = "  Не са извършени всички изчисления.\nЩе бъде изведен списъкът на точките?";
    for (bool ok : {false, true}) {
        auto s = adjustedNetwork();
        s->heightStage = 2;  // only the plan adjustment done
        Host host;
        host.answer = ok;
        bool result = !ok;
        // An unfinished height adjustment is enough to raise the question, and a yes then lists
        // the register instead of the network.
        const std::string bytes = written([&](TextFile& f) { return exportKor(*s, f, false, host); }, &result);
        ASSERT_EQ(host.questions.size(), 1u);
        EXPECT_EQ(host.questions[0], question);
        EXPECT_EQ(result, ok);
        if (!ok) {
            EXPECT_EQ(bytes, "");
            continue;
        }
        // The register, yet the origin still comes from the network table.
        EXPECT_EQ(bytes, file(std::string("ОБЕКТ: Тест\n") + korHead +
                              "    пт15  8 4600000.500 8400000.250  0    0.0000    1.5    2.5   0.125    0.00\n"
                              "       7  0 4700000.000 8500000.000  4  250.5000    0.0    0.0   0.000    1.50\n"));
    }
}

TEST(ExportCoordinates, EmptyRegisterWithNothingComputedGivesTheHeadOnly) {
    auto s = newStore();
    Host host;
    // Host says yes unless told otherwise, so writing goes on. With no point to lower them, both
    // origins come out as 10000000.
    const std::string bytes = written([&](TextFile& f) { return exportKor(*s, f, false, host); });
    EXPECT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(bytes, file("ОБЕКТ: \nPar korsys 1970  nzon 9  Xo 10000000 Yo 10000000\n"
                          " Номер Клас      X           Y    Клас   H         Mx     My    Rxy      Mh\n"));
}

TEST(ExportCoordinates, DosFlavourUsesOemObjectLineAndMikCaptionAndNames) {
    auto s = adjustedNetwork();
    Host host;
    const std::string bytes = written([&](TextFile& f) { return exportKor(*s, f, true, host); });
    // Two DOS code pages meet in one file: the object line is cp866, where т is E2, while caption
    // and names are MIK, where it is B2. Names are padded to 6 characters, not 8. The literals
    // below are split after the hex escapes because a digit that follows would be read as part of
    // the escape.
    const std::string caption =
        mik(cp1251::fromUtf8(" Номер Клас      X           Y    Клас   H         Mx     My    Rxy      Mh"));
    // cp866: О 8E, Б 81, Е 85, К 8A, Т 92, е A5, с E1, т E2.
    const std::string expected =
        std::string("\x8E\x81\x85\x8A\x92: \x92\xA5\xE1\xE2\r\n") +
        "Par korsys 1970  nzon 9  Xo 4700000 Yo 8510000\r\n" + caption + "\r\n" +
        "   \xB2\xB2" "1  4 4700123.456 8512345.678  3  512.3456    2.0    2.0   0.000    0.00\r\n"
        "  \xAF\xB2" "25  5 4701000.500 8511999.250  0    0.0000    4.0    6.0   0.500    0.00\r\n"
        "  \xB2\xB2" "25  0 4702000.000 8513000.000  0    0.0000    2.0    2.0   0.000    0.00\r\n";
    EXPECT_EQ(bytes, expected);
}

TEST(ExportCoordinates, DosNameLongerThanSixIsWrittenInFull) {
    auto s = adjustedNetwork();
    s->Stn[1].number = makePointNumber(4, 1, 123456);
    Host host;
    const std::string bytes = written([&](TextFile& f) { return exportKor(*s, f, true, host); });
    // The name has 8 characters in a column of 6. Searching from the line end shows that nothing
    // was cut or put before it.
    EXPECT_NE(bytes.find("\r\n\xB2\xB2" "123456  4 4700123.456"), std::string::npos);
}

TEST(ExportCoordinates, OriginCutsTheSmallestCoordinatesToWhole10Km) {
    auto s = adjustedNetwork();
    KorOrigin o = korOrigin(*s);
    EXPECT_EQ(o.Xo, 4700000);
    EXPECT_EQ(o.Yo, 8510000);
    // Neither value may reach the origin: the NaN has no order, and -1e300 would win as the
    // smallest Y.
    s->Stn[2].X = std::numeric_limits<double>::quiet_NaN();
    s->Stn[3].Y = -1e300;
    o = korOrigin(*s);
    EXPECT_EQ(o.Xo, 4700000);
    EXPECT_EQ(o.Yo, 8510000);
}

TEST(ExportCoordinates, BrokenCofactorsAndValuesPrintNoNaN) {
    auto s = adjustedNetwork();
    // A bad Qxx spoils only what depends on it: mx and Rxy print as 0, while my stays 2 * sqrt(9)
    // = 6.
    s->Stn[2].Qxx = -4.0f;  // sqrt of a negative cofactor
    s->Stn[3].Qxx = 0.0f;   // correlation over a zero cofactor
    s->Stn[3].Qxy = 1.0f;
    s->Stn[3].X = std::numeric_limits<double>::infinity();
    Host host;
    const std::string kor = written([&](TextFile& f) { return exportKor(*s, f, false, host); });
    const std::string reg = written([&](TextFile& f) { return exportRegister(*s, f, "T", host); });
    for (const std::string& text : {kor, reg}) {
        EXPECT_EQ(text.find("nan"), std::string::npos) << text;
        EXPECT_EQ(text.find("inf"), std::string::npos) << text;
    }
    EXPECT_NE(kor.find(file("    пт25  5 4701000.500 8511999.250  0    0.0000    0.0    6.0   0.000    0.00\n")),
              std::string::npos);
    const NetworkPointErrors e = networkPointErrors(*s, 2);
    EXPECT_EQ(e.mx, 0.0);
    EXPECT_DOUBLE_EQ(e.ms, 2.0 * std::sqrt(5.0));  // Qxx + Qyy = 5 is positive
}

TEST(ExportCoordinates, RegisterOfTheNetwork) {
    auto s = adjustedNetwork();
    Host host;
    bool result = false;
    // The object line takes the title passed in, not the object name in the store. ms is Me *
    // sqrt(Qxx + Qyy): 2 * sqrt(2) = 2.8 for the first point, 2 * sqrt(13) = 7.2 for the second.
    const std::string bytes =
        written([&](TextFile& f) { return exportRegister(*s, f, cp1251::fromUtf8("PELOX - Тест"), host); }, &result);
    EXPECT_TRUE(result);
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(bytes,
              file("Обект: PELOX - Тест\n"
                   " Номер      Име          X[m]      mx       Y[m]      my    ms  Кл.H   H[m]      mh\n"
                   "     1       тт1(4)  4700123.456   2.0  8512345.678   2.0   2.8   3  512.3456   0.0\n"
                   // Points without height: none written, not 0.0000.
                   "     2      пт25(5)  4701000.500   4.0  8511999.250   6.0   7.2   0                \n"
                   "     3      тт25(0)  4702000.000   2.0  8513000.000   2.0   2.8   0                \n"));
}

TEST(ExportCoordinates, RegisterAsksAndWritesTheTableAsItStandsOrNothing) {
    for (bool ok : {false, true}) {
        auto s = adjustedNetwork();
        // Here the plan stage raises the question. A yes writes the network table, as the row of
        // тт25 shows, and does not turn to the register as exportKor does.
        s->planStage = 2;
        Host host;
        host.answer = ok;
        bool result = !ok;
        const std::string bytes = written([&](TextFile& f) { return exportRegister(*s, f, "T", host); }, &result);
        ASSERT_EQ(host.questions.size(), 1u);
        EXPECT_EQ(host.questions[0], "  Не е извършено изчисление.\nРегистърът на точките не може да бъде изведен !!!");
        EXPECT_EQ(result, ok);
        if (ok)
            EXPECT_NE(bytes.find(file("     3      тт25(0)")), std::string::npos);
        else
            EXPECT_EQ(bytes, "");
    }
}

TEST(ExportCoordinates, SdrListOfTheRegisterWithStoredHeights) {
    auto s = adjustedNetwork();
    s->planStage = 0;  // asks nothing, whatever the stages
    // A register number is code * 10^8 + class * 10^6 + serial: 2, 8 and 15 give 208000015. Code
    // 22 gives 2200000001, beyond a signed 32-bit value, and appears as -2094967295. X follows the
    // number without a space.
    addRegisterPoint(*s, makeRegisterNumber(22, 0, 1), 1.0, 2.0, 3.0);
    bool result = false;
    // exportSdr takes no Host and so cannot ask. It writes 100000.0000 where exportKor gives
    // 0.0000 for the same point.
    const std::string bytes = written([&](TextFile& f) { return exportSdr(*s, f); }, &result);
    EXPECT_TRUE(result);
    EXPECT_EQ(bytes, file("00EDSDR33    V04                        211111\n"
                          "10NMPelox   .sdr    111111\n"
                          "08NM       2080000154600000.500       8400000.250   100000.0000\n"
                          "08NM               74700000.000       8500000.000    250.5000\n"
                          "08NM      -20949672951.000             2.000            3.0000\n"));
}
