/*
 * Collects the settings of a data import: the data file, the recode file, the instrument, the code
 * that marks a point's class and the greatest signal height. Paths and instruments are preset
 * through the setters, and the choices are read through the getters. The two paths are kept in
 * dataPath and recodePath, as their buttons may show only the end of them; the other settings live
 * in their widgets. The viewer and the recode editor start from these paths, and saving stores
 * only the recode path in the registry before it accepts the dialog.
 */
#include "pelox/dialogs/ImportDataDialog.h"

#include "pelox/dialogs/CnvDialog.h"
#include "pelox/dialogs/DialogButtons.h"
#include "pelox/dialogs/DialogText.h"
#include "pelox/dialogs/FittedMessageBox.h"
#include "pelox/dialogs/NumberText.h"
#include "pelox/dialogs/PeloxFileDialog.h"
#include "pelox/dialogs/RecodeEdits.h"
#include "pelox/platform/Process.h"
#include "pelox/platform/TextWrap.h"

#include <algorithm>
#include <cstdio>

FXDEFMAP(ImportDataDialog) ImportDataDialogMap[] = {
    FXMAPFUNC(SEL_UPDATE, ImportDataDialog::ID_CLASS_CODE, ImportDataDialog::onUpdClassCode),
    FXMAPFUNC(SEL_VERIFY, ImportDataDialog::ID_CLASS_CODE, ImportDataDialog::onVerifyClassCode),
    FXMAPFUNC(SEL_COMMAND, ImportDataDialog::ID_DATA_FILE, ImportDataDialog::onCmdDataFile),
    FXMAPFUNC(SEL_COMMAND, ImportDataDialog::ID_EDIT_DATA_FILE, ImportDataDialog::onCmdEditDataFile),
    FXMAPFUNC(SEL_COMMAND, ImportDataDialog::ID_RECODE_FILE, ImportDataDialog::onCmdRecodeFile),
    FXMAPFUNC(SEL_COMMAND, ImportDataDialog::ID_EDIT_RECODE_FILE, ImportDataDialog::onCmdEditRecodeFile),
    FXMAPFUNC(SEL_COMMAND, ImportDataDialog::ID_SAVE, ImportDataDialog::onCmdSave),
};

FXIMPLEMENT(ImportDataDialog, FXDialogBox, ImportDataDialogMap, ARRAYNUMBER(ImportDataDialogMap))

namespace {

constexpr FXint PATH_BUTTON_WIDTH = 150;

// A row of the three-column matrix: caption, path button, "Редактиране".
FXButton* pathRow(FXMatrix* rows, const char* caption, FXObject* target, FXSelector chooseId, FXSelector editId)
{
    // MATRIX_BY_COLUMNS fills the matrix row by row, so a row must consist of exactly three
    // children, created in this order.
    new FXLabel(rows, caption, nullptr, LAYOUT_CENTER_Y);
    FXButton* path = new FXButton(rows, "", nullptr, target, chooseId,
                                  BUTTON_NORMAL | JUSTIFY_LEFT | LAYOUT_FIX_WIDTH | LAYOUT_CENTER_Y, 0, 0,
                                  PATH_BUTTON_WIDTH, 0);
    new FXButton(rows, "Редактиране", nullptr, target, editId, BUTTON_NORMAL | LAYOUT_CENTER_Y, 0, 0, 0, 0, 2, 2);
    return path;
}

}  // namespace

