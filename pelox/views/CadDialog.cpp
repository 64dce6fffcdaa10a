/*
 * Builds the options dialog of a drawing export, keeps a few public members in step with its
 * widgets and remembers the choices in the registry. The constructor reads the stored values into
 * the widgets, create() measures the window once fonts exist, and layout() refits the two file
 * paths to their labels. The scale and the recoding file go to the registry as soon as they
 * change, so cancelling does not undo them, while the flag word is written only by onCmdExport.
 * That handler turns the checks into cadFlags before it passes control to ID_ACCEPT.
 */
#include "pelox/views/CadDialog.h"

#include "pelox/dialogs/DialogButtons.h"
#include "pelox/dialogs/DialogText.h"
#include "pelox/views/ResultTextSave.h"

#include <algorithm>

// ID_SCALE has two handlers: SEL_COMMAND for a finished entry or a picked item, SEL_CHANGED for
// the edits on the way there. ID_ACCEPT and ID_CANCEL have no entry, so they fall through to
// FXDialogBox, which ends the modal run.
FXDEFMAP(CadDialog) CadDialogMap[] = {
    FXMAPFUNC(SEL_COMMAND, CadDialog::ID_CHOOSE_OUTPUT, CadDialog::onCmdChooseOutput),
    FXMAPFUNC(SEL_COMMAND, CadDialog::ID_COMMON_DATA, CadDialog::onCmdCommonData),
    FXMAPFUNC(SEL_UPDATE, CadDialog::ID_COMMON_DATA, CadDialog::onUpdCommonData),
    FXMAPFUNC(SEL_COMMAND, CadDialog::ID_CHOOSE_CNV, CadDialog::onCmdChooseCnv),
    FXMAPFUNC(SEL_COMMAND, CadDialog::ID_SCALE, CadDialog::onCmdScale),
    FXMAPFUNC(SEL_CHANGED, CadDialog::ID_SCALE, CadDialog::onChangedScale),
    FXMAPFUNC(SEL_COMMAND, CadDialog::ID_LINKS, CadDialog::onCmdLinks),
    FXMAPFUNC(SEL_COMMAND, CadDialog::ID_EXPORT, CadDialog::onCmdExport),
};

FXIMPLEMENT(CadDialog, FXDialogBox, CadDialogMap, ARRAYNUMBER(CadDialogMap))

namespace {

// Section and key names under which earlier choices are found again. After a rename the read
// quietly returns the default passed to it.
const char* const SETTINGS = "SETTINGS";
const char* const SCALE_KEY = "cadscale";
const char* const CNV_KEY = "cadcnvfile";
const char* const FLAGS_KEY = "cadflag";

const char* const SCALES[] = {
    "100", "200", "250", "500", "1000", "1500", "2000", "2500",
    "3000", "5000", "7500", "10000", "20000", "25000", "50000", "100000",
};
// Counted from 0 in SCALES. It has to point at the item equal to CAD_DEFAULT_SCALE, because
// applyScaleText shows this item and stores that number side by side; an item inserted before
// "1000" shifts it.
constexpr int DEFAULT_SCALE_ITEM = 4;  // "1000"

constexpr FXuint CHECK = CHECKBUTTON_NORMAL | LAYOUT_LEFT;

// The dialog's window icon: a drawing sheet with a frame.
FXIcon* makeSheetIcon(FXApp* app)
{
    constexpr int SIZE = 16;
    const FXColor clear = FXRGB(255, 0, 255);
    // With no pixels passed in, IMAGE_OWNED makes the icon allocate and later free its own buffer,
    // which setPixel fills below. IMAGE_ALPHACOLOR makes the magenta given here the transparent
    // colour.
    FXIcon* icon = new FXIcon(app, nullptr, clear, IMAGE_OWNED | IMAGE_KEEP | IMAGE_ALPHACOLOR, SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            // The outer border wins over the inner frame. For example (2,5) is black, (4,5) blue,
            // (7,7) white, (4,2) white because the inner frame starts at y = 3, and (0,0) stays
            // transparent.
            const bool edge = x == 2 || x == 13 || y == 1 || y == 14;
            const bool inner = x == 4 || x == 11 || y == 3 || y == 12;
            const bool sheet = x >= 2 && x <= 13 && y >= 1 && y <= 14;
            FXColor colour = clear;
            if (sheet)
                colour = edge ? FXRGB(0, 0, 0) : inner && x >= 4 && x <= 11 && y >= 3 && y <= 12 ? FXRGB(0, 0, 200)
                                                                                                  : FXRGB(255, 255, 255);
            icon->setPixel(x, y, colour);
        }
    return icon;
}

void setEnabled(FXWindow* window, bool enabled)
{
    if (enabled)
        window->enable();
    else
        window->disable();
}

}  // namespace

