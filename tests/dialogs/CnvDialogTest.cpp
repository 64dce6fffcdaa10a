/*
 * Drives the editor that links user codes to the program's defined codes and stores the links in
 * .cnv files. A scripted subclass answers the message boxes and file dialogs, and commands are
 * sent straight to the dialog's message handler, so no test waits for a user. Each step is checked
 * in the lists on screen, in the table behind them or in the file written. Lists hold UTF-8 while
 * table and files hold cp1251, so expected texts are converted for the latter two. The code table
 * is initialised before each test builds its dialog.
 */
#include "DialogTestApp.h"

#include "pelox/dialogs/CnvDialog.h"
#include "pelox/dialogs/RecodeEdits.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"

#include <filesystem>
#include <vector>

namespace {

// The editor with its boxes and file dialogs answered by the test.
class ScriptedCnvDialog : public CnvDialog {
public:
    using CnvDialog::CnvDialog;
    std::vector<std::string> errors;
    // Yes and overwrite are the defaults; a test changes them just where another answer matters.
    FXuint answer = MBOX_CLICKED_YES;
    bool overwrite = true;
    std::string chosen;  // empty: the file dialog is cancelled

    // Takes the same route as a button press, without an event loop; the handlers get the dialog
    // itself as sender and no data.
    void command(FXSelector id) { handle(this, FXSEL(SEL_COMMAND, id), nullptr); }

protected:
    void errorBox(const FXString& text) override { errors.emplace_back(text.text()); }
    FXuint askYesNoCancel(const FXString&) override { return answer; }
    bool askOverwrite(const FXString&) override { return overwrite; }
    // The unnamed flag is ignored, so every file question gets the same answer, and an empty path
    // counts as cancelled.
    bool chooseFile(std::string& path, bool) override
    {
        path = chosen;
        return !chosen.empty();
    }
};

std::vector<std::string> itemsOf(FXList* list)
{
    std::vector<std::string> items;
    for (FXint i = 0; i < list->getNumItems(); ++i)
        items.emplace_back(list->getItemText(i).text());
    return items;
}

using Items = std::vector<std::string>;

class CnvDialogTest : public ::testing::Test {
protected:
    void SetUp() override { initCodeTable(); }
};

}  // namespace

TEST(RecodeEdits, AcceptsOnlyLettersAsUserCodes)
{
    EXPECT_TRUE(isUserCodeText(""));
    EXPECT_TRUE(isUserCodeText("abXY"));
    // The check works on cp1251 bytes, so Cyrillic letters must be converted first.
    EXPECT_TRUE(isUserCodeText(cp1251::lit("тТёЁ")));
    EXPECT_FALSE(isUserCodeText("ab1"));
    EXPECT_FALSE(isUserCodeText("a b"));
    EXPECT_FALSE(isUserCodeText("?"));  // what a character cp1251 lacks becomes
}

