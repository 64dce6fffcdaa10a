// The import settings "Вход на данни:": the data file (with a text viewer on
// it), the recode table (with the recode-table editor on it), the instrument
// that measured the file's stations, the class-code options and the largest
// signal height the import uses. "Запис" remembers the recode table in the
// settings section FILES and accepts.
#pragma once

#include <fx.h>

#include <string>
#include <vector>

class ImportDataDialog : public FX::FXDialogBox {
    FXDECLARE(ImportDataDialog)
protected:
    ImportDataDialog() {}

private:
    ImportDataDialog(const ImportDataDialog&);
    ImportDataDialog& operator=(const ImportDataDialog&);

public:
    enum {
        ID_CLASS_CODE = FX::FXDialogBox::ID_LAST,
        ID_DATA_FILE,
        ID_EDIT_DATA_FILE,
        ID_RECODE_FILE,
        ID_EDIT_RECODE_FILE,
        ID_SAVE,
        ID_LAST
    };

    long onUpdClassCode(FX::FXObject*, FX::FXSelector, void*);
    long onVerifyClassCode(FX::FXObject*, FX::FXSelector, void*);
    long onCmdDataFile(FX::FXObject*, FX::FXSelector, void*);
    long onCmdEditDataFile(FX::FXObject*, FX::FXSelector, void*);
    long onCmdRecodeFile(FX::FXObject*, FX::FXSelector, void*);
    long onCmdEditRecodeFile(FX::FXObject*, FX::FXSelector, void*);
    long onCmdSave(FX::FXObject*, FX::FXSelector, void*);

    explicit ImportDataDialog(FX::FXWindow* owner);

    // Paths are the file system's bytes.
    void setDataFile(const std::string& path);
    // An empty path gives "pelox.cnv" beside the program, created empty when
    // it does not exist.
    void setRecodeFile(const std::string& path);
    std::string getDataFile() const;
    std::string getRecodeFile() const;
    std::string getClassCode() const;  // cp1251
    int getClassCheck() const;
    // The field's number; 0 for a text that is no number.
    float getMaxSignalHeight() const;

    // The default recode table beside the program.
    static std::string defaultRecodeFile();

    // The instruments of the data file (cp1251 texts) after the first entry
    // "Нов инструмент"; `selected` 0 is that entry, k the k-th instrument.
    void setInstruments(const std::vector<std::string>& texts, int selected);
    // The entry chosen: 0 a new instrument, k the k-th of setInstruments.
    int getInstrument() const;

private:
    FX::FXButton* dataFile = nullptr;
    FX::FXButton* recodeFile = nullptr;
    FX::FXCheckButton* classCheck = nullptr;
    FX::FXTextField* classCode = nullptr;
    FX::FXTextField* maxSignalHeight = nullptr;
    FX::FXComboBox* instrument = nullptr;
    FX::FXIcon* saveIcon = nullptr;
    FX::FXIcon* cancelIcon = nullptr;
    std::string dataPath;
    std::string recodePath;

public:
    ~ImportDataDialog() override;
};
