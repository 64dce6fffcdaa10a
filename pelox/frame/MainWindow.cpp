// The main window as a window: message map, construction, create, the title
// and status-bar updates, and the commands Quit, Help and About.
#include "pelox/frame/PeloxWindow.h"
#include "pelox/dialogs/FittedMessageBox.h"

#include "pelox/frame/CommandLine.h"
#include "pelox/dialogs/DialogText.h"
#include "pelox/platform/Process.h"

#include <unistd.h>

// clang-format off
FXDEFMAP(PeloxWindow) PeloxWindowMap[] = {
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_NEW_PROJECT, PeloxWindow::onCmdNewProject),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_OPEN_PROJECT, PeloxWindow::onCmdOpenProject),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_SAVE_PROJECT, PeloxWindow::onCmdSaveProject),
    FXMAPFUNC(SEL_KEYPRESS, 0, PeloxWindow::onKeyPress),
    FXMAPFUNC(SEL_UPDATE, PeloxWindow::ID_SAVE_PROJECT, PeloxWindow::onUpdSaveProject),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_QUIT, PeloxWindow::onCmdQuit),
    FXMAPFUNC(SEL_CLOSE, 0, PeloxWindow::onCmdQuit),
    // The window is its own target (for its title), so a close that the
    // toolkit reports to the target arrives with the title's id.
    FXMAPFUNC(SEL_CLOSE, PeloxWindow::ID_TITLE, PeloxWindow::onCmdQuit),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_CLOSE_ALL, PeloxWindow::onCmdCloseAll),
    FXMAPFUNC(SEL_UPDATE, PeloxWindow::ID_CLOSE_ALL, PeloxWindow::onUpdCloseAll),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_IMPORT_DATA, PeloxWindow::onCmdImportData),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_EXPORT_DATA, PeloxWindow::onCmdExportData),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_PROJECT_SETTINGS, PeloxWindow::onCmdProjectSettings),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_ADJUSTMENT_PARAMS, PeloxWindow::onCmdAdjustmentParams),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_CLOSE_PROJECT, PeloxWindow::onCmdCloseProject),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_EDIT_POINTS, PeloxWindow::onCmdEditPoints),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_EDIT_MEASUREMENTS, PeloxWindow::onCmdEditMeasurements),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_EDIT_CODES, PeloxWindow::onCmdEditCodes),
    FXMAPFUNCS(SEL_UPDATE, PeloxWindow::ID_IMPORT_DATA, PeloxWindow::ID_DETAIL_SURVEY, PeloxWindow::onUpdProjectOpen),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_PRELIMINARY, PeloxWindow::onCmdPreliminary),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_PLAN_PRELIM, PeloxWindow::onCmdPlanPrelim),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_PLAN_ADJUST, PeloxWindow::onCmdPlanAdjust),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_HEIGHT_PRELIM, PeloxWindow::onCmdHeightPrelim),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_HEIGHT_ADJUST, PeloxWindow::onCmdHeightAdjust),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_CALC_ALL, PeloxWindow::onCmdCalcAll),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_DETAIL_SURVEY, PeloxWindow::onCmdDetailSurvey),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_SUMMARY, PeloxWindow::onCmdSummary),
    FXMAPFUNC(SEL_UPDATE, PeloxWindow::ID_SUMMARY, PeloxWindow::onUpdSummary),
    FXMAPFUNC(SEL_CLOSE, PeloxWindow::ID_SUMMARY, PeloxWindow::onCloseSummary),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_POINT_LIST, PeloxWindow::onCmdPointList),
    FXMAPFUNC(SEL_UPDATE, PeloxWindow::ID_POINT_LIST, PeloxWindow::onUpdPointList),
    FXMAPFUNC(SEL_CLOSE, PeloxWindow::ID_POINT_LIST_WINDOW, PeloxWindow::onClosePointList),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_EDIT_RECODE_TABLES, PeloxWindow::onCmdEditRecodeTables),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_SHOW_IF_1970, PeloxWindow::onCmdShowIf1970),
    FXMAPFUNCS(SEL_LEFTBUTTONRELEASE, PeloxWindow::ID_PLAN_SYSTEM, PeloxWindow::ID_ZONE, PeloxWindow::onCmdProjectSettings),
    FXMAPFUNC(SEL_UPDATE, PeloxWindow::ID_PLAN_SYSTEM, PeloxWindow::onUpdPlanSystem),
    FXMAPFUNC(SEL_UPDATE, PeloxWindow::ID_HEIGHT_SYSTEM, PeloxWindow::onUpdHeightSystem),
    FXMAPFUNC(SEL_UPDATE, PeloxWindow::ID_ZONE, PeloxWindow::onUpdZone),
    FXMAPFUNC(SEL_UPDATE, PeloxWindow::ID_TITLE, PeloxWindow::onUpdTitle),
    FXMAPFUNCS(SEL_COMMAND, PeloxWindow::ID_SCHEME_BASE, PeloxWindow::ID_SCHEME_LEVELLING, PeloxWindow::onCmdScheme),
    FXMAPFUNCS(SEL_UPDATE, PeloxWindow::ID_SCHEME_BASE, PeloxWindow::ID_SCHEME_LEVELLING, PeloxWindow::onUpdScheme),
    FXMAPFUNCS(SEL_CLOSE, PeloxWindow::ID_SCHEME_BASE, PeloxWindow::ID_SCHEME_LEVELLING, PeloxWindow::onCloseScheme),
    FXMAPFUNCS(SEL_COMMAND, PeloxWindow::ID_LISTING_POGI, PeloxWindow::ID_LISTING_GEOSN, PeloxWindow::onCmdListing),
    FXMAPFUNCS(SEL_UPDATE, PeloxWindow::ID_LISTING_POGI, PeloxWindow::ID_LISTING_GEOSN, PeloxWindow::onUpdListing),
    FXMAPFUNCS(SEL_CLOSE, PeloxWindow::ID_LISTING_POGI, PeloxWindow::ID_LISTING_GEOSN, PeloxWindow::onCloseListing),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_ABOUT, PeloxWindow::onCmdAbout),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_HELP, PeloxWindow::onCmdHelp),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_UPDATE_REGISTER, PeloxWindow::onCmdUpdateRegister),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_ACCURACY, PeloxWindow::onCmdAccuracy),
    FXMAPFUNC(SEL_COMMAND, PeloxWindow::ID_MENU_BAR, PeloxWindow::onCmdMenuBar),
};
// clang-format on

