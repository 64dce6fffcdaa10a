/*
 * Checks the table of code prefixes twice: through its rule functions with a ProjectStore, and
 * through the editor window. The table is reached without the store, so the fixture resets it
 * before and after each test. List item i stands for table entry i + 1: items 0 to 4 are the
 * built-in prefixes, and user prefixes start at item 5, entry 6. ScriptedCodeDialog sends the
 * editor its messages directly and answers its question, so these tests run no event loop.
 */
#include "DialogTestApp.h"
#include "PointDialogProbe.h"

#include "pelox/dialogs/CodeDialog.h"
#include "pelox/dialogs/CodeDialogRules.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Items = std::vector<std::string>;

class CodeDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        initCodeTable();
        store = std::make_unique<ProjectStore>();
    }
    // The table outlives the store, so prefixes added by one test would otherwise still be listed
    // in the next.
    void TearDown() override { initCodeTable(); }

    // The listed texts in UTF-8, as the widgets show them.
    static Items listed()
    {
        Items items;
        for (const std::string& item : prefixListItems())
            items.push_back(cp1251::toUtf8(item));
        return items;
    }

    std::unique_ptr<ProjectStore> store;
};

// The editor with its question answered by the test.
class ScriptedCodeDialog : public CodeDialog {
public:
    using CodeDialog::CodeDialog;
    bool answer = true;
    std::vector<std::string> questions;

    long command(FXSelector id) { return handle(this, FXSEL(SEL_COMMAND, id), nullptr); }
    bool enabled(FXSelector id) { return updateEnables(this, id); }
    Items items() const
    {
        Items texts;
        for (FXint i = 0; i < prefixItems()->getNumItems(); ++i)
            texts.emplace_back(prefixItems()->getItemText(i).text());
        return texts;
    }

protected:
    // Takes the place of the modal question, which would block the test, and keeps the text so
    // that a test can check both the wording and how often it was asked.
    bool askYesNo(const FXString& text) override
    {
        questions.emplace_back(text.text());
        return answer;
    }
};

}  // namespace

TEST_F(CodeDialogTest, BuiltInPrefixesStayAndTheTableHoldsTwentyEntriesAtMost)
{
    EXPECT_EQ(listed(), (Items{"тт", "пт", "от", "лт", "нр"}));
    // Covers no selection (-1), the five built-in items 0 to 4, and item 5, which is not listed
    // until a prefix is added.
    for (int item = -1; item < 6; ++item) {
        EXPECT_FALSE(isUserPrefixItem(item)) << item;
        EXPECT_FALSE(setPrefix(*store, item, "xx")) << item;
        EXPECT_FALSE(deletePrefix(*store, item)) << item;
    }
    EXPECT_EQ(store->projectModified, 0);

    for (int added = 0; added < MAXCODE - FIRSTUSERCODE; ++added) {
        ASSERT_TRUE(canAddPrefix());
        EXPECT_EQ(addPrefix(*store), 5 + added);  // entries 6..19
    }
    // The count includes entry 0, which is not listed: 20 entries make 19 items, so 18 is the last
    // valid item.
    EXPECT_EQ(codeCount(), MAXCODE);
    EXPECT_FALSE(canAddPrefix());
    EXPECT_EQ(addPrefix(*store), -1);
    EXPECT_TRUE(isUserPrefixItem(18));
    EXPECT_FALSE(isUserPrefixItem(19));
    // Still 1 after all the additions: the store keeps a flag here, not a count of changes.
    EXPECT_EQ(store->projectModified, 1);
}

TEST_F(CodeDialogTest, SetAndDeleteWorkOnUserPrefixesOnly)
{
    addPrefix(*store);
    addPrefix(*store);
    addPrefix(*store);  // entries 6, 7, 8: "nn" each, duplicates allowed
    EXPECT_TRUE(setPrefix(*store, 5, "ab"));
    EXPECT_TRUE(setPrefix(*store, 6, ""));  // an empty field stores a blank
    EXPECT_TRUE(setPrefix(*store, 7, cp1251::lit("квх")));  // two letters kept
    EXPECT_EQ(listed(), (Items{"тт", "пт", "от", "лт", "нр", "ab", " ", "кв"}));

    EXPECT_TRUE(deletePrefix(*store, 5));  // entry 6: 7 and 8 move down
    EXPECT_EQ(listed(), (Items{"тт", "пт", "от", "лт", "нр", " ", "кв"}));
    // The freed entry must end up empty, or the old text of entry 8 would remain behind the list's
    // new end.
    EXPECT_EQ(codeText(8)[0], 0);
    EXPECT_FALSE(deletePrefix(*store, 7));  // not listed
    EXPECT_FALSE(setPrefix(*store, 7, "zz"));
    EXPECT_EQ(codeCount(), 8);
}