TEST(RecodeEdits, RecodeCodesAreWholeCodePartsWithoutBlanks)
{
    // Unlike user codes above, these may hold digits and hyphens. Unfinished codes must pass too,
    // because a field is checked while it is being typed; blanks and control characters are
    // refused.
    const struct {
        const char* utf8;
        bool taken;
    } cases[] = {
        {"STLEV", true}, {"ANG-CHIESA", true}, {"TB1-2-", true}, {"TB1", true},  // typed on the way
        {"кв", true},    {"", true},           {"a b", false},   {"a\tb", false},
        {"?", false},    {"ab\x7f", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isRecodeCodeText(cp1251::fromUtf8(c.utf8)), c.taken) << c.utf8;
}

TEST_F(CnvDialogTest, NewAssociateUnlinkAndDeleteWorkOnTheModel)
{
    REQUIRE_DISPLAY();
    ScriptedCnvDialog dialog(dialogOwner());
    EXPECT_EQ(itemsOf(dialog.definedItems()), (Items{"тт", "пт", "от", "лт", "нр"}));

    for (int i = 0; i < 3; ++i)
        dialog.command(CnvDialog::ID_NEW);
    // The first free name has no number and numbering starts at 0 with the second.
    EXPECT_EQ(itemsOf(dialog.userItems()), (Items{"New", "New0", "New1"}));
    EXPECT_EQ(dialog.userItems()->getCurrentItem(), 2);
    EXPECT_TRUE(dialog.table().modified);

    // Associate links the current items of both lists, so the two selections must be set before
    // the command.
    dialog.userItems()->setCurrentItem(1);
    dialog.definedItems()->setCurrentItem(1);
    dialog.command(CnvDialog::ID_ASSOCIATE);
    EXPECT_EQ(itemsOf(dialog.associationItems()), (Items{"пт <- New0"}));
    dialog.definedItems()->setCurrentItem(0);
    dialog.command(CnvDialog::ID_ASSOCIATE);  // replaces the earlier link
    // A defined code may have several user codes, but a user code has one link at most. New joins
    // New0 under the same defined code, and the list shows New first although it was linked last.
    dialog.userItems()->setCurrentItem(0);
    dialog.command(CnvDialog::ID_ASSOCIATE);
    EXPECT_EQ(itemsOf(dialog.associationItems()), (Items{"тт <- New", "тт <- New0"}));
    // The table keeps the code in cp1251, unlike the UTF-8 text of the lists.
    EXPECT_EQ(dialog.table().users[1].definedCode, cp1251::lit("тт"));

    // Row 1 of the associations is the link of New0. Unlinking clears its defined code but keeps
    // the user code itself.
    dialog.associationItems()->setCurrentItem(1);
    dialog.command(CnvDialog::ID_UNLINK);
    EXPECT_EQ(itemsOf(dialog.associationItems()), (Items{"тт <- New"}));
    EXPECT_EQ(dialog.associationItems()->getCurrentItem(), 0);  // the last one
    EXPECT_TRUE(dialog.table().users[1].definedCode.empty());

    dialog.userItems()->setCurrentItem(0);
    dialog.command(CnvDialog::ID_DELETE);
    EXPECT_EQ(itemsOf(dialog.userItems()), (Items{"New0", "New1"}));
    // Deleting New took its link along, and that was the last one.
    EXPECT_TRUE(itemsOf(dialog.associationItems()).empty());
    dialog.command(CnvDialog::ID_DELETE);
    dialog.command(CnvDialog::ID_DELETE);
    dialog.command(CnvDialog::ID_DELETE);  // nothing left to delete
    // With no user code left, both commands must do nothing rather than index an empty list.
    dialog.command(CnvDialog::ID_UNLINK);
    dialog.command(CnvDialog::ID_ASSOCIATE);
    EXPECT_TRUE(dialog.table().users.empty());
}

TEST_F(CnvDialogTest, CodeFieldRenamesToNewCodeTexts)
{
    REQUIRE_DISPLAY();
    ScriptedCnvDialog dialog(dialogOwner());
    dialog.command(CnvDialog::ID_NEW);
    dialog.command(CnvDialog::ID_NEW);
    FXTextField* field = dialog.codeEntry();

    // FOX sends SEL_VERIFY with the proposed text before the field takes it, and a nonzero result
    // rejects the change. The cast is needed because message data is an untyped, non-const
    // pointer.
    const auto verify = [&](const char* text) {
        return dialog.handle(field, FXSEL(SEL_VERIFY, CnvDialog::ID_CODE), const_cast<char*>(text));
    };
    EXPECT_EQ(verify("a b"), 1);  // refused
    EXPECT_EQ(verify("кв"), 0);
    EXPECT_EQ(verify("ANG-CHIESA"), 0);
    EXPECT_EQ(verify("TB1-2-"), 0);

    const auto type = [&](const char* text) {
        // setText alone sends no message, so SEL_CHANGED is sent by hand, as typing would do.
        field->setText(text);
        dialog.handle(field, FXSEL(SEL_CHANGED, CnvDialog::ID_CODE), nullptr);
    };
    type("кв");  // the current code is New0
    type("New");  // already present: no change
    // An empty text, like a duplicate, leaves the code as it was.
    type("");
    EXPECT_EQ(itemsOf(dialog.userItems()), (Items{"New", "кв"}));
    EXPECT_EQ(dialog.table().users[1].userCode, cp1251::lit("кв"));
    // The ignored texts did not move the selection, so this still renames the second code.
    type("TB1-2-");
    EXPECT_EQ(itemsOf(dialog.userItems()), (Items{"New", "TB1-2-"}));
}

TEST_F(CnvDialogTest, OpensATableAndSavesItOnlyWhereTheUserAgrees)
{
    REQUIRE_DISPLAY();
    TempDir dir;
    // Mixed line endings and a comment line, all of which the reader must accept.
    ASSERT_TRUE(dir.write("a.cnv", std::string("A ka ") + cp1251::lit("тт") + "\r\n; note\nA kb " +
                                       cp1251::lit("пт") + "\n"));
    ScriptedCnvDialog dialog(dialogOwner());
    EXPECT_TRUE(dialog.openFile(dir.file("a.cnv")));
    EXPECT_EQ(itemsOf(dialog.userItems()), (Items{"ka", "kb"}));
    EXPECT_EQ(itemsOf(dialog.associationItems()), (Items{"тт <- ka", "пт <- kb"}));
    EXPECT_FALSE(dialog.table().modified);
    EXPECT_TRUE(dialog.askSave());  // nothing to save, nothing asked

    dialog.userItems()->setCurrentItem(1);
    dialog.command(CnvDialog::ID_DELETE);  // kb
    dialog.answer = MBOX_CLICKED_CANCEL;
    // False tells the caller that the edits are not dealt with, so it must not go on and drop
    // them.
    EXPECT_FALSE(dialog.askSave());
    dialog.answer = MBOX_CLICKED_YES;
    EXPECT_TRUE(dialog.askSave());  // named: written where it came from
    // The file is written anew from the table: kb is gone, the comment line is not kept, and the
    // line ends in CR LF.
    EXPECT_EQ(readWholeFile(dir.file("a.cnv")), std::string("A ka ") + cp1251::lit("тт") + "\r\n");
    EXPECT_FALSE(dialog.table().modified);

    // "write" gives a name without extension ".cnv".
    dialog.command(CnvDialog::ID_NEW);
    dialog.chosen = dir.file("copy");
    dialog.command(CnvDialog::ID_WRITE);
    EXPECT_TRUE(std::filesystem::exists(dir.file("copy.cnv")));
    // The table takes the name of the file it was written to.
    EXPECT_EQ(dialog.table().fileName, dir.file("copy.cnv"));
}

TEST_F(CnvDialogTest, AnUnnamedTableAsksBeforeOverwritingAFile)
{
    REQUIRE_DISPLAY();
    TempDir dir;
    ASSERT_TRUE(dir.write("old.cnv", "A x y\r\n"));
    ScriptedCnvDialog dialog(dialogOwner());
    dialog.command(CnvDialog::ID_NEW);
    dialog.definedItems()->setCurrentItem(0);
    dialog.command(CnvDialog::ID_ASSOCIATE);

    dialog.chosen = "";  // file dialog cancelled
    // The user agreed to save, but without a file name nothing was written, so the answer is
    // false.
    EXPECT_FALSE(dialog.askSave());
    dialog.chosen = dir.file("old.cnv");
    // Refusing to overwrite also counts as not saved and must leave the old content untouched.
    dialog.overwrite = false;
    EXPECT_FALSE(dialog.askSave());
    EXPECT_EQ(readWholeFile(dir.file("old.cnv")), "A x y\r\n");
    dialog.overwrite = true;
    EXPECT_TRUE(dialog.askSave());
    EXPECT_EQ(readWholeFile(dir.file("old.cnv")), std::string("A New ") + cp1251::lit("тт") + "\r\n");
}

TEST_F(CnvDialogTest, ATableThatCannotBeWrittenKeepsTheEditorAndItsEdits)
{
    REQUIRE_DISPLAY();
    std::string path;
    ScriptedCnvDialog dialog(dialogOwner());
    {
        // The dialog is declared outside this block, so it still holds the file's name after the
        // folder is removed, and the later save has nowhere to write.
        TempDir dir;
        ASSERT_TRUE(dir.write("gone.cnv", "; empty table\n"));
        path = dir.file("gone.cnv");
        ASSERT_TRUE(dialog.openFile(path));
    }  // the folder is gone now
    dialog.command(CnvDialog::ID_NEW);
    dialog.definedItems()->setCurrentItem(2);
    dialog.command(CnvDialog::ID_ASSOCIATE);

    dialog.answer = MBOX_CLICKED_YES;
    EXPECT_FALSE(dialog.askSave());
    ASSERT_EQ(dialog.errors.size(), 1u);
    EXPECT_EQ(dialog.errors[0], path);
    EXPECT_TRUE(dialog.table().modified);
    EXPECT_EQ(itemsOf(dialog.associationItems()), (Items{"от <- New"}));

    // Cleared so that the next count covers the close command alone, which asks again and gets the
    // same Yes.
    dialog.errors.clear();
    dialog.command(CnvDialog::ID_CLOSE);  // the failed save keeps it open
    EXPECT_EQ(dialog.errors.size(), 1u);
    EXPECT_TRUE(dialog.table().modified);
}

TEST_F(CnvDialogTest, ReadingReportsUnknownCodesAndStopsAtABadLine)
{
    REQUIRE_DISPLAY();
    TempDir dir;
    ASSERT_TRUE(dir.write("bad.cnv", "A ka zz\nA kb " + std::string(cp1251::lit("пт")) + "\n\nA kc " +
                                         cp1251::lit("тт") + "\n"));
    ScriptedCnvDialog dialog(dialogOwner());
    EXPECT_FALSE(dialog.openFile(dir.file("bad.cnv")));
    ASSERT_EQ(dialog.errors.size(), 2u);
    // An unknown code is reported and skipped, and reading goes on; the empty line is what ends
    // it.
    EXPECT_EQ(dialog.errors[0], "Не е намерен кода: zz");
    EXPECT_EQ(dialog.errors[1], "Грешка при четена на файла " + dir.file("bad.cnv") + "\n на ред 3! ");
    // What was read before the stop stays: ka was skipped and kc never reached.
    EXPECT_EQ(itemsOf(dialog.userItems()), (Items{"kb"}));
    // The half-read table does not take the file's name.
    EXPECT_EQ(dialog.table().fileName, "untitled.cnv");
}

// With the program's 8-point font the dialog fits a 1024 x 768 screen and
// every button shows its whole text: the measured text, a margin for glyphs
// that reach past it, and the frame.
TEST_F(CnvDialogTest, ButtonsShowTheirWholeTextOnASmallScreen)
{
    REQUIRE_DISPLAY();
    constexpr FXint MARGIN = 4;  // px each side between the text and the frame
    FXFont* font = dialogTestApp()->getNormalFont();
    FXFontDesc desc;
    font->getFontDesc(desc);
    // The font belongs to the application and is shared by its windows, so its size is noted here
    // and put back at the end.
    const FXuint size = desc.size;
    const auto remake = [font, &desc](FXuint decipoints) {
        desc.size = decipoints;
        font->setFontDesc(desc);  // a created font takes its new size only when made again
        font->destroy();
        font->create();
    };
    // Font sizes are in tenths of a point: 80 is 8 points.
    remake(80);
    {
        // The block destroys the dialog before the font is made again.
        CnvDialog dialog(dialogOwner());
        dialog.create();
        const FXint width = dialog.getDefaultWidth(), height = dialog.getDefaultHeight();
        EXPECT_LE(width, 1024 - 20);  // the window's border beside it
        EXPECT_LE(height, 768 - 60);  // its title bar and a task bar
        // Widths of the buttons come from the layout, so the dialog gets its default size before
        // they are measured.
        dialog.resize(width, height);
        std::vector<FXButton*> buttons;
        collectWidgets(&dialog, buttons);
        // Guards against an empty search: with no buttons collected, the loop would pass without
        // checking anything.
        bool associateSeen = false;
        for (FXButton* button : buttons) {
            const FXint needed =
                button->getFont()->getTextWidth(button->getText()) + 2 * MARGIN + 2 * button->getBorderWidth();
            EXPECT_GE(button->getWidth(), needed) << button->getText().text();
            associateSeen = associateSeen || button->getText() == "->Асоцирай<-";
        }
        EXPECT_TRUE(associateSeen);
    }
    // Reached even when a check above fails, since EXPECT does not leave the test.
    remake(size);
}
