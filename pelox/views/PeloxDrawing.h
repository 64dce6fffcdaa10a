// The network scheme view: a scrollable drawing of the open project (the
// geodetic base, the plan network or the levelling network) inside an MDI
// child of the main window, with zoom, pan, picking, distances, point search,
// summation of traverses and level lines, station pop-ups, error ellipses and
// the map-sheet grid.
//
// The model (SchemeModel), the view geometry (SchemeGeometry) and the queries
// (SchemeQueries) are plain classes; this widget paints them into a back
// buffer and turns the pointer, the keys and the context menu into their
// operations. The main window is reached through a SchemeHost.
//
// Use: construct in the MDI child, create(), setKind(1, 2 or 4), rebuild(),
// and when rebuild() returned 1 send the view ID_SHOW_ALL. After imports,
// point edits and the whole calculation call rebuild() again.
#pragma once

#include "pelox/views/SchemeGeometry.h"
#include "pelox/views/SchemeModel.h"
#include "pelox/views/SchemeQueries.h"

#include <fx.h>

#include <string>

struct ProjectStore;
class SchemeHost;

class PeloxDrawing : public FX::FXScrollArea {
    FXDECLARE(PeloxDrawing)

public:
    enum {
        ID_BACK_COLOR = FX::FXScrollArea::ID_LAST,
        ID_COLOR_MODE,
        ID_FONT,
        ID_CLOSE_CHILD,  // "Затваряне на графиката": closes the MDI child after the menu
        ID_SPARE_2,      // kept free so that the ids below keep their places
        ID_SPARE_3,
        ID_SHOW_ALL,
        ID_ZOOM_WINDOW,
        ID_PREVIOUS_WINDOW,
        ID_CANVAS,
        ID_SUMMATION,
        ID_END_SELECTION,
        ID_DISTANCE,
        ID_HEIGHTS,
        ID_CLOSED_FIGURES,
        ID_FIGURE_INFO,
        ID_ELLIPSES,
        ID_FIND_POINT,
        ID_SHEETS,
        ID_SURVEY,
        ID_COMPLEX_LINES,
        ID_LAST
    };

    // Pointer modes.
    enum Mode : char {
        MODE_NORMAL = 'N',
        MODE_SUMMATION = 'P',
        MODE_ZOOM_DRAG = 'Q',
        MODE_PAN = 'R',
        MODE_ZOOM_WINDOW = 'S',
        MODE_ZOOM_RECT = 'T',
        MODE_DISTANCE_FIRST = 'U',
        MODE_DISTANCE_SECOND = 'V',
        MODE_FIGURE_QUERY = 'W',
    };

    // The view over the store; the host stands for the main window. Both
    // must outlive the view.
    PeloxDrawing(FX::FXComposite* parent, SchemeHost& host, ProjectStore& store,
                 FX::FXuint opts = FX::LAYOUT_FILL, FX::FXint x = 0, FX::FXint y = 0, FX::FXint w = 0,
                 FX::FXint h = 0);
    ~PeloxDrawing() override;

    void create() override;
    void detach() override;
    bool canFocus() const override { return true; }
    void layout() override;
    FX::FXint getContentWidth() override;
    FX::FXint getContentHeight() override;
    // The window's own data, then the back-buffer image object.
    void save(FX::FXStream& stream) const override;
    void load(FX::FXStream& stream) override;

    // drawingFlags = the stored "DrawingFlag" OR kind (1 base, 2 plan,
    // 4 levelling). True.
    bool setKind(int kind);
    // Builds the drawing model anew (see SchemeModel::rebuild); shows its
    // message in an error box. 1 complete, 0 otherwise.
    int rebuild();
    void setMode(char mode);
    // A prompt (non-empty) or, empty, the pointer position and the scales.
    void setStatusText(const FX::FXString& text);

    // Redraws the whole scene into the back buffer (the paint handler does
    // this before it copies the buffer to the window).
    void renderBuffer();

    // ---- Handlers -------------------------------------------------------
    long onPaint(FX::FXObject*, FX::FXSelector, void*);
    long onMotion(FX::FXObject*, FX::FXSelector, void*);
    long onLeftBtnPress(FX::FXObject*, FX::FXSelector, void*);
    long onLeftBtnRelease(FX::FXObject*, FX::FXSelector, void*);
    long onRightBtnPress(FX::FXObject*, FX::FXSelector, void*);
    long onRightBtnRelease(FX::FXObject*, FX::FXSelector, void*);
    long onMiddleBtnPress(FX::FXObject*, FX::FXSelector, void*);
    long onMiddleBtnRelease(FX::FXObject*, FX::FXSelector, void*);
    long onMouseWheel(FX::FXObject*, FX::FXSelector, void*);
    long onKeyPress(FX::FXObject*, FX::FXSelector, void*);
    long onKeyRelease(FX::FXObject*, FX::FXSelector, void*);
    long onHScrolled(FX::FXObject*, FX::FXSelector, void*);
    long onVScrolled(FX::FXObject*, FX::FXSelector, void*);
    long onQueryHelp(FX::FXObject*, FX::FXSelector, void*);
    long onCmdBackColor(FX::FXObject*, FX::FXSelector, void*);
    long onCmdColorMode(FX::FXObject*, FX::FXSelector, void*);
    long onCmdFont(FX::FXObject*, FX::FXSelector, void*);
    long onCmdShowAll(FX::FXObject*, FX::FXSelector, void*);
    long onCmdZoomWindow(FX::FXObject*, FX::FXSelector, void*);
    long onCmdPreviousWindow(FX::FXObject*, FX::FXSelector, void*);
    long onCmdSummation(FX::FXObject*, FX::FXSelector, void*);
    long onCmdEndSelection(FX::FXObject*, FX::FXSelector, void*);
    long onCmdDistance(FX::FXObject*, FX::FXSelector, void*);
    long onCmdHeights(FX::FXObject*, FX::FXSelector, void*);
    long onCmdClosedFigures(FX::FXObject*, FX::FXSelector, void*);
    long onCmdFigureInfo(FX::FXObject*, FX::FXSelector, void*);
    long onCmdEllipses(FX::FXObject*, FX::FXSelector, void*);
    long onCmdFindPoint(FX::FXObject*, FX::FXSelector, void*);
    long onCmdSheets(FX::FXObject*, FX::FXSelector, void*);
    long onCmdSurvey(FX::FXObject*, FX::FXSelector, void*);
    long onCmdComplexLines(FX::FXObject*, FX::FXSelector, void*);
    long onCmdCloseChild(FX::FXObject*, FX::FXSelector, void*);

