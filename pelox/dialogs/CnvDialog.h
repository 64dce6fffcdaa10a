// The recode-table editor "Редактиране на прекод. файл ": the user codes of a
// ".cnv" table, each linked to one defined code of the prefix table or to
// none. The lists show the RecodeTable model; the file format is
// readCnvFile/writeCnvFile's.
#pragma once

#include "pelox/files/RecodeTable.h"

#include <fx.h>

#include <string>
#include <vector>

class CnvDialog : public FX::FXDialogBox {
    FXDECLARE(CnvDialog)
protected:
    CnvDialog() {}

private:
    CnvDialog(const CnvDialog&);
    CnvDialog& operator=(const CnvDialog&);

public:
    enum {
        ID_READ = FX::FXDialogBox::ID_LAST,
        ID_WRITE,
        ID_CODE,
        ID_NEW,
        ID_DELETE,
        ID_ASSOCIATE,
        ID_UNLINK,
        ID_TITLE,
        ID_CLOSE,
        ID_LAST
    };

    long onUpdTitle(FX::FXObject*, FX::FXSelector, void*);
    long onCmdRead(FX::FXObject*, FX::FXSelector, void*);
    long onCmdWrite(FX::FXObject*, FX::FXSelector, void*);
    long onUpdWrite(FX::FXObject*, FX::FXSelector, void*);
    long onChangedCode(FX::FXObject*, FX::FXSelector, void*);
    long onUpdCode(FX::FXObject*, FX::FXSelector, void*);
    long onVerifyCode(FX::FXObject*, FX::FXSelector, void*);
    long onCmdNew(FX::FXObject*, FX::FXSelector, void*);
    long onCmdDelete(FX::FXObject*, FX::FXSelector, void*);
    long onUpdDelete(FX::FXObject*, FX::FXSelector, void*);
    long onCmdAssociate(FX::FXObject*, FX::FXSelector, void*);
    long onUpdAssociate(FX::FXObject*, FX::FXSelector, void*);
    long onCmdUnlink(FX::FXObject*, FX::FXSelector, void*);
    long onUpdUnlink(FX::FXObject*, FX::FXSelector, void*);
    long onCmdClose(FX::FXObject*, FX::FXSelector, void*);

    // The file dialogs' pattern list, shared with the import settings.
    static const FX::FXString& patternList();

    // The defined codes come from the prefix table as it is now.
    explicit CnvDialog(FX::FXWindow* owner);

    // Reads the table (after the codes already listed) and shows it; false
    // when the file could not be read to its end (the boxes have said why).
    bool openFile(const std::string& path);

    // Offers to save unsaved changes: false means the caller must stop
    // (cancelled, or the table could not be written, whose box has said so).
    bool askSave();

    const RecodeTable& table() const { return model; }
    FX::FXList* definedItems() const { return definedList; }
    FX::FXList* associationItems() const { return associationList; }
    FX::FXList* userItems() const { return userList; }
    FX::FXTextField* codeEntry() const { return codeField; }

protected:
    // The boxes and file dialogs (texts UTF-8); tests answer them.
    virtual void errorBox(const FX::FXString& text);
    virtual FX::FXuint askYesNoCancel(const FX::FXString& text);  // MBOX_CLICKED_*
    virtual bool askOverwrite(const FX::FXString& path);
    // A recode file chosen by the user, preset with `path`; false on cancel.
    virtual bool chooseFile(std::string& path, bool forSaving);

private:
    void rebuildUsers(int current);
    void rebuildAssociations(int current);
    bool writeTable(const std::string& path);
    void showMessages(const std::vector<FileMessage>& messages);

    FX::FXList* definedList = nullptr;
    FX::FXList* associationList = nullptr;
    FX::FXList* userList = nullptr;
    FX::FXTextField* codeField = nullptr;
    RecodeTable model;                  // user codes, fileName, named, modified
    std::vector<std::string> defined;   // definedList's codes, cp1251
    std::vector<int> associationUsers;  // user code of each association row
};
