// "Редактиране на измервания": the editor of the loaded data file's stations
// and measurements. It works on working copies (MeasureEditModel) and hands
// them back to the store only after "Запис"; "Затваряне" or Esc drops them.
// A top-level window with its own modal loop: the owner constructs it, may set
// a station filter, runs execute() and destroys it.
//
//     MeasureDialog editor(mainWindow, store);
//     editor.setStationFilter(stationLabel);  // from the scheme's station pop-up
//     editor.execute(PLACEMENT_OWNER);        // 1: saved into the store
#pragma once

#include "pelox/dialogs/MeasureEditModel.h"
#include "pelox/dialogs/StationList.h"

#include <fx.h>

#include <string>

class MeasureDialog : public FX::FXTopWindow {
    FXDECLARE(MeasureDialog)
protected:
    MeasureDialog() : store(nullptr), model(nullptr) {}

private:
    MeasureDialog(const MeasureDialog&);
    MeasureDialog& operator=(const MeasureDialog&);

public:
    enum {
        ID_SAVE = FX::FXTopWindow::ID_LAST,  // "Запис"
        ID_CLOSE,                            // "Затваряне"
        ID_STATION_LIST,
        ID_MEASURE_TABLE,
        ID_STATION_TAKES_PART,               // "Участва" of the station
        ID_INSTRUMENT_HEIGHT,
        ID_HEIGHT_CLASS,
        ID_MEASURE_TAKES_PART,               // "Измерването участва"
        ID_IN_PLAN,
        ID_IN_HEIGHT,
        ID_SIGNAL_HEIGHT,
        ID_DIRECTION_PART,                   // "Участва" of each value
        ID_SLOPE_PART,
        ID_HORIZ_PART,
        ID_HEIGHT_DIFF_PART,
        ID_ZENITH,                           // the read-only value fields
        ID_DIRECTION,
        ID_SLOPE_DISTANCE,
        ID_HORIZ_DISTANCE,
        ID_HEIGHT_DIFF,
        ID_CODE,
        ID_RENAME_STATION,
        ID_RENAME_TARGET,
        ID_DELETE_STATION,
        ID_DELETE_MEASURE,
        ID_SORT_FIRST,                       // the six sort orders
        ID_SORT_LAST = ID_SORT_FIRST + STATIONORDERCOUNT - 1,
        ID_FILTER,
        ID_RENAME_ALL,                       // "Преименува всички"
        ID_RENUMBER_DETAILS,                 // "Уник. подробни"
        ID_LAST
    };

    long onCmdSave(FX::FXObject*, FX::FXSelector, void*);
    long onUpdSave(FX::FXObject*, FX::FXSelector, void*);
    long onCmdClose(FX::FXObject*, FX::FXSelector, void*);
    long onKeyPress(FX::FXObject*, FX::FXSelector, void*);
    long onKeyRelease(FX::FXObject*, FX::FXSelector, void*);
    // Station list, filter, sort and station fields.
    long onCmdStationList(FX::FXObject*, FX::FXSelector, void*);
    long onStationListPress(FX::FXObject*, FX::FXSelector, void*);
    long onVerifyFilter(FX::FXObject*, FX::FXSelector, void*);
    long onChangedFilter(FX::FXObject*, FX::FXSelector, void*);
    long onCmdSort(FX::FXObject*, FX::FXSelector, void*);
    long onCmdStationTakesPart(FX::FXObject*, FX::FXSelector, void*);
    long onUpdStationTakesPart(FX::FXObject*, FX::FXSelector, void*);
    long onChangedInstrumentHeight(FX::FXObject*, FX::FXSelector, void*);
    long onCmdHeightClass(FX::FXObject*, FX::FXSelector, void*);
    long onUpdStationCommand(FX::FXObject*, FX::FXSelector, void*);
    long onCmdRenameStation(FX::FXObject*, FX::FXSelector, void*);
    long onCmdDeleteStation(FX::FXObject*, FX::FXSelector, void*);
    // Measurement table, fields and commands.
    long onTablePress(FX::FXObject*, FX::FXSelector, void*);
    long onTableKey(FX::FXObject*, FX::FXSelector, void*);
    long onCmdMeasureCheck(FX::FXObject*, FX::FXSelector, void*);
    long onUpdMeasureCheck(FX::FXObject*, FX::FXSelector, void*);
    long onUpdMeasureField(FX::FXObject*, FX::FXSelector, void*);
    long onChangedSignalHeight(FX::FXObject*, FX::FXSelector, void*);
    long onVerifyCode(FX::FXObject*, FX::FXSelector, void*);
    long onChangedCode(FX::FXObject*, FX::FXSelector, void*);
    long onUpdMeasureCommand(FX::FXObject*, FX::FXSelector, void*);
    long onCmdRenameTarget(FX::FXObject*, FX::FXSelector, void*);
    long onCmdDeleteMeasure(FX::FXObject*, FX::FXSelector, void*);
    long onCmdRenameAll(FX::FXObject*, FX::FXSelector, void*);
    long onCmdRenumberDetails(FX::FXObject*, FX::FXSelector, void*);