ImportDataDialog::ImportDataDialog(FXWindow* owner)
    : FXDialogBox(owner, "Вход на данни:", DECOR_TITLE | DECOR_BORDER | DECOR_CLOSE, 0, 0, 0, 0, 10, 10, 10, 10,
                  4, 4)
{
    // 350 x 250, wider only when the two path rows need it.
    FXVerticalFrame* frame = new FXVerticalFrame(this, LAYOUT_FIX_HEIGHT, 0, 0, 350, 250, 0, 0, 0, 0, 4, 4);
    FXMatrix* paths = new FXMatrix(frame, 3, MATRIX_BY_COLUMNS | LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 2, 4);
    dataFile = pathRow(paths, "Данни:", this, ID_DATA_FILE, ID_EDIT_DATA_FILE);
    recodeFile = pathRow(paths, "Прекодиращ файл:", this, ID_RECODE_FILE, ID_EDIT_RECODE_FILE);
    // The instrument of the stations that the file does not name one for:
    // imports of one instrument share its collimation and index error.
    FXHorizontalFrame* instrumentRow = new FXHorizontalFrame(frame, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
    new FXLabel(instrumentRow, "Инструмент:", nullptr, LAYOUT_CENTER_Y);
    instrument = new FXComboBox(instrumentRow, 20, nullptr, 0, COMBOBOX_STATIC | FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X);
    instrument->appendItem("Нов инструмент");
    instrument->setNumVisible(1);

    new FXHorizontalSeparator(frame, SEPARATOR_GROOVE | LAYOUT_FILL_X);
    classCheck = new FXCheckButton(frame, "Точки с указан клас");
    FXHorizontalFrame* codeRow = new FXHorizontalFrame(frame, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
    classCode = new FXTextField(codeRow, 10, this, ID_CLASS_CODE, TEXTFIELD_NORMAL);
    // A preset for when the box above is ticked; until then onUpdClassCode() keeps the field
    // disabled.
    classCode->setText("KL");
    new FXLabel(codeRow, "Код за указване на класа:", nullptr, LAYOUT_CENTER_Y);

    new FXHorizontalSeparator(frame, SEPARATOR_GROOVE | LAYOUT_FILL_X);
    FXHorizontalFrame* heightRow = new FXHorizontalFrame(frame, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
    new FXLabel(heightRow, "Максимално допустима\nвисочина на сигнала", nullptr, JUSTIFY_LEFT | LAYOUT_CENTER_Y);
    maxSignalHeight = new FXTextField(heightRow, 10, nullptr, 0, TEXTFIELD_REAL | TEXTFIELD_NORMAL | LAYOUT_CENTER_Y);
    maxSignalHeight->setText("15.00");
    new FXLabel(heightRow, "m", nullptr, LAYOUT_CENTER_Y);

    // A button does not own its icon, so the dialog keeps both pointers and deletes the icons in
    // its destructor.
    saveIcon = makeAcceptIcon(getApp());
    cancelIcon = makeCancelIcon(getApp());
    FXVerticalFrame* bottom = new FXVerticalFrame(frame, LAYOUT_BOTTOM | LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
    new FXHorizontalSeparator(bottom, SEPARATOR_GROOVE | LAYOUT_FILL_X);
    FXHorizontalFrame* buttons = new FXHorizontalFrame(bottom, LAYOUT_FILL_X | PACK_UNIFORM_WIDTH);
    new FXButton(buttons, "Отказ", cancelIcon, this, ID_CANCEL, BUTTON_NORMAL | ICON_BEFORE_TEXT | LAYOUT_RIGHT, 0,
                 0, 0, 0, 15, 15, 2, 2);
    new FXButton(buttons, "Запис", saveIcon, this, ID_SAVE,
                 BUTTON_NORMAL | BUTTON_DEFAULT | BUTTON_INITIAL | ICON_BEFORE_TEXT | LAYOUT_RIGHT, 0, 0, 0, 0, 15,
                 15, 2, 2);
}

ImportDataDialog::~ImportDataDialog()
{
    delete saveIcon;
    delete cancelIcon;
}

std::string ImportDataDialog::defaultRecodeFile()
{
    return platform::programDirectory() + "/pelox.cnv";
}

namespace {

// A path on its fixed-width button: the end with the file name, the whole
// path in the tip.
void showPath(FXButton* button, const std::string& path)
{
    FXFont* font = button->getFont();
    // The text gets what the paddings and both borders leave: with paddings and a border of 2
    // pixels, 150 - 2 - 2 - 2 * 2 = 142.
    const FXint room = PATH_BUTTON_WIDTH - button->getPadLeft() - button->getPadRight() - 2 * button->getBorderWidth();
    // Measured with the button's own font, because the limit is in pixels and not in characters.
    const std::string shown = fitTail(path, room, [font](std::string_view piece) {
        return font->getTextWidth(piece.data(), static_cast<FXuint>(piece.size()));
    });
    button->setText(pathToWidget(shown));
    button->setTipText(pathToWidget(path));
}

}  // namespace

void ImportDataDialog::setDataFile(const std::string& path)
{
    dataPath = path;
    showPath(dataFile, path);
}

void ImportDataDialog::setRecodeFile(const std::string& path)
{
    recodePath = path;
    if (recodePath.empty()) {
        recodePath = defaultRecodeFile();
        // The read attempt comes first because opening with "wb" would empty an existing file. If
        // creating the file fails as well, the path is still kept and shown.
        if (FILE* probe = std::fopen(recodePath.c_str(), "rb"))
            std::fclose(probe);
        else if (FILE* created = std::fopen(recodePath.c_str(), "wb"))
            std::fclose(created);
    }
    showPath(recodeFile, recodePath);
}

void ImportDataDialog::setInstruments(const std::vector<std::string>& texts, int selected)
{
    instrument->clearItems();
    // Index 0 stays reserved for a new instrument, so texts[0] becomes item 1 and texts[i] item i
    // + 1.
    instrument->appendItem("Нов инструмент");
    for (const std::string& text : texts)
        instrument->appendItem(toWidget(text));
    // At most eight rows drop down: 3 texts give 4 items and 4 rows, 10 texts give 11 items and
    // still 8 rows.
    instrument->setNumVisible(std::min<FXint>(instrument->getNumItems(), 8));
    // The index counts the fixed first item too: 0 is a new instrument, 1 is texts[0]. An index
    // outside the list is ignored.
    if (selected >= 0 && selected < instrument->getNumItems())
        instrument->setCurrentItem(selected);
}

int ImportDataDialog::getInstrument() const
{
    const FXint current = instrument->getCurrentItem();
    // No current item (-1) counts as a new instrument, 0; a positive result n means texts[n - 1]
    // of setInstruments().
    return current > 0 ? current : 0;
}

std::string ImportDataDialog::getDataFile() const
{
    return dataPath;
}

std::string ImportDataDialog::getRecodeFile() const
{
    return recodePath;
}

std::string ImportDataDialog::getClassCode() const
{
    return fromWidget(classCode->getText());
}

int ImportDataDialog::getClassCheck() const
{
    // A check button can also be in the MAYBE state, which counts as unticked here.
    return classCheck->getCheck() == TRUE ? 1 : 0;
}

float ImportDataDialog::getMaxSignalHeight() const
{
    const FXString text = maxSignalHeight->getText();
    return static_cast<float>(readDecimal(std::string_view(text.text(), static_cast<std::size_t>(text.length()))));
}

long ImportDataDialog::onUpdClassCode(FXObject* sender, FXSelector, void*)
{
    // Runs at the GUI updates of the field, so the field follows the check button without a
    // command handler for that button.
    sender->handle(this, FXSEL(SEL_COMMAND, classCheck->getCheck() == TRUE ? ID_ENABLE : ID_DISABLE), nullptr);
    return 1;
}

long ImportDataDialog::onVerifyClassCode(FXObject*, FXSelector, void* ptr)
{
    const char* text = static_cast<const char*>(ptr);
    // A result of 1 refuses the edit. The text is the whole content as it would be after the edit,
    // not just the new character, and is converted because isUserCodeText() is given cp1251. A
    // null text is let through.
    return text && !isUserCodeText(cp1251::fromUtf8(text)) ? 1 : 0;
}

long ImportDataDialog::onCmdDataFile(FXObject*, FXSelector, void*)
{
    PeloxFileDialog dialog(this, "Вход на данни от...");
    dialog.setFilename(pathToWidget(dataPath));
    // Cancel returns 0 and leaves the path and its button as they were.
    if (dialog.execute(PLACEMENT_OWNER))
        setDataFile(pathFromWidget(dialog.getFilename()));
    return 1;
}

long ImportDataDialog::onCmdEditDataFile(FXObject*, FXSelector, void*)
{
    // The viewer runs on its own; the import does not wait for it.
    std::string error;
    if (!platform::startViewer(dataPath, &error))
        FittedMessageBox::error(this, MBOX_OK, "PELOX", "%s", pathToWidget(error).text());
    return 1;
}

long ImportDataDialog::onCmdRecodeFile(FXObject*, FXSelector, void*)
{
    PeloxFileDialog dialog(this, "Прекодиращ файл:");
    dialog.setSelectMode(SELECTFILE_EXISTING);
    dialog.setPatternList(CnvDialog::patternList());
    dialog.setFilename(pathToWidget(recodePath));
    if (dialog.execute(PLACEMENT_OWNER))
        setRecodeFile(pathFromWidget(dialog.getFilename()));
    return 1;
}

long ImportDataDialog::onCmdEditRecodeFile(FXObject*, FXSelector, void*)
{
    // Nothing is taken back from the editor: recodePath stays the same whatever name the table is
    // saved under there.
    CnvDialog editor(this);
    editor.openFile(recodePath);  // a table that cannot be read has said so; the editor still opens
    editor.execute(PLACEMENT_OWNER);
    return 1;
}

long ImportDataDialog::onCmdSave(FXObject*, FXSelector, void*)
{
    // Written only here, so a cancelled dialog leaves the remembered recode file unchanged.
    getApp()->reg().writeStringEntry("FILES", "CnvFile", recodePath.c_str());
    // The dialog sends itself ID_ACCEPT, so FXDialogBox closes it and execute() returns 1.
    handle(this, FXSEL(SEL_COMMAND, ID_ACCEPT), nullptr);
    return 1;
}
