// The measurement editor fits a screen of 1024 x 768 with the program's
// 8-point font, its station list, table and measurement group all shown.
#include "DialogTestApp.h"
#include "MeasureFixture.h"

#include "pelox/dialogs/MeasureDialog.h"

namespace {

class MeasureDialogSizeTest : public MeasureStoreTest {};

}  // namespace

TEST_F(MeasureDialogSizeTest, FitsASmallScreenWithTheProgramsFont)
{
    REQUIRE_DISPLAY();
    // The main window sets the application's font to 8 points before any
    // editor exists; the editor is measured with that font.
    FXFont* font = dialogTestApp()->getNormalFont();
    FXFontDesc desc;
    font->getFontDesc(desc);
    const FXuint size = desc.size;
    desc.size = 80;
    font->setFontDesc(desc);
    {
        MeasureDialog dialog(dialogOwner(), *store);
        dialog.create();
        const FXint width = dialog.getDefaultWidth(), height = dialog.getDefaultHeight();
        EXPECT_LE(width, 1024 - 20);   // the window's border beside it
        EXPECT_LE(height, 768 - 60);   // its title bar and a task bar
        EXPECT_GE(width, 780);
        EXPECT_GE(height, 450);
    }
    desc.size = size;
    font->setFontDesc(desc);
}
