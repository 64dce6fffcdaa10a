/*
 * Tests the creation of a project at two levels: path, name and folder planning without any
 * window, and the dialog that uses it. The dialog is filled through its setters and either read
 * back or driven through trySave, which checks the name and location, then an existing project
 * file, then an existing point file, then asks for confirmation and only afterwards creates
 * folders. A subclass answers the message boxes, so these paths run without a user. Temporary
 * folders give each case its own disk state, and the last test sends real key events to a shown
 * dialog.
 */
#include "DialogTestApp.h"

#include "pelox/dialogs/NewProjectPlan.h"
#include "pelox/dialogs/newPro.h"
#include "pelox/platform/Cp1251.h"

#include <fxkeys.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

TEST(NewProjectPlan, JoinsAndSplitsPaths)
{
    // A separator is added only when the folder lacks one. An empty folder adds none, so the
    // result stays relative, and an empty name gives the bare folder without the extension.
    EXPECT_EQ(joinProjectPath("/home/u/work", "Bridge"), "/home/u/work/Bridge.plx");
    EXPECT_EQ(joinProjectPath("/home/u/work/", "Bridge"), "/home/u/work/Bridge.plx");
    EXPECT_EQ(joinProjectPath("", "Bridge"), "Bridge.plx");
    EXPECT_EQ(joinProjectPath("/home/u", ""), "/home/u/");
    EXPECT_EQ(joinProjectPath("/", "P"), "/P.plx");

    EXPECT_EQ(pathTitle("/home/u/work/Project0.plx"), "Project0");
    // The dot belongs to the folder, so it must not be taken for the start of an extension.
    EXPECT_EQ(pathTitle("/a.b/name"), "name");
    EXPECT_EQ(pathFolder("/home/u/work/Project0.plx"), "/home/u/work");
    // The root keeps its slash. Returning an empty string would make it look like a path without
    // any folder, which is the next case.
    EXPECT_EQ(pathFolder("/Project.plx"), "/");
    EXPECT_EQ(pathFolder("Project.plx"), "");
}

TEST(NewProjectPlan, RefusesMissingAndUnsafeNames)
{
    // A separator or a dot name would place the project somewhere other than directly in the
    // chosen folder. A dot inside a name, as in "v1.2", is accepted, and so are spaces and
    // Cyrillic letters.
    const struct {
        const char* location;
        const char* name;
        NameFault fault;
    } cases[] = {
        {"/tmp", "", NameFault::EmptyName},    {"", "P", NameFault::EmptyLocation},
        {"/tmp", "a/b", NameFault::BadName},  {"/tmp", "a\\b", NameFault::BadName},
        {"/tmp", "..", NameFault::BadName},   {"/tmp", ".", NameFault::BadName},
        {"/tmp", "Мост 2", NameFault::None},  {"/tmp", "v1.2", NameFault::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkNewProjectName(c.location, c.name), c.fault) << c.location << " | " << c.name;
        // The message is empty exactly when there is no fault, so callers can use either one as
        // the test.
        EXPECT_EQ(nameFaultText(c.fault, c.name).empty(), c.fault == NameFault::None);
    }
}

TEST(NewProjectPlan, ListsOnlyTheMissingFoldersAndCreatesThem)
{
    TempDir dir;
    // The project file lies beside the folder P, while the point and data files go into P/Data.
    // The plan describes the disk as it is now and creates nothing yet.
    const NewProjectPlan fresh = planNewProject(dir.path(), "P");
    const std::string d = dir.path() + "/P";
    EXPECT_EQ(fresh.projectFile, dir.path() + "/P.plx");
    EXPECT_EQ(fresh.pointFile, d + "/Data/P.kor");
    EXPECT_EQ(fresh.dataFile, d + "/Data/P.pxd");
    // The parent folder is listed before the folders inside it, and the whole text is compared,
    // including the three-space indent that the dialog tests search for.
    EXPECT_EQ(newProjectSummary(fresh),
              "Папки които ще бъдат създадени:\n"
              "   " + d + "\n"
              "   " + d + "/Data\n"
              "   " + d + "/Results\n"
              "\n"
              "Файлове които ще бъдат създадени:\n"
              "   " + dir.path() + "/P.plx\n"
              "   " + d + "/Data/P.kor\n"
              "   " + d + "/Data/P.pxd\n");
    // An empty string means success. On failure the result is the path that could not be created,
    // as the end of this test shows.
    EXPECT_EQ(createProjectFolders(fresh), "");
    EXPECT_TRUE(fs::is_directory(d + "/Data"));
    EXPECT_TRUE(fs::is_directory(d + "/Results"));

    const NewProjectPlan again = planNewProject(dir.path(), "P");
    EXPECT_TRUE(again.missingFolders.empty());
    // Searching backwards from position 0 can match only at the very start, so this demands that
    // the folder section is absent altogether, heading included.
    EXPECT_EQ(newProjectSummary(again).rfind("Файлове които ще бъдат създадени:\n", 0), 0u);

    // A file where the project folder should be: the folder cannot be made.
    ASSERT_TRUE(dir.write("Q", "x"));
    EXPECT_EQ(createProjectFolders(planNewProject(dir.path(), "Q")), dir.path() + "/Q");
}

