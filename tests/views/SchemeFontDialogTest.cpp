// The scheme's font dialog: every list and choice in Bulgarian, also after a
// choice refills them, and every row whole at the size the dialog takes.
#include "dialogs/DialogTestApp.h"

#include "pelox/platform/StockTranslator.h"
#include "pelox/views/SchemeFontDialog.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The program's toolkit texts in Bulgarian while the test runs: the labels'
// lengths are what the layout must hold.
class BulgarianToolkit {
public:
    BulgarianToolkit() { dialogTestApp()->setTranslator(new StockTranslator(dialogTestApp())); }
    ~BulgarianToolkit() { dialogTestApp()->setTranslator(new FXTranslator(dialogTestApp())); }
};

bool hasCyrillic(const FXString& text)
{
    for (FXint i = 0; i < text.length(); ++i)
        if (static_cast<unsigned char>(text[i]) == 0xD0 || static_cast<unsigned char>(text[i]) == 0xD1)
            return true;
    return false;
}

// The lists of weights and styles (the second and third) and the three
// combos hold Bulgarian words only.
void expectBulgarian(FXWindow* dialog, const std::string& when)
{
    SCOPED_TRACE(when);
    std::vector<FXList*> lists;
    collectWidgets<FXList>(dialog, lists);
    ASSERT_EQ(lists.size(), 4u);  // family, weight, style, size
    for (FXList* list : {lists[1], lists[2]}) {
        ASSERT_GT(list->getNumItems(), 0);
        for (FXint i = 0; i < list->getNumItems(); ++i)
            EXPECT_TRUE(hasCyrillic(list->getItemText(i))) << list->getItemText(i).text();
    }
    std::vector<FXComboBox*> combos;
    collectWidgets<FXComboBox>(dialog, combos);
    ASSERT_EQ(combos.size(), 3u);
    for (FXComboBox* combo : combos) {
        for (FXint i = 0; i < combo->getNumItems(); ++i)
            EXPECT_TRUE(hasCyrillic(combo->getItemText(i))) << combo->getItemText(i).text();
        EXPECT_TRUE(hasCyrillic(combo->getText())) << combo->getText().text();
    }
    std::vector<FXTextField*> fields;
    collectWidgets<FXTextField>(dialog, fields);
    ASSERT_GE(fields.size(), 3u);
    EXPECT_TRUE(hasCyrillic(fields[1]->getText())) << fields[1]->getText().text();  // the weight shown
    EXPECT_TRUE(hasCyrillic(fields[2]->getText())) << fields[2]->getText().text();  // the style shown
}

// Every shown widget lies inside its parent, and no two shown children of one
// parent overlap: nothing is cut at an edge or drawn over another.
void expectWhole(FXWindow* window)
{
    for (FXWindow* child = window->getFirst(); child; child = child->getNext()) {
        if (!child->shown())
            continue;
        EXPECT_GE(child->getX(), 0) << child->getClassName();
        EXPECT_GE(child->getY(), 0) << child->getClassName();
        EXPECT_LE(child->getX() + child->getWidth(), window->getWidth())
            << child->getClassName() << " cut at the right edge of " << window->getClassName();
        EXPECT_LE(child->getY() + child->getHeight(), window->getHeight())
            << child->getClassName() << " cut at the bottom of " << window->getClassName();
        for (FXWindow* other = child->getNext(); other; other = other->getNext()) {
            if (!other->shown() || dynamic_cast<FXScrollBar*>(other) || dynamic_cast<FXScrollBar*>(child) ||
                dynamic_cast<FXScrollCorner*>(other) || dynamic_cast<FXScrollCorner*>(child))
                continue;
            const bool apart = child->getX() + child->getWidth() <= other->getX() ||
                               other->getX() + other->getWidth() <= child->getX() ||
                               child->getY() + child->getHeight() <= other->getY() ||
                               other->getY() + other->getHeight() <= child->getY();
            EXPECT_TRUE(apart) << child->getClassName() << " and " << other->getClassName() << " overlap in "
                               << window->getClassName();
        }
        expectWhole(child);
    }
}

}  // namespace

