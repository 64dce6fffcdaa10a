/*
 * Checks how the report box picks its font, where it is scrolled when it opens, and how it shows
 * cp1251 text. The font choice is a plain function over a list of face names and needs no display;
 * the other tests show or fill a real InfoBox owned by the shared main window.
 */
#include "DialogTestApp.h"

#include "pelox/dialogs/InfoBox.h"

#include <string>

TEST(InfoBox, ChoosesTheFirstFixedFaceContainingTheName)
{
    EXPECT_EQ(chooseFixedFace({}, "Courier New"), -1);
    // The match is case-sensitive and accepts a longer name: "courier new" is passed over here,
    // while "Courier New Bold" wins below because it comes first. With no match the first face is
    // used, and -1 means an empty list.
    EXPECT_EQ(chooseFixedFace({"DejaVu Sans Mono", "courier new", "Courier New"}, "Courier New"), 2);
    EXPECT_EQ(chooseFixedFace({"Liberation Mono", "Courier New Bold", "Courier New"}, "Courier New"), 1);
    EXPECT_EQ(chooseFixedFace({"Liberation Mono", "Noto Mono"}, "Courier New"), 0);
}

TEST(InfoBox, OpensScrolledToTheEndOfALongReport)
{
    REQUIRE_DISPLAY();
    std::string report;
    for (int i = 1; i <= 300; ++i)
        report += "line " + std::to_string(i) + "\n";
    report += "last";

    InfoBox box(dialogOwner(), 350, 350, FXString::null);
    EXPECT_EQ(box.textFont(), nullptr);  // the default font
    box.setText(report.c_str());
    box.showScrolled(PLACEMENT_OWNER);
    FXText* text = box.textWidget();
    EXPECT_GT(text->getTopLine(), 0);
    EXPECT_GE(text->getBottomLine(), text->lineStart(text->getLength()));  // the last line is in view
    box.hide();
}

TEST(InfoBox, OpensOnTheLineTheUserMustReadFirst)
{
    // A coordinate file read as DPI: the hint is line 2, 34 refused rows
    // follow. A text no line holds opens the box at the end as before.
    REQUIRE_DISPLAY();
    std::string report = "Файл: K.kor\nРедовете на файла приличат на редове с координати: изберете \"Координатен файл\".\n";
    for (int i = 1; i <= 34; ++i)
        report += "Ред " + std::to_string(i + 2) + ": станцията не е въведена\n";
    report += "Въведени станции: 0";
    for (const bool hint : {true, false}) {
        InfoBox box(dialogOwner(), 350, 200, FXString::null);
        box.setText(report.c_str());
        box.openAtLineWith(hint ? "изберете \"" : "no such text");
        box.showScrolled(PLACEMENT_OWNER);
        FXText* text = box.textWidget();
        // Both lineStart and getTopLine give positions in the text, not line numbers, so they can
        // be compared directly.
        const FXint hintLine = text->lineStart(text->getText().find("изберете"));
        if (hint) {
            EXPECT_EQ(text->getTopLine(), hintLine);
        } else {
            EXPECT_GT(text->getTopLine(), hintLine);  // scrolled past it
            EXPECT_GE(text->getBottomLine(), text->lineStart(text->getLength()));
        }
        box.hide();
    }
}

TEST(InfoBox, ShowsACp1251ReportAndUsesTheChosenFont)
{
    REQUIRE_DISPLAY();
    InfoBox box(dialogOwner(), 505, 300, "Courier New");
    // The display may lack a suitable face, so the font is compared only when the box has chosen
    // one.
    if (box.textFont()) {
        EXPECT_EQ(box.textWidget()->getFont(), box.textFont());
    }
    box.setReportText("\xc4\xee\xe1\xe0\xe2\xe5\xed\xe8");  // "Добавени" in cp1251
    EXPECT_STREQ(box.textWidget()->getText().text(), "Добавени");
}