namespace {

// The dialog with its boxes answered by the test.
class ScriptedNewPro : public newPro {
public:
    using newPro::newPro;
    std::vector<std::string> errors;
    std::vector<std::string> questions;
    // Stays empty until a summary is requested, so a test can tell whether saving got as far as
    // the confirmation.
    std::string summary;
    // Both answers default to agreement, so a test sets only the one at which it wants saving to
    // stop.
    bool answerYes = true;
    bool confirm = true;

protected:
    // Errors and questions are collected in order instead of shown. A modal box would otherwise
    // wait for a user and block the test.
    void errorBox(const FXString& text) override { errors.emplace_back(text.text()); }
    bool askYesNo(const FXString& text) override
    {
        questions.emplace_back(text.text());
        return answerYes;
    }
    bool confirmSummary(const FXString& text) override
    {
        summary = text.text();
        return confirm;
    }
};

CommDat sampleHeader()
{
    // Every field gets a distinct non-empty value, so a lost or swapped field shows up in the
    // round trip. The two-line comment also checks that line breaks survive.
    CommDat data;
    data.object = cp1251::lit("Мост на Янтра");
    data.user = cp1251::lit("Иванов");
    data.date = "01.02.2003";
    data.comment = cp1251::lit("ред 1\nред 2");
    data.executor = "Geo OOD";
    data.client = cp1251::lit("Община");
    return data;
}

}  // namespace

