// The scheme view's object: construction, settings, kind and rebuild, the
// status line, and the colour, colour-mode and font commands.
#include "pelox/views/PeloxDrawing.h"

#include "pelox/dialogs/DialogText.h"
#include "pelox/dialogs/FittedMessageBox.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/platform/Desktop.h"
#include "pelox/store/ProjectStore.h"
#include "pelox/views/ColorModeDlg.h"
#include "pelox/views/SchemeFontDialog.h"
#include "pelox/views/SchemeHost.h"

#include <cstring>

using namespace FX;

namespace {

// Registry section shared by the keys erasecolor, clrmode and DrawingFlag.
const char* const SETTINGS = "SETTINGS";

// 32 x 32 cursor bitmaps (X bitmap order: rows of 4 bytes, lowest bit
// leftmost), drawn in code.
struct CursorBits {
    FXuchar source[128];
    FXuchar mask[128];
};

void setBit(FXuchar* bits, int x, int y)
{
    // Points outside the bitmap are dropped, which growMask relies on when it spreads an edge
    // pixel to -1 or 32. Inside, x = 14, y = 13 sets bit 6 of byte 53.
    if (x >= 0 && x < 32 && y >= 0 && y < 32)
        bits[y * 4 + x / 8] = static_cast<FXuchar>(bits[y * 4 + x / 8] | (1 << (x % 8)));
}

// The mask: the source grown by one pixel, so the shape has an outline.
void growMask(CursorBits& c)
{
    std::memset(c.mask, 0, sizeof c.mask);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (c.source[y * 4 + x / 8] & (1 << (x % 8)))
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        setBit(c.mask, x + dx, y + dy);
}

// A square with a cross through it, hot spot 14,13.
CursorBits pickBits()
{
    CursorBits c{};
    // The four sides run together, 11 pixels each: x from 9 to 19 and y from 8 to 18.
    for (int k = -5; k <= 5; ++k) {
        setBit(c.source, 14 + k, 13 - 5);
        setBit(c.source, 14 + k, 13 + 5);
        setBit(c.source, 14 - 5, 13 + k);
        setBit(c.source, 14 + 5, 13 + k);
    }
    // The arms start 2 pixels from the centre, so even after growMask widens them by one, the hot
    // spot pixel itself stays out of the mask and the point under it remains visible.
    for (int k = 2; k <= 9; ++k) {
        setBit(c.source, 14 - k, 13);
        setBit(c.source, 14 + k, 13);
        setBit(c.source, 14, 13 - k);
        setBit(c.source, 14, 13 + k);
    }
    growMask(c);
    return c;
}

// An arrow with a small question mark beside it, hot spot 6,1.
CursorBits queryBits()
{
    CursorBits c{};
    // Each second row is one pixel wider: row 1 has just the tip at x = 6, row 16 runs from 6 to
    // 13.
    for (int y = 1; y <= 16; ++y)
        for (int x = 6; x <= 6 + (y - 1) / 2; ++x)
            setBit(c.source, x, y);
    // The question mark: top bar, right side, the bend back to x = 19, then the stem, with row 12
    // left empty above the dot.
    for (int k = 0; k < 5; ++k)
        setBit(c.source, 17 + k, 4);
    for (int k = 0; k < 3; ++k)
        setBit(c.source, 22, 5 + k);
    for (int k = 0; k < 3; ++k)
        setBit(c.source, 21 - k, 8 + k / 2);
    setBit(c.source, 19, 10);
    setBit(c.source, 19, 11);
    setBit(c.source, 19, 13);
    growMask(c);
    return c;
}

// Kept for the whole run, so the arrays outlive the cursors that each view makes from them.
const CursorBits PICK_BITS = pickBits();
const CursorBits QUERY_BITS = queryBits();

}  // namespace

