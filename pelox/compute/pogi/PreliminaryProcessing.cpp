/*
 * Checks that the loaded project can be processed, then prepares and starts Pogi. Too many
 * stations or no measurements end in a message box and 0 before the previous protocol is cleared.
 */
#include "pelox/compute/pogi/PreliminaryProcessing.h"

#include "pelox/compute/core/InitComputation.h"
#include "pelox/compute/core/WorkingCopy.h"
#include "pelox/compute/pogi/Pogi.h"
#include "pelox/platform/Cp1251.h"

int runPreliminaryProcessing(ProjectStore& s, ComputeHost& host, bool* pogiRan, const ReductionHeights* heights) {
    if (pogiRan) *pogiRan = false;
    const int sentinel = s.stationCount;
    // More stations than a data file holds: the limit is said, not "no data".
    if (sentinel > MAXSTATIONS) {
        host.showMessage(ComputeHost::MessageKind::Error, "PELOX",
                         cp1251::format("Надхвърлен е максималния брой станции: %d (най-много %d).\n",
                                        sentinel - 1, MAXSTATIONS - 1));
        return 0;
    }
    // The closing station row holds the position one past the last measurement, so first = 1 means
    // there are none.
    if (sentinel < 1 || s.stations[sentinel].first <= 1) {
        host.showMessage(ComputeHost::MessageKind::Information, "PELOX",
                         cp1251::format("Няма данни за обработка!...\n"));
        return 0;
    }
    initComputation(s);
    s.protocolText.clear();
    if (buildWorkingCopy(s, host) != 1) return 0;
    if (pogiRan) *pogiRan = true;
    return Pogi(s, host, heights) > 0 ? 1 : 0;
}