TEST(NewPro, RoundTripsHeaderPathAndCoordinateSystem)
{
    REQUIRE_DISPLAY();
    const CommDat header = sampleHeader();

    newPro fresh(dialogOwner(), nullptr);
    // The last argument selects the mode: false for a new project, true for editing an existing
    // one. It decides which header fields are taken over and whether the given date is kept.
    fresh.setProjectData(header, "/srv/projects/Project0.plx", false);
    EXPECT_EQ(fresh.getNewProjectPath(), "/srv/projects/Project0.plx");
    const CommDat newOne = fresh.getProjectData();
    // Object and user are the new project's own; the rest of the header is
    // offered again.
    EXPECT_EQ(newOne.object, "");
    EXPECT_EQ(newOne.user, "");
    EXPECT_EQ(newOne.comment, header.comment);
    EXPECT_EQ(newOne.executor, header.executor);
    EXPECT_EQ(newOne.client, header.client);
    EXPECT_EQ(newOne.date, cp1251::fromUtf8(todayText()));  // a new project is dated today

    newPro edit(dialogOwner(), nullptr);
    edit.setProjectData(header, "/srv/projects/Project0.plx", true);
    // In edit mode the date, object and user come back as given, the three fields that a new
    // project replaces or leaves blank.
    EXPECT_EQ(edit.getProjectData().date, header.date);
    EXPECT_EQ(edit.getProjectData().object, header.object);
    EXPECT_EQ(edit.getProjectData().user, header.user);

    // The frame follows the chosen system and zone (kilometres).
    const struct {
        const char* plan;
        int zone;
        ZoneFrame frame;
    } systems[] = {
        {planSystem1970(), 9, {4440, 4720, 8360, 8760}}, {planSystem1970(), 7, {4580, 4860, 9400, 9800}},
        {planSystem1970(), 5, {4460, 4740, 9380, 9780}}, {planSystem1970(), 3, {4600, 4880, 8380, 8780}},
        {planSystem1950(), 5, {0, 5000, 0, 9999}},       {planSystemLocal(), 7, {0, 5000, 0, 9999}},
    };
    for (const auto& s : systems) {
        // Only the two system names and the zone are filled in. The limits compared below must
        // therefore be worked out by the dialog and not just handed back.
        KoorDat k;
        k.planSystem = s.plan;
        k.zone = s.zone;
        k.heightSystem = heightSystemBlackSea();
        fresh.setCoordinateSystem(k);
        const KoorDat back = fresh.getCoordinateSystem();
        EXPECT_EQ(back.planSystem, s.plan);
        EXPECT_EQ(back.zone, s.zone);  // kept even where the spinner is disabled
        EXPECT_EQ(back.heightSystem, heightSystemBlackSea());
        EXPECT_EQ(back.Xmin, s.frame.Xmin) << s.zone;
        EXPECT_EQ(back.Xmax, s.frame.Xmax) << s.zone;
        EXPECT_EQ(back.Ymin, s.frame.Ymin) << s.zone;
        EXPECT_EQ(back.Ymax, s.frame.Ymax) << s.zone;
    }

    // The zone counts only in the 1970 system; the radio buttons follow the names.
    KoorDat local = makeKoorDat(planSystemLocal(), 5, heightSystemLocal());
    fresh.setCoordinateSystem(local);
    // The widgets must exist and go through an update pass before their enabled and checked states
    // reflect the stored data.
    createAndRefresh(&fresh);
    EXPECT_FALSE(findWidget<FXSpinner>(&fresh)->isEnabled());
    EXPECT_FALSE(findWidget<FXRadioButton>(&fresh)->getCheck());  // the 1970 system's
    local.planSystem = planSystem1970();
    fresh.setCoordinateSystem(local);
    // Changing the coordinate system alters only the data; the spinner and radio buttons catch up
    // during the refresh, so the checks have to follow it.
    fresh.forceRefresh();
    EXPECT_TRUE(findWidget<FXSpinner>(&fresh)->isEnabled());
    EXPECT_TRUE(findWidget<FXRadioButton>(&fresh)->getCheck());

    // Choosing a radio button stores its caption as the name of its system.
    std::vector<FXRadioButton*> radios;
    // The buttons arrive in the order of the widget tree: the three plan systems first, then the
    // three height systems. The fixed indices below rely on that order and on the asserted count
    // of six.
    collectWidgets(&fresh, radios);
    ASSERT_EQ(radios.size(), 6u);
    // The message is sent with the button as its sender, since the handler needs to know which
    // caption to store. Both groups are used, to show that choosing in one leaves the other alone.
    fresh.handle(radios[5], FXSEL(SEL_COMMAND, newPro::ID_HEIGHT_SYSTEM), nullptr);
    fresh.handle(radios[1], FXSEL(SEL_COMMAND, newPro::ID_PLAN_SYSTEM), nullptr);
    const KoorDat chosen = fresh.getCoordinateSystem();
    EXPECT_EQ(chosen.planSystem, planSystem1950());
    EXPECT_EQ(chosen.heightSystem, heightSystemLocal());
    fresh.forceRefresh();
    EXPECT_TRUE(radios[1]->getCheck());
    EXPECT_FALSE(radios[2]->getCheck());  // the plan system's "Локална"
    EXPECT_TRUE(radios[5]->getCheck());

    // Pages count from 0; 1 and 2 both show the coordinate-system page.
    EXPECT_EQ(fresh.currentTab(), 0);
    fresh.setCurrentTab(0);
    // An argument of 3 selects no page and leaves the current one in place.
    fresh.setCurrentTab(3);
    EXPECT_EQ(fresh.currentTab(), 0);
    fresh.setCurrentTab(2);
    EXPECT_EQ(fresh.currentTab(), 1);
    fresh.setCurrentTab(1);
    EXPECT_EQ(fresh.currentTab(), 1);
}

