/*
 * Exercises the accuracy-estimate texts, the histogram geometry, the listing and text files on
 * disk, and finally the dialog that shows them. The helpers put made-up estimates into a
 * ProjectStore, whose slots count from 1, and the code under test is read back from it. The text,
 * histogram and file tests need no display, while the two dialog tests create real widgets. Store
 * texts are cp1251, so expected strings pass through cp1251::lit, whereas captions and histogram
 * texts are compared with plain literals.
 */
#include "dialogs/DialogTestApp.h"

#include "pelox/compute/core/Statistics.h"
#include "pelox/dialogs/DialogText.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/views/OtiDialog.h"
#include "pelox/views/OtiDialogTexts.h"
#include "pelox/views/ResultTextSave.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

// The length matters to the expected box: 6 characters of border and number, 23 of fixed words,
// these 28 and 3 at the end make exactly 60, so the title line needs no padding.
const char* const TITLE_1 = "Двойната колимационна грешка";  // 28 letters

// A filled estimate: 30 values, sigma 2, mean 0.5 (not removed).
void fill(AccuracyEstimate& e, int kept)
{
    e.kept = kept;
    e.given = kept;
    e.filled = 1;
    e.sigma = 2.0f;
    e.mean = 0.5f;
    e.rms = 2.1f;
    e.meanAbs = 1.6f;
    e.probableError = 1.3f;
    e.positives = kept / 2;
    e.meanRemoved = 0;
    for (int k = 1; k <= ESTIMATEBINS; ++k)
        e.bins[k] = 0;
    // These two bins meet at zero: bin 13 covers [0, 0.5 sigma) and bin 12 lies just left of it.
    // The 6 of 30 values give the bar height that the geometry test works out.
    e.bins[12] = 6;
    e.bins[13] = 6;
}

std::unique_ptr<ProjectStore> storeWithTitles()
{
    auto store = std::make_unique<ProjectStore>();
    // Every slot gets the same title, so tests tell estimates apart by the number printed before
    // it. Only the title is set, which leaves the slot without data until fill() runs.
    for (int slot = 1; slot <= LASTESTIMATE; ++slot)
        store->accuracyEstimates[slot].title = cp1251::lit(TITLE_1);
    return store;
}

std::string repeat(char c, int n)
{
    return std::string(static_cast<std::size_t>(n), c);
}

}  // namespace

TEST(OtiDialogTexts, EmptySlotShowsTheNoDataBoxWithoutItsMargin)
{
    const auto store = storeWithTitles();
    // The box is 60 characters wide; its 13-blank margin and its last line
    // break go.
    const std::string expected = std::string("\n") + " " + repeat('_', 58) + "\n" +
                                 "|" + repeat(' ', 58) + "|\n" +
                                 cp1251::lit("|  1. Оценка на точността от Двойната колимационна грешка  |") + "\n" +
                                 "|" + repeat('-', 58) + "|\n" +
                                 cp1251::lit("|    Няма данни !!!") + repeat(' ', 40) + "|\n" +
                                 "|" + repeat('_', 58) + "|";
    EXPECT_EQ(trimStatisticsText(formatStatistics(*store, 1)), expected);
    EXPECT_FALSE(otiSlotAvailable(*store, 1));
    EXPECT_EQ(trimStatisticsText(""), "");
    EXPECT_EQ(trimStatisticsText("ab            cd\n"), "abcd");  // 12 blanks: only blanks go, never text
}

TEST(OtiDialogTexts, FilledSlotKeepsEveryLineAndCaptionsAndPaths)
{
    auto store = storeWithTitles();
    fill(store->accuracyEstimates[5], 30);
    EXPECT_TRUE(otiSlotAvailable(*store, 5));
    const std::string full = formatStatistics(*store, 5);
    const std::string shown = trimStatisticsText(full);
    // Each line loses exactly the margin: 13 bytes a line, and the last byte.
    std::size_t lines = 0;
    for (const char c : full)
        lines += c == '\n';
    // One line break has no margin before it, like the bare break that opens the empty box, hence
    // lines - 1. The byte count works because cp1251 stores a Cyrillic letter in one byte.
    EXPECT_EQ(shown.size(), full.size() - 13 * (lines - 1) - 1);
    const std::string keptLine = std::string(cp1251::lit("|  Брой на допустимите разлики      n        ")) + "     30" + "       |\n";
    EXPECT_NE(shown.find(keptLine), std::string::npos);

    EXPECT_STREQ(otiCaption(1), "  1. Двойната колимационна грешка");
    EXPECT_STREQ(otiCaption(24), "24. Разлики в котите dh от геодезичекста снимка");
    // One past the last slot yields an empty string, not a null pointer, which EXPECT_STREQ would
    // tell apart.
    EXPECT_STREQ(otiCaption(25), "");

    store->projectPath = "/w/obekt.plx";
    // The project's extension is dropped and the rest becomes the folder that holds Results.
    EXPECT_EQ(otiSlotPath(*store, 5), "/w/obekt/Results/Oti5.lis");
    EXPECT_EQ(otiAllPath(*store), "/w/obekt/Results/Oti.lis");
}

