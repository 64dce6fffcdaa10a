/*
 * Builds the project dialog, moves records in and out of its widgets, and checks a new project
 * before the dialog may close. The caller fills it with setProjectData and setCoordinateSystem,
 * runs it, then reads the values back through the getters. The chosen systems live in two name
 * strings rather than in the radio buttons, which check themselves against those strings at each
 * update. Whether the dialog edits an open project is not stored either: the disabled name field
 * tells it. Saving runs trySave first and accepts only when that returns true.
 */
#include "pelox/dialogs/newPro.h"

#include "pelox/dialogs/DialogButtons.h"
#include "pelox/dialogs/DialogText.h"
#include "pelox/dialogs/FittedMessageBox.h"
#include "pelox/dialogs/InfoBox.h"
#include "pelox/dialogs/KeyboardOrder.h"
#include "pelox/dialogs/NewProjectPlan.h"
#include "pelox/files/SafeFile.h"

#include <algorithm>
#include <fxkeys.h>

// The two FXMAPFUNCS entries cover a range of ids, so ID_PLAN_SYSTEM and ID_HEIGHT_SYSTEM must
// stay neighbours in the enum; an id put between them would reach the system handlers too.
FXDEFMAP(newPro) newProMap[] = {
    FXMAPFUNCS(SEL_COMMAND, newPro::ID_PLAN_SYSTEM, newPro::ID_HEIGHT_SYSTEM, newPro::onCmdSystem),
    FXMAPFUNCS(SEL_UPDATE, newPro::ID_PLAN_SYSTEM, newPro::ID_HEIGHT_SYSTEM, newPro::onUpdSystem),
    FXMAPFUNC(SEL_UPDATE, newPro::ID_ZONE, newPro::onUpdZone),
    FXMAPFUNC(SEL_COMMAND, newPro::ID_BROWSE, newPro::onCmdBrowse),
    FXMAPFUNC(SEL_COMMAND, newPro::ID_SAVE, newPro::onCmdSave),
    FXMAPFUNC(SEL_KEYPRESS, 0, newPro::onKeyPress),
};

FXIMPLEMENT(newPro, FXDialogBox, newProMap, ARRAYNUMBER(newProMap))

namespace {

constexpr FXuint FIELD = FRAME_SUNKEN | FRAME_THICK;
// TEXTFIELD_LIMITED caps typing at the field's column count, so the 36 passed below is also the
// longest entry. The location field goes without it because a path can be longer than the field is
// wide.
constexpr FXuint LIMITED_FIELD = FIELD | TEXTFIELD_LIMITED;

// Adds a label and then its field, in that order, because the two-column matrix fills its cells in
// order of creation. A row with only one child would shift all later rows.
FXTextField* gridField(FXComposite* grid, const char* label, FXint columns, FXuint options)
{
    new FXLabel(grid, label, nullptr, LAYOUT_CENTER_Y);
    return new FXTextField(grid, columns, nullptr, 0, options);
}

// The caption of the radio button that sent a message, as cp1251.
std::string senderCaption(FXObject* sender)
{
    // FXRadioButton derives from FXLabel, so the cast reaches its caption; a sender of another
    // kind gives an empty name.
    const FXLabel* label = dynamic_cast<FXLabel*>(sender);
    return label ? fromWidget(label->getText()) : std::string();
}

constexpr FXint ZONE_MIN = 3;
constexpr FXint ZONE_MAX = 9;

}  // namespace

