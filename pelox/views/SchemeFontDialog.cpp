/*
 * Puts the toolkit's font selector into Bulgarian and keeps fonts without Cyrillic out of the
 * scheme. BulgarianFontSelector lets the base class do each step that may refill its lists and
 * then runs speakBulgarian over them. SchemeFontDialog takes over the selector's two buttons and
 * tests the chosen font with drawsCyrillic before the dialog may close. drawnFontDesc is separate:
 * it reads back what a created font was matched to.
 */
#include "pelox/views/SchemeFontDialog.h"

#include "pelox/dialogs/FittedMessageBox.h"
#include "pelox/platform/StockTexts.h"

#include <cstdio>

using namespace FX;

namespace {

// Texts of a list or combo in Bulgarian, by the context of its table; the
// item data, which the selector reads, stay.
void translateItems(FXList* list, const char* context)
{
    for (FXint i = 0; i < list->getNumItems(); ++i)
        if (const char* bulgarian = stockTextBulgarian(context, list->getItemText(i).text()))
            list->setItemText(i, bulgarian);
}

void translateItems(FXComboBox* combo, const char* context)
{
    const FXint current = combo->getCurrentItem();
    for (FXint i = 0; i < combo->getNumItems(); ++i)
        if (const char* bulgarian = stockTextBulgarian(context, combo->getItemText(i).text()))
            combo->setItemText(i, bulgarian);
    if (current >= 0)
        combo->setCurrentItem(current);
}

// The field above a list shows the list's current item.
void showCurrent(FXTextField* field, FXList* list)
{
    const FXint current = list->getCurrentItem();
    if (current >= 0)
        field->setText(list->getItemText(current));
}

const char* const CYRILLIC_SAMPLE = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯ\n"
                                    "абвгдежзийклмнопрстуфхцчшщъьюя\n"
                                    "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789";

}  // namespace

// The range relies on the order of the base class's message ids; other messages go to the base's
// own map.
FXDEFMAP(BulgarianFontSelector) BulgarianFontSelectorMap[] = {
    FXMAPFUNCS(SEL_COMMAND, FXFontSelector::ID_FAMILY, FXFontSelector::ID_ALLFONTS,
               BulgarianFontSelector::onCmdRelist),
};

FXIMPLEMENT(BulgarianFontSelector, FXFontSelector, BulgarianFontSelectorMap, ARRAYNUMBER(BulgarianFontSelectorMap))

BulgarianFontSelector::BulgarianFontSelector(FXComposite* parent, FXuint opts)
    : FXFontSelector(parent, nullptr, 0, opts)
{
    preview->setText(CYRILLIC_SAMPLE);
    speakBulgarian();
}

void BulgarianFontSelector::create()
{
    // The base runs first, since lists it fills would otherwise be left untranslated.
    FXFontSelector::create();
    speakBulgarian();
}

// The toolkit's method is not virtual: a call through a base class pointer would miss the
// translation.
void BulgarianFontSelector::setFontSelection(const FXFontDesc& font)
{
    FXFontSelector::setFontSelection(font);
    speakBulgarian();
}

long BulgarianFontSelector::onCmdRelist(FXObject* sender, FXSelector sel, void* ptr)
{
    // The qualified call looks the message up in the base class's map, so each id reaches the
    // toolkit's own handler. A plain handle() would find this method again and never return.
    const long handled = FXFontSelector::handle(sender, sel, ptr);
    speakBulgarian();
    return handled;
}

void BulgarianFontSelector::speakBulgarian()
{
    translateItems(weightlist, "FXFontSelector.weight");
    translateItems(stylelist, "FXFontSelector.slant");
    // The fields are copied from the lists, so this has to follow their translation.
    showCurrent(weight, weightlist);
    showCurrent(style, stylelist);
    translateItems(charset, "FXFontSelector.charset");
    translateItems(setwidth, "FXFontSelector.setwidth");
    translateItems(pitch, "FXFontSelector.pitch");
}

FXFontDesc drawnFontDesc(const FXFont& font)
{
    // Starts from the font's request and replaces a part only where the font reports a matched
    // value; an empty name or a zero leaves what was asked for.
    FXFontDesc description;
    font.getFontDesc(description);
    const FXString& actual = font.getActualName();
    // As the selector lists it: the family and its foundry in brackets.
    if (!actual.empty())
        std::snprintf(description.face, sizeof(description.face), "%s", actual.text());
    if (font.getActualSize() > 0)
        description.size = font.getActualSize();
    if (font.getActualWeight() > 0)
        description.weight = font.getActualWeight();
    if (font.getActualSlant() > 0)
        description.slant = font.getActualSlant();
    return description;
}

bool drawsCyrillic(FXApp* app, const FXFontDesc& description)
{
    FXFont font(app, description);
    // hasChar needs the font that the system matched, and there is none before create().
    font.create();
    // Capital and small letters at both ends of the alphabet and the two
    // Bulgarian ones outside the Russian order.
    for (FXwchar letter : {0x0410, 0x042F, 0x0430, 0x044F, 0x0429, 0x044A})
        if (!font.hasChar(letter))
            return false;
    return true;
}

FXDEFMAP(SchemeFontDialog) SchemeFontDialogMap[] = {
    FXMAPFUNC(SEL_COMMAND, FXDialogBox::ID_ACCEPT, SchemeFontDialog::onCmdAccept),
};

FXIMPLEMENT(SchemeFontDialog, FXDialogBox, SchemeFontDialogMap, ARRAYNUMBER(SchemeFontDialogMap))

SchemeFontDialog::SchemeFontDialog(FXWindow* owner, const FXString& title)
    : FXDialogBox(owner, title, DECOR_TITLE | DECOR_BORDER | DECOR_CLOSE | DECOR_RESIZE, 0, 0, 0, 0, 0, 0, 0, 0, 4,
                  4)
{
    selector = new BulgarianFontSelector(this, LAYOUT_FILL_X | LAYOUT_FILL_Y);
    // Both buttons send to the dialog, so that accepting passes through onCmdAccept below and
    // cancelling goes to the base class.
    selector->acceptButton()->setTarget(this);
    selector->acceptButton()->setSelector(FXDialogBox::ID_ACCEPT);
    selector->cancelButton()->setTarget(this);
    selector->cancelButton()->setSelector(FXDialogBox::ID_CANCEL);
}

long SchemeFontDialog::onCmdAccept(FXObject* sender, FXSelector sel, void* ptr)
{
    FXFontDesc chosen;
    getFontSelection(chosen);
    // Returning 1 marks the command as handled without the base class's onCmdAccept, which would
    // end the dialog with the refused font.
    if (!drawsCyrillic(getApp(), chosen)) {
        refuseFamily(chosen.face);
        return 1;
    }
    return FXDialogBox::onCmdAccept(sender, sel, ptr);
}

void SchemeFontDialog::refuseFamily(const FXString& family)
{
    FittedMessageBox::information(this, MBOX_OK, "Смяна на шрифта...",
                                  "Шрифтът \"%s\" няма букви на кирилица:\n"
                                  "имената на точките не могат да бъдат изписани с него.\n"
                                  "Изберете друг шрифт.",
                                  family.text());
}
