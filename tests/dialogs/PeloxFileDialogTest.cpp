// The program's file dialog: Bulgarian patterns where the caller gives none,
// and the keyboard in the name field, the proposal selected, once shown.
#include "DialogTestApp.h"

#include "pelox/dialogs/PeloxFileDialog.h"

TEST(PeloxFileDialog, PatternsAreBulgarianAndTheNameFieldHasTheKeyboard)
{
    REQUIRE_DISPLAY();
    PeloxFileDialog dialog(dialogOwner(), "Нов файл с данни:");
    EXPECT_EQ(dialog.getPatternList(), "Всички файлове (*)");
    dialog.setFilename("/tmp/Data0.pxd");
    FXTextField* name = dialog.nameField();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getText(), "Data0.pxd");

    dialog.create();
    dialog.show(PLACEMENT_OWNER);
    dialogTestApp()->runWhileEvents();
    // The end of the dialog's focus chain (the window has the X focus only
    // where a window manager gives it).
    FXWindow* focused = &dialog;
    while (focused->getFocus())
        focused = focused->getFocus();
    EXPECT_EQ(focused, name) << focused->getClassName();
    EXPECT_EQ(name->getAnchorPos(), 0);  // all of the proposal selected: typing replaces it
    EXPECT_EQ(name->getCursorPos(), name->getText().length());
    dialog.hide();

    // A caller's list stays as it is given.
    PeloxFileDialog data(dialogOwner(), "Нов файл с данни:");
    data.setPatternList("Файлове с данни (*.pxd)\nВсички файлове (*)");
    EXPECT_EQ(data.getPatternText(0), "Файлове с данни (*.pxd)");
    EXPECT_EQ(data.getPattern(), "*.pxd");
}
