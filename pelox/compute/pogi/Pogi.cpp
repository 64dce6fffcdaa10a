// The driver of the preliminary processing.
#include "pelox/compute/pogi/Pogi.h"

#include "pelox/compute/core/AdjustmentLimits.h"
#include "pelox/compute/core/ComputeConstants.h"
#include "pelox/compute/core/FiniteTables.h"
#include "pelox/compute/core/InitComputation.h"
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/core/PlanNetwork.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/PointNumbers.h"

#include <cmath>

namespace {

// Drops the stations whose measurements all stayed out of the computation.
void dropEmptyStations(ProjectStore& s) {
    // Compacts in place: kept never passes i, so no row is overwritten before it is read. An empty
    // row shares its firstDpi with the next one, so the others need no change. With firstDpi 1, 4,
    // 4 and closing 9, row 2 goes and networkPointCount falls from 4 to 3.
    int kept = 0;
    for (int i = 1; i < s.networkPointCount; ++i)
        if (s.Stn[i].firstDpi != s.Stn[i + 1].firstDpi) s.Stn[++kept] = s.Stn[i];
    s.Stn[kept + 1] = s.Stn[s.networkPointCount];
    s.networkPointCount = kept + 1;
}

// Adds a row without measurements for every target that is no row yet.
// false when the table is full.
bool addObservedPoints(ProjectStore& s, int end) {
    for (int r = 1; r < end; ++r) {
        const std::int32_t target = s.Dpi[r].target;
        if (target < TYPE_FACTOR_P) continue;
        bool known = false;
        // The search covers the rows added by this loop too, so a target seen many times gets one
        // row.
        for (int i = 1; i < s.networkPointCount && !known; ++i) known = s.Stn[i].number == target;
        if (known) continue;
        // One index is kept free for the closing row that Pogi writes at networkPointCount
        // afterwards.
        if (s.networkPointCount >= MAXPOINTS - 1) {
            s.protocolText += cp1251::format("      ---> Много голям брой на точките !\n");
            return false;
        }
        // The new row takes the place of the closing row. Its firstDpi is end, as is that of the
        // row after it, so its block is empty.
        NetworkPoint& p = s.Stn[s.networkPointCount++];
        p = NetworkPoint{};
        p.number = target;
        p.heightClass = s.params.Klasv;
        p.firstDpi = end;
        p.instrumentHeight = 0.0f;
    }
    return true;
}

}  // namespace

bool adjustmentParamsValid(const NetworkParams& p) {
    return firstParameterOutside(p) == AdjustmentParameter::count && std::isfinite(p.c);
}

namespace {

// The parameter that stops the computation, named with its value and its
// limits (UTF-8).
std::string parameterFault(const NetworkParams& p) {
    const AdjustmentParameter which = firstParameterOutside(p);
    // With all limits met, the finite test on c is the one part of adjustmentParamsValid that can
    // have failed.
    if (which == AdjustmentParameter::count) return "Константа c на далекомера (c) не е число";
    const ParameterLimit& limit = parameterLimit(which);
    return parameterWithValue(limit, parameterValue(p, which)) + ", допустимо " + limitText(limit);
}

}  // namespace

int Pogi(ProjectStore& s, ComputeHost& host, const ReductionHeights* heights) {
    WaitCursor wait(host);
    const int count = s.networkPointCount;
    if (count < 1 || count >= MAXPOINTS) return -1;
    // Read before the closing row is moved or overwritten; Dpi itself keeps its length through the
    // steps up to Sortinf.
    const int end = s.Stn[count].firstDpi;
    if (end < 1 || end > MAXMEASURES) return -1;
    s.grossErrorCount = 0;

    if (!adjustmentParamsValid(s.params)) {
        const std::string fault = cp1251::fromUtf8(parameterFault(s.params));
        s.protocolText += cp1251::format("      ---> Некоректно зададени параметри на изравнение: %s.\n", fault.c_str());
        host.showMessage(ComputeHost::MessageKind::Error, "Pelox",
                         cp1251::format("\nНекоректно зададени параметри на изравнение !\n\n%s.\n", fault.c_str()));
        host.openAdjustmentParameters();
        return -1;
    }
    s.m0 = s.params.Mr;
    s.m0Squared = s.m0 * s.m0;
    clearNoPointRow(s);

    s.protocolText += cp1251::format("\n  I.   ПРЕДВАРИТЕЛНА ОБРАБОТКА НА ГЕОДЕЗИЧЕСКИТЕ ИЗМЕРВАНИЯ  -  Pogi\n");
    if (!openListing(s, "Pogi.lis")) {
        s.protocolText += cp1251::format("\n       *** ГРЕШКА!   --->  Не се създава файла Pogi.lis \n") + listingOpenFailure(s);
        return -2;
    }

    // Empty stations go first, because the rows addObservedPoints adds are empty too and would be
    // dropped again. A dropped station that others sighted returns here as an observed point.
    dropEmptyStations(s);
    if (!addObservedPoints(s, end)) return stopStage(s, -1);
    s.Stn[s.networkPointCount] = NetworkPoint{};
    s.Stn[s.networkPointCount].firstDpi = end;
    // Stays 0 when a later step stops the run; stage 1 is set only after the listing is finished.
    s.planStage = 0;

    // Classes are settled before sorting, since they are part of the number sorted by.
    // findDuplicateStations then needs equal numbers side by side.
    if (syncDpiStn(s) < 1 || Sortinf(s) < 1) return stopStage(s, -2);
    findDuplicateStations(s);

    RepeatedMeasurements repeated;
    // The chain stops at the first step that returns less than 1, and its own code is not passed
    // on: the caller gets what stopStage makes of -2. The reductions come before the averaging so
    // that the means are taken from reduced distances.
    if (checkCollimation(s) < 1 || checkIndexError(s) < 1 || reduceDistances(s, heights) < 1 || ObStn(s) < 1 ||
        averageMeasurements(s, &repeated) < 1 || checkFiniteTables(s) < 1 || checkTwoWayDistances(s) < 1 ||
        checkTwoWayHeightDiffs(s) < 1)
        return stopStage(s, -2);

    markPlanNetwork(s);
    writePogiSummary(s, repeated);
    if (finishListing(s, 1, -2) < 1) return -2;
    s.planStage = 1;
    s.heightStage = 1;
    return 1;
}