// Mouse and key messages appear under 0, as the toolkit sends them, and under ID_CANVAS, as they
// arrive when the view acts as its own target. Both scroll bar messages, SEL_CHANGED during a drag
// and SEL_COMMAND at its end, go to the same handler. A new command needs its row here, or the
// message falls through to FXScrollArea.
FXDEFMAP(PeloxDrawing) PeloxDrawingMap[] = {
    FXMAPFUNC(SEL_PAINT, 0, PeloxDrawing::onPaint),
    FXMAPFUNC(SEL_MOTION, 0, PeloxDrawing::onMotion),
    FXMAPFUNC(SEL_MOTION, PeloxDrawing::ID_CANVAS, PeloxDrawing::onMotion),
    FXMAPFUNC(SEL_LEFTBUTTONPRESS, 0, PeloxDrawing::onLeftBtnPress),
    FXMAPFUNC(SEL_LEFTBUTTONPRESS, PeloxDrawing::ID_CANVAS, PeloxDrawing::onLeftBtnPress),
    FXMAPFUNC(SEL_LEFTBUTTONRELEASE, 0, PeloxDrawing::onLeftBtnRelease),
    FXMAPFUNC(SEL_LEFTBUTTONRELEASE, PeloxDrawing::ID_CANVAS, PeloxDrawing::onLeftBtnRelease),
    FXMAPFUNC(SEL_RIGHTBUTTONPRESS, 0, PeloxDrawing::onRightBtnPress),
    FXMAPFUNC(SEL_RIGHTBUTTONPRESS, PeloxDrawing::ID_CANVAS, PeloxDrawing::onRightBtnPress),
    FXMAPFUNC(SEL_RIGHTBUTTONRELEASE, 0, PeloxDrawing::onRightBtnRelease),
    FXMAPFUNC(SEL_RIGHTBUTTONRELEASE, PeloxDrawing::ID_CANVAS, PeloxDrawing::onRightBtnRelease),
    FXMAPFUNC(SEL_MIDDLEBUTTONPRESS, 0, PeloxDrawing::onMiddleBtnPress),
    FXMAPFUNC(SEL_MIDDLEBUTTONPRESS, PeloxDrawing::ID_CANVAS, PeloxDrawing::onMiddleBtnPress),
    FXMAPFUNC(SEL_MIDDLEBUTTONRELEASE, 0, PeloxDrawing::onMiddleBtnRelease),
    FXMAPFUNC(SEL_MIDDLEBUTTONRELEASE, PeloxDrawing::ID_CANVAS, PeloxDrawing::onMiddleBtnRelease),
    FXMAPFUNC(SEL_MOUSEWHEEL, 0, PeloxDrawing::onMouseWheel),
    FXMAPFUNC(SEL_KEYPRESS, 0, PeloxDrawing::onKeyPress),
    FXMAPFUNC(SEL_KEYPRESS, PeloxDrawing::ID_CANVAS, PeloxDrawing::onKeyPress),
    FXMAPFUNC(SEL_KEYRELEASE, 0, PeloxDrawing::onKeyRelease),
    FXMAPFUNC(SEL_KEYRELEASE, PeloxDrawing::ID_CANVAS, PeloxDrawing::onKeyRelease),
    FXMAPFUNC(SEL_CHANGED, FXScrollArea::ID_HSCROLLED, PeloxDrawing::onHScrolled),
    FXMAPFUNC(SEL_COMMAND, FXScrollArea::ID_HSCROLLED, PeloxDrawing::onHScrolled),
    FXMAPFUNC(SEL_CHANGED, FXScrollArea::ID_VSCROLLED, PeloxDrawing::onVScrolled),
    FXMAPFUNC(SEL_COMMAND, FXScrollArea::ID_VSCROLLED, PeloxDrawing::onVScrolled),
    FXMAPFUNC(SEL_QUERY_HELP, 0, PeloxDrawing::onQueryHelp),
    FXMAPFUNC(SEL_COMMAND, PeloxDrawing::ID_BACK_COLOR, PeloxDrawing::onCmdBackColor),
    FXMAPFUNC(SEL_COMMAND, PeloxDrawing::ID_COLOR_MODE, PeloxDrawing::onCmdColorMode),
    FXMAPFUNC(SEL_COMMAND, PeloxDrawing::ID_FONT, PeloxDrawing::onCmdFont),
    FXMAPFUNC(SEL_COMMAND, PeloxDrawing::ID_SHOW_ALL, PeloxDrawing::onCmdShowAll),
    FXMAPFUNC(SEL_COMMAND, PeloxDrawing::ID_ZOOM_WINDOW, PeloxDrawing::onCmdZoomWindow),
    FXMAPFUNC(SEL_COMMAND, PeloxDrawing::ID_PREVIOUS_WINDOW, PeloxDrawing::onCmdPreviousWindow),
    FXMAPFUNC(SEL_COMMAND, PeloxDrawing::ID_SUMMATION, PeloxDrawing::onCmdSummation),
    FXMAPFUNC(SEL_COMMAND, PeloxDrawing::ID_END_SELECTION, PeloxDrawing::onCmdEndSelection),
    FXMAPFUNC(SEL_COMMAND, PeloxDrawing::ID_DISTANCE, PeloxDrawing::onCmdDistance),
    FXMAPFUNC(SEL_COMMAND, PeloxDrawing::ID_HEIGHTS, PeloxDrawing::onCmdHeights),
    FXMAPFUNC(SEL_COMMAND, PeloxDrawing::ID_CLOSED_FIGURES, PeloxDrawing::onCmdClosedFigures),
    FXMAPFUNC(SEL_COMMAND, PeloxDrawing::ID_FIGURE_INFO, PeloxDrawing::onCmdFigureInfo),
    FXMAPFUNC(SEL_COMMAND, PeloxDrawing::ID_ELLIPSES, PeloxDrawing::onCmdEllipses),
    FXMAPFUNC(SEL_COMMAND, PeloxDrawing::ID_FIND_POINT, PeloxDrawing::onCmdFindPoint),
    FXMAPFUNC(SEL_COMMAND, PeloxDrawing::ID_SHEETS, PeloxDrawing::onCmdSheets),
    FXMAPFUNC(SEL_COMMAND, PeloxDrawing::ID_SURVEY, PeloxDrawing::onCmdSurvey),
    FXMAPFUNC(SEL_COMMAND, PeloxDrawing::ID_COMPLEX_LINES, PeloxDrawing::onCmdComplexLines),
    FXMAPFUNC(SEL_COMMAND, PeloxDrawing::ID_CLOSE_CHILD, PeloxDrawing::onCmdCloseChild),
};

