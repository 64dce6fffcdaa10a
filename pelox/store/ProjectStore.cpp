#include "pelox/store/ProjectStore.h"

#include "pelox/store/CodeTable.h"

ProjectStore::ProjectStore() { resetData(); }

const char* registerFullText() { return cp1251::lit("Надхвърлен е максималния брой точки"); }

// The state of a store with no project. The contents of table rows beyond the
// counts are free and stay as they are.
void ProjectStore::resetData() {
    br_points = 0;
    slotCount = 0;
    projectOpen = 0;
    projectModified = 0;
    dataModified = 0;
    projectPath = "untitled.plx";
    koorDat = defaultKoorDat();
    commDat = CommDat{};
    params = defaultNetworkParams();
    stationCount = 1;
    stations[1].first = 1;
    instrumentNameCount = 0;
    protocolText.clear();
    planStage = 0;
    heightStage = 0;
    // Counts of the computation tables: no results of a previous project may
    // be read through them (scheme views, exports).
    networkPointCount = 1;
    firstNewPoint = 1;
    detailPointCount = 0;
    closedTraverseCount = 0;
    closedLevelLineCount = 0;
    codedLineCount = 0;
    grossErrorCount = 0;
}

// PeloxWindow::resetProject empties the data-file tree and closes every child
// window around this call; the next preliminary processing runs
// initComputation, which resets the rest of the run state.
void ProjectStore::resetProject() {
    resetData();
    // The user prefixes belong to the project being closed: the next project
    // file brings its own.
    clearUserCodes();
}

int ProjectStore::addCode(std::string_view text) {
    const int entry = addCodeEntry(text);
    if (entry > 0) projectModified = 1;
    return entry;
}

bool ProjectStore::setCode(int i, std::string_view text) {
    if (!setCodeEntry(i, text)) return false;
    projectModified = 1;
    return true;
}

bool ProjectStore::deleteCode(int i) {
    if (!deleteCodeEntry(i)) return false;
    projectModified = 1;
    return true;
}
