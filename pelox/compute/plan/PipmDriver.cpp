#include "pelox/compute/core/AdjustmentTesting.h"
#include "pelox/compute/core/ComputeHost.h"
#include "pelox/compute/core/FiniteTables.h"
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/PlanNetwork.h"
#include "pelox/compute/plan/Abris.h"
#include "pelox/compute/plan/Pipm.h"
#include "pelox/compute/plan/PipmSteps.h"
#include "pelox/compute/plan/PlacementTrials.h"
#include "pelox/compute/plan/PositionBelowLimit.h"
#include "pelox/compute/plan/StopDiagnosis.h"
#include "pelox/compute/plan/approx/Placement.h"
#include "pelox/compute/solver/EnvelopeGraphs.h"
#include "pelox/compute/solver/EnvelopeNetwork.h"
#include "pelox/compute/solver/EnvelopeSolver.h"
#include "pelox/platform/Cp1251.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

using namespace envelope;

namespace {

// What a stopped run puts back: the points with their coordinates,
// orientation angles and cofactors, and the observation rows with their
// error figures and the summary rows 0.
class Snapshot {
public:
    bool take(const ProjectStore& s) {
        try {
            stn_.assign(s.Stn, s.Stn + s.networkPointCount + 1);
            np_.assign(s.Np, s.Np + s.Stn[s.networkPointCount].firstNp + 1);
            nd_.assign(s.Nd, s.Nd + s.Stn[s.networkPointCount].firstNd + 1);
        } catch (const std::bad_alloc&) {
            return false;
        }
        stage_ = s.planStage;
        return true;
    }
    void restore(ProjectStore& s) const {
        std::copy(stn_.begin(), stn_.end(), s.Stn);
        std::copy(np_.begin(), np_.end(), s.Np);
        std::copy(nd_.begin(), nd_.end(), s.Nd);
        s.planStage = stage_;
    }

private:
    std::vector<NetworkPoint> stn_;
    std::vector<NpRow> np_;
    std::vector<NdRow> nd_;
    int stage_ = 0;
};

// Every station gets an orientation angle before the adjustment: each one
// without is oriented alone from its targets' coordinates, in row order.
int orientStations(ProjectStore& s) {
    const int N = s.networkPointCount;
    // No listing of an earlier stage may receive these lines.
    if (s.listingFile.isOpen()) closeListing(s);
    for (int m = 1; m < N; ++m)
        if (hasDirections(s, m) && !hasOrientation(s, m) && Abris(s, m, m + 1) <= 0) {
            s.protocolText += s.stopText;
            return PIPM_STOPPED;
        }
    for (int m = 1; m < N; ++m)
        if (hasDirections(s, m) && !hasOrientation(s, m)) {
            s.protocolText += cp1251::format("      --->  Станция %s е без ориентировъчен ъгъл!\n",
                                             networkPointName(s, s.Stn[m].number).c_str());
            s.protocolText += s.stopText;
            return PIPM_STOPPED;
        }
    for (int m = 1; m < N; ++m)
        if (hasOrientation(s, m)) s.Stn[m].orientation = pipm::wrapGon(s.Stn[m].orientation);
    return PIPM_DONE;
}

// Two observed points at (almost) the same place give no bearing and no
// coefficients: the run stops before anything is formed.
int checkObservedSides(ProjectStore& s) {
    const int N = s.networkPointCount;
    for (int e = 1; e < N; ++e) {
        for (int r = npBegin(s, e); r < npEnd(s, e); ++r) {
            const int t = s.Np[r].n;
            if (pipm::sideBetween(s, e, t).S < pipm::MIN_SIDE)
                return pipm::reportTooClose(s, e, t);
        }
        for (int r = ndBegin(s, e); r < ndEnd(s, e); ++r) {
            const int t = s.Nd[r].n;
            if (pipm::sideBetween(s, e, t).S < pipm::MIN_SIDE)
                return pipm::reportTooClose(s, e, t);
        }
    }
    return 1;
}

// The largest correction of a coordinate in the solution x [mm].
double largestCoordinateCorrection(const ProjectStore& s, const double* x) {
    double largest = 0.0;
    for (int m = 1; m < s.networkPointCount; ++m) {
        const pipm::Unknowns u = pipm::unknownsOf(s, m);
        if (u.x) largest = std::max(largest, std::max(std::fabs(x[u.x]), std::fabs(x[u.y])));
    }
    return largest;
}

// Passes until the corrections fall below CONVERGED_MM; the cofactors come
// from the factors of that last pass, and then the accuracy; < 1 when a step
// stopped, with the reason for the box in *stopReason when the adjustment is
// not a result; *settled tells whether the passes came to rest.
int adjust(ProjectStore& s, int passLimit, std::string* stopReason, adjtest::Report* report, bool* settled) {
    const int n = pipm::unknownCount(s);
    const int M = n + 1;
    // Osnu clears what it uses of both (from index 1) at every pass.
    double* const A = s.normalMatrix.room(static_cast<std::size_t>(s.scratchRows[M]) + 8);
    double* const x = s.normalTerms.room(static_cast<std::size_t>(M) + 8);
    if (!A || !x) {
        s.protocolText += cp1251::format(
            "      ---> Няма памет за системата нормални уравнения: %d неизвестни, %d елемента!\n", n,
            s.scratchRows[M]);
        return PIPM_NO_LISTING;
    }
    // Index 0 stands for an element that no unknown owns.
    A[0] = x[0] = 0.0;
    // One pass: normal equations at the current values, solved with the
    // factors kept, corrections applied and their largest listed. A pass
    // whose corrections are below the limit leaves the solution where the
    // residuals are those of least squares, so its factors give the
    // cofactors: no pass more is formed for them.
    double correction = 0.0;
    int pass = 1;
    for (;; ++pass) {
        if (pipm::Osnu(s, A, x, pass == 1 ? 1 : 0) < 1) return PIPM_STOPPED;
        if (Issm(s, A, x, ISSM_KEEP_FACTORS) < 1) return PIPM_STOPPED;
        correction = largestCoordinateCorrection(s, x);
        if (pipm::applyCorrections(s, x) < 1) return PIPM_STOPPED;
        s.protocolText += cp1251::format("            Итерация %d: най-голяма поправка на координата %.1lf mm\n",
                                         pass, correction);
        if (correction < pipm::CONVERGED_MM || pass >= passLimit) break;
    }
    *settled = correction < pipm::CONVERGED_MM;
    if (!*settled) {
        const std::string line = cp1251::format(
            "      --->  Изравнението не се сходи след %d итерации: поправка %.1lf mm на координата!\n", pass,
            correction);
        s.protocolText += line;
        s.listingFile.write(line);
        if (stopReason)
            *stopReason = cp1251::format(
                "Изравнението не се сходи след %d итерации (последна поправка %.1lf mm).\n"
                "Координатите не са записани. Проверете приблизителните координати и измерванията.",
                pass, correction);
        return PIPM_INCORRECT;
    }
    if (IssmInverse(s, A, x[M]) < 1 || pipm::storeCofactors(s, A) < 1) return PIPM_STOPPED;
    const int rezul = pipm::Rezul(s, A, x, report);
    if (rezul == PIPM_INCORRECT) {
        s.listingFile.write(cp1251::format("      ---> Rezul - Некоректно изравнение! \n"));
        if (stopReason)
            *stopReason = cp1251::format(
                "Некоректно изравнение: [pvv] = %.0lf не се съгласува с [pff.k] = %.0lf.\n"
                "Координатите не са записани.",
                s.Np[0].p, s.Nd[0].d);
        return PIPM_INCORRECT;
    }
    if (rezul < 1) return PIPM_STOPPED;
    return PIPM_DONE;
}

}  // namespace

