#include "pelox/frame/ImportCommand.h"

#include "pelox/dialogs/DialogText.h"
#include "pelox/dialogs/FittedMessageBox.h"
#include "pelox/dialogs/ImportDataDialog.h"
#include "pelox/dialogs/InfoBox.h"
#include "pelox/dialogs/PoCheDlg.h"
#include "pelox/files/BareNumbers.h"
#include "pelox/files/ImportBinding.h"
#include "pelox/files/ImportFormats.h"
#include "pelox/files/ImportMerge.h"
#include "pelox/frame/ChildViews.h"
#include "pelox/frame/PeloxWindow.h"
#include "pelox/frame/WindowExportHost.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/Instruments.h"

const char* const IMPORT_SECTION = "FILES";
const char* const IMPORT_DATA_TYPE_KEY = "ImportDataType";
const char* const IMPORT_RECODE_FILE_KEY = "CnvFile";

namespace {

constexpr FXint REPORT_WIDTH = 350;
constexpr FXint REPORT_HEIGHT = 350;

void showLoadError(PeloxWindow& window)
{
    FittedMessageBox::error(&window, MBOX_OK, "PELOX", "Грешка при зареждана на функцията от DLL");
}

// The plug-in's hint that a file is of the other kind ends in
// 'изберете "<filter>".'; the rows it refused follow from it, so the report
// opens on the hint, not at its end.
constexpr const char* WRONG_FILTER_HINT = "изберете \"";

void setReport(InfoBox& box, const std::string& report)
{
    box.setReportText(report);
    box.openAtLineWith(WRONG_FILTER_HINT);
}

// A report that may only be dismissed: nothing is taken over.
void showFailedReport(PeloxWindow& window, const std::string& report)
{
    InfoBox box(&window, REPORT_WIDTH, REPORT_HEIGHT, FXString());
    box.acceptButton->disable();
    setReport(box, report);
    box.execute(PLACEMENT_OWNER);
}

// A failed read, or buffers that cannot be trusted: the prefix table comes
// back and the report may only be dismissed. True when the import ends here.
bool endOnFailure(PeloxWindow& window, int readOk, const std::string& report, const std::string& fault,
                  const CodeTableBackup& codes)
{
    if (readOk && fault.empty())
        return false;
    restoreCodeTable(CodeTable, codes);
    showFailedReport(window, readOk ? report + fault : report);
    return true;
}

// A report that names a format of the other kind: the user is asked
// whether the file is to be read as that.
// OtherKind on Yes, WrongKind on No (the report then shown), Ended when
// there is nothing to offer.
ImportEnd offerOtherKind(PeloxWindow& window, const ImportFormats& formats, const std::string& path,
                         const std::string& report, bool readAsMeasures, const CodeTableBackup& codes)
{
    ImportEnd end;
    const int other = proposedFormat(formats, report, readAsMeasures);
    if (other < 0)
        return end;
    const FXString question = "Редовете на файла приличат на \"" + toWidget(formats.description(other)) +
                              "\".\nДа бъде ли прочетен като такъв?";
    if (FittedMessageBox::question(&window, MBOX_YES_NO, "PELOX", "%s", question.text()) == MBOX_CLICKED_YES) {
        restoreCodeTable(CodeTable, codes);
        end.kind = ImportEnd::OtherKind;
        end.format = other;
        end.path = path;
        return end;
    }
    end.kind = ImportEnd::WrongKind;
    return end;
}

}  // namespace