FXIMPLEMENT(PeloxWindow, FXMainWindow, PeloxWindowMap, ARRAYNUMBER(PeloxWindowMap))

PeloxWindow::PeloxWindow(FXApp* app) : FXMainWindow(app, "PELOX", nullptr, nullptr, DECOR_ALL, 0, 0, 800, 600)
{
    // The application's normal font keeps its face at 8 points; the widgets
    // below take this font object, so it is set before any of them exists.
    FXFontDesc desc;
    // The description is read first so that only the size changes; the face, weight and other
    // traits come back unchanged through setFontDesc. Sizes are in tenths of a point.
    getApp()->getNormalFont()->getFontDesc(desc);
    desc.size = 80;
    getApp()->getNormalFont()->setFontDesc(desc);

    // The slots are filled in enum order, so icon(which) can index the array by the enum's value.
    // This has to precede setIcon and setMiniIcon below, which read a slot.
    for (int i = 0; i < FRAME_ICON_COUNT; ++i)
        icons[i] = makeFrameIcon(app, static_cast<FrameIcon>(i));
    setIcon(icon(FrameIcon::Window));
    setMiniIcon(icon(FrameIcon::Window));

    new FXToolTip(app);
    // With itself as target and ID_TITLE as message, the window receives its own periodic
    // SEL_UPDATE in onUpdTitle, which keeps the caption current without any caller asking for it.
    setTarget(this);
    setSelector(ID_TITLE);
    // Alt+F4 sends the same SEL_CLOSE with id 0 that the message map gives to onCmdQuit, so the
    // question about unsaved work is asked on this way out too.
    getAccelTable()->addAccel(MKUINT(KEY_F4, ALTMASK), this, FXSEL(SEL_CLOSE, 0));
    getAccelTable()->addAccel(KEY_F10, this, FXSEL(SEL_COMMAND, ID_MENU_BAR));

    // The toolkit packs children in creation order, so the menu bar claims the top edge ahead of
    // whatever the build functions add after it.
    menubar = new FXMenuBar(this, LAYOUT_SIDE_TOP | LAYOUT_FILL_X);
    buildToolBar();
    buildStatusBar();
    buildWorkArea();
    buildMenus();

    // The store's constructor has set the initial project state.
    listingFont = new FXFont(app, "Courier New", 10, FXFont::Normal, FXFont::Straight);
}