// Registers the class with the toolkit's object streams, which create it through the default
// constructor; the pointers set up in the constructor below are then still null.
FXIMPLEMENT(PeloxDrawing, FXScrollArea, PeloxDrawingMap, ARRAYNUMBER(PeloxDrawingMap))

PeloxDrawing::PeloxDrawing(FXComposite* parent, SchemeHost& schemeHost, ProjectStore& projectStore, FXuint opts,
                           FXint x, FXint y, FXint w, FXint h)
    : FXScrollArea(parent, opts, x, y, w, h), host(&schemeHost), store(&projectStore)
{
    // FOX passes mouse and key events to enabled windows only.
    flags |= FLAG_ENABLED;
    // The view is its own target, which is why the message map also lists the ID_CANVAS selectors.
    setTarget(this);
    setSelector(ID_CANVAS);

    // The back buffer covers the whole screen, so that any window size
    // paints from it; without an open display a common screen size.
    const platform::ScreenSize screen = platform::desktopSize(getApp());
    bufferWidth = screen.width > 0 ? screen.width : 1920;
    bufferHeight = screen.height > 0 ? screen.height : 1200;
    buffer = new FXBMPImage(getApp(), nullptr, 0, bufferWidth, bufferHeight);

    // One click on a scroll bar arrow moves by 10 pixels.
    horizontal->setLine(10);
    vertical->setLine(10);
    pickCursor = new FXCursor(getApp(), PICK_BITS.source, PICK_BITS.mask, 32, 32, 14, 13);
    queryCursor = new FXCursor(getApp(), QUERY_BITS.source, QUERY_BITS.mask, 32, 32, 6, 1);
    setDefaultCursor(getApp()->getDefaultCursor(DEF_CROSSHAIR_CURSOR));
    setDragCursor(getApp()->getDefaultCursor(DEF_CROSSHAIR_CURSOR));

    FXRegistry& reg = getApp()->reg();
    setDerivedColours(reg.readColorEntry(SETTINGS, "erasecolor", FXRGB(0, 0, 0)));
    labelFont = new FXFont(getApp(), "MS Sans Serif", 8, FXFont::Normal, FXFont::Straight);
    sheetFont = new FXFont(getApp(), "Arial", 8, FXFont::Normal, FXFont::Straight);
    pointerMode = MODE_NORMAL;
    // Viewport, content and pan limit start equal and at least 1, because w and h may still be 0
    // before the first layout.
    view.viewportWidth = view.contentWidth = view.panLimitX = w > 0 ? w : 1;
    view.viewportHeight = view.contentHeight = view.panLimitY = h > 0 ? h : 1;
    colorMode = reg.readIntEntry(SETTINGS, "clrmode", scheme::COLORMODE_TYPE);
    // The registry may hold any number, so a value outside the known modes falls back to
    // COLORMODE_TYPE.
    if (colorMode < scheme::COLORMODE_TYPE || colorMode > scheme::COLORMODE_GIVEN_NEW)
        colorMode = scheme::COLORMODE_TYPE;
    setStatusText("Чертеж...");
}

