// The main window of pelox. It is also the project store: every project table
// lives in this one object (ProjectStore), and the child windows, editors and
// computation stages work on its members directly.
//
// The handlers are spread over files by concern:
//   MainWindow.cpp      construction, message map, create, title and status
//                       updates, Quit, Help, About
//   MainMenus.cpp       menu bar, toolbar, status bar and project panel
//   WindowSettings.cpp  the SETTINGS keys of the window
//   ProjectCommands.cpp New, Open, Save, Close and the project paths
//   ProjectFiles.cpp    saving and opening a whole project, the loaded data file
//   DataFileList        the data-file tree of the project panel
//   DataCommands.cpp    import and export
//   EditorCommands.cpp  the editors and dialogs opened on the store
//   ChildWindows.cpp    scheme windows, point list, listing viewers, Close all
//   ChildViews          the views in those windows refreshed after changes
//   WindowSchemeHost    the window as the scheme views' host
//   CalcCommands.cpp    the calculation commands and the summary window
//   StageCalls.cpp      the computation stages as those commands run them
//   WindowComputeHost   the window as the stages' host (boxes, wait cursor)
//   WindowExportHost    the window as the export writers' host
#pragma once

#include "pelox/frame/FrameIcons.h"
#include "pelox/frame/WindowGeometry.h"
#include "pelox/frame/WindowSchemeHost.h"
#include "pelox/platform/FileStamp.h"
#include "pelox/platform/ProjectLock.h"
#include "pelox/store/ProjectStore.h"

#include <fx.h>
#include <fxkeys.h>

#include <string>

class DataFileList;
struct FileResult;

class PeloxWindow : public FX::FXMainWindow, public ProjectStore {
    FXDECLARE(PeloxWindow)

public:
    enum {
        ID_NEW_PROJECT = FX::FXMainWindow::ID_LAST,
        ID_OPEN_PROJECT,
        ID_SAVE_PROJECT,
        ID_QUIT,
        ID_CLOSE_ALL,
        ID_SPARE_1,  // kept free so that the ids below keep their places
        ID_SPARE_2,
        ID_IMPORT_DATA,
        ID_EXPORT_DATA,
        ID_PROJECT_SETTINGS,
        ID_ADJUSTMENT_PARAMS,
        ID_CLOSE_PROJECT,
        ID_EDIT_POINTS,
        ID_EDIT_MEASUREMENTS,
        ID_EDIT_CODES,
        ID_PRELIMINARY,
        ID_PLAN_PRELIM,
        ID_PLAN_ADJUST,
        ID_HEIGHT_PRELIM,
        ID_HEIGHT_ADJUST,
        ID_CALC_ALL,
        ID_DETAIL_SURVEY,
        ID_SUMMARY,
        ID_POINT_LIST,
        ID_POINT_LIST_WINDOW,
        ID_EDIT_RECODE_TABLES,
        ID_SHOW_IF_1970,
        ID_PLAN_SYSTEM,
        ID_HEIGHT_SYSTEM,
        ID_ZONE,
        ID_SPARE_3,
        ID_TITLE,
        ID_DRAWING,  // selector of the scheme view inside its child; no handler takes it
        ID_SCHEME_BASE,
        ID_SCHEME_PLAN,
        ID_SCHEME_LEVELLING,
        ID_LISTING_POGI,
        ID_LISTING_POPM,
        ID_LISTING_PIPM,
        ID_LISTING_PONM,
        ID_LISTING_PINM,
        ID_LISTING_GEOSN,
        ID_ABOUT,
        ID_HELP,
        ID_UPDATE_REGISTER,
        ID_ACCURACY,
        ID_MENU_BAR,  // F10: the keyboard into the menu bar
        ID_LAST
    };

    static constexpr int LISTING_COUNT = 6;

    explicit PeloxWindow(FX::FXApp* app);
    ~PeloxWindow() override;

    void create() override;

    // ---- Window: MainWindow.cpp -----------------------------------------
    long onUpdProjectOpen(FX::FXObject*, FX::FXSelector, void*);
    long onUpdSaveProject(FX::FXObject*, FX::FXSelector, void*);
    long onUpdTitle(FX::FXObject*, FX::FXSelector, void*);
    long onUpdPlanSystem(FX::FXObject*, FX::FXSelector, void*);
    long onUpdHeightSystem(FX::FXObject*, FX::FXSelector, void*);
    long onUpdZone(FX::FXObject*, FX::FXSelector, void*);
    long onCmdQuit(FX::FXObject*, FX::FXSelector, void*);
    long onCmdHelp(FX::FXObject*, FX::FXSelector, void*);
    long onCmdAbout(FX::FXObject*, FX::FXSelector, void*);
    long onCmdMenuBar(FX::FXObject*, FX::FXSelector, void*);

