// The station pop-up of the plan and levelling schemes: what is known about
// the point, "Редактиране" (the station's measurements in the measurement
// editor) and "Резултати\nот изравнение" (the station's adjustment results,
// which can be saved to Abris.lis).
#pragma once

#include <fx.h>

#include <string>

struct ProjectStore;
class SchemeHost;

class StnDialog : public FX::FXDialogBox {
    FXDECLARE(StnDialog)

public:
    enum { ID_EDIT = FX::FXDialogBox::ID_LAST, ID_RESULTS, ID_CLOSE, ID_LAST };

    // pointText and label are widget strings; flags are the scheme's drawing
    // flags (plan or levelling kind).
    StnDialog(SchemeHost& host, ProjectStore& store, const FX::FXString& pointText, int row,
              const FX::FXString& label, unsigned flags);

    long onCmdEdit(FX::FXObject*, FX::FXSelector, void*);
    long onCmdResults(FX::FXObject*, FX::FXSelector, void*);
    long onCmdClose(FX::FXObject*, FX::FXSelector, void*);

    // The station's result text (cp1251).
    const std::string& resultText() const { return result; }
    // True when the text says the point is no station.
    bool notAStation() const;
    // True after "Редактиране" on a station: the caller opens the measurement
    // editor once the pop-up has closed.
    bool editRequested() const { return editWanted; }
    const FX::FXString& stationLabel() const { return label; }
    // The label showing the point text (inside a scroll window).
    FX::FXLabel* pointTextLabel() const { return pointLabel; }

protected:
    StnDialog() {}

private:
    StnDialog(const StnDialog&) = delete;
    StnDialog& operator=(const StnDialog&) = delete;

    void notAStationBox();

    SchemeHost* host = nullptr;
    ProjectStore* store = nullptr;
    int row = 0;
    std::string result;
    FX::FXString label;
    FX::FXLabel* pointLabel = nullptr;
    bool editWanted = false;
};