TEST(SchemeFontDialog, ListsAndChoicesAreBulgarianAndEveryRowIsWholeOnASmallScreen)
{
    REQUIRE_DISPLAY();
    BulgarianToolkit bulgarian;
    SchemeFontDialog dialog(dialogOwner(), "Смяна на шрифта...");
    FXFontDesc font;
    dialogTestApp()->getNormalFont()->getFontDesc(font);
    createAndRefresh(&dialog);
    dialog.setFontSelection(font);
    dialog.forceRefresh();
    expectBulgarian(&dialog, "opened");

    // Its own size fits the smallest screen, and at that size every row is whole.
    const FXint width = dialog.getDefaultWidth(), height = dialog.getDefaultHeight();
    EXPECT_LE(width, 1024 - 20);
    EXPECT_LE(height, 768 - 60);
    dialog.resize(width, height);
    dialog.layout();
    for (FXWindow* w = dialog.getFirst(); w; w = w->getNext())
        w->layout();
    expectWhole(&dialog);

    // A choice of another family, weight or character set refills the lists:
    // they stay Bulgarian, and the choice taken is the one meant.
    std::vector<FXList*> lists;
    collectWidgets<FXList>(&dialog, lists);
    BulgarianFontSelector* selector = dialog.fontSelector();
    for (FXint i = 0; i < lists[0]->getNumItems() && i < 3; ++i) {
        lists[0]->setCurrentItem(i);
        selector->handle(lists[0], FXSEL(SEL_COMMAND, FXFontSelector::ID_FAMILY), reinterpret_cast<void*>(static_cast<FXival>(i)));
        expectBulgarian(&dialog, "family " + std::to_string(i));
    }
    std::vector<FXComboBox*> combos;
    collectWidgets<FXComboBox>(&dialog, combos);
    const FXint cyrillic = combos[0]->findItemByData(reinterpret_cast<void*>(static_cast<FXival>(1251)));
    ASSERT_GE(cyrillic, 0);
    combos[0]->setCurrentItem(cyrillic);
    selector->handle(combos[0], FXSEL(SEL_COMMAND, FXFontSelector::ID_CHARSET),
                     reinterpret_cast<void*>(static_cast<FXival>(cyrillic)));
    dialog.forceRefresh();
    expectBulgarian(&dialog, "charset cp1251");
    dialog.getFontSelection(font);
    EXPECT_EQ(font.encoding, 1251u);
    EXPECT_EQ(combos[0]->getText(), "кирилица (cp1251)");
}

namespace {

// Records the refusal instead of showing its box.
class RecordingFontDialog : public SchemeFontDialog {
public:
    using SchemeFontDialog::SchemeFontDialog;
    std::vector<std::string> refused;

protected:
    void refuseFamily(const FXString& family) override { refused.push_back(family.text()); }
};

// The current family of the selector's first list.
std::string currentFamily(FXWindow* dialog)
{
    std::vector<FXList*> lists;
    collectWidgets<FXList>(dialog, lists);
    if (lists.empty() || lists[0]->getCurrentItem() < 0)
        return std::string();
    return lists[0]->getItemText(lists[0]->getCurrentItem()).text();
}

}  // namespace

TEST(SchemeFontDialog, OpensOnTheFamilyDrawnWithAndRefusesOneWithoutCyrillic)
{
    REQUIRE_DISPLAY();
    // The scheme asks for a family that is not installed; the font system
    // draws with another, which the dialog must show.
    FXFont asked(dialogTestApp(), "MS Sans Serif", 8, FXFont::Normal, FXFont::Straight);
    asked.create();
    const FXFontDesc drawn = drawnFontDesc(asked);
    EXPECT_STRNE(drawn.face, "MS Sans Serif");
    EXPECT_TRUE(drawsCyrillic(dialogTestApp(), drawn)) << drawn.face;

    RecordingFontDialog dialog(dialogOwner(), "Смяна на шрифта...");
    createAndRefresh(&dialog);
    dialog.setFontSelection(drawn);
    EXPECT_EQ(currentFamily(&dialog), drawn.face);

    // "Приемане" with the family drawn with is taken.
    dialog.show(PLACEMENT_OWNER);
    dialog.handle(&dialog, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), nullptr);
    EXPECT_TRUE(dialog.refused.empty());
    EXPECT_FALSE(dialog.shown());

    // Every installed family without Cyrillic letters is refused, and the
    // dialog stays open on it.
    std::vector<FXList*> lists;
    collectWidgets<FXList>(&dialog, lists);
    int withoutCyrillic = 0;
    for (FXint i = 0; i < lists[0]->getNumItems(); ++i) {
        FXFontDesc family = drawn;
        std::snprintf(family.face, sizeof family.face, "%s", lists[0]->getItemText(i).text());
        if (drawsCyrillic(dialogTestApp(), family))
            continue;
        ++withoutCyrillic;
        dialog.setFontSelection(family);
        dialog.show(PLACEMENT_OWNER);
        dialog.handle(&dialog, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), nullptr);
        EXPECT_TRUE(dialog.shown()) << family.face;
        ASSERT_FALSE(dialog.refused.empty());
        EXPECT_EQ(dialog.refused.back(), family.face);
        dialog.hide();
    }
    EXPECT_EQ(static_cast<int>(dialog.refused.size()), withoutCyrillic);
    if (withoutCyrillic == 0)
        GTEST_SKIP() << "every installed family draws Cyrillic";
}