    // ---- Project lifecycle: ProjectCommands.cpp -------------------------
    long onCmdNewProject(FX::FXObject*, FX::FXSelector, void*);
    long onCmdOpenProject(FX::FXObject*, FX::FXSelector, void*);
    long onCmdSaveProject(FX::FXObject*, FX::FXSelector, void*);
    // Tab and Shift+Tab move through the project panel (its tree, then its
    // buttons) while the focus is there or nowhere yet.
    long onKeyPress(FX::FXObject*, FX::FXSelector, void*);
    long onCmdCloseProject(FX::FXObject*, FX::FXSelector, void*);

    // ---- Import and export: DataCommands.cpp ----------------------------
    long onCmdImportData(FX::FXObject*, FX::FXSelector, void*);
    long onCmdExportData(FX::FXObject*, FX::FXSelector, void*);

    // ---- Editors: EditorCommands.cpp ------------------------------------
    long onCmdProjectSettings(FX::FXObject*, FX::FXSelector, void*);
    long onCmdAdjustmentParams(FX::FXObject*, FX::FXSelector, void*);
    long onCmdEditPoints(FX::FXObject*, FX::FXSelector, void*);
    long onCmdEditMeasurements(FX::FXObject*, FX::FXSelector, void*);
    long onCmdEditCodes(FX::FXObject*, FX::FXSelector, void*);
    long onCmdEditRecodeTables(FX::FXObject*, FX::FXSelector, void*);
    long onCmdAccuracy(FX::FXObject*, FX::FXSelector, void*);
    long onCmdUpdateRegister(FX::FXObject*, FX::FXSelector, void*);
    long onCmdShowIf1970(FX::FXObject*, FX::FXSelector, void*);

    // ---- Child windows: ChildWindows.cpp --------------------------------
    long onCmdCloseAll(FX::FXObject*, FX::FXSelector, void*);
    long onUpdCloseAll(FX::FXObject*, FX::FXSelector, void*);
    long onCmdScheme(FX::FXObject*, FX::FXSelector, void*);
    long onUpdScheme(FX::FXObject*, FX::FXSelector, void*);
    long onCloseScheme(FX::FXObject*, FX::FXSelector, void*);
    long onCmdPointList(FX::FXObject*, FX::FXSelector, void*);
    long onUpdPointList(FX::FXObject*, FX::FXSelector, void*);
    long onClosePointList(FX::FXObject*, FX::FXSelector, void*);
    long onCmdListing(FX::FXObject*, FX::FXSelector, void*);
    long onUpdListing(FX::FXObject*, FX::FXSelector, void*);
    long onCloseListing(FX::FXObject*, FX::FXSelector, void*);

    // ---- Calculations: CalcCommands.cpp ---------------------------------
    long onCmdPreliminary(FX::FXObject*, FX::FXSelector, void*);
    long onCmdPlanPrelim(FX::FXObject*, FX::FXSelector, void*);
    long onCmdPlanAdjust(FX::FXObject*, FX::FXSelector, void*);
    long onCmdHeightPrelim(FX::FXObject*, FX::FXSelector, void*);
    long onCmdHeightAdjust(FX::FXObject*, FX::FXSelector, void*);
    long onCmdCalcAll(FX::FXObject*, FX::FXSelector, void*);
    long onCmdDetailSurvey(FX::FXObject*, FX::FXSelector, void*);
    long onCmdSummary(FX::FXObject*, FX::FXSelector, void*);
    long onUpdSummary(FX::FXObject*, FX::FXSelector, void*);
    long onCloseSummary(FX::FXObject*, FX::FXSelector, void*);

    // ---- Project lifecycle operations (ProjectCommands.cpp, ProjectFiles.cpp)
    // False only when the user cancels the question about unsaved work.
    bool askSaveProject();
    // Writes the project file, the point file and the loaded data file.
    bool saveProject(const std::string& path);
    // Reads a whole project into a store that the caller has reset.
    bool openProject(const std::string& path);
    // Offers to save changed data, then empties the loaded data; false when
    // the user cancels or the save fails.
    bool releaseDataFile();
    // Reads the point file on opening; records no survey can have are left
    // out and named, the damaged file kept beside it (not when read-only).
    bool openPointFile(const std::string& path);
    // Reads the data file that the data-file tree marks loaded.
    bool readDataFile();
    // Rewrites the project file's list of data files; false (reported) on failure.
    bool updateProjectFileList();
    // Takes the project's lock before it is read. Held by another running
    // pelox: the user opens it read-only (true) or not at all (false).
    bool lockProject(const std::string& path);
    // A project opened read-only is never written: false, with a box saying so.
    bool refuseReadOnly();
    // A calculation writes its listings into the project's Results folder,
    // which belongs to the copy that holds the project: a read-only copy
    // computes nothing, with a box saying so (true).
    bool refuseReadOnlyCalculation();
    // Before the project file is written over: when it changed on disk since
    // this program read or wrote it, the user decides; true to write.
    bool confirmOverwriteChanged(const std::string& path);
    bool isReadOnly() const { return readOnly; }
    // The first line of a read-only refusal: why the project is read-only.
    FX::FXString readOnlyWhy() const;
    // Shows the message box a file operation returned; its ok().
    bool showFileResult(const FileResult& result);
    // The store's reset plus the window's part: child windows closed, the
    // data-file tree emptied.
    void resetProject();
    // The command-line project: remembered and marked open before create().
    void setProjectPath(const std::string& path);
    std::string getProjectPath() const { return projectPath; }
    // projectPath without its extension, then "/Data/" and "/Results/".
    std::string getDataDir() const;
    std::string getResultsDir() const;