// Menu panes are popups parented to the root window, not to this one, so the base class does not
// delete them with the children and they are deleted here. The two cascades go before the
// Calculations pane. Pointers left null, as after the protected default constructor, are harmless
// to delete.
PeloxWindow::~PeloxWindow()
{
    delete fileMenu;
    delete editMenu;
    delete planMenu;
    delete heightMenu;
    delete calcMenu;
    delete analysisMenu;
    delete viewMenu;
    delete windowMenu;
    delete helpMenu;
    delete mdimenu;
    delete listingFont;
    // Each slot is taken by reference so that it can be cleared: icon() then yields null instead
    // of a dangling pointer while the base class is still destroying the children.
    for (FXIcon*& i : icons) {
        delete i;
        i = nullptr;
    }
}

void PeloxWindow::create()
{
    // The settings come first because startMaximized, tested below, is read from them.
    loadWindowSettings();
    FXMainWindow::create();
    // A font needs its server-side resource before text can be measured or drawn with it. Created
    // here, it is ready before a project is opened below.
    listingFont->create();
    show(PLACEMENT_SCREEN);
    // Maximizing follows show(), so the normal size and place are established first and remain
    // what a later restore returns to.
    if (startMaximized)
        handle(this, FXSEL(SEL_COMMAND, ID_MAXIMIZE), nullptr);
    // A project already marked open at this point has only its path set; its tables are still to
    // be read. The path is copied because openProject takes a reference, and passing the member
    // itself would let the argument change whenever projectPath does. If reading fails, the reset
    // drops whatever was partly loaded.
    if (projectOpen) {
        const std::string path = projectPath;
        if (!openProject(path))
            resetProject();
    }
}

// Serves the whole id range from ID_IMPORT_DATA to ID_DETAIL_SURVEY in the message map, so a
// command id inserted between those two in the enum is enabled and disabled here without an entry
// of its own. The state goes back to the sender as a message, which works alike for menu entries
// and buttons.
long PeloxWindow::onUpdProjectOpen(FXObject* sender, FXSelector, void*)
{
    sender->handle(this, FXSEL(SEL_COMMAND, projectOpen ? ID_ENABLE : ID_DISABLE), nullptr);
    return 1;
}

long PeloxWindow::onUpdSaveProject(FXObject* sender, FXSelector, void*)
{
    // Survey data and project settings carry separate change flags, and either one is enough to
    // enable Save.
    const bool modified = dataModified || projectModified;
    sender->handle(this, FXSEL(SEL_COMMAND, modified ? ID_ENABLE : ID_DISABLE), nullptr);
    return 1;
}

long PeloxWindow::onUpdTitle(FXObject* sender, FXSelector, void*)
{
    FXString title = "PELOX - ";
    // The object's name from the project data is preferred; while it is empty, the project path
    // stands in its place.
    title += commDat.object.empty() ? pathToWidget(projectPath) : toWidget(commDat.object);
    if (readOnly)
        title += " (само за четене)";
    // A maximized child's title is added in brackets, so a child named "A" ends the caption with "
    // [ A ]". A child at normal size adds nothing.
    FXMDIChild* active = mdiclient->getActiveChild();
    if (active && active->isMaximized())
        title += "  [ " + active->getTitle() + " ]";
    // Updates arrive repeatedly while the program idles, so the caption is sent on only when it
    // differs from the one shown.
    if (title != getTitle())
        sender->handle(this, FXSEL(SEL_COMMAND, ID_SETSTRINGVALUE), &title);
    return 1;
}

namespace {

// A status field grows when its text would not fit (the longest plan-system
// name is wider than the field's first size).
void setFieldText(FXObject* sender, FXObject* window, FXString text)
{
    sender->handle(window, FXSEL(SEL_COMMAND, FXWindow::ID_SETSTRINGVALUE), &text);
    // Only a label that already has its native window (a nonzero id) is measured. The field grows
    // but does not shrink: at 120 pixels, a text needing 150 widens it to 150, and a later one
    // needing 90 leaves it there. This keeps the status bar from jumping as texts change.
    FXLabel* field = dynamic_cast<FXLabel*>(sender);
    if (field && field->id() && field->getDefaultWidth() > field->getWidth())
        field->setWidth(field->getDefaultWidth());
}

}  // namespace

// Without an open project the field is blanked, so the system of a closed project does not linger
// in the status bar.
long PeloxWindow::onUpdPlanSystem(FXObject* sender, FXSelector, void*)
{
    setFieldText(sender, this, projectOpen ? toWidget(koorDat.planSystem) : FXString::null);
    return 1;
}