TEST(OtiDialogHistogram, FilledSlotGeometry)
{
    AccuracyEstimate e{};
    fill(e, 30);
    // w 765, h 300: 100 pixels a sigma, 340 a unit of density, centre 382,
    // axis at 250; the mean 0.5 / sigma 2 puts the mean line at 382 + 25.
    const HistogramPicture picture = histogramPicture(e, 765, 300, buildDensityTable());
    ASSERT_TRUE(picture.drawn);
    ASSERT_GE(picture.texts.size(), 3u);
    EXPECT_EQ(picture.texts[0].text, "Брой елементи на изследвания нормиран ред = 30");
    EXPECT_EQ(picture.texts[1].text, "Математическо очакване = 0.5");
    EXPECT_EQ(picture.texts[2].text, "Систематичната грешка не е отстранена.");

    ASSERT_EQ(picture.bars.size(), 24u);
    const HistogramBar& bar13 = picture.bars[12];  // [0, 0.5 sigma)
    EXPECT_EQ(bar13.x, 382);
    EXPECT_EQ(bar13.width, 50);
    EXPECT_EQ(bar13.top, 250 - 2 * 340 * 6 / 30);  // 114
    EXPECT_EQ(bar13.base, 251);
    // Bin 1 starts 12 half-sigma steps of 50 pixels left of the centre, so x is -218: bars outside
    // the picture keep their true position. An empty bin still has its bar, with the top on the
    // axis.
    EXPECT_EQ(picture.bars[0].x, 382 - 600);
    EXPECT_EQ(picture.bars[0].top, 250);

    // The curve runs from t = -5.5 to +5.5, shifted by the mean; its peak
    // f(0) = 0.3989422 stands at x 407, y trunc(250 - 135.64) = 114.
    ASSERT_EQ(picture.curve.size(), 88u);
    EXPECT_EQ(picture.curve.front().x0, -143);  // (-5.5 + 0.25) * 100 + 382
    // Even steps over 11 sigmas in 88 segments are 0.125 sigma each, so t = 0 falls on the start
    // of a segment. Searching for that point keeps the test independent of its index.
    bool peak = false;
    for (const HistogramLine& line : picture.curve)
        peak = peak || (line.x0 == 407 && line.y0 == 114);
    EXPECT_TRUE(peak);
    EXPECT_EQ(picture.lines[1].x0, 407);  // the mean line
}

TEST(OtiDialogHistogram, FewValuesHaveNoBarsAndNoSigmaNothing)
{
    AccuracyEstimate e{};
    // 21 values are too few for bars, while the 30 of the geometry test are enough; the texts and
    // the mean line are still produced.
    fill(e, 21);
    e.meanRemoved = 1;
    const HistogramPicture few = histogramPicture(e, 765, 300, buildDensityTable());
    EXPECT_TRUE(few.drawn);
    EXPECT_TRUE(few.bars.empty());
    EXPECT_EQ(few.texts[2].text, "Систематичната грешка е отстранена.");
    EXPECT_EQ(few.lines[1].x0, 382);  // a removed mean draws the mean line at 0

    // Positions are scaled by sigma (the mean line stands at mean / sigma), so a zero sigma leaves
    // nothing to draw.
    e.sigma = 0.0f;
    EXPECT_FALSE(histogramPicture(e, 765, 300, buildDensityTable()).drawn);
}

TEST(OtiDialogTexts, ListingOfAllAvailableEstimates)
{
    TempDir dir;
    auto store = storeWithTitles();
    store->projectPath = dir.file("obekt.plx");
    store->commDat.object = cp1251::lit("Обект");
    fill(store->accuracyEstimates[3], 30);
    fill(store->accuracyEstimates[7], 25);
    const std::string path = dir.file("Oti.lis");
    ASSERT_TRUE(writeOtiListing(*store, path));
    const std::string text = readWholeFile(path);
    // rfind with start position 0 can match only at the beginning, so this checks that the file
    // starts with the heading frame.
    EXPECT_EQ(text.rfind("\r\n\t" + repeat('#', 70) + "\r\n\t#", 0), 0u);
    EXPECT_NE(text.find(cp1251::lit("ОЦЕНКА НА ТОЧНОСТТА НА ИЗМЕРВАНИЯТА")), std::string::npos);
    EXPECT_NE(text.find("PeloxWin v1.01 (Oti) #\r\n"), std::string::npos);
    EXPECT_NE(text.find(cp1251::lit("Проект: ") + store->projectPath), std::string::npos);
    EXPECT_NE(text.find(cp1251::lit("  3. Оценка на точността от")), std::string::npos);
    EXPECT_NE(text.find(cp1251::lit("  7. Оценка на точността от")), std::string::npos);
    // Slot 1 has a title but no values, so it must be left out entirely instead of appearing as a
    // "no data" box.
    EXPECT_EQ(text.find(cp1251::lit("  1. Оценка на точността от")), std::string::npos);
    EXPECT_EQ(text.find(cp1251::lit("Няма данни")), std::string::npos);
    // The listing goes through a file object shared in the store, which has to be closed again for
    // the next user.
    EXPECT_FALSE(store->listingFile.isOpen());
}