// The child widgets belong to their parent windows, which delete them. The stored settings are
// applied only after the widgets exist, since applyScaleText and the setCheck calls write straight
// into them.
CadDialog::CadDialog(FXWindow* owner, FXObject* target, FXSelector message, const FXString& title,
                     const std::string& output, double extentX, double extentY, bool system1970)
    : FXDialogBox(owner, title, DECOR_TITLE | DECOR_CLOSE | DECOR_BORDER, 0, 0, 0, 0, 10, 10, 10, 10, 4, 4),
      outputFile(output), settingsTarget(target), settingsMessage(message), dX(extentX), dY(extentY),
      script(isScriptTitle(title.text()))
{
    FXRegistry& reg = getApp()->reg();
    const int storedScale = reg.readIntEntry(SETTINGS, SCALE_KEY, CAD_DEFAULT_SCALE);
    // A stored scale of 0 or below would give no sheet size, so it is replaced before anything
    // uses it.
    scale = storedScale > 0 ? storedScale : CAD_DEFAULT_SCALE;
    cnvFile = reg.readStringEntry(SETTINGS, CNV_KEY, cadDefaultCnvFile());

    // FOX windows do not delete the icons they show, so the dialog keeps all three pointers and
    // frees them in its destructor.
    dialogIcon = makeSheetIcon(getApp());
    setIcon(dialogIcon);
    exportIcon = makeAcceptIcon(getApp());
    cancelIcon = makeCancelIcon(getApp());

    // LAYOUT_FIX_WIDTH makes the dialog take this frame's width as it is set. The 350 is only a
    // start; create() may raise it.
    area = new FXVerticalFrame(this, LAYOUT_FIX_WIDTH | LAYOUT_FILL_Y, 0, 0, 350, 0, 0, 0, 0, 0);

    FXHorizontalFrame* outputRow = new FXHorizontalFrame(area, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
    new FXLabel(outputRow, "Изходен фаил:", nullptr, LAYOUT_CENTER_Y);
    new FXButton(outputRow, " Избор ", nullptr, this, ID_CHOOSE_OUTPUT, BUTTON_NORMAL | LAYOUT_RIGHT);
    outputText = new FXLabel(outputRow, FXString::null, nullptr,
                             LABEL_NORMAL | FRAME_SUNKEN | JUSTIFY_LEFT | LAYOUT_FILL_X | LAYOUT_CENTER_Y);

    FXHorizontalFrame* frameRow = new FXHorizontalFrame(area, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
    frame = new FXCheckButton(frameRow, "Извънрамково оформление ", nullptr, 0, CHECK | LAYOUT_CENTER_Y);
    new FXButton(frameRow, " Общи данни ", nullptr, this, ID_COMMON_DATA, BUTTON_NORMAL | LAYOUT_RIGHT);

    FXMatrix* scaleGrid = new FXMatrix(area, 2, MATRIX_BY_COLUMNS | LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
    new FXLabel(scaleGrid, "Мащаб на чертежа    1 : ", nullptr, LAYOUT_CENTER_Y);
    scaleBox = new FXComboBox(scaleGrid, 6, this, ID_SCALE, COMBOBOX_NORMAL | FRAME_SUNKEN | FRAME_THICK);
    scaleBox->setNumVisible(10);
    for (const char* item : SCALES)
        scaleBox->appendItem(item);
    sheetSize = new FXLabel(area, FXString::null, nullptr, LABEL_NORMAL | JUSTIFY_LEFT | LAYOUT_FILL_X);

    cnvGroup = new FXGroupBox(area, "Прекодираща таблица:", GROUPBOX_TITLE_LEFT | FRAME_GROOVE | LAYOUT_FILL_X);
    cnvText = new FXLabel(cnvGroup, FXString::null, nullptr, LABEL_NORMAL | FRAME_SUNKEN | JUSTIFY_LEFT | LAYOUT_FILL_X);
    FXHorizontalFrame* cnvButtons = new FXHorizontalFrame(cnvGroup, LAYOUT_FILL_X | PACK_UNIFORM_WIDTH,
                                                          0, 0, 0, 0, 0, 0, 0, 0);
    // Right-packed children are placed from the right edge inwards, so the button made first
    // stands rightmost.
    chooseCnv = new FXButton(cnvButtons, "Избор", nullptr, this, ID_CHOOSE_CNV, BUTTON_NORMAL | LAYOUT_RIGHT);
    editCnv = new FXButton(cnvButtons, "Редактиране", nullptr, this, ID_EDIT_CNV, BUTTON_NORMAL | LAYOUT_RIGHT);

    FXGroupBox* base = new FXGroupBox(area, "Геодезическа основа", GROUPBOX_TITLE_LEFT | FRAME_GROOVE | LAYOUT_FILL_X);
    basePoints = new FXCheckButton(base, " извеждане на точки от плановата основа", nullptr, 0, CHECK);
    heights = new FXCheckButton(base, " коти на точките (тримерен модел) !!!", nullptr, 0, CHECK);
    planLinks = new FXCheckButton(base, " извеждане на планови връзки (линии)", this, ID_LINKS, CHECK);
    levelLinks = new FXCheckButton(base, " извеждане на нивелачни връзки(линии)", this, ID_LINKS, CHECK);
    closedFigures = new FXCheckButton(base, " извеждане на номера на затворени фигури", nullptr, 0, CHECK);
    mapSheets = new FXCheckButton(base, " извеждане на картни листи", nullptr, 0, CHECK);

    FXGroupBox* survey = new FXGroupBox(area, "Геодезическа снимка", GROUPBOX_TITLE_LEFT | FRAME_GROOVE | LAYOUT_FILL_X);
    surveyPoints = new FXCheckButton(survey, " извеждане на заснети точки", nullptr, 0, CHECK);
    constructionPoints = new FXCheckButton(survey, " извеждане на точки от построения", nullptr, 0, CHECK);
    lines = new FXCheckButton(survey, " извеждане на линии", nullptr, 0, CHECK);
    signs = new FXCheckButton(survey, " извеждане на условни знаци", nullptr, 0, CHECK);
    FXHorizontalFrame* typeRow = new FXHorizontalFrame(survey, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
    new FXLabel(typeRow, "Тип на прекодиране: ", nullptr, LAYOUT_CENTER_Y);
    // The static style allows no typing, so the current item is one of the two below. Their order
    // matters: index 1 is read as byQuarters in shownChecks and set from it further down.
    recodingType = new FXComboBox(typeRow, 12, nullptr, 0, COMBOBOX_STATIC | FRAME_SUNKEN | FRAME_THICK);
    recodingType->setNumVisible(2);
    recodingType->appendItem("По профили");
    recodingType->appendItem("По квартали");

    new FXHorizontalSeparator(area, SEPARATOR_GROOVE | LAYOUT_FILL_X);
    FXHorizontalFrame* buttons = new FXHorizontalFrame(area, LAYOUT_FILL_X | PACK_UNIFORM_WIDTH, 0, 0, 0, 0, 0, 0, 0, 0);
    // Sends ID_EXPORT, not ID_ACCEPT, so that the checks are collected and stored before the
    // dialog closes.
    new FXButton(buttons, " Извеждане ", exportIcon, this, ID_EXPORT,
                 BUTTON_NORMAL | BUTTON_DEFAULT | BUTTON_INITIAL | ICON_BEFORE_TEXT | LAYOUT_RIGHT);
    new FXButton(buttons, " Отказ ", cancelIcon, this, ID_CANCEL, BUTTON_NORMAL | ICON_BEFORE_TEXT | LAYOUT_RIGHT);

    // The scale shown, and the sheet size at it (stores the scale too).
    scaleBox->setText(FXStringVal(scale));
    applyScaleText(true);

    cadFlags = reg.readIntEntry(SETTINGS, FLAGS_KEY, 0);
    if (!system1970) {
        // The left name is the member and the one before :: is the namespace; a name followed by
        // :: is looked up only among namespaces and types. Clearing the bit here keeps the member
        // in line with the disabled, unchecked box.
        cadFlags &= ~cadFlags::MapSheets;
        mapSheets->disable();
    }
    const CadChecks checks = cadChecksFromFlags(cadFlags, system1970);
    frame->setCheck(checks.frame);
    basePoints->setCheck(checks.basePoints);
    heights->setCheck(checks.heights);
    planLinks->setCheck(checks.planLinks);
    levelLinks->setCheck(checks.levelLinks);
    closedFigures->setCheck(checks.closedFigures);
    mapSheets->setCheck(checks.mapSheets);
    surveyPoints->setCheck(checks.surveyPoints);
    constructionPoints->setCheck(checks.constructionPoints);
    lines->setCheck(checks.lines);
    signs->setCheck(checks.signs);
    recodingType->setCurrentItem(checks.byQuarters ? 1 : 0);

    if (script) {
        // Disabling an FXGroupBox does not disable what is inside it, so the label and both
        // buttons are switched off one by one.
        setEnabled(cnvGroup, false);
        setEnabled(cnvText, false);
        setEnabled(chooseCnv, false);
        setEnabled(editCnv, false);
    } else {
        // Disabling only blocks clicks. The check keeps the state set above, and shownChecks still
        // reads it.
        setEnabled(heights, false);
    }
}

CadDialog::~CadDialog()
{
    delete dialogIcon;
    delete exportIcon;
    delete cancelIcon;
}

void CadDialog::create()
{
    // Comes first because text can be measured only after the fonts have been created.
    FXDialogBox::create();
    // At least 350 wide, wider where the texts need it with this display's
    // fonts; the paths are fitted into that width, never widen it.
    outputText->setText(FXString::null);
    cnvText->setText(FXString::null);
    // Both labels are empty at this moment, so the default width comes from the captions and
    // buttons alone. With a path in place, a long file name would stretch the dialog.
    area->setWidth(std::max<FXint>(350, area->getDefaultWidth()));
    outputText->setText("...");  // a line of text for the height
    cnvText->setText("...");
    // Must follow the "..." texts, or the height would be taken from empty labels.
    resize(getDefaultWidth(), getDefaultHeight());  // measured now that the fonts exist
    fitFileLabels();
}

void CadDialog::layout()
{
    FXDialogBox::layout();
    fitFileLabels();  // the labels' widths are known only now
}

// Shows as much of each path's end as its label can hold. Only the label text is shortened;
// outputFile and cnvFile keep the full paths, so the fitting can be repeated at another width.
void CadDialog::fitFileLabels()
{
    // The protected default constructor leaves both pointers null.
    if (!outputText || !cnvText)
        return;
    const auto fit = [](FXLabel* label, const std::string& path) {
        FXFont* font = label->getFont();
        const int available = label->getWidth();
        // A font has an id only after it is created, and a label has no width before its first
        // layout. Until both are there nothing can be measured and the whole path is used.
        const std::string shown = font && font->id() && available > 0
                                      ? fitPathText(path, available,
                                                    [font](const std::string& text) {
                                                        return font->getTextWidth(text.c_str(),
                                                                                  static_cast<FXuint>(text.size()));
                                                    })
                                      : path;
        // A new label text requests another layout, and layout() calls this method, so an
        // unchanged text is left alone.
        if (label->getText() != shown.c_str())
            label->setText(pathToWidget(shown));
    };
    fit(outputText, outputFile);
    fit(cnvText, cnvFile);
}

// getCheck can also return MAYBE, which the comparison with TRUE counts as unchecked. Disabled
// boxes are read like the others.
CadChecks CadDialog::shownChecks() const
{
    CadChecks c;
    c.frame = frame->getCheck() == TRUE;
    c.basePoints = basePoints->getCheck() == TRUE;
    c.heights = heights->getCheck() == TRUE;
    c.planLinks = planLinks->getCheck() == TRUE;
    c.levelLinks = levelLinks->getCheck() == TRUE;
    c.closedFigures = closedFigures->getCheck() == TRUE;
    c.mapSheets = mapSheets->getCheck() == TRUE;
    c.surveyPoints = surveyPoints->getCheck() == TRUE;
    c.constructionPoints = constructionPoints->getCheck() == TRUE;
    c.lines = lines->getCheck() == TRUE;
    c.signs = signs->getCheck() == TRUE;
    c.byQuarters = recodingType->getCurrentItem() == 1;
    return c;
}

// Takes the combo text into scale, the sheet-size label and the registry together, so the three
// agree. Returns false, with all three untouched, only when the text is unusable and no reset was
// asked for. While 2500 is typed, the values 2, 25 and 250 are applied on the way.
bool CadDialog::applyScaleText(bool resetWhenInvalid)
{
    int typed = readCadScale(pathFromWidget(scaleBox->getText()));
    if (typed <= 0) {
        // Nothing usable (a zero or negative scale would give no sheet size):
        // back to 1:1000, which is then also the scale the export uses.
        if (!resetWhenInvalid)
            return false;
        // Replaces the unusable text in the combo, so that what is shown matches the number set
        // next.
        scaleBox->setCurrentItem(DEFAULT_SCALE_ITEM);
        typed = CAD_DEFAULT_SCALE;
    }
    scale = typed;
    sheetSize->setText(sheetSizeText(dX, dY, scale).c_str());
    getApp()->reg().writeIntEntry(SETTINGS, SCALE_KEY, scale);
    return true;
}

long CadDialog::onCmdScale(FXObject*, FXSelector, void*)
{
    applyScaleText(true);
    return 1;
}

long CadDialog::onChangedScale(FXObject*, FXSelector, void*)
{
    // While typing, a text that is no scale yet (emptied before a new
    // number) is left for the user to finish.
    applyScaleText(false);
    return 1;
}

long CadDialog::onCmdChooseOutput(FXObject*, FXSelector, void*)
{
    std::string chosen;
    FXint pattern = 0;
    // When this returns false, outputFile stays as it was. Otherwise the pattern index decides
    // about the extension: the name "plan" becomes "plan.cad" under pattern 0 and stays "plan"
    // under pattern 1.
    if (chooseFileToWrite(this, "Избор на изходен CAD файл", "CAD формат v2.0 (*.cad)\nВсички файлове (*)", outputFile,
                          PLACEMENT_OWNER, chosen, &pattern)) {
        outputFile = withCadExtension(chosen, pattern);
        fitFileLabels();
    }
    return 1;
}

long CadDialog::onCmdChooseCnv(FXObject*, FXSelector, void*)
{
    std::string chosen;
    if (chooseFileToWrite(this, "Избор на прекодиращ CAD файл", "Прекодиращ файл (*.cnv)\nВсички файлове (*)", cnvFile,
                          PLACEMENT_OWNER, chosen)) {
        // Taken as chosen, with no extension added, unlike the output file.
        cnvFile = chosen;
        fitFileLabels();
        getApp()->reg().writeStringEntry(SETTINGS, CNV_KEY, cnvFile.c_str());
    }
    return 1;
}

long CadDialog::onCmdCommonData(FXObject*, FXSelector, void*)
{
    // Without a target the button does nothing. settingsMessage holds only the message id, so
    // FXSEL joins it with the SEL_COMMAND type.
    if (settingsTarget)
        settingsTarget->handle(this, FXSEL(SEL_COMMAND, settingsMessage), nullptr);
    return 1;
}

long CadDialog::onUpdCommonData(FXObject* sender, FXSelector, void*)
{
    // FOX asks for this update while idle, and the sender is the button itself. It therefore
    // follows the frame check box without that box needing a handler.
    sender->handle(this, FXSEL(SEL_COMMAND, frame->getCheck() ? ID_ENABLE : ID_DISABLE), nullptr);
    return 1;
}

// Reacts only to a box being switched on, so both may be off together. setCheck without its notify
// argument sends no message, so clearing the other box does not lead back here.
long CadDialog::onCmdLinks(FXObject* sender, FXSelector, void*)
{
    // Plan and levelling links are drawn one kind at a time.
    if (sender == planLinks && planLinks->getCheck())
        levelLinks->setCheck(FALSE);
    else if (sender == levelLinks && levelLinks->getCheck())
        planLinks->setCheck(FALSE);
    return 1;
}

long CadDialog::onCmdExport(FXObject*, FXSelector, void*)
{
    // Has to precede ID_ACCEPT: once the modal run ends, the caller reads cadFlags, which until
    // now holds the word loaded by the constructor.
    cadFlags = cadFlagsFromChecks(shownChecks());
    getApp()->reg().writeIntEntry(SETTINGS, FLAGS_KEY, cadFlags);
    return handle(this, FXSEL(SEL_COMMAND, ID_ACCEPT), nullptr);
}
