// The window parts of the main window: menu bar with its seven menus, toolbar,
// status bar with the coordinate-system fields, and the work area (project
// panel beside the multiple-document area).
#include "pelox/frame/PeloxWindow.h"

#include "pelox/frame/DataFileList.h"
#include "pelox/frame/HotKeyMenuPane.h"
#include "pelox/frame/MenuCaptions.h"
#include "pelox/frame/StatusBarRows.h"

namespace {

namespace mc = menucaption;

// A listing viewer's check entry in "Анализ".
struct ListingEntry {
    const char* caption;
    // The message the entry sends to the main window, which also answers for the check mark.
    FXSelector id;
};

}  // namespace

// Fills the menu bar; the window parts that the menus act on (toolbar, status
// bar, project panel, MDI client) exist by now.
void PeloxWindow::buildMenus()
{
    // The active child's window-menu button at the left, its delete, restore
    // and minimize buttons at the right.
    new FXMDIWindowButton(menubar, mdimenu, mdiclient, FXMDIClient::ID_MDI_MENUWINDOW, LAYOUT_LEFT);
    // Items with LAYOUT_RIGHT are packed from the right edge inwards in the order they are made,
    // so delete is outermost, then restore, then minimize.
    new FXMDIDeleteButton(menubar, mdiclient, FXMDIClient::ID_MDI_MENUCLOSE, FRAME_RAISED | LAYOUT_RIGHT);
    new FXMDIRestoreButton(menubar, mdiclient, FXMDIClient::ID_MDI_MENURESTORE, FRAME_RAISED | LAYOUT_RIGHT);
    new FXMDIMinimizeButton(menubar, mdiclient, FXMDIClient::ID_MDI_MENUMINIMIZE, FRAME_RAISED | LAYOUT_RIGHT);

    // The entries stand in the order they are constructed. A menu title or cascade only points to
    // its pane and does not own it, so each pane is held in a member of the window.
    fileMenu = new HotKeyMenuPane(this);
    new FXMenuCommand(fileMenu, mc::NEW_PROJECT, icon(FrameIcon::NewProject), this, ID_NEW_PROJECT);
    new FXMenuCommand(fileMenu, mc::OPEN_PROJECT, icon(FrameIcon::OpenProject), this, ID_OPEN_PROJECT);
    new FXMenuCommand(fileMenu, mc::CLOSE_PROJECT, nullptr, this, ID_CLOSE_PROJECT);
    new FXMenuSeparator(fileMenu);
    new FXMenuCommand(fileMenu, mc::SAVE_PROJECT, icon(FrameIcon::SaveProject), this, ID_SAVE_PROJECT);
    new FXMenuSeparator(fileMenu);
    new FXMenuCommand(fileMenu, mc::IMPORT_DATA, icon(FrameIcon::Import), this, ID_IMPORT_DATA);
    new FXMenuCommand(fileMenu, mc::EXPORT_DATA, nullptr, this, ID_EXPORT_DATA);
    new FXMenuSeparator(fileMenu);
    new FXMenuCommand(fileMenu, mc::QUIT, nullptr, this, ID_QUIT);
    // The one menu title that is kept in a member; the others are reached only through the menu
    // bar.
    fileTitle = new FXMenuTitle(menubar, mc::FILE_TITLE, nullptr, fileMenu);

    editMenu = new HotKeyMenuPane(this);
    new FXMenuCommand(editMenu, mc::EDIT_POINTS, nullptr, this, ID_EDIT_POINTS);
    new FXMenuCommand(editMenu, mc::EDIT_MEASUREMENTS, nullptr, this, ID_EDIT_MEASUREMENTS);
    new FXMenuCommand(editMenu, mc::EDIT_CODES, nullptr, this, ID_EDIT_CODES);
    new FXMenuCommand(editMenu, mc::EDIT_RECODE_TABLES, nullptr, this, ID_EDIT_RECODE_TABLES);
    new FXMenuSeparator(editMenu);
    new FXMenuCommand(editMenu, mc::PROJECT_SETTINGS, nullptr, this, ID_PROJECT_SETTINGS);
    new FXMenuSeparator(editMenu);
    new FXMenuCommand(editMenu, mc::ADJUSTMENT_PARAMS, nullptr, this, ID_ADJUSTMENT_PARAMS);
    new FXMenuTitle(menubar, mc::EDIT_TITLE, nullptr, editMenu);

    calcMenu = new HotKeyMenuPane(this);
    new FXMenuCommand(calcMenu, mc::PRELIMINARY, nullptr, this, ID_PRELIMINARY);
    new FXMenuSeparator(calcMenu);
    // A submenu's pane has to exist before the cascade that opens it. Its place in the parent menu
    // comes from where the FXMenuCascade is made, not from where the pane is.
    planMenu = new HotKeyMenuPane(this);
    new FXMenuCommand(planMenu, mc::PLAN_PRELIM, nullptr, this, ID_PLAN_PRELIM);
    new FXMenuCommand(planMenu, mc::PLAN_ADJUST, nullptr, this, ID_PLAN_ADJUST);
    new FXMenuCascade(calcMenu, mc::PLAN_NETWORK, nullptr, planMenu);
    heightMenu = new HotKeyMenuPane(this);
    new FXMenuCommand(heightMenu, mc::HEIGHT_PRELIM, nullptr, this, ID_HEIGHT_PRELIM);
    new FXMenuCommand(heightMenu, mc::HEIGHT_ADJUST, nullptr, this, ID_HEIGHT_ADJUST);
    new FXMenuCascade(calcMenu, mc::HEIGHT_NETWORK, nullptr, heightMenu);
    new FXMenuCommand(calcMenu, mc::DETAIL_SURVEY, nullptr, this, ID_DETAIL_SURVEY);
    new FXMenuSeparator(calcMenu);
    new FXMenuCommand(calcMenu, mc::CALC_ALL, nullptr, this, ID_CALC_ALL);
    new FXMenuTitle(menubar, mc::CALC_TITLE, nullptr, calcMenu);

    // The row order is the menu order, and the separator test in the loop below counts on it. A
    // LISTING_COUNT above six would still compile, but pad the table with null captions and zero
    // ids.
    static const ListingEntry listings[LISTING_COUNT] = {
        {mc::LISTING_POGI, ID_LISTING_POGI}, {mc::LISTING_POPM, ID_LISTING_POPM}, {mc::LISTING_PIPM, ID_LISTING_PIPM},
        {mc::LISTING_PONM, ID_LISTING_PONM}, {mc::LISTING_PINM, ID_LISTING_PINM}, {mc::LISTING_GEOSN, ID_LISTING_GEOSN},
    };
    analysisMenu = new HotKeyMenuPane(this);
    // Check entries keep no record of open views here: FOX asks the target through SEL_UPDATE, and
    // the answer sets the mark.
    new FXMenuCheck(analysisMenu, mc::POINT_LIST, this, ID_POINT_LIST);
    new FXMenuSeparator(analysisMenu);
    new FXMenuCheck(analysisMenu, mc::SUMMARY, this, ID_SUMMARY);
    // The separators go by index and split the listings into groups of one, two, two and one. A
    // row inserted in the table shifts the groups, so the test has to change with it. The
    // separator after the last row parts the listings from the accuracy entry.
    for (int i = 0; i < LISTING_COUNT; ++i) {
        new FXMenuCheck(analysisMenu, listings[i].caption, this, listings[i].id);
        // Separators after ПОГИ, ПИПМ, ПИНМ and ОГС.
        if (i == 0 || i == 2 || i == 4 || i == 5)
            new FXMenuSeparator(analysisMenu);
    }
    new FXMenuCommand(analysisMenu, mc::ACCURACY, icon(FrameIcon::Accuracy), this, ID_ACCURACY);
    new FXMenuCommand(analysisMenu, mc::UPDATE_REGISTER, nullptr, this, ID_UPDATE_REGISTER);
    new FXMenuTitle(menubar, mc::ANALYSIS_TITLE, nullptr, analysisMenu);

    viewMenu = new HotKeyMenuPane(this);
    new FXMenuCheck(viewMenu, mc::SCHEME_BASE, this, ID_SCHEME_BASE);
    new FXMenuCheck(viewMenu, mc::SCHEME_PLAN, this, ID_SCHEME_PLAN);
    new FXMenuCheck(viewMenu, mc::SCHEME_LEVELLING, this, ID_SCHEME_LEVELLING);
    new FXMenuSeparator(viewMenu);
    // These three entries talk to the widgets themselves: FXWindow's ID_TOGGLESHOWN shows or hides
    // the target and reports its state for the check mark, so the main window needs no handler.
    // The pointers are taken now, so a widget replaced later would leave its entry aimed at the
    // old one.
    new FXMenuCheck(viewMenu, mc::PROJECT_PANEL, projectPanel, FXWindow::ID_TOGGLESHOWN);
    new FXMenuCheck(viewMenu, mc::TOOLBAR, toolbar, FXWindow::ID_TOGGLESHOWN);
    new FXMenuCheck(viewMenu, mc::STATUS_LINE, statusbar, FXWindow::ID_TOGGLESHOWN);
    new FXMenuTitle(menubar, mc::VIEW_TITLE, nullptr, viewMenu);

    windowMenu = new HotKeyMenuPane(this);
    // The client carries out the arranging commands itself and greys them while it has no active
    // child. Closing all children goes to the main window instead, under its own id.
    new FXMenuCommand(windowMenu, mc::TILE_HORIZONTAL, nullptr, mdiclient, FXMDIClient::ID_MDI_TILEHORIZONTAL);
    new FXMenuCommand(windowMenu, mc::TILE_VERTICAL, nullptr, mdiclient, FXMDIClient::ID_MDI_TILEVERTICAL);
    new FXMenuCommand(windowMenu, mc::CASCADE, nullptr, mdiclient, FXMDIClient::ID_MDI_CASCADE);
    new FXMenuCommand(windowMenu, mc::CLOSE_CHILD, nullptr, mdiclient, FXMDIClient::ID_MDI_CLOSE);
    new FXMenuCommand(windowMenu, mc::CLOSE_ALL, nullptr, this, ID_CLOSE_ALL);
    // Shown only while at least one child window exists.
    FXMenuSeparator* listSeparator = new FXMenuSeparator(windowMenu);
    // FXMenuSeparator's constructor takes no target, so the target and the message are set
    // afterwards.
    listSeparator->setTarget(mdiclient);
    listSeparator->setSelector(FXMDIClient::ID_MDI_ANY);
    // One entry for each of the first ten children, ID_MDI_1 to ID_MDI_10. The captions start
    // empty because the client fills them in on update and hides the entries that have no child;
    // an eleventh child gets no entry.
    for (int i = 0; i < 10; ++i)
        new FXMenuRadio(windowMenu, FXString::null, mdiclient, FXMDIClient::ID_MDI_1 + i);
    new FXMenuTitle(menubar, mc::WINDOWS_TITLE, nullptr, windowMenu);

    helpMenu = new HotKeyMenuPane(this);
    new FXMenuCommand(helpMenu, mc::HELP_ENTRY, icon(FrameIcon::Help), this, ID_HELP);
    new FXMenuCommand(helpMenu, mc::ABOUT, icon(FrameIcon::Window), this, ID_ABOUT);
    // Also packed from the right, after the three child buttons, so the title stands to their
    // left, apart from the other titles.
    new FXMenuTitle(menubar, mc::HELP_TITLE, nullptr, helpMenu, LAYOUT_RIGHT);
}