    // ---- State for the frame and the tests -------------------------------
    int drawingFlags() const { return flagsWord; }
    char mode() const { return pointerMode; }
    int colourMode() const { return colorMode; }
    const scheme::SchemeModel& model() const { return drawing; }
    const scheme::SchemeGeometry& geometry() const { return view; }
    const scheme::DerivedColours& colours() const { return colourSet; }
    const scheme::SchemePath& path() const { return summationPath; }
    FX::FXImage* backBuffer() const { return buffer; }
    const FX::FXString& getHelpText() const { return helpText; }
    int kind() const { return flagsWord & (scheme::SCHEME_BASE | scheme::SCHEME_PLAN | scheme::SCHEME_LEVELLING); }

    // Zoom to a rectangle of window pixels (the Ctrl+drag and "Прозорец").
    void zoomToRect(int x0, int y0, int x1, int y1);
    // The pick under a window pixel (point records; detail points too in
    // the distance modes), 0 when none.
    int pickPoint(int x, int y) const;
    // Appends the point under (x, y) to the summation path.
    void addPathPoint(int x, int y);
    // The closed-figure label under (x, y): its computation shown; the label
    // record or 0.
    int pickFigure(int x, int y);
    // The distance report of two records in an information box.
    void reportDistance(int a, int b);

protected:
    PeloxDrawing() {}
    void moveContents(FX::FXint x, FX::FXint y) override;

private:
    PeloxDrawing(const PeloxDrawing&) = delete;
    PeloxDrawing& operator=(const PeloxDrawing&) = delete;

    // Painting (PeloxDrawingPaint.cpp).
    void drawSheetGrid(FX::FXDC& dc, int width, int height);
    void drawEllipses(FX::FXDC& dc, int width, int height);
    void drawNetwork(FX::FXDC& dc, int width, int height);
    // What the symbols, labels and ellipses need around the points' extent,
    // so that "show all" shows them whole.
    scheme::DrawnMargins drawnMargins() const;
    void drawFigureLabels(FX::FXDC& dc, int width, int height);
    void drawSymbol(FX::FXDC& dc, int type, int x, int y);
    void drawLink(FX::FXDC& dc, const scheme::DrawingLink& link);
    void copyToWindow();
    void paintNow();

    // Interaction helpers (PeloxDrawingInput.cpp, PeloxDrawingMenu.cpp).
    void setDerivedColours(FX::FXColor back);
    void applyColourMode();
    void applyScale(double s);
    // After a change of scale or pan: scroll range and bars, status line, repaint.
    void afterZoom();
    void syncScrollBars();
    void showStatusPosition(int px, int py);
    void repaint();
    void popupMenu(FX::FXEvent* event);
    void popupSelectionMenu(FX::FXEvent* event);
    void abandonPath();
    void writeDrawingFlag();
    void errorBox(const char* caption, const std::string& cpText);
    void infoBox(const char* caption, const std::string& cpText);
    void showStationDialog(int record);
    void showSummation();
    FX::FXMDIChild* mdiChild() const;

    SchemeHost* host = nullptr;
    ProjectStore* store = nullptr;
    FX::FXImage* buffer = nullptr;
    int bufferWidth = 0;
    int bufferHeight = 0;
    FX::FXFont* labelFont = nullptr;
    FX::FXFont* sheetFont = nullptr;
    FX::FXCursor* pickCursor = nullptr;
    FX::FXCursor* queryCursor = nullptr;
    scheme::DerivedColours colourSet;
    int colorMode = scheme::COLORMODE_TYPE;
    int flagsWord = 0;
    char pointerMode = MODE_NORMAL;
    int pressX = 0;
    int pressY = 0;
    int lastX = 0;
    int lastY = 0;
    int firstPick = 0;
    int secondPick = 0;
    char dashPattern[2] = {3, 3};
    bool closeRequested = false;
    FX::FXString helpText;
    scheme::SchemeModel drawing;
    scheme::SchemeGeometry view;
    scheme::SchemePath summationPath;
};

// The scheme view inside a window (the MDI child that holds it), or null.
PeloxDrawing* schemeViewIn(FX::FXWindow* window);
