// "Редактиране на кодове:": the point-type prefixes of the prefix table. The
// built-in prefixes are listed but locked; the project's own are added,
// renamed and deleted (CodeDialogRules.h). Every change goes into the table at
// once and marks the project modified; there is no cancel.
#pragma once

#include "pelox/store/ProjectStore.h"

#include <fx.h>

class CodeDialog : public FX::FXDialogBox {
    FXDECLARE(CodeDialog)
protected:
    CodeDialog() : store(nullptr) {}

private:
    CodeDialog(const CodeDialog&);
    CodeDialog& operator=(const CodeDialog&);

public:
    enum {
        ID_PREFIX = FX::FXDialogBox::ID_LAST,  // the prefix field
        ID_NEW,                                // "new"
        ID_DELETE,                             // "del"
        ID_LAST
    };

    long onCmdPrefix(FX::FXObject*, FX::FXSelector, void*);
    long onUpdPrefix(FX::FXObject*, FX::FXSelector, void*);
    long onVerifyPrefix(FX::FXObject*, FX::FXSelector, void*);
    long onCmdNew(FX::FXObject*, FX::FXSelector, void*);
    long onUpdNew(FX::FXObject*, FX::FXSelector, void*);
    long onCmdDelete(FX::FXObject*, FX::FXSelector, void*);
    long onUpdDelete(FX::FXObject*, FX::FXSelector, void*);

    // Edits the prefix table; the store's project is marked modified.
    CodeDialog(FX::FXWindow* owner, ProjectStore& projectStore);

    // The base class's, then the list is filled.
    void create() override;
    // Lists entries 1.. up to the first empty one; the built-in ones disabled.
    void fillCodeList();

    FX::FXList* prefixItems() const { return prefixList; }
    FX::FXTextField* prefixEntry() const { return prefixField; }

protected:
    // The Yes/No question, caption "PELOX" (text UTF-8); tests answer it.
    virtual bool askYesNo(const FX::FXString& text);

private:
    ProjectStore* store;
    FX::FXList* prefixList = nullptr;
    FX::FXTextField* prefixField = nullptr;
};
