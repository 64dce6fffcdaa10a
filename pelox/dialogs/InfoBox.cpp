/*
 * Shows a report in a read-only text area and lets the user accept or dismiss it. The constructor
 * builds the widgets and picks the font, a setter fills the text, and execute fits the area to the
 * screen, creates and shows the box, scrolls it and enters the modal loop. The text and the
 * opening line must be set before execute, because fitting and scrolling read them once. Whether a
 * fixed-pitch font was found also decides if overlong lines wrap.
 */
#include "pelox/dialogs/InfoBox.h"

#include "pelox/dialogs/DialogButtons.h"
#include "pelox/dialogs/DialogText.h"
#include "pelox/dialogs/KeyboardOrder.h"
#include "pelox/platform/Desktop.h"

#include <algorithm>
#include <fxkeys.h>

// Part of a name is enough: with "Alpha Mono" and "Beta Mono" listed, "Beta" gives 1 and an
// unlisted "Gamma" gives 0.
int chooseFixedFace(const std::vector<std::string>& fixedFaces, const std::string& face)
{
    if (fixedFaces.empty())
        return -1;
    for (std::size_t i = 0; i < fixedFaces.size(); ++i)
        if (fixedFaces[i].find(face) != std::string::npos)
            return static_cast<int>(i);
    return 0;
}

namespace {

// The faces of the installed fixed-pitch fonts, as the toolkit lists them.
std::vector<std::string> fixedFaces()
{
    std::vector<std::string> faces;
    FXFontDesc* fonts = nullptr;
    FXuint count = 0;
    // listFonts allocates the array, which is freed below; the names are copied into strings
    // first, so the result outlives it.
    if (FXFont::listFonts(fonts, count, FXString::null, 0, 0, 0, 0, FXFont::Fixed)) {
        for (FXuint i = 0; i < count; ++i)
            if (fonts[i].flags & FXFont::Fixed)
                faces.emplace_back(fonts[i].face);
        FXFREE(&fonts);
    }
    return faces;
}

}  // namespace

FXDEFMAP(InfoBox) InfoBoxMap[] = {
    FXMAPFUNC(SEL_KEYPRESS, 0, InfoBox::onKeyPress),
};

FXIMPLEMENT(InfoBox, FXDialogBox, InfoBoxMap, ARRAYNUMBER(InfoBoxMap))

long InfoBox::onKeyPress(FXObject* sender, FXSelector sel, void* ptr)
{
    // The text is read-only and would swallow Return: it takes the report,
    // or closes a box whose "Запис" is disabled. A focused button presses
    // itself.
    const FXEvent* event = static_cast<const FXEvent*>(ptr);
    const bool onButton = getFocus() && dynamic_cast<FXButton*>(focusedWidget(this));
    // Sends the same message as a click on the button; with Control, Alt or Meta held the key goes
    // to the dialog box as usual.
    if ((event->code == KEY_Return || event->code == KEY_KP_Enter) && !onButton &&
        !(event->state & (CONTROLMASK | ALTMASK | METAMASK)))
        return handle(this, FXSEL(SEL_COMMAND, acceptButton->isEnabled() ? ID_ACCEPT : ID_CANCEL), nullptr);
    return FXDialogBox::onKeyPress(sender, sel, ptr);
}