newPro::newPro(FXWindow* owner, FXIcon* icon)
    : FXDialogBox(owner, "Общи данни за проекта", DECOR_TITLE | DECOR_BORDER | DECOR_CLOSE)
{
    setIcon(icon);
    saveIcon = makeAcceptIcon(getApp());
    cancelIcon = makeCancelIcon(getApp());

    buttonRow = addSaveCancelRow(this, ID_SAVE, saveIcon, cancelIcon);
    // Packed to the bottom before the tab book is created, since the book fills whatever space is
    // left.
    new FXHorizontalSeparator(this, SEPARATOR_GROOVE | LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X);

    tabBook = new FXTabBook(this, nullptr, 0, LAYOUT_FILL_X | LAYOUT_FILL_Y);

    // FXTabBook takes its children in pairs, a tab item followed by its page. setCurrentTab relies
    // on this when it halves the number of children.
    new FXTabItem(tabBook, " Общи данни ");
    FXVerticalFrame* general = new FXVerticalFrame(tabBook, FRAME_THICK | FRAME_RAISED);
    FXMatrix* grid = new FXMatrix(general, 2, MATRIX_BY_COLUMNS | LAYOUT_FILL_X);
    nameField = gridField(grid, "Име на проекта:", 36, LIMITED_FIELD);
    new FXLabel(grid, "Местоположение:", nullptr, LAYOUT_CENTER_Y);
    // The field and its button share a frame so that together they take one cell of the matrix.
    FXHorizontalFrame* locationRow = new FXHorizontalFrame(grid, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
    locationField = new FXTextField(locationRow, 26, nullptr, 0, FIELD | LAYOUT_FILL_X);
    browseButton = new FXButton(locationRow, " Рови... ", nullptr, this, ID_BROWSE);
    objectField = gridField(grid, "Име на обекта:", 36, LIMITED_FIELD);
    userField = gridField(grid, "Потребител:", 36, LIMITED_FIELD);
    dateField = gridField(grid, "Дата:", 36, LIMITED_FIELD);
    dateField->setText(todayText().c_str());
    new FXLabel(grid, "Коментар:", nullptr, LAYOUT_TOP);
    FXVerticalFrame* commentFrame =
        new FXVerticalFrame(grid, FIELD | LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
    commentText = new FXText(commentFrame, nullptr, 0, TEXT_WORDWRAP | LAYOUT_FILL_X | LAYOUT_FILL_Y);
    commentText->setVisibleRows(5);
    executorField = gridField(grid, "Изпълнител:", 36, LIMITED_FIELD);
    clientField = gridField(grid, "Възложител:", 36, LIMITED_FIELD);

    new FXTabItem(tabBook, " Коор. система ");
    FXVerticalFrame* systems = new FXVerticalFrame(tabBook, FRAME_THICK | FRAME_RAISED);
    FXGroupBox* plan = new FXGroupBox(systems, "Планова мрежа:", GROUPBOX_TITLE_LEFT | FRAME_GROOVE | LAYOUT_FILL_X);
    // The three buttons share one id and differ only by caption, and that caption becomes the
    // stored system name. Changing it would leave projects with the old name without a checked
    // button, and the zone spinner is enabled only while the name equals planSystem1970().
    new FXRadioButton(plan, "Координатна система - 1970г.", this, ID_PLAN_SYSTEM);
    new FXRadioButton(plan, "Координатна система - 1950г.", this, ID_PLAN_SYSTEM);
    new FXRadioButton(plan, "Локална", this, ID_PLAN_SYSTEM);
    FXHorizontalFrame* zoneRow = new FXHorizontalFrame(plan);
    new FXLabel(zoneRow, "Зона:");
    zoneSpinner = new FXSpinner(zoneRow, 2, this, ID_ZONE, FIELD);
    zoneSpinner->setRange(ZONE_MIN, ZONE_MAX);
    // Starting from 3, the arrows step through 3, 5, 7 and 9.
    zoneSpinner->setIncrement(2);
    FXGroupBox* height =
        new FXGroupBox(systems, "Височина мрежа:", GROUPBOX_TITLE_LEFT | FRAME_GROOVE | LAYOUT_FILL_X);
    new FXRadioButton(height, "Балтийска", this, ID_HEIGHT_SYSTEM);
    new FXRadioButton(height, "Черноморска", this, ID_HEIGHT_SYSTEM);
    new FXRadioButton(height, "Локална", this, ID_HEIGHT_SYSTEM);
}

newPro::~newPro()
{
    // Only the two icons made in the constructor are deleted here. FOX deletes the child widgets
    // with their parent, and the title icon belongs to the caller.
    delete saveIcon;
    delete cancelIcon;
}

void newPro::setProjectData(const CommDat& data, const std::string& projectPath, bool editMode)
{
    nameField->setText(pathToWidget(pathTitle(projectPath)));
    locationField->setText(pathToWidget(pathFolder(projectPath)));
    // A new project is another object, possibly of another user: the open
    // project's would be signed into its listings unnoticed.
    objectField->setText(editMode ? toWidget(data.object) : FXString());
    userField->setText(editMode ? toWidget(data.user) : FXString());
    commentText->setText(toWidget(data.comment));
    executorField->setText(toWidget(data.executor));
    clientField->setText(toWidget(data.client));
    if (editMode) {
        // This is also the mode switch: editMode() reads the field's enabled state, so disabling
        // the field for another reason would make trySave skip its checks.
        nameField->disable();
        locationField->disable();
        browseButton->disable();
        dateField->setText(toWidget(data.date));
    } else {
        nameField->enable();
        locationField->enable();
        browseButton->enable();
    }
}

CommDat newPro::getProjectData() const
{
    CommDat data;
    data.object = fromWidget(objectField->getText());
    data.user = fromWidget(userField->getText());
    data.date = fromWidget(dateField->getText());
    data.comment = fromWidget(commentText->getText());
    data.executor = fromWidget(executorField->getText());
    data.client = fromWidget(clientField->getText());
    return data;
}

void newPro::setCoordinateSystem(const KoorDat& k)
{
    // A name that matches no caption leaves its group with nothing checked, but is kept and
    // returned by getCoordinateSystem until the user picks a button.
    planSystemName = k.planSystem;
    heightSystemName = k.heightSystem;
    // A zone outside the range moves to the nearer end: 0 becomes 3 and 12 becomes 9.
    zoneSpinner->setValue(std::clamp<FXint>(k.zone, ZONE_MIN, ZONE_MAX));
}

KoorDat newPro::getCoordinateSystem() const
{
    // The spinner's value goes along even while the spinner is disabled for a system without
    // zones.
    return makeKoorDat(planSystemName, zoneSpinner->getValue(), heightSystemName);
}

std::string newPro::getNewProjectPath() const
{
    return joinProjectPath(pathFromWidget(locationField->getText()), pathFromWidget(nameField->getText()));
}

void newPro::setCurrentTab(short page)
{
    if (page != 1 && page != 2)
        return;
    // Pages count from 0; a page beyond the last shows the last.
    const FXint pages = tabBook->numChildren() / 2;
    // Four children make two pages, so page 2 becomes min(2, 1) = 1, the same page as for 1.
    tabBook->setCurrent(std::min<FXint>(page, pages - 1));
}

FXint newPro::currentTab() const
{
    return tabBook->getCurrent();
}

bool newPro::editMode() const
{
    return !nameField->isEnabled();
}

bool newPro::trySave()
{
    // An open project keeps its name and folder, so there is nothing to check or create.
    if (editMode())
        return true;
    const std::string location = pathFromWidget(locationField->getText());
    const std::string name = pathFromWidget(nameField->getText());
    const NameFault fault = checkNewProjectName(location, name);
    if (fault != NameFault::None) {
        errorBox(nameFaultText(fault, name).c_str());
        return false;
    }
    const NewProjectPlan plan = planNewProject(location, name);
    // An existing project file ends the save, while an existing coordinate file below only needs
    // the user's consent.
    if (fileExists(plan.projectFile)) {
        errorBox(FXString("Вече съществува проект с това име!\n ") + pathToWidget(plan.projectFile));
        return false;
    }
    if (fileExists(plan.pointFile)) {
        const FXString question = FXString("Същесвува координатен файл (.кор) с името на\nпроекта ") +
                                  pathToWidget(plan.pointFile) + "! Желаете ли да бъде унищожен?";
        if (!askYesNo(question))
            return false;
    }
    if (!confirmSummary(pathToWidget(newProjectSummary(plan))))
        return false;
    // Folders come last, after every question, so a refusal or a cancelled summary leaves none
    // behind. The result is empty on success and otherwise names the folder that failed.
    const std::string failed = createProjectFolders(plan);
    if (!failed.empty()) {
        errorBox(FXString("Папката не може да бъде създадена:\n ") + pathToWidget(failed));
        return false;
    }
    return true;
}

void newPro::errorBox(const FXString& text)
{
    // The text goes through "%s" because a path may hold a percent sign, which would otherwise be
    // read as a format.
    FittedMessageBox::error(this, MBOX_OK, "PELOX", "%s", text.text());
}

bool newPro::askYesNo(const FXString& text)
{
    // Anything but a click on Yes, such as closing the box, counts as no.
    return FittedMessageBox::question(this, MBOX_YES_NO, "PELOX", "%s", text.text()) == MBOX_CLICKED_YES;
}

bool newPro::confirmSummary(const FXString& text)
{
    InfoBox box(this, 350, 350, FXString::null);
    box.setText(text);
    return box.execute(PLACEMENT_OWNER) != 0;
}

std::string& newPro::systemName(FXSelector sel)
{
    // Returns a reference so that onCmdSystem can write the name and onUpdSystem can read it
    // through the same choice. Any id but the plan one means the height system.
    return FXSELID(sel) == ID_PLAN_SYSTEM ? planSystemName : heightSystemName;
}

long newPro::onCmdSystem(FXObject* sender, FXSelector sel, void*)
{
    systemName(sel) = senderCaption(sender);
    return 1;
}

long newPro::onUpdSystem(FXObject* sender, FXSelector sel, void*)
{
    const bool chosen = senderCaption(sender) == systemName(sel);
    // Each button compares itself with the stored name, so choosing one unchecks the others at the
    // next update without a group object.
    sender->handle(this, FXSEL(SEL_COMMAND, chosen ? FXWindow::ID_CHECK : FXWindow::ID_UNCHECK), nullptr);
    return 1;
}

long newPro::onUpdZone(FXObject* sender, FXSelector, void*)
{
    // Runs on updates, so the spinner follows a newly picked plan system without a call from
    // onCmdSystem.
    const bool zoned = planSystemName == planSystem1970();
    sender->handle(this, FXSEL(SEL_COMMAND, zoned ? FXWindow::ID_ENABLE : FXWindow::ID_DISABLE), nullptr);
    return 1;
}

long newPro::onCmdBrowse(FXObject*, FXSelector, void*)
{
    FXDirDialog dialog(this, "Папка на проекта:", 0, 0, 0, 400, 300);
    dialog.setDirectory(locationField->getText());
    if (dialog.execute(PLACEMENT_CURSOR))
        locationField->setText(dialog.getDirectory());
    return 1;
}

long newPro::onCmdSave(FXObject*, FXSelector, void*)
{
    if (trySave())
        handle(this, FXSEL(SEL_COMMAND, ID_ACCEPT), nullptr);
    return 1;
}

void newPro::show(FXuint placement)
{
    FXDialogBox::show(placement);
    // In edit mode the name is disabled and cannot take the focus, so the object field gets it.
    // When setCurrentTab has chosen the other page, the focus is left alone because these fields
    // are hidden. Selecting the text lets typing replace it.
    FXTextField* first = nameField->isEnabled() ? nameField : objectField;
    if (tabBook->getCurrent() == 0 && first->isEnabled()) {
        first->setFocus();
        first->selectAll();
    }
}

long newPro::onKeyPress(FXObject* sender, FXSelector sel, void* ptr)
{
    const FXEvent* event = static_cast<const FXEvent*>(ptr);
    // Shift is left out of the mask because it only reverses the direction of Tab. Shift+Tab can
    // arrive as KEY_ISO_Left_Tab or as KEY_Tab with SHIFTMASK, so both are tested. If
    // moveFocusAlong returns false, the key goes on to the base class.
    const bool modified = (event->state & (CONTROLMASK | ALTMASK | METAMASK)) != 0;
    if (!modified && (event->code == KEY_Tab || event->code == KEY_ISO_Left_Tab) &&
        moveFocusAlong({tabBook, buttonRow}, event->code == KEY_ISO_Left_Tab || (event->state & SHIFTMASK)))
        return 1;
    if (!modified && (event->code == KEY_Return || event->code == KEY_KP_Enter) &&
        focusedWidget(this) != commentText && !dynamic_cast<FXButton*>(focusedWidget(this)))
        return handle(this, FXSEL(SEL_COMMAND, ID_SAVE), nullptr);
    return FXDialogBox::onKeyPress(sender, sel, ptr);
}