void PeloxWindow::buildToolBar()
{
    toolbar = new FXToolBar(this, LAYOUT_SIDE_TOP | LAYOUT_FILL_X);
    const FXuint style = BUTTON_TOOLBAR | FRAME_RAISED | LAYOUT_TOP | LAYOUT_LEFT;
    // Only the accuracy button carries a tooltip and a status-line text.
    new FXButton(toolbar, FXString::null, icon(FrameIcon::NewProject), this, ID_NEW_PROJECT, style);
    // The buttons send the same ids as the menu entries, so one handler serves both.
    new FXButton(toolbar, FXString::null, icon(FrameIcon::OpenProject), this, ID_OPEN_PROJECT, style);
    new FXButton(toolbar, FXString::null, icon(FrameIcon::SaveProject), this, ID_SAVE_PROJECT, style);
    new FXButton(toolbar, FXString::null, icon(FrameIcon::Import), this, ID_IMPORT_DATA, style);
    // FOX splits the text at tabs into caption, tooltip and status-line help. The leading tab
    // leaves the caption empty, so only the icon shows.
    new FXButton(toolbar, "\tОценки на точността\tОценки на точността от измерванията и обработката",
                 icon(FrameIcon::Accuracy), this, ID_ACCURACY, style);
    // The grip's target is the toolbar it sits in, so dragging is handled there and not by the
    // window.
    new FXToolBarGrip(toolbar, toolbar, FXToolBar::ID_TOOLBARGRIP, TOOLBARGRIP_DOUBLE);
}