InfoBox::InfoBox(FXWindow* owner, FXint width, FXint height, const FXString& face)
    : FXDialogBox(owner, "Информация:", DECOR_TITLE | DECOR_BORDER, 0, 0, 0, 0, 10, 10, 10, 10, 4, 4)
{
    // A packer, so that the button row can sit at the bottom of the area.
    area = new FXPacker(this, LAYOUT_FIX_WIDTH | LAYOUT_FIX_HEIGHT, 0, 0, width, height, 4, 4, 4, 4, 4, 4);
    acceptIcon = makeAcceptIcon(getApp());
    cancelIcon = makeCancelIcon(getApp());
    // Made before the text, because a packer hands out its space in the order of its children: the
    // row takes its strip at the bottom and the text fills what is left.
    FXHorizontalFrame* row = new FXHorizontalFrame(area, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
    FXHorizontalFrame* buttons = new FXHorizontalFrame(row, LAYOUT_CENTER_X | PACK_UNIFORM_WIDTH, 0, 0, 0, 0,
                                                       0, 0, 0, 0);
    acceptButton = new FXButton(buttons, "&Запис", acceptIcon, this, ID_ACCEPT,
                                BUTTON_NORMAL | BUTTON_DEFAULT | ICON_BEFORE_TEXT, 0, 0, 0, 0, 15, 15, 2, 2);
    new FXButton(buttons, "&Отказ", cancelIcon, this, ID_CANCEL, BUTTON_NORMAL | ICON_BEFORE_TEXT,
                 0, 0, 0, 0, 15, 15, 2, 2);
    FXVerticalFrame* sunken = new FXVerticalFrame(area, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X | LAYOUT_FILL_Y,
                                                  0, 0, 0, 0, 0, 0, 0, 0);
    text = new FXText(sunken, nullptr, 0, TEXT_READONLY | LAYOUT_FILL_X | LAYOUT_FILL_Y);

    if (!face.empty()) {
        const std::vector<std::string> faces = fixedFaces();
        const int chosen = chooseFixedFace(faces, std::string(face.text()));
        if (chosen >= 0) {
            // The text widget borrows the font, so the box keeps it and deletes it. font stays
            // null with the default font, which fitToScreen relies on.
            font = new FXFont(getApp(), faces[static_cast<std::size_t>(chosen)].c_str(), 10, FXFont::Normal,
                              FXFont::Straight);
            text->setFont(font);
        }
    }
}

InfoBox::~InfoBox()
{
    delete font;
    delete acceptIcon;
    delete cancelIcon;
}

void InfoBox::setText(const FXString& utf8Text)
{
    text->setText(utf8Text);
}

void InfoBox::setReportText(std::string_view cpText)
{
    text->setText(toWidget(cpText));
}

namespace {

// What the box needs across beside its text (scroll bar, frames, padding)
// and what the screen keeps free around it.
constexpr int TEXT_SURROUND = 48;
constexpr int SCREEN_MARGIN_X = 40;
constexpr int SCREEN_MARGIN_Y = 100;

}  // namespace

void InfoBox::fitToScreen()
{
    const platform::ScreenSize screen = platform::desktopSize(getApp());
    if (screen.width <= 0 || screen.height <= 0)
        return;
    // This runs before the box is created, so the font must be made here for its widths to be
    // measured.
    FXFont* shown = text->getFont();
    shown->create();
    const FXString all = text->getText();
    FXint widest = 0;
    // A last line without a line break counts too: "ab\ncde" is measured from 0 to 2 and from 3 to
    // 6, and the loop ends at from = 7.
    for (FXint from = 0; from <= all.length();) {
        FXint end = all.find('\n', from);
        if (end < 0)
            end = all.length();
        widest = std::max(widest, shown->getTextWidth(all.text() + from, end - from));
        from = end + 1;
    }
    // On a screen 1024 wide the limit is 944: an area of 600 grows to 748 for a longest line of
    // 700, and to 944 for one of 1000.
    const FXint most = screen.width - 2 * SCREEN_MARGIN_X;
    const FXint width = std::min(std::max(area->getWidth(), widest + TEXT_SURROUND), most);
    area->setWidth(width);
    area->setHeight(std::min(area->getHeight(), screen.height - SCREEN_MARGIN_Y));
    if (!font && widest + TEXT_SURROUND > width)
        text->setTextStyle(text->getTextStyle() | TEXT_WORDWRAP);
}

void InfoBox::openAtLineWith(const FXString& utf8Text)
{
    openingText = utf8Text;
}

void InfoBox::showScrolled(FXuint placement)
{
    // Sizes are set before the window is made, and layout comes before scrolling so that the text
    // knows its visible height.
    fitToScreen();
    create();
    show(placement);
    layout();
    const FXint found = openingText.empty() ? -1 : text->getText().find(openingText);
    if (found >= 0) {
        const FXint line = text->lineStart(found);
        text->setCursorPos(line);
        text->setTopLine(line);
        return;
    }
    const FXint end = text->getLength();
    text->setCursorPos(end);
    text->makePositionVisible(end);
}

FXuint InfoBox::execute(FXuint placement)
{
    showScrolled(placement);
    getApp()->refresh();
    return getApp()->runModalFor(this);
}
