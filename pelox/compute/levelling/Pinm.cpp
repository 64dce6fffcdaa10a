/*
 * Runs the parametric adjustment of the levelling network on top of the preliminary processing,
 * which must have brought heightStage to 2. It checks tables and heights, saves what it is about
 * to change, then forms and solves the normal equations twice, estimates the accuracy and writes
 * the listing. A stop after the save puts the old values back, and heightStage becomes 3 only when
 * the listing has closed. One entry point also shows the findings of the tests in message boxes.
 */
#include "pelox/compute/levelling/Pinm.h"

#include "pelox/compute/core/AdjustmentTesting.h"
#include "pelox/compute/core/ComputeHost.h"
#include "pelox/compute/core/FiniteTables.h"
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/levelling/LevelLine.h"
#include "pelox/compute/solver/EnvelopeSolver.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <algorithm>
#include <new>
#include <vector>

using namespace levelling;

namespace {

// What a stopped run must give back: heights and errors of the points, the
// error figures of Nh with its row 0, and estimate 20.
struct LevellingState {
    std::vector<double> H;
    std::vector<float> mh;
    std::vector<NhRow> nh;
    AccuracyEstimate estimate{};

    bool save(const ProjectStore& s) {
        const int N = s.networkPointCount;
        try {
            H.resize(static_cast<std::size_t>(N));
            mh.resize(static_cast<std::size_t>(N));
            // The extra row takes in the sentinel; rows 0 up to and including it are copied. The
            // copy relies on the pointers, so heightTablesValid must have passed first.
            nh.assign(s.Nh, s.Nh + nhEndRow(s) + 1);
        } catch (const std::bad_alloc&) {
            return false;
        }
        for (int i = 1; i < N; ++i) {
            H[i] = s.Stn[i].H;
            mh[i] = s.Stn[i].mh;
        }
        estimate = s.accuracyEstimates[20];
        return true;
    }
    void restore(ProjectStore& s) const {
        // The saved size bounds the loop, so exactly the points that were saved are written back.
        for (int i = 1; i < static_cast<int>(H.size()); ++i) {
            s.Stn[i].H = H[i];
            s.Stn[i].mh = mh[i];
        }
        for (std::size_t r = 0; r < nh.size(); ++r) s.Nh[r] = nh[r];
        s.accuracyEstimates[20] = estimate;
    }
};

// Pass null for saved as long as nothing has been changed; later stops need the saved state, or
// half-adjusted heights would stay in the store.
int stop(ProjectStore& s, const LevellingState* saved, int result) {
    if (saved) saved->restore(s);
    return stopStage(s, result);
}

// Every point with height differences must have a height to start from.
bool heightsPresent(ProjectStore& s) {
    // Points without any rows of their own are let through without a height.
    for (int i = 1; i < s.networkPointCount; ++i)
        if (nhCount(s, i) > 0 && !pointHasHeight(s, i)) {
            s.protocolText += cp1251::format("      ---> Точка %s е без кота, а към/от нея има измервания!\n",
                                             stnName(s, i).c_str());
            return false;
        }
    return true;
}

// Pinm, with what the adjustment's own tests found into `report`.
int adjustLevellingNetwork(ProjectStore& s, adjtest::Report& report) {
    if (s.heightStage < 2) {
        s.protocolText += cp1251::format("\n V.   ПАРАМЕТРИЧНО ИЗРАВНЕНИЕ НА НИВЕЛАЧНА МРЕЖА  -  Модул: Pinm\n");
        s.protocolText += cp1251::format("      ---> Първо се изпълнява предварителната обработка на нивелачната мрежа!\n");
        s.protocolText += s.stopText;
        return PINM_STOPPED;
    }
    if (!openListing(s, "Pinm.lis")) {
        s.protocolText += cp1251::format("\n       *** ГРЕШКА!   --->  Не се създава файла Pinm.lis \n") + listingOpenFailure(s);
        return PINM_NO_LISTING;
    }
    s.protocolText += cp1251::format("\n V.   ПАРАМЕТРИЧНО ИЗРАВНЕНИЕ НА НИВЕЛАЧНА МРЕЖА  -  Модул: Pinm\n");
    if (!heightTablesValid(s)) {
        s.protocolText += cp1251::format("\n     *** Таблицата на превишенията е повредена!\n");
        return stop(s, nullptr, PINM_STOPPED);
    }
    if (!heightsPresent(s)) return stop(s, nullptr, PINM_NO_HEIGHT);
    LevellingState saved;
    if (!saved.save(s)) return stop(s, nullptr, PINM_NO_MEMORY);
    // Points whose height is not an unknown get no error from the adjustment, so an old figure is
    // cleared. This has to follow the save, which keeps the old one for a stop.
    for (int i = 1; i < s.networkPointCount; ++i)
        if (!isHeightUnknown(s, i)) s.Stn[i].mh = 0.0f;

    if (buildLevellingGraph(s) < 1) return stop(s, &saved, PINM_STOPPED);
    // The entry after the last point holds the next free number, so a value of 6 there means 5
    // unknowns.
    const int n = s.unknownIndex[s.networkPointCount] - 1;
    // The normal equations live in the store's work arrays, which the plan
    // adjustment has mostly grown already: no fresh memory to fault in.
    const int E = s.scratchRows[n + 1];
    double* const A = s.normalMatrix.room(static_cast<std::size_t>(E) + 8);
    double* const b = s.normalTerms.room(static_cast<std::size_t>(n) + 9);
    std::vector<double> diagonal;
    try {
        diagonal.assign(static_cast<std::size_t>(n) + 2, 0.0);
    } catch (const std::bad_alloc&) {
        return stop(s, &saved, PINM_NO_MEMORY);
    }
    if (!A || !b) return stop(s, &saved, PINM_NO_MEMORY);
    // formLevellingNormals clears A[1..E] and b[1..n+1] at every pass; the
    // ends around them read as the zeros of a fresh array.
    A[0] = b[0] = 0.0;
    std::fill(A + E + 1, A + E + 8, 0.0);
    // With n = 5 this clears b[7..13], the last of the 14 entries asked for; b[1..6] is left to
    // formLevellingNormals.
    std::fill(b + n + 2, b + n + 9, 0.0);
    // Pass 1 solves for corrections, and pass 0 forms the equations anew from the corrected
    // heights and asks for the inverse, which the accuracy estimate then receives in A.
    for (int pass = 1; pass >= 0; --pass) {
        if (formLevellingNormals(s, A, b, pass) < 1) return stop(s, &saved, PINM_STOPPED);
        // The diagonal is copied before Issm gets A to work on, because the corrections need the
        // terms as they were formed.
        for (int j = 1; j <= n; ++j) diagonal[j] = A[s.scratchRows[j]];
        if (Issm(s, A, b, pass == 1 ? ISSM_SOLVE : ISSM_INVERSE) < 1) return stop(s, &saved, PINM_STOPPED);
        if (applyHeightCorrections(s, A, b, diagonal.data()) < 1) return stop(s, &saved, PINM_STOPPED);
    }
    // The finiteness check comes before any result is written, so a failed run leaves no result
    // tables in the listing and the old values return.
    if (estimateLevellingAccuracy(s, A, b, &report) < 1 || checkFiniteTables(s) < 1)
        return stop(s, &saved, PINM_STOPPED);
    writePinmBanner(s);
    writePinmResults(s, &report);
    if (!closeListing(s)) return stop(s, &saved, PINM_STOPPED);
    // Set last, so that a listing that fails to close does not leave the stage marked as done.
    s.heightStage = 3;
    return PINM_DONE;
}

}  // namespace

int Pinm(ProjectStore& s) {
    adjtest::Report report;
    return adjustLevellingNetwork(s, report);
}

int Pinm(ProjectStore& s, ComputeHost& host, adjtest::Report* tests) {
    adjtest::Report own;
    // A caller that passes no report still gets the message boxes, as the findings then go into a
    // local one.
    adjtest::Report& report = tests ? *tests : own;
    const int result = adjustLevellingNetwork(s, report);
    // The results stay; the box says what the adjustment's own tests found.
    if (result == PINM_DONE) {
        const char* caption = cp1251::lit("Изравнение на нивелачна мрежа");
        const std::string warning = adjtest::boxText(s, report, adjtest::LEVELLING_UNITS);
        if (!warning.empty()) host.showMessage(ComputeHost::MessageKind::Warning, caption, warning);
        const std::string blind = adjtest::blindBoxText(report, adjtest::LEVELLING_UNITS);
        if (!blind.empty()) host.showMessage(ComputeHost::MessageKind::Warning, caption, blind);
    }
    return result;
}