TEST(NewPro, SaveRefusesBadNamesAndExistingProjects)
{
    REQUIRE_DISPLAY();
    TempDir dir;
    ScriptedNewPro dialog(dialogOwner(), nullptr);

    // No name, then no location: an error box each, and the dialog stays.
    for (const std::string& path : {dir.path() + "/", std::string("P.plx")}) {
        // Cleared for each path so that the count of 1 below belongs to this attempt alone. The
        // first path has a folder but no title, the second a title but no folder.
        dialog.errors.clear();
        dialog.setProjectData(CommDat(), path, false);
        EXPECT_FALSE(dialog.trySave()) << path;
        EXPECT_EQ(dialog.errors.size(), 1u) << path;
    }

    ASSERT_TRUE(dir.write("Old.plx", "[Project]\n"));
    dialog.errors.clear();
    dialog.setProjectData(CommDat(), dir.file("Old.plx"), false);
    EXPECT_FALSE(dialog.trySave());
    ASSERT_EQ(dialog.errors.size(), 1u);
    EXPECT_EQ(dialog.errors[0], "Вече съществува проект с това име!\n " + dir.file("Old.plx"));
    // The refusal must come before any folder is made, so no project folder "Old" may appear
    // beside the existing file.
    EXPECT_FALSE(fs::exists(dir.file("Old")));

    // Edit mode accepts at once, the existing project file notwithstanding.
    dialog.errors.clear();
    // The same path that was just refused is accepted in edit mode, where the project file is
    // expected to exist.
    dialog.setProjectData(CommDat(), dir.file("Old.plx"), true);
    EXPECT_TRUE(dialog.trySave());
    EXPECT_TRUE(dialog.errors.empty());
}