    // Copies the store's stations and measurements; the store is written
    // only by execute() after "Запис".
    MeasureDialog(FX::FXWindow* owner, ProjectStore& projectStore);
    ~MeasureDialog() override;

    // Fills the station list and shows its first station.
    void create() override;

    // Filters the station list by a station's display name (a widget
    // string): the part before its first "(" goes into the filter field.
    // A text the filter would not accept leaves the filter empty.
    void setStationFilter(const FX::FXString& displayName);

    // The modal run. 1 after "Запис", with the copies handed back to the
    // store (stationCount, stations, measurements, dataModified = 1); 0
    // after "Затваряне" or Esc, or when the copies could not be made (after
    // an error box), with the store untouched.
    FX::FXuint execute(FX::FXuint placement = FX::PLACEMENT_OWNER);

    // The copies (valid until the window is destroyed).
    const StationRecord* getStations() const { return model->stationRows(); }
    const MeasureRecord* getMeasurements() const { return model->measureRows(); }
    int getStationCount() const { return model->copyCount(); }
    const MeasureEditModel& editModel() const { return *model; }

    // Station row and measurement row being edited, 0 when none.
    int currentStationRow() const { return currentStation; }
    int currentMeasureRow() const { return currentMeasure; }
    // Makes the measurement at table row j current (none outside the rows).
    void chooseMeasure(FX::FXint j);

    FX::FXList* stations() const { return stationList; }
    FX::FXTable* measureGrid() const { return measureTable; }
    FX::FXTextField* filterEntry() const { return filterField; }
    FX::FXTextField* stationNameEntry() const { return stationNameField; }
    FX::FXTextField* measureCountEntry() const { return measureCountField; }
    FX::FXTextField* orientationCountEntry() const { return orientationCountField; }
    FX::FXTextField* targetEntry() const { return targetField; }
    // The read-only value of a measure column (COLUMN_ZENITH .. COLUMN_HEIGHT_DIFF).
    FX::FXTextField* valueEntry(int column) const;
    FX::FXTextField* signalHeightEntry() const { return signalHeightField; }

protected:
    // The boxes (caption "PELOX", texts UTF-8) and the number dialogs; tests
    // may answer them.
    virtual bool askYesNo(const FX::FXString& text);
    virtual void informationBox(const FX::FXString& text);
    virtual void errorBox(const FX::FXString& text);
    // "Точка:" preset with the PointNumber; false on "Отказ".
    virtual bool askPointNumber(FX::FXint preset, FX::FXint& number);
    // "Глобално преименуване на точка:"; false on "Отказ".
    virtual bool askGlobalNumber(const FX::FXString& name, FX::FXint preset, FX::FXint& number);
    // The start number of the renumbering, 1..999998; false on Cancel.
    virtual bool askStartNumber(FX::FXint& start);

private:
    void buildStationColumn(FX::FXComposite* parent);
    void buildStationGroup(FX::FXComposite* parent, FX::FXWindow* measureGroup);
    void buildMeasureGroup(FX::FXComposite* parent);
    // The width a measurement column needs for its header and its cells.
    FX::FXint neededColumnWidth(const char* header, bool distance) const;

    void fillStationList();
    void chooseStationItem(FX::FXint item);
    void fillStationFields();
    void resetMeasureRows();
    void fillMeasureTable();
    void fillMeasureFields();
    void showCell(int column, const std::string& cpText);
    // Station of a list item, 0 for none.
    int stationOfItem(FX::FXint item) const;
    FX::FXint itemOfStation(int s) const;
    void setStationIcon(FX::FXint item, int s);

    ProjectStore* store;
    MeasureEditModel* model;
    StationOrder order = StationOrder::Row;
    int currentStation = 0;  // row of the station copy, 0 none
    int currentMeasure = 0;  // row of the measurement copy, 0 none

    FX::FXIcon* tickIcon = nullptr;
    FX::FXIcon* blankIcon = nullptr;
    FX::FXPopup* sortPopup = nullptr;

    FX::FXList* stationList = nullptr;
    FX::FXTextField* filterField = nullptr;
    FX::FXTextField* stationNameField = nullptr;
    FX::FXTextField* instrumentHeightField = nullptr;
    FX::FXSpinner* heightClassSpinner = nullptr;
    FX::FXTextField* measureCountField = nullptr;
    FX::FXTextField* orientationCountField = nullptr;
    FX::FXTable* measureTable = nullptr;
    FX::FXTextField* targetField = nullptr;
    FX::FXTextField* signalHeightField = nullptr;
    FX::FXTextField* valueFields[5] = {};  // zenith, direction, slope, horizontal, height difference
    FX::FXTextField* codeField = nullptr;
};