    // ---- Window services ------------------------------------------------
    // Error box "Не достига памет!!!" (caption "PELOX").
    void reportOutOfMemory();
    void loadWindowSettings();
    void saveWindowSettings();
    // Shows the protocol text in the summary window, when it is open.
    void showProtocol();

    FX::FXIcon* icon(FrameIcon which) const { return icons[static_cast<int>(which)]; }
    FX::FXFont* getListingFont() const { return listingFont; }
    FX::FXMDIClient* getMdiClient() const { return mdiclient; }

protected:
    PeloxWindow() {}

private:
    PeloxWindow(const PeloxWindow&) = delete;
    PeloxWindow& operator=(const PeloxWindow&) = delete;

    // MainMenus.cpp
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void buildWorkArea();

    FX::FXMDIChild** listingSlot(FX::FXSelector sel);
    // A child window's place and size kept within the client area.
    WindowGeometry childGeometry(int x, int y, int width, int height) const;
    FX::FXMDIChild** schemeSlot(FX::FXSelector sel);
    void closeChild(FX::FXMDIChild*& child);
    // The check entry of a child window: disabled without a project, else
    // enabled and checked while the window is open.
    void updateWindowEntry(FX::FXObject* sender, bool open);

public:
    // ---- Window parts ---------------------------------------------------
    FX::FXIcon* icons[FRAME_ICON_COUNT]{};
    FX::FXMDIClient* mdiclient = nullptr;
    FX::FXMDIMenu* mdimenu = nullptr;
    FX::FXMDIChild* baseSchemeWindow = nullptr;
    FX::FXMDIChild* planSchemeWindow = nullptr;
    FX::FXMDIChild* levellingSchemeWindow = nullptr;
    FX::FXMDIChild* pointListWindow = nullptr;
    FX::FXMDIChild* listingWindows[LISTING_COUNT]{};
    FX::FXMDIChild* summaryWindow = nullptr;
    // What the scheme views reach of this window. Destroyed before the
    // views (the base class deletes the children), which never use it from
    // their destructors.
    WindowSchemeHost schemeHost{*this};
    FX::FXText* summaryText = nullptr;
    FX::FXMenuBar* menubar = nullptr;
    FX::FXMenuTitle* fileTitle = nullptr;  // the first title, which F10 opens
    FX::FXMenuPane* fileMenu = nullptr;
    FX::FXMenuPane* editMenu = nullptr;
    FX::FXMenuPane* calcMenu = nullptr;
    FX::FXMenuPane* planMenu = nullptr;
    FX::FXMenuPane* heightMenu = nullptr;
    FX::FXMenuPane* analysisMenu = nullptr;
    FX::FXMenuPane* viewMenu = nullptr;
    FX::FXMenuPane* windowMenu = nullptr;
    FX::FXMenuPane* helpMenu = nullptr;
    FX::FXToolBar* toolbar = nullptr;
    FX::FXStatusBar* statusbar = nullptr;
    FX::FXFont* listingFont = nullptr;
    FX::FXSplitter* splitter = nullptr;
    FX::FXVerticalFrame* projectPanel = nullptr;
    // Holds the data-file tree.
    FX::FXPacker* dataFilePane = nullptr;
    DataFileList* dataFileList = nullptr;
    // "isMaximized" as read at start: create() maximizes the window.
    bool startMaximized = false;
    // The open project's lock, whether it was opened read-only, and the
    // stamp of its project file as last read or written here.
    ProjectLock projectLock;
    bool readOnly = false;
    // Where the project is read-only because a file of it could not be
    // written (no other copy holding it): that file and why (UTF-8); both
    // empty for a held project.
    std::string readOnlyFile;
    std::string readOnlyReason;
    FileStamp projectStamp;
};