long PeloxWindow::onUpdHeightSystem(FXObject* sender, FXSelector, void*)
{
    setFieldText(sender, this, projectOpen ? toWidget(koorDat.heightSystem) : FXString::null);
    return 1;
}

long PeloxWindow::onUpdZone(FXObject* sender, FXSelector, void*)
{
    // Three outcomes: empty without a project, the zone number when the plan system equals
    // planSystem1970(), and a word for "none" under any other system. Zone 5 thus shows as "5" in
    // the first system and is hidden in the others, even though koorDat.zone still holds it.
    FXString text;
    if (projectOpen)
        text = koorDat.planSystem == planSystem1970() ? FXStringVal(koorDat.zone) : FXString("няма");
    setFieldText(sender, this, text);
    return 1;
}

// Shared by the Quit command, the window's close button and Alt+F4. A cancelled question also
// returns 1: the message counts as handled, so the toolkit does not go on to close the window
// itself.
long PeloxWindow::onCmdQuit(FXObject*, FXSelector, void*)
{
    if (!askSaveProject())
        return 1;
    // Placed after the question, so a cancelled quit stores nothing, and before exit(), so that
    // the values are in the registry when it is written.
    saveWindowSettings();
    // The toolkit writes the settings registry and ends the event loop.
    getApp()->exit(0);
    return 1;
}

long PeloxWindow::onCmdHelp(FXObject*, FXSelector, void*)
{
    // The path starts from the program's directory, so the help is found whatever the current
    // directory is.
    const std::string helpFile = platform::programDirectory() + "/Help/PlxHelp.hlp";
    std::string reason;
    // A viewer started on a missing file would fail out of sight.
    if (access(helpFile.c_str(), R_OK) != 0) {
        const FXString text = "Помощта не може да бъде показана:\nняма файл " + pathToWidget(helpFile);
        // The text is passed through "%s" because the box takes a printf format; a percent sign in
        // the path would otherwise be read as a conversion.
        FittedMessageBox::information(this, MBOX_OK, "PELOX", "%s", text.text());
        return 1;
    }
    if (!platform::startViewer(helpFile, &reason)) {
        const FXString text = "Помощта не може да бъде показана:\n" + pathToWidget(reason);
        FittedMessageBox::information(this, MBOX_OK, "PELOX", "%s", text.text());
    }
    return 1;
}

// F10 opens the first menu as its hot key would: the arrows then walk the
// menus and their entries, Escape leaves them.
long PeloxWindow::onCmdMenuBar(FXObject*, FXSelector, void*)
{
    // fileTitle is null until the menus are built. A hidden menu bar is skipped too, since focus
    // would go to a title that nobody can see.
    if (fileTitle && menubar->shown()) {
        // Focus moves to the title before its pane is posted, so that the following arrow keys
        // reach the menu.
        fileTitle->handle(this, FXSEL(SEL_FOCUS_SELF, 0), nullptr);
        fileTitle->handle(this, FXSEL(SEL_COMMAND, FXWindow::ID_POST), nullptr);
    }
    return 1;
}

long PeloxWindow::onCmdAbout(FXObject*, FXSelector, void*)
{
    FXString text = "PELOX е програма за обработка и анализ на геодезически измервания.\n\n"
                    "Изравнение на планови и височинни геодезически мрежи по метода\n"
                    "на най-малките квадрати, предварителна обработка на измерванията,\n"
                    "геодезическа снимка, оценки на точността и обмен на данни.\n\n"
                    "Графичен интерфейс: FOX Toolkit 1.6.\n";
    text += FXStringFormat("\n      PELOX v%d.%d.%d", PELOX_VERSION_MAJOR, PELOX_VERSION_MINOR, PELOX_VERSION_PATCH);
    // The box is built as an object, not through a static helper, so that it can carry the
    // window's own icon. execute() is modal, so the local box outlives its use.
    FXMessageBox about(this, "PELOX", text, icon(FrameIcon::Window), MBOX_OK | DECOR_TITLE | DECOR_BORDER);
    about.execute(PLACEMENT_CURSOR);
    return 1;
}

// Only informs the user and returns once the box is closed; abandoning the failed work is left to
// the caller.
void PeloxWindow::reportOutOfMemory()
{
    FittedMessageBox::error(this, MBOX_OK, "PELOX", "Не достига памет!!!");
}