namespace pipm {

int adjustPlanNetwork(ProjectStore& s, int passLimit, std::string* stopReason, adjtest::Report* report) {
    adjtest::Report own;
    if (!report) report = &own;
    const int N = s.networkPointCount;
    bool badTarget = false;
    if (!planTablesValid(s, &badTarget)) {
        s.protocolText += cp1251::format("      ---> Таблиците на плановата мрежа са повредени!\n");
        s.protocolText += s.stopText;
        return PIPM_STOPPED;
    }
    if (!hasPlanObservations(s)) {
        s.protocolText += cp1251::format("\nIII.   ПАРАМЕТРИЧНО ИЗРАВНЕНИЕ НА ПЛАНОВА МРЕЖА  -  Модул: Pipm\n");
        s.protocolText += cp1251::format("      --->  Няма планова мрежа - няма какво да се изравнява.\n");
        return PIPM_NO_PLAN_NETWORK;
    }
    for (int m = 1; m < N; ++m) {
        const NetworkPoint& p = s.Stn[m];
        if (!inPlanNetwork(s, m)) continue;
        if (positionBelowLimit(s, m)) {
            s.protocolText += cp1251::format("\n      --->  Точка %11s е с координати под 0.001 m \n",
                                             networkPointName(s, p.number).c_str());
            s.protocolText += cp1251::format("            (%s)\n", positionBelowLimitReason(s, m).c_str());
            return PIPM_NO_COORDINATES;
        }
        if (!(p.X >= 0.001) || !(p.Y >= 0.001) || !std::isfinite(p.X) || !std::isfinite(p.Y)) {
            s.protocolText += cp1251::format("\n      --->  Точка %11s е без координати \n",
                                             networkPointName(s, p.number).c_str());
            return PIPM_NO_COORDINATES;
        }
    }
    Snapshot before;
    if (!before.take(s)) {
        s.protocolText += cp1251::format("      ---> Няма памет за изравнението!\n");
        s.protocolText += s.stopText;
        return PIPM_NO_LISTING;
    }
    if (orientStations(s) < 1) {
        before.restore(s);
        return PIPM_STOPPED;
    }
    if (checkObservedSides(s) < 1) {
        s.protocolText += s.stopText;
        before.restore(s);
        return PIPM_STOPPED;
    }

    s.protocolText += cp1251::format("\nIII.   ПАРАМЕТРИЧНО ИЗРАВНЕНИЕ НА ПЛАНОВА МРЕЖА  -  Модул: Pipm\n");
    if (!openListing(s, "Pipm.lis")) {
        s.protocolText += cp1251::format("      ---> Не се отваря файла ") + pathText(listingPath(s, "Pipm.lis")) + " !\n" +
                          listingOpenFailure(s);
        before.restore(s);
        return PIPM_NO_LISTING;
    }
    if (buildPlanGraph(s) <= 0) {
        closeListing(s);
        before.restore(s);
        return PIPM_STOPPED;
    }
    bool settled = false;
    int result = adjust(s, passLimit, stopReason, report, &settled);
    if (result == PIPM_DONE && checkFiniteTables(s) < 1) result = PIPM_STOPPED;
    if (result < 1) {
        if (result != PIPM_NO_LISTING) {
            // Where the error most likely lies: the observations of a given
            // point or a station without which the approximate coordinates
            // fit the rest and miss them; else the residuals of passes that
            // came to rest, or the approximate coordinates. A run that stops
            // leaves its listing empty.
            std::string where = settled ? plandiag::stopLines(s) : std::string();
            before.restore(s);
            const std::string tried = plandiag::placementTrialLines(s, plandiag::givenPlacement(s));
            if (!tried.empty()) where = tried;
            else if (!settled) where = plandiag::stopLines(s);
            s.protocolText += where;
            if (stopReason && !where.empty()) *stopReason += "\n" + plandiag::boxLines(where);
            s.protocolText += s.stopText;
        }
        closeListing(s);
        before.restore(s);
        return result;
    }
    pipm::writePipmBanner(s);
    pipm::writePipmResults(s, report);
    // A listing that could not be written stops the stage.
    if (finishListing(s, PIPM_DONE, PIPM_STOPPED) != PIPM_DONE) {
        before.restore(s);
        return PIPM_STOPPED;
    }
    s.planStage = 3;
    return PIPM_DONE;
}

}  // namespace pipm

int Pipm(ProjectStore& s) { return pipm::adjustPlanNetwork(s, pipm::PASS_LIMIT, nullptr); }

int Pipm(ProjectStore& s, ComputeHost& host, adjtest::Report* tests) {
    std::string reason;
    adjtest::Report own;
    adjtest::Report& report = tests ? *tests : own;
    const int result = pipm::adjustPlanNetwork(s, pipm::PASS_LIMIT, &reason, &report);
    const char* caption = cp1251::lit("Изравнение на планова мрежа");
    if (result == PIPM_INCORRECT) host.showMessage(ComputeHost::MessageKind::Error, caption, reason);
    // The results stay; the box says what the adjustment's own tests found.
    if (result == PIPM_DONE) {
        const std::string warning = adjtest::boxText(s, report, adjtest::PLAN_UNITS);
        if (!warning.empty()) host.showMessage(ComputeHost::MessageKind::Warning, caption, warning);
        const std::string blind = adjtest::blindBoxText(report, adjtest::PLAN_UNITS);
        if (!blind.empty()) host.showMessage(ComputeHost::MessageKind::Warning, caption, blind);
    }
    return result;
}