PeloxDrawing::~PeloxDrawing()
{
    // The view owns these five objects. The host and the store belong to the caller and outlive
    // this call.
    delete buffer;
    delete labelFont;
    delete sheetFont;
    delete pickCursor;
    delete queryCursor;
}

void PeloxDrawing::create()
{
    FXScrollArea::create();
    // A view made by the class factory has no buffer, fonts or cursors.
    if (buffer)
        buffer->create();
    if (labelFont)
        labelFont->create();
    if (sheetFont)
        sheetFont->create();
    if (pickCursor)
        pickCursor->create();
    if (queryCursor)
        queryCursor->create();
}

void PeloxDrawing::detach()
{
    FXScrollArea::detach();
    if (buffer)
        buffer->detach();
}

void PeloxDrawing::save(FXStream& stream) const
{
    // Beyond the base class only the back buffer is streamed; load must read in the same order.
    FXScrollArea::save(stream);
    stream << buffer;
}

void PeloxDrawing::load(FXStream& stream)
{
    FXScrollArea::load(stream);
    FXImage* image = nullptr;
    stream >> image;
    // Without an image in the stream the present buffer and its size stay as they are.
    if (!image)
        return;
    delete buffer;
    buffer = image;
    // The size must follow the new image, which need not match the screen.
    bufferWidth = image->getWidth();
    bufferHeight = image->getHeight();
}

void PeloxDrawing::layout()
{
    // The base layout asks getContentWidth and getContentHeight for the scroll ranges, and these
    // read the view's content size, so the view has to know the window size first. The second
    // setViewport corrects it once the scroll bars have taken their share, and only then can the
    // bars be set to the view's position.
    view.setViewport(drawing, getViewportWidth(), getViewportHeight());
    FXScrollArea::layout();
    // What the scroll bars leave of the window (the toolkit's viewport size
    // is the whole window's).
    view.setViewport(drawing, viewport_w, viewport_h);
    syncScrollBars();
    update();
    // Marks the layout as done, as a FOX layout() must.
    flags &= ~FLAG_DIRTY;
}

FXint PeloxDrawing::getContentWidth()
{
    // Half a window is added so that the edge of the drawing can be scrolled further into view. A
    // window of 800 and a content of 1200 give 400 + 1200 - 10 = 1590, which is 790 more than the
    // window shows.
    return getViewportWidth() / 2 + view.contentWidth - 10;
}

FXint PeloxDrawing::getContentHeight()
{
    return getViewportHeight() / 2 + view.contentHeight - 10;
}

// Replaces the base version, which would shift the window's pixels as well; here only the position
// is recorded.
void PeloxDrawing::moveContents(FXint x, FXint y)
{
    // The pan offsets follow the scroll bars in onHScrolled / onVScrolled.
    pos_x = x;
    pos_y = y;
}

void PeloxDrawing::syncScrollBars()
{
    horizontal->setPosition(view.horizontalPosition());
    vertical->setPosition(view.verticalPosition());
    // Read back from the bars, because they limit a position to their range. FOX keeps the content
    // offset as the negative of the bar position.
    pos_x = -horizontal->getPosition();
    pos_y = -vertical->getPosition();
}

// Derives the whole colour set from the background alone. The drawing takes over the new set when
// applyColourMode or rebuild passes it on.
void PeloxDrawing::setDerivedColours(FXColor back)
{
    colourSet = scheme::deriveColours(back);
}

void PeloxDrawing::applyColourMode()
{
    drawing.applyColourMode(*store, flagsWord, colorMode, colourSet);
}

bool PeloxDrawing::setKind(int kind)
{
    // The flags are read afresh from the registry, so changes to flagsWord that writeDrawingFlag
    // has not stored are lost here.
    flagsWord = getApp()->reg().readIntEntry(SETTINGS, "DrawingFlag", 0) | kind;
    return true;
}

void PeloxDrawing::writeDrawingFlag()
{
    // Only the persisted bits are stored, because setKind ORs the stored word into the flags of
    // the next view; any further bit saved here would turn up there too.
    getApp()->reg().writeIntEntry(SETTINGS, "DrawingFlag", flagsWord & scheme::PERSISTED_FLAGS);
}