ImportEnd importMeasurements(PeloxWindow& window, const ImpxdPlugin& plugin, const ImportFormats& formats,
                             const std::string& path, bool offerOther)
{
    ImportEnd end;
    ImportDataDialog settings(&window);
    settings.setIcon(window.icon(FrameIcon::Import));
    settings.setDataFile(path);
    const FXString recode = window.getApp()->reg().readStringEntry(IMPORT_SECTION, IMPORT_RECODE_FILE_KEY, "");
    settings.setRecodeFile(pathFromWidget(recode));
    // The instruments of the data file; a file imported again is its
    // instrument's, any other a new instrument's unless the surveyor says.
    const std::vector<int> instruments = instrumentNumbers(window);
    std::vector<std::string> instrumentTexts;
    int selected = 0;
    for (int number : instruments) {
        instrumentTexts.push_back(instrumentText(window, number));
        if (selected == 0 && instrumentHasFile(window, number, importFileName(path)))
            selected = static_cast<int>(instrumentTexts.size());
    }
    settings.setInstruments(instrumentTexts, selected);
    if (!settings.execute(PLACEMENT_OWNER)) {
        end.kind = ImportEnd::Cancelled;
        return end;
    }
    if (!plugin.readMeasure && !plugin.readMeasureWithin) {
        showLoadError(window);
        return end;
    }

    MeasureRequest request;
    request.path = settings.getDataFile();
    request.recodePath = settings.getRecodeFile();
    request.classCode = settings.getClassCode();
    request.classCheck = settings.getClassCheck() != 0;
    request.maxSignalHeight = settings.getMaxSignalHeight();
    request.params = window.params;
    const ImportRoom room = importRoom(window.stationCount, window.stations[window.stationCount].first);
    request.maxStations = room.stations;
    request.maxMeasures = room.measures;

    // The plug-in adds the prefixes it meets; they stay only with the data.
    CodeTableBackup codes;
    backupCodeTable(CodeTable, codes);
    MeasureResult result;
    callReadMeasure(plugin, request, CodeTable, result);
    // Lines that look like coordinates are offered as such even where some
    // of them read as measurements.
    if (offerOther) {
        end = offerOtherKind(window, formats, request.path, result.report, true, codes);
        if (end.kind == ImportEnd::OtherKind)
            return end;
        if (result.readOk)
            end = ImportEnd();  // read as measurements after all
    }
    if (endOnFailure(window, result.readOk, result.report, result.readOk ? checkMeasureResult(result) : "", codes))
        return end;

    std::string report = result.report;
    const int S = window.stationCount;
    const ImportTake take =
        fitImportIntoStore(S, window.stations[S].first, result.stations.get(), result.count, report);

    // Given points named by bare numbers meet the register's only where the
    // surveyor says they are the same points.
    WindowExportHost host(window);
    const BareNumberMatches bare =
        findBareNumberMatches(result.stations.get(), take.count, result.measures.get(), registerPoints(window));
    if (askBareNumbersAsOne(host, bare, true, report))
        takeBareNumbersAsOne(result.stations.get(), take.count, result.measures.get(), bare.matches);

    bool takeParams = false;
    if (result.paramsGiven && !sameParams(result.params, window.params))
        takeParams = FittedMessageBox::question(&window, MBOX_YES_NO, "PELOX", "%s",
                                            "Желате ли параметрите на изравнение да\n се вземат от въвеждания файл?") ==
                     MBOX_CLICKED_YES;

    InfoBox box(&window, REPORT_WIDTH, REPORT_HEIGHT, FXString());
    setReport(box, report);
    if (!box.execute(PLACEMENT_OWNER)) {
        restoreCodeTable(CodeTable, codes);
        return end;
    }
    ImportInstruments instrumentsOfImport;
    instrumentsOfImport.stated = result.instruments;
    const int chosen = settings.getInstrument();
    instrumentsOfImport.answer = chosen >= 1 && chosen <= static_cast<int>(instruments.size())
                                     ? instruments[static_cast<std::size_t>(chosen) - 1]
                                     : -1;
    instrumentsOfImport.file = importFileName(request.path);
    if (!appendImport(window, result.stations.get(), result.measures.get(), take, instrumentsOfImport)) {
        restoreCodeTable(CodeTable, codes);
        FittedMessageBox::error(&window, MBOX_OK, "PELOX", "Данните не се събират в таблиците на проекта.");
        return end;
    }
    if (takeParams)
        window.params = result.params;
    window.dataModified = 1;
    // New prefixes belong to the project file.
    if (codeTableChanged(CodeTable, codes))
        window.projectModified = 1;
    return end;
}

ImportEnd importCoordinates(PeloxWindow& window, const ImpxdPlugin& plugin, const ImportFormats& formats,
                            const std::string& path, bool offerOther)
{
    ImportEnd end;
    if (!plugin.readData) {
        showLoadError(window);
        return end;
    }
    // The whole prefix table: "Отказ" takes back every entry the plug-in set.
    CodeTableBackup codes;
    backupCodeTable(CodeTable, codes);
    PointResult result;
    // The recode table last chosen for measurements numbers the given points' names alike.
    const FXString recode = window.getApp()->reg().readStringEntry(IMPORT_SECTION, IMPORT_RECODE_FILE_KEY, "");
    callReadData(plugin, path, CodeTable, result, pathFromWidget(recode));
    if (!result.readOk && offerOther) {
        end = offerOtherKind(window, formats, path, result.report, false, codes);
        if (end.kind == ImportEnd::OtherKind)
            return end;
    }
    if (endOnFailure(window, result.readOk, result.report, result.readOk ? checkPointResult(result) : "", codes))
        return end;

    RegisterBackup backup;
    if (!backupRegister(window, backup)) {
        restoreCodeTable(CodeTable, codes);
        window.reportOutOfMemory();
        return end;
    }

    MergeOptions options;
    {
        PoCheDlg check(&window);
        check.execute(PLACEMENT_OWNER);
        options = check.getOptions();  // however the dialog was closed
    }
    std::string report = result.report;
    window.getApp()->beginWaitCursor();
    const MergeCounts merged = mergeImportedPoints(window, result.points.get(), result.count, options, report);
    window.getApp()->endWaitCursor();

    InfoBox box(&window, REPORT_WIDTH, REPORT_HEIGHT, FXString());
    // A merge that added and replaced nothing leaves nothing to take over.
    if (merged.added + merged.coordinatesReplaced + merged.heightsReplaced == 0)
        box.acceptButton->disable();
    setReport(box, report);
    if (box.execute(PLACEMENT_OWNER)) {
        window.sortRegister();
        window.projectModified = 1;
        refreshRegisterViews(window);
        // The loaded measurements may name the file's given points by bare numbers.
        WindowExportHost host(window);
        const std::vector<PointRecord> imported(result.points.get(), result.points.get() + result.count);
        const BareNumberMatches bare =
            findBareNumberMatches(window.stations, window.stationCount, window.measurements, imported);
        std::string said;
        if (askBareNumbersAsOne(host, bare, false, said) &&
            takeBareNumbersAsOne(window.stations, window.stationCount, window.measurements, bare.matches) > 0)
            window.dataModified = 1;
    } else {
        restoreRegister(window, backup);
        restoreCodeTable(CodeTable, codes);
    }
    return end;
}
