/*
 * Lays out two tab pages of number fields, spinners and combo boxes, and moves the values of a
 * parameter record in and out of them as text. The limited parameters are reached by their
 * AdjustmentParameter: fieldOf and spinnerOf map it to a widget, textOfParameter reads that widget
 * and refusalOf judges the text. Accepting goes through them in enum order and closes the dialog
 * when none is refused; otherwise the focus moves to the widget at fault. getParameters makes no
 * limit check of its own, so a caller relies on the accept step for that.
 */
#include "pelox/dialogs/AdjParDlg.h"

#include "pelox/dialogs/AdjParRules.h"
#include "pelox/dialogs/DialogButtons.h"
#include "pelox/dialogs/DialogText.h"
#include "pelox/dialogs/FittedMessageBox.h"
#include "pelox/dialogs/NumberText.h"

#include <algorithm>
#include <string>

// This entry takes ID_ACCEPT ahead of FXDialogBox, so that saving passes the limit check first.
// Messages not listed, cancel among them, fall through to the base class.
FXDEFMAP(AdjParDlg) AdjParDlgMap[] = {
    FXMAPFUNC(SEL_COMMAND, FXDialogBox::ID_ACCEPT, AdjParDlg::onCmdAccept),
};

FXIMPLEMENT(AdjParDlg, FXDialogBox, AdjParDlgMap, ARRAYNUMBER(AdjParDlgMap))

namespace {

constexpr FXuint FIELD = FRAME_SUNKEN | FRAME_THICK;
// TEXTFIELD_LIMITED caps typing at the column count, so the columns given to a row are also the
// greatest length that can be typed.
constexpr FXuint REAL_FIELD = FIELD | TEXTFIELD_REAL | TEXTFIELD_LIMITED;

// Cells fill from left to right in order of creation, so a row has to create exactly `columns`
// children. The parent owns them, which is why the helpers use plain new.
FXMatrix* grid(FXComposite* parent, FXint columns)
{
    return new FXMatrix(parent, columns, MATRIX_BY_COLUMNS | LAYOUT_FILL_X);
}

FXGroupBox* group(FXComposite* parent, const char* title)
{
    return new FXGroupBox(parent, title, GROUPBOX_TITLE_LEFT | FRAME_GROOVE | LAYOUT_FILL_X);
}

void label(FXComposite* parent, const char* text)
{
    new FXLabel(parent, text, nullptr, LAYOUT_CENTER_Y);
}

// A grid row: label, real-number field, unit.
FXTextField* realRow(FXComposite* grid, const char* text, FXint columns, const char* unit)
{
    label(grid, text);
    FXTextField* field = new FXTextField(grid, columns, nullptr, 0, REAL_FIELD);
    label(grid, unit);
    return field;
}

// The third cell stays empty but must exist: without it the next row would start one column too
// early.
FXSpinner* classRow(FXComposite* grid, const char* text, AdjustmentParameter which)
{
    label(grid, text);
    FXSpinner* spinner = new FXSpinner(grid, 2, nullptr, 0, FIELD);
    const ParameterLimit& limit = parameterLimit(which);
    spinner->setRange(static_cast<FXint>(limit.low), static_cast<FXint>(limit.high));
    label(grid, "");
    return spinner;
}

FXTextField* inlineReal(FXComposite* row, FXint columns)
{
    return new FXTextField(row, columns, nullptr, 0, REAL_FIELD);
}

// The items are added in order from 0, so an item's index is the model number itself and
// getCurrentItem needs no translation. COMBOBOX_STATIC keeps other text from being typed.
FXComboBox* weightCombo(FXComposite* grid, const char* text)
{
    label(grid, text);
    FXComboBox* combo = new FXComboBox(grid, 1, nullptr, 0, COMBOBOX_STATIC | FIELD);
    for (int model = 0; model <= WEIGHT_MODEL_MAX; ++model)
        combo->appendItem(std::to_string(model).c_str());
    combo->setNumVisible(WEIGHT_MODEL_MAX + 1);
    return combo;
}

// The text is what getParameters later parses, so even an untouched value comes back with no more
// precision than formatG6 writes.
void showValue(FXTextField* field, double value)
{
    field->setText(formatG6(value).c_str());
}

// A class as stored: the spinner's range widens to hold one outside the
// limits, so that it is shown, and refused, as it stands.
void showClass(FXSpinner* spinner, AdjustmentParameter which, int klass)
{
    const ParameterLimit& limit = parameterLimit(which);
    // The range goes first because FXSpinner clamps setValue to it. If the limits were 1 to 4, a
    // stored 7 would give the range 1 to 7; a later class inside the limits brings the plain range
    // back.
    spinner->setRange(std::min(klass, static_cast<int>(limit.low)), std::max(klass, static_cast<int>(limit.high)));
    spinner->setValue(klass);
}

std::string textOf(const FXTextField* field)
{
    return pathFromWidget(field->getText());  // digits only matter here
}

float floored(const FXTextField* field, double floor)
{
    return readFloored(textOf(field), floor);
}

// A limited field as typed: the dialog refuses it rather than repair it.
float typed(const FXTextField* field)
{
    return readSigned(textOf(field));
}

}  // namespace