TEST_F(CodeDialogTest, EditorListsLocksAddsRenamesAndDeletes)
{
    REQUIRE_DISPLAY();
    ScriptedCodeDialog dialog(dialogOwner(), *store);
    dialog.create();
    EXPECT_EQ(dialog.items(), (Items{"тт", "пт", "от", "лт", "нр"}));
    for (FXint i = 0; i < 5; ++i)
        EXPECT_FALSE(dialog.prefixItems()->isItemEnabled(i));
    dialog.prefixItems()->setCurrentItem(4);
    EXPECT_FALSE(dialog.enabled(CodeDialog::ID_DELETE));
    EXPECT_TRUE(dialog.enabled(CodeDialog::ID_NEW));
    // The entry's update handler is called by hand, since no event loop runs to send it.
    dialog.handle(dialog.prefixEntry(), FXSEL(SEL_UPDATE, CodeDialog::ID_PREFIX), nullptr);
    EXPECT_FALSE(dialog.prefixEntry()->isEnabled());
    dialog.command(CodeDialog::ID_DELETE);  // locked: nothing asked, nothing removed
    EXPECT_TRUE(dialog.questions.empty());

    dialog.command(CodeDialog::ID_NEW);
    dialog.command(CodeDialog::ID_NEW);
    EXPECT_EQ(dialog.items(), (Items{"тт", "пт", "от", "лт", "нр", "nn", "nn"}));
    EXPECT_EQ(dialog.prefixItems()->getCurrentItem(), 6);
    dialog.handle(dialog.prefixEntry(), FXSEL(SEL_UPDATE, CodeDialog::ID_PREFIX), nullptr);
    EXPECT_TRUE(dialog.prefixEntry()->isEnabled());
    EXPECT_STREQ(dialog.prefixEntry()->getText().text(), "nn");

    FXTextField* field = dialog.prefixEntry();
    // A result of 1 makes the text field refuse the new text. The limit counts letters, not bytes:
    // "кв" is four bytes in UTF-8 and still passes.
    EXPECT_EQ(dialog.handle(field, FXSEL(SEL_VERIFY, CodeDialog::ID_PREFIX), const_cast<char*>("квх")), 1);
    EXPECT_EQ(dialog.handle(field, FXSEL(SEL_VERIFY, CodeDialog::ID_PREFIX), const_cast<char*>("кв")), 0);
    // Setting the text from code does not notify the dialog, so the command that stores it in
    // entry 7, list item 6, is sent separately.
    field->setText("кв");
    dialog.handle(field, FXSEL(SEL_COMMAND, CodeDialog::ID_PREFIX), nullptr);
    EXPECT_STREQ(codeText(7), cp1251::lit("кв"));
    EXPECT_EQ(dialog.items().back(), "кв");

    // Item 5 is the "nn" that was not renamed. Answering No keeps all seven items; answering Yes
    // moves "кв" from entry 7 to entry 6, and the selection stays at item 5.
    dialog.prefixItems()->setCurrentItem(5);
    dialog.answer = false;
    dialog.command(CodeDialog::ID_DELETE);
    EXPECT_EQ(dialog.items().size(), 7u);
    dialog.answer = true;
    dialog.command(CodeDialog::ID_DELETE);
    ASSERT_EQ(dialog.questions.size(), 2u);
    EXPECT_EQ(dialog.questions[0], "Код nn ще бъде изтрит!\nСигурни ли сте?");
    EXPECT_EQ(dialog.items(), (Items{"тт", "пт", "от", "лт", "нр", "кв"}));
    EXPECT_STREQ(codeText(6), cp1251::lit("кв"));
    EXPECT_EQ(dialog.prefixItems()->getCurrentItem(), 5);

    while (canAddPrefix())
        dialog.command(CodeDialog::ID_NEW);
    EXPECT_EQ(dialog.prefixItems()->getNumItems(), 19);
    EXPECT_FALSE(dialog.enabled(CodeDialog::ID_NEW));
    // A message sent directly reaches the handler even when the button is disabled, so the handler
    // itself must refuse a full table.
    dialog.command(CodeDialog::ID_NEW);
    EXPECT_EQ(dialog.prefixItems()->getNumItems(), 19);
}