void PeloxWindow::buildStatusBar()
{
    // Two rows, so that a scheme's position and scales fit the default width.
    statusbar = new StatusBarRows(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | STATUSBAR_WITH_DRAGCORNER);
    // The fixed width and height keep a field from resizing with its text and pushing its
    // neighbours about.
    const FXuint field = FRAME_SUNKEN | JUSTIFY_LEFT | LAYOUT_RIGHT | LAYOUT_CENTER_Y | LAYOUT_FIX_WIDTH |
                         LAYOUT_FIX_HEIGHT;
    // Packed from the right: the fields appear as
    // "Планова система:" [plan] "Зона:" [zone] "Височинна система:" [height].
    FXLabel* height = new FXLabel(statusbar, FXString::null, nullptr, field, 0, 0, 78, 17);
    // The label starts empty and the main window supplies its text: FOX sends SEL_UPDATE with this
    // id, so the field follows the project without being set from elsewhere. The zone and plan
    // fields work the same way.
    height->setTarget(this);
    height->setSelector(ID_HEIGHT_SYSTEM);
    new FXLabel(statusbar, "Височинна система:", nullptr, LAYOUT_RIGHT | LAYOUT_CENTER_Y);
    FXLabel* zone = new FXLabel(statusbar, FXString::null, nullptr, field, 0, 0, 35, 17);
    zone->setTarget(this);
    zone->setSelector(ID_ZONE);
    new FXLabel(statusbar, "Зона:", nullptr, LAYOUT_RIGHT | LAYOUT_CENTER_Y);
    // The widest field, 160 pixels against 35 for the zone and 78 for the height system.
    FXLabel* plan = new FXLabel(statusbar, FXString::null, nullptr, field, 0, 0, 160, 17);
    plan->setTarget(this);
    plan->setSelector(ID_PLAN_SYSTEM);
    new FXLabel(statusbar, "Планова система:", nullptr, LAYOUT_RIGHT | LAYOUT_CENTER_Y);
}