TEST(NewPro, SaveAsksAboutAPointFileAndCreatesTheFoldersOnConfirmation)
{
    REQUIRE_DISPLAY();
    TempDir dir;
    // P and P/Data exist beforehand, so Results is the only folder left to create, and the point
    // file inside Data triggers the question.
    fs::create_directories(dir.file("P/Data"));
    ASSERT_TRUE(dir.write("P/Data/P.kor", ""));

    ScriptedNewPro dialog(dialogOwner(), nullptr);
    dialog.setProjectData(CommDat(), dir.file("P.plx"), false);

    dialog.answerYes = false;  // keep the point file: stay in the dialog
    EXPECT_FALSE(dialog.trySave());
    ASSERT_EQ(dialog.questions.size(), 1u);
    EXPECT_NE(dialog.questions[0].find(dir.file("P/Data/P.kor")), std::string::npos);
    // The question comes before the summary, so a "no" ends the attempt without the summary ever
    // being built.
    EXPECT_TRUE(dialog.summary.empty());

    dialog.answerYes = true;
    dialog.confirm = false;  // "Отказ" in the summary: nothing created
    EXPECT_FALSE(dialog.trySave());
    EXPECT_NE(dialog.summary.find("   " + dir.file("P/Results") + "\n"), std::string::npos);
    // The indent and the line break make this match a whole line. The line for P/Data/P.kor starts
    // the same way but does not count as the folder being listed.
    EXPECT_EQ(dialog.summary.find("   " + dir.file("P/Data") + "\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.file("P/Results")));

    // The dialog can be used again after a refusal: the third attempt on the same object passes
    // both questions and creates the missing folder.
    dialog.confirm = true;
    EXPECT_TRUE(dialog.trySave());
    EXPECT_TRUE(fs::is_directory(dir.file("P/Results")));
    EXPECT_TRUE(dialog.errors.empty());
}

TEST(NewPro, SaveKeepsTheDialogWhenAFolderCannotBeCreated)
{
    REQUIRE_DISPLAY();
    TempDir dir;
    // A plain file named P blocks the folder. No P.plx and no point file exist, so the earlier
    // checks pass and the failure comes from creating the folders after the confirmation.
    ASSERT_TRUE(dir.write("P", "a file where the project folder belongs"));
    ScriptedNewPro dialog(dialogOwner(), nullptr);
    dialog.setProjectData(CommDat(), dir.file("P.plx"), false);
    EXPECT_FALSE(dialog.trySave());
    ASSERT_EQ(dialog.errors.size(), 1u);
    // The message has to name the path that failed, and trySave returns false so that the user can
    // choose another place.
    EXPECT_NE(dialog.errors[0].find(dir.file("P")), std::string::npos);
}

namespace {

// A key as the display delivers it to the dialog.
void pressKey(FXWindow* window, FXuint code, FXuint state = 0)
{
    // Zeroed first, so the fields not set here have defined values when the toolkit reads them.
    FXEvent event{};
    event.type = SEL_KEYPRESS;
    event.code = code;
    event.state = state;
    // The event goes to the dialog, not to the focused field, so that FOX passes it down the focus
    // chain and the dialog's own Tab and Return handling takes part.
    window->handle(window, FXSEL(SEL_KEYPRESS, 0), &event);
    event.type = SEL_KEYRELEASE;
    window->handle(window, FXSEL(SEL_KEYRELEASE, 0), &event);
}

FXWindow* focused(FXWindow* window)
{
    // Each window knows only which of its children has the focus, so the chain is followed down to
    // the widget that really receives the keys. Without a focused child the window itself is
    // returned.
    while (window->getFocus())
        window = window->getFocus();
    return window;
}

}  // namespace

TEST(NewPro, OpensInTheNameTabReachesEveryFieldThenSaveAndReturnSaves)
{
    REQUIRE_DISPLAY();
    TempDir dir;
    ScriptedNewPro dialog(dialogOwner(), nullptr);
    dialog.setProjectData(CommDat(), dir.file("Keys.plx"), false);
    dialog.create();
    // Focus exists only in a created and shown window, and the first check below is about where it
    // starts.
    dialog.show(PLACEMENT_OWNER);
    std::vector<FXTextField*> fields;
    collectWidgets<FXTextField>(&dialog, fields);
    ASSERT_FALSE(fields.empty());
    EXPECT_EQ(focused(&dialog), fields[0]);  // "Име на проекта:"
    EXPECT_EQ(std::string(fields[0]->getText().text()), "Keys");

    // Tab visits the page's fields in reading order, then "Запис" and
    // "Отказ", and comes round; Shift+Tab goes back.
    std::vector<FXWindow*> visited{focused(&dialog)};
    // At the start the first and last entries are the same element, so the size test is needed to
    // get going. The limit of 40 ends the loop if the focus gets stuck or circles without the
    // starting field; the assertion after it then fails.
    for (int i = 0; i < 40 && (visited.size() < 2 || visited.back() != visited.front()); ++i) {
        pressKey(&dialog, KEY_Tab);
        visited.push_back(focused(&dialog));
    }
    ASSERT_EQ(visited.back(), visited.front()) << "Tab does not come round";
    std::vector<std::string> buttons;
    // Walks through the fields in step with the visited widgets and advances only on the next
    // expected one. Other widgets may lie between them, but a field reached too early is not
    // counted, so the final value measures the order as well.
    std::size_t nextField = 0;
    for (FXWindow* w : visited) {
        if (FXButton* b = dynamic_cast<FXButton*>(w))
            buttons.push_back(b->getText().text());
        if (nextField < fields.size() && w == fields[nextField])
            ++nextField;
    }
    EXPECT_GE(nextField, 7u) << "the header fields in the order they are read";
    const auto save = std::find(buttons.begin(), buttons.end(), "Запис");
    ASSERT_NE(save, buttons.end());
    // Guards the access to the button after "Запис", which must be the next button in the Tab
    // order.
    ASSERT_NE(save + 1, buttons.end());
    EXPECT_EQ(*(save + 1), "Отказ");
    // Back from the name: its page's tab, then "Отказ".
    pressKey(&dialog, KEY_ISO_Left_Tab, SHIFTMASK);
    EXPECT_NE(dynamic_cast<FXTabItem*>(focused(&dialog)), nullptr);
    pressKey(&dialog, KEY_ISO_Left_Tab, SHIFTMASK);
    FXButton* back = dynamic_cast<FXButton*>(focused(&dialog));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::string(back->getText().text()), "Отказ");

    // Return in a field presses "Запис": the summary is asked for.
    fields[0]->setFocus();
    pressKey(&dialog, KEY_Return);
    // The summary is filled only after the name and file checks have passed, so this shows that
    // Return started a complete save.
    EXPECT_NE(dialog.summary.find("Keys.plx"), std::string::npos) << dialog.summary;
    EXPECT_TRUE(dialog.errors.empty());
    dialog.hide();
}