int PeloxDrawing::rebuild()
{
    const scheme::RebuildResult result = drawing.rebuild(*store, flagsWord, colorMode, colourSet);
    // The path was gathered on the previous drawing and must not carry over to the new one.
    summationPath.clear();
    // A window without a real size yet reports 1 or less; the size the view already has is kept
    // then.
    view.setViewport(drawing, getViewportWidth() > 1 ? getViewportWidth() : view.viewportWidth,
                     getViewportHeight() > 1 ? getViewportHeight() : view.viewportHeight);
    applyScale(view.scale);
    // Comes after applyScale, since afterZoom replaces the help text with the pointer position.
    setStatusText("Чертеж...");
    // Needed even after applyScale, which does nothing when setScale returns 0 or less.
    layout();
    if (id())
        setFocus();
    // Shown last, because the box blocks until it is closed and the view should be complete behind
    // it. The result code is returned with or without a message.
    if (!result.message.empty())
        errorBox("Грешка:", result.message);
    return result.result;
}

void PeloxDrawing::applyScale(double s)
{
    if (view.setScale(drawing, s) > 0)
        afterZoom();
}

void PeloxDrawing::afterZoom()
{
    // The new scale changes the content size, so the layout is marked stale and, once the window
    // exists, redone at once; the scroll bars and the status text depend on it.
    recalc();
    if (id())
        layout();
    syncScrollBars();
    setStatusText(FXString::null);
    repaint();
}

void PeloxDrawing::setMode(char newMode)
{
    // The prompts are set before the tests below, so choosing the same mode again repeats its
    // prompt.
    if (newMode == MODE_ZOOM_WINDOW)
        setStatusText("Оградете прозорец за увеличение");
    else if (newMode == MODE_FIGURE_QUERY)
        setStatusText("Посочете полигон за справка");
    if (newMode == pointerMode)
        return;
    // A zoom rectangle already begun is not thrown back to its first step; another mode has to
    // come in between.
    if (newMode == MODE_ZOOM_WINDOW && pointerMode == MODE_ZOOM_RECT)
        return;
    pointerMode = newMode;
    FXApp* app = getApp();
    // Each case sets only the cursors it needs and inherits the other from the mode before.
    // MODE_NORMAL resets both, so leaving a mode through it clears what was inherited.
    switch (newMode) {
    case MODE_NORMAL:
        setDefaultCursor(app->getDefaultCursor(DEF_CROSSHAIR_CURSOR));
        setDragCursor(app->getDefaultCursor(DEF_CROSSHAIR_CURSOR));
        break;
    case MODE_SUMMATION:
        setDefaultCursor(pickCursor);
        break;
    case MODE_ZOOM_DRAG:
        setDragCursor(app->getDefaultCursor(DEF_DRAGH_CURSOR));
        break;
    case MODE_PAN:
        setDragCursor(app->getDefaultCursor(DEF_MOVE_CURSOR));
        break;
    case MODE_ZOOM_WINDOW:
        setDefaultCursor(app->getDefaultCursor(DEF_CORNERNE_CURSOR));
        break;
    case MODE_ZOOM_RECT:
        // The order matters: the default cursor takes over the drag cursor before that is
        // replaced. Coming from MODE_NORMAL through MODE_ZOOM_WINDOW, the default becomes the
        // crosshair and the drag cursor the north-west corner.
        setDefaultCursor(getDragCursor());
        setDragCursor(app->getDefaultCursor(DEF_CORNERNW_CURSOR));
        break;
    case MODE_DISTANCE_FIRST:
        setDefaultCursor(pickCursor);
        setDragCursor(pickCursor);
        break;
    case MODE_FIGURE_QUERY:
        setDefaultCursor(queryCursor);
        break;
    default:
        break;
    }
}

void PeloxDrawing::setStatusText(const FXString& text)
{
    // Does two jobs. A text is just stored, for onQueryHelp to hand out later; an empty one asks
    // for the position under the pointer and shows it through the host at once. While the pointer
    // is grabbed the empty call changes nothing, and before the window exists the position is
    // taken as 0,0.
    if (!text.empty()) {
        helpText = text;
        return;
    }
    if (grabbed())
        return;
    FXint px = 0, py = 0;
    FXuint buttons = 0;
    if (id())
        getCursorPosition(px, py, buttons);
    showStatusPosition(px, py);
}