void PeloxWindow::buildWorkArea()
{
    // Fills the space left by the bars docked at the top and bottom, so those have to come before
    // it among the window's children. SPLITTER_TRACKING resizes the panes during the drag, not
    // only at its end.
    splitter = new FXSplitter(this, SPLITTER_HORIZONTAL | SPLITTER_TRACKING | LAYOUT_FILL_X | LAYOUT_FILL_Y);

    // The 200 is a starting width: without LAYOUT_FIX_WIDTH the splitter takes it as the pane's
    // size and lets the user drag it. The last pane gets the rest.
    projectPanel = new FXVerticalFrame(splitter, FRAME_SUNKEN | LAYOUT_FILL_Y, 0, 0, 200, 0, 0, 0, 0, 0, 0, 0);
    FXHorizontalFrame* header = new FXHorizontalFrame(projectPanel, LAYOUT_FILL_X | FRAME_RAISED, 0, 0, 0, 0,
                                                      2, 2, 1, 1);
    new FXLabel(header, "Управление на проекта", nullptr, LAYOUT_LEFT | LAYOUT_CENTER_Y);
    // Hides the panel directly, without the main window. The panel is kept, and its check entry in
    // the view menu brings it back.
    new FXButton(header, "X", nullptr, projectPanel, FXWindow::ID_HIDE,
                 BUTTON_TOOLBAR | FRAME_RAISED | LAYOUT_RIGHT | LAYOUT_CENTER_Y);
    dataFilePane = new FXPacker(projectPanel, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    dataFileList = new DataFileList(dataFilePane, this);

    FXVerticalFrame* mdiFrame = new FXVerticalFrame(splitter, FRAME_SUNKEN | LAYOUT_FILL_X | LAYOUT_FILL_Y,
                                                    0, 0, 0, 0, 0, 0, 0, 0);
    // Has to exist before buildMenus, which hands this pointer to the child buttons and the window
    // menu.
    mdiclient = new FXMDIClient(mdiFrame, LAYOUT_FILL_X | LAYOUT_FILL_Y);
    // Takes the client as its target, so it is made after it; buildMenus attaches it to the window
    // button in the menu bar.
    mdimenu = new FXMDIMenu(this, mdiclient);
}