TEST(ResultTextSave, AppendsOrReplacesWithTwoEmptyLinesFirst)
{
    TempDir dir;
    const std::string path = dir.file("Oti5.lis");
    ASSERT_EQ(writeResultText(path, "one\n", false), ResultWrite::Ok);
    EXPECT_EQ(readWholeFile(path), "\r\n\r\none\r\n");
    // The last argument chooses between appending (true) and replacing (false). Both put two empty
    // lines first and turn "\n" into CRLF, but no line break is added to a text that lacks one, as
    // "three" shows.
    ASSERT_EQ(writeResultText(path, "two\n", true), ResultWrite::Ok);
    EXPECT_EQ(readWholeFile(path), "\r\n\r\none\r\n\r\n\r\ntwo\r\n");
    ASSERT_EQ(writeResultText(path, "three", false), ResultWrite::Ok);
    EXPECT_EQ(readWholeFile(path), "\r\n\r\nthree");
    // A missing folder fails in both modes, and the result tells which way of opening the file was
    // tried.
    EXPECT_EQ(writeResultText(dir.file("no/such/folder.lis"), "x", false), ResultWrite::CannotCreate);
    EXPECT_EQ(writeResultText(dir.file("no/such/folder.lis"), "x", true), ResultWrite::CannotOpen);
}

TEST(OtiDialog, OpensOnTheFirstEstimateWhenItIsFilled)
{
    REQUIRE_DISPLAY();
    auto store = storeWithTitles();
    fill(store->accuracyEstimates[1], 30);
    OtiDialog dialog(dialogOwner(), *store, "Courier New", nullptr);
    createAndRefresh(&dialog);
    EXPECT_EQ(dialog.estimateList()->getNumItems(), 24);
    EXPECT_TRUE(dialog.estimateList()->isItemEnabled(0));
    // List items count from 0 and slots from 1, so item 4 is slot 5, which is empty here.
    EXPECT_FALSE(dialog.estimateList()->isItemEnabled(4));
    EXPECT_EQ(dialog.shownSlot(), 1);
    EXPECT_EQ(dialog.statisticsText()->getText(),
              toWidget(trimStatisticsText(formatStatistics(*store, 1))));
    EXPECT_TRUE(dialog.saveAllButton()->isEnabled());
    EXPECT_TRUE(dialog.saveCurrentButton()->isEnabled());
}

TEST(OtiDialog, EmptyFirstEstimateShowsNothingAndCannotSave)
{
    REQUIRE_DISPLAY();
    auto store = storeWithTitles();
    fill(store->accuracyEstimates[5], 30);
    OtiDialog dialog(dialogOwner(), *store, "Courier New", nullptr);
    createAndRefresh(&dialog);
    EXPECT_FALSE(dialog.estimateList()->isItemEnabled(0));
    EXPECT_TRUE(dialog.estimateList()->isItemEnabled(4));
    // With slot 1 empty the dialog does not move on to the filled slot 5 by itself; the text stays
    // blank until the user chooses.
    EXPECT_EQ(dialog.statisticsText()->getLength(), 0);
    EXPECT_FALSE(dialog.saveAllButton()->isEnabled());
    EXPECT_FALSE(dialog.saveCurrentButton()->isEnabled());

    // Choosing the filled estimate shows it, and it can be saved.
    dialog.estimateList()->setCurrentItem(4);
    // The message carries no index, so the handler has to read the list's current item, which must
    // therefore be set beforehand.
    dialog.handle(dialog.estimateList(), FXSEL(SEL_COMMAND, OtiDialog::ID_LIST), nullptr);
    EXPECT_EQ(dialog.shownSlot(), 5);
    EXPECT_GT(dialog.statisticsText()->getLength(), 0);
    EXPECT_TRUE(dialog.saveCurrentButton()->isEnabled());
}