void PeloxDrawing::showStatusPosition(int px, int py)
{
    // Overwrites the stored help text, so a prompt lasts until the next position is shown.
    helpText = toWidget(view.statusText(drawing, px, py));
    host->showStatus(helpText);
}

long PeloxDrawing::onQueryHelp(FXObject* sender, FXSelector, void*)
{
    // Returning 0 tells the asking status line that there is no help here; otherwise the text is
    // sent back to it as its new string value.
    if (helpText.empty())
        return 0;
    sender->handle(this, FXSEL(SEL_COMMAND, ID_SETSTRINGVALUE), &helpText);
    return 1;
}

void PeloxDrawing::repaint()
{
    if (id())
        update();
}

void PeloxDrawing::errorBox(const char* caption, const std::string& cpText)
{
    // The message goes in as an argument of "%s", so a percent sign in it is not taken for a
    // format.
    FittedMessageBox::error(host->ownerWindow(), MBOX_OK, caption, "%s", toWidget(cpText).text());
}

void PeloxDrawing::infoBox(const char* caption, const std::string& cpText)
{
    FittedMessageBox::information(host->ownerWindow(), MBOX_OK, caption, "%s", toWidget(cpText).text());
}

long PeloxDrawing::onCmdBackColor(FXObject*, FXSelector, void*)
{
    FXColorDialog dialog(this, "Фонов цвят");
    dialog.setRGBA(colourSet.back);
    if (dialog.execute(PLACEMENT_CURSOR)) {
        setDerivedColours(dialog.getRGBA());
        // Stored under the key the constructor reads, so the next view starts with this
        // background.
        getApp()->reg().writeColorEntry(SETTINGS, "erasecolor", colourSet.back);
    }
    // Runs after a cancel as well, with the colours unchanged. For SCHEME_BASE only the repaint
    // follows.
    if (kind() != scheme::SCHEME_BASE)
        applyColourMode();
    repaint();
    setFocus();
    return 1;
}

long PeloxDrawing::onCmdColorMode(FXObject*, FXSelector, void*)
{
    ColorModeDlg dialog(this, colorMode, host->commandIcon(FXSEL(SEL_COMMAND, ID_COLOR_MODE)));
    if (dialog.execute(PLACEMENT_OWNER)) {
        const int chosen = dialog.getColorMode();
        // The same range as in the constructor; a choice outside it, like a cancel, leaves the
        // mode as it was, and the lines below then apply and store the old value again.
        if (chosen >= scheme::COLORMODE_TYPE && chosen <= scheme::COLORMODE_GIVEN_NEW)
            colorMode = chosen;
    }
    applyColourMode();
    getApp()->reg().writeIntEntry(SETTINGS, "clrmode", colorMode);
    repaint();
    return 1;
}

long PeloxDrawing::onCmdFont(FXObject*, FXSelector, void*)
{
    SchemeFontDialog dialog(this, "Смяна на шрифта...");
    // The names are drawn with the font the font system matched, which
    // differs from the one asked for where that is not installed.
    FXFontDesc description = drawnFontDesc(*labelFont);
    dialog.setFontSelection(description);
    if (dialog.execute(PLACEMENT_CURSOR)) {
        dialog.getFontSelection(description);
        FXFont* font = new FXFont(getApp(), description);
        // The view has already been created, so its create() will not do this for the new font.
        // The old font is deleted only when its successor is ready.
        font->create();
        delete labelFont;
        labelFont = font;
        repaint();
    }
    setFocus();
    return 1;
}

FXMDIChild* PeloxDrawing::mdiChild() const
{
    // Climbs the parents to the nearest MDI child, whatever frames lie between; null when the view
    // stands outside one.
    for (FXWindow* w = getParent(); w; w = w->getParent())
        if (FXMDIChild* child = dynamic_cast<FXMDIChild*>(w))
            return child;
    return nullptr;
}

PeloxDrawing* schemeViewIn(FXWindow* window)
{
    if (!window)
        return nullptr;
    // Searches depth first: a child is tested, then everything below it, before its next sibling.
    // With several views the first in that order wins. The window passed in is not tested itself.
    for (FXWindow* child = window->getFirst(); child; child = child->getNext()) {
        if (PeloxDrawing* view = dynamic_cast<PeloxDrawing*>(child))
            return view;
        if (PeloxDrawing* view = schemeViewIn(child))
            return view;
    }
    return nullptr;
}
