/*
 * Shows the merge choices as check buttons and a tolerance field and turns them into MergeOptions.
 * getOptions reads the widgets into a PoCheChoices and passes it to mergeOptionsFrom, which needs
 * no window and can be called on its own. The proximity button governs its group twice:
 * onUpdProximity greys the group's widgets, and mergeOptionsFrom ignores their values while it is
 * off.
 */
#include "pelox/dialogs/PoCheDlg.h"

#include "pelox/dialogs/DialogText.h"
#include "pelox/dialogs/NumberText.h"

#include <cmath>

namespace {

constexpr double DEFAULT_TOLERANCE = 0.1;

}  // namespace

MergeOptions mergeOptionsFrom(const PoCheChoices& choices)
{
    MergeOptions options;
    // The bits are built from nothing, so only the choices below decide them.
    options.bits = 0;
    if (choices.addNew)
        options.bits |= MERGE_ADD_NEW;
    if (choices.dupCoords)
        options.bits |= MERGE_DUP_COORDS;
    if (choices.dupHeights)
        options.bits |= MERGE_DUP_HEIGHTS;
    options.tolerance = DEFAULT_TOLERANCE;
    if (choices.proximity) {
        options.bits |= MERGE_PROXIMITY;
        if (choices.nearCoords)
            options.bits |= MERGE_NEAR_COORDS;
        if (choices.nearHeights)
            options.bits |= MERGE_NEAR_HEIGHTS;
        // "-0.25" counts as 0.25. A text without a number gives 0 here, not DEFAULT_TOLERANCE.
        options.tolerance = std::fabs(readDecimal(choices.toleranceText));
    }
    return options;
}

FXDEFMAP(PoCheDlg) PoCheDlgMap[] = {
    FXMAPFUNC(SEL_UPDATE, PoCheDlg::ID_PROXIMITY, PoCheDlg::onUpdProximity),
};

FXIMPLEMENT(PoCheDlg, FXDialogBox, PoCheDlgMap, ARRAYNUMBER(PoCheDlgMap))

PoCheDlg::PoCheDlg(FXWindow* owner)
    : FXDialogBox(owner, "Проверка на координатния списък", DECOR_TITLE | DECOR_BORDER, 0, 0, 0, 0,
                  10, 10, 10, 10, 4, 4)
{
    proximity = new FXCheckButton(this, "Проверка за близост");
    addNew = new FXCheckButton(this, "Добавяне на нови точки");
    FXGroupBox* duplicates =
        new FXGroupBox(this, "Точки с дублирани номера", GROUPBOX_TITLE_LEFT | FRAME_GROOVE | LAYOUT_FILL_X);
    dupCoords = new FXCheckButton(duplicates, "Замяна координати");
    dupHeights = new FXCheckButton(duplicates, "Замяна коти");
    FXGroupBox* near = new FXGroupBox(this, "Провека за близост", GROUPBOX_TITLE_LEFT | FRAME_GROOVE | LAYOUT_FILL_X);
    // Target and selector make the group box, like the labels below, ask onUpdProximity for its
    // state during the toolkit's GUI update.
    near->setTarget(this);
    near->setSelector(ID_PROXIMITY);
    nearCoords = new FXCheckButton(near, "Замяна координати", this, ID_PROXIMITY);
    nearHeights = new FXCheckButton(near, "Замяна коти", this, ID_PROXIMITY);
    FXHorizontalFrame* row = new FXHorizontalFrame(near, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    FXLabel* caption = new FXLabel(row, "Допуск за близост");
    caption->setTarget(this);
    caption->setSelector(ID_PROXIMITY);
    tolerance = new FXTextField(row, 5, this, ID_PROXIMITY,
                                FRAME_SUNKEN | FRAME_THICK | TEXTFIELD_REAL | TEXTFIELD_LIMITED);
    FXLabel* unit = new FXLabel(row, "m");
    unit->setTarget(this);
    unit->setSelector(ID_PROXIMITY);
    new FXButton(this, "Продължи", nullptr, this, ID_ACCEPT,
                 BUTTON_NORMAL | BUTTON_DEFAULT | BUTTON_INITIAL | LAYOUT_RIGHT | LAYOUT_SIDE_BOTTOM);

    // Must come last, since setChoices writes to all seven widgets.
    setChoices(PoCheChoices());
}

PoCheChoices PoCheDlg::choices() const
{
    PoCheChoices c;
    // A check button can also be in the MAYBE state; comparing with TRUE counts that as off.
    c.proximity = proximity->getCheck() == TRUE;
    c.addNew = addNew->getCheck() == TRUE;
    c.dupCoords = dupCoords->getCheck() == TRUE;
    c.dupHeights = dupHeights->getCheck() == TRUE;
    c.nearCoords = nearCoords->getCheck() == TRUE;
    c.nearHeights = nearHeights->getCheck() == TRUE;
    c.toleranceText = pathFromWidget(tolerance->getText());
    return c;
}

void PoCheDlg::setChoices(const PoCheChoices& c)
{
    proximity->setCheck(c.proximity);
    addNew->setCheck(c.addNew);
    dupCoords->setCheck(c.dupCoords);
    dupHeights->setCheck(c.dupHeights);
    nearCoords->setCheck(c.nearCoords);
    nearHeights->setCheck(c.nearHeights);
    tolerance->setText(c.toleranceText.c_str());
}

MergeOptions PoCheDlg::getOptions() const
{
    return mergeOptionsFrom(choices());
}

// Answers each widget that carries ID_PROXIMITY by sending it ID_ENABLE or ID_DISABLE. The state
// is polled, so neither a click on the proximity button nor setChoices has to refresh the group
// itself.
long PoCheDlg::onUpdProximity(FXObject* sender, FXSelector, void*)
{
    const bool on = proximity->getCheck() == TRUE;
    sender->handle(this, FXSEL(SEL_COMMAND, on ? FXWindow::ID_ENABLE : FXWindow::ID_DISABLE), nullptr);
    return 1;
}