AdjParDlg::AdjParDlg(FXWindow* owner, FXSelector helpMessage)
    : FXDialogBox(owner, "Параметри за изравнение на мрежата:", DECOR_TITLE | DECOR_BORDER)
{
    // The buttons do not own their icons, so the dialog keeps the pointers and frees them itself.
    saveIcon = makeAcceptIcon(getApp());
    cancelIcon = makeCancelIcon(getApp());

    addSaveCancelRow(this, ID_ACCEPT, saveIcon, cancelIcon);

    // FXTabBook pairs its children by order: a tab item, then the page it shows. Anything inserted
    // between the two would shift the pairing.
    FXTabBook* tabs = new FXTabBook(this, nullptr, 0, LAYOUT_FILL_X | LAYOUT_FILL_Y);

    new FXTabItem(tabs, " Параметри ");
    FXVerticalFrame* page = new FXVerticalFrame(tabs, FRAME_THICK | FRAME_RAISED);
    FXGroupBox* plan = group(page, "Планови мрежа:");
    FXMatrix* planGrid = grid(plan, 3);
    klasp = classRow(planGrid, "Клас на плановата мрежа:", AdjustmentParameter::Klasp);
    mr = realRow(planGrid, "Ср. кв. грешка за измерена посока:", 5, "cc");
    // The distance-meter constants get a row of their own, below the grid,
    // so that its width does not push the grid's unit column aside.
    FXHorizontalFrame* meter = new FXHorizontalFrame(plan, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    label(meter, "Константи на далекомера:");
    label(meter, "ms = a");
    a = inlineReal(meter, 4);
    label(meter, "mm");
    label(meter, "+ b");
    b = inlineReal(meter, 4);
    label(meter, "mm");
    label(meter, " *  Skm");
    label(meter, "c = ");
    c = inlineReal(meter, 4);
    FXMatrix* centring = grid(plan, 3);
    tci = realRow(centring, "Точност на центриране на инструмента:", 4, "mm");
    tcs = realRow(centring, "Точност на центриране на сигнала:", 4, "mm");

    FXGroupBox* height = group(page, "Височинни мрежа:");
    FXMatrix* heightGrid = grid(height, 3);
    klasv = classRow(heightGrid, "Клас на височинната мрежа:", AdjustmentParameter::Klasv);
    mz = realRow(heightGrid, "Ср. кв. грешка за измерен зенитен ъгъл:", 5, "cc");
    mdh = realRow(heightGrid, "Ср. кв. за измерено превишение:", 5, "mm");
    tvi = realRow(heightGrid, "Точност на височината на инструмента:", 4, "mm");
    tvs = realRow(heightGrid, "Точност на височината на сигнала:", 4, "mm");

    new FXTabItem(tabs, " Опций ");
    FXVerticalFrame* options = new FXVerticalFrame(tabs, FRAME_THICK | FRAME_RAISED);
    // Two columns here, since these rows have no unit; realRow, which creates three cells, would
    // break the layout.
    FXMatrix* settlement = grid(options, 2);
    label(settlement, "ЕКНМ:");
    // Without TEXTFIELD_REAL the field accepts other characters as well; readAbsInteger turns what
    // is there into a number.
    eknm = new FXTextField(settlement, 5, nullptr, 0, FIELD | TEXTFIELD_LIMITED);
    label(settlement, "H0=");
    h0 = new FXTextField(settlement, 5, nullptr, 0, REAL_FIELD);
    geomLevelling = new FXCheckButton(options, "Геометрична нивелация");
    FXGroupBox* weights = group(options, "Модел на тежестите");
    FXMatrix* weightGrid = grid(weights, 2);
    planWeightModel = weightCombo(weightGrid, "Планова мрежа");
    heightWeightModel = weightCombo(weightGrid, "Височина мрежа");
    FXButton* help = new FXButton(options, "Помощ", nullptr, owner, helpMessage,
                                  BUTTON_NORMAL | LAYOUT_FIX_WIDTH, 0, 0, 100, 0);
    if (helpMessage == 0)
        help->disable();
    FXGroupBox* angles = group(options, "Минимално допустими ъгли на засичане:");
    FXMatrix* angleGrid = grid(angles, 3);
    minAngleForward = realRow(angleGrid, "При права засечка", 5, "g");
    minAngleLinearAngular = realRow(angleGrid, "При линейнон ъглова засечка", 5, "g");
    minAngleResection = realRow(angleGrid, "При обратна засечка", 5, "g");
    minAngleLinear = realRow(angleGrid, "При линейна засечка", 5, "g");
}

// The widgets go with their parent window; the icons are not windows and have to be deleted here.
AdjParDlg::~AdjParDlg()
{
    delete saveIcon;
    delete cancelIcon;
}

void AdjParDlg::setParameters(const NetworkParams& p)
{
    showClass(klasp, AdjustmentParameter::Klasp, p.Klasp);
    showValue(mr, p.Mr);
    showValue(a, p.a);
    showValue(b, p.b);
    showValue(c, p.c);
    showValue(tci, p.tci);
    showValue(tcs, p.tcs);
    showClass(klasv, AdjustmentParameter::Klasv, p.Klasv);
    showValue(mz, p.Mz);
    showValue(mdh, p.mdh);
    showValue(tvi, p.tvi);
    showValue(tvs, p.tvs);
    eknm->setText(std::to_string(p.EKNM).c_str());
    showValue(h0, p.H0);
    // The check box keeps just zero or non-zero: a stored 5 is shown as checked and read back as
    // 1.
    geomLevelling->setCheck(p.geomLevelling != 0);
    // The clamp is needed because FOX treats an index past the end of the list as a fatal error. A
    // stored 7 is shown as 3, and getParameters then returns 3.
    planWeightModel->setCurrentItem(clampWeightModel(p.planWeightModel));
    heightWeightModel->setCurrentItem(clampWeightModel(p.heightWeightModel));
    showValue(minAngleForward, p.minAngleForward);
    showValue(minAngleLinearAngular, p.minAngleLinearAngular);
    showValue(minAngleResection, p.minAngleResection);
    showValue(minAngleLinear, p.minAngleLinear);
}

// The record starts zeroed and is filled from the widgets alone, so nothing of the record given to
// setParameters survives except through them.
NetworkParams AdjParDlg::getParameters() const
{
    NetworkParams p{};
    p.Klasp = klasp->getValue();
    p.Mr = typed(mr);
    p.a = typed(a);
    p.b = typed(b);
    // Unlike a and b, c has no case in fieldOf, so accepting does not check it; it is raised to
    // the floor here instead.
    p.c = floored(c, ACCURACY_FLOOR);
    p.tci = typed(tci);
    p.tcs = typed(tcs);
    p.Klasv = klasv->getValue();
    p.Mz = typed(mz);
    p.mdh = typed(mdh);
    p.tvi = typed(tvi);
    p.tvs = typed(tvs);
    p.EKNM = readAbsInteger(textOf(eknm));
    p.H0 = readSigned(textOf(h0));
    p.geomLevelling = geomLevelling->getCheck() == TRUE ? 1 : 0;
    // A combo without a current item reports -1, which the clamp turns into model 0.
    p.planWeightModel = static_cast<std::int16_t>(clampWeightModel(planWeightModel->getCurrentItem()));
    p.heightWeightModel = static_cast<std::int16_t>(clampWeightModel(heightWeightModel->getCurrentItem()));
    // The minimum angles are not checked on accepting either; the floor keeps a zero from reaching
    // the record.
    p.minAngleForward = floored(minAngleForward, MIN_ANGLE_FLOOR);
    p.minAngleLinearAngular = floored(minAngleLinearAngular, MIN_ANGLE_FLOOR);
    p.minAngleResection = floored(minAngleResection, MIN_ANGLE_FLOOR);
    p.minAngleLinear = floored(minAngleLinear, MIN_ANGLE_FLOOR);
    return p;
}

// A new AdjustmentParameter needs a case here or in spinnerOf, because textOfParameter and
// onCmdAccept use the widget found without a null test.
FXTextField* AdjParDlg::fieldOf(AdjustmentParameter which) const
{
    switch (which) {
    case AdjustmentParameter::Mr: return mr;
    case AdjustmentParameter::a: return a;
    case AdjustmentParameter::b: return b;
    case AdjustmentParameter::tci: return tci;
    case AdjustmentParameter::tcs: return tcs;
    case AdjustmentParameter::Mz: return mz;
    case AdjustmentParameter::mdh: return mdh;
    case AdjustmentParameter::tvi: return tvi;
    case AdjustmentParameter::tvs: return tvs;
    default: return nullptr;  // the classes: spinners
    }
}

FXSpinner* AdjParDlg::spinnerOf(AdjustmentParameter which) const
{
    switch (which) {
    case AdjustmentParameter::Klasp: return klasp;
    case AdjustmentParameter::Klasv: return klasv;
    default: return nullptr;
    }
}

// The spinner is tried first, and its value becomes text so that refusalOf can judge classes and
// accuracies in the same way.
std::string AdjParDlg::textOfParameter(AdjustmentParameter which) const
{
    if (const FXSpinner* spinner = spinnerOf(which))
        return std::to_string(spinner->getValue());
    return textOf(fieldOf(which));
}

// The loop needs the enumerators to run from 0 without gaps, with count last. Their order also
// decides which of several refused values is reported first.
AdjustmentParameter AdjParDlg::firstRefused() const
{
    for (int k = 0; k < static_cast<int>(AdjustmentParameter::count); ++k) {
        const auto which = static_cast<AdjustmentParameter>(k);
        if (!refusalOf(which, textOfParameter(which)).empty())
            return which;
    }
    return AdjustmentParameter::count;
}

std::string AdjParDlg::refusal() const
{
    // count has no widget, so it must be sorted out before textOfParameter is called.
    const AdjustmentParameter which = firstRefused();
    return which == AdjustmentParameter::count ? std::string() : refusalOf(which, textOfParameter(which));
}

long AdjParDlg::onCmdAccept(FXObject* sender, FXSelector sel, void* ptr)
{
    const AdjustmentParameter which = firstRefused();
    if (which == AdjustmentParameter::count)
        return FXDialogBox::onCmdAccept(sender, sel, ptr);
    // The message contains typed text, so it goes through "%s" and a percent sign in it is not
    // taken as a format.
    FittedMessageBox::error(this, MBOX_OK, "Параметри за изравнение на мрежата:", "%s",
                        refusalOf(which, textOfParameter(which)).c_str());
    if (FXTextField* field = fieldOf(which)) {
        field->setFocus();
        // With the whole text selected, the next key typed replaces the refused value.
        field->selectAll();
    } else {
        spinnerOf(which)->setFocus();
    }
    // Returning 1 marks the message as handled; the base handler was not called, so the dialog
    // stays open with its values as typed.
    return 1;
}
