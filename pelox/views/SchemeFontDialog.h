// The scheme's font dialog ("Смяна на шрифта...", key Q): the toolkit's font
// selector with its lists and choices in Bulgarian, a Cyrillic sample, and a
// window as large as its contents want, so that no row is cut or squeezed
// on the smallest screen the program is made for.
#pragma once

#include <fx.h>

// The toolkit's selector, whose lists it refills as the choices change;
// every refill is put into Bulgarian.
class BulgarianFontSelector : public FX::FXFontSelector {
    FXDECLARE(BulgarianFontSelector)

public:
    explicit BulgarianFontSelector(FX::FXComposite* parent, FX::FXuint opts = 0);

    void create() override;
    void setFontSelection(const FX::FXFontDesc& font);

    // A choice that refills the lists (family, weight, style, size, the
    // three combos and the two check buttons).
    long onCmdRelist(FX::FXObject* sender, FX::FXSelector sel, void* ptr);

protected:
    BulgarianFontSelector() {}

private:
    void speakBulgarian();
};

// The description of the font a created font draws with: the family and
// size the font system matched, where the request named a font that is not
// installed.
FX::FXFontDesc drawnFontDesc(const FX::FXFont& font);

// Whether a font of this description draws the Cyrillic letters of the
// points' names (a family without them shows boxes).
bool drawsCyrillic(FX::FXApp* app, const FX::FXFontDesc& font);

// "Приемане" takes a family only when it draws Cyrillic; otherwise a box
// says why and the dialog stays open.
class SchemeFontDialog : public FX::FXDialogBox {
    FXDECLARE(SchemeFontDialog)

public:
    SchemeFontDialog(FX::FXWindow* owner, const FX::FXString& title);

    void setFontSelection(const FX::FXFontDesc& font) { selector->setFontSelection(font); }
    void getFontSelection(FX::FXFontDesc& font) const { selector->getFontSelection(font); }
    BulgarianFontSelector* fontSelector() const { return selector; }

    long onCmdAccept(FX::FXObject* sender, FX::FXSelector sel, void* ptr);

protected:
    SchemeFontDialog() {}
    // The box of a refused family (a test records it instead).
    virtual void refuseFamily(const FX::FXString& family);

private:
    BulgarianFontSelector* selector = nullptr;
};
