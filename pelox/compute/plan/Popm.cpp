// The Popm driver: its nine stages in order, with the stop rules.
#include "pelox/compute/plan/Popm.h"

#include "pelox/compute/core/ComputeHost.h"
#include "pelox/compute/core/FiniteTables.h"
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/PlanNetwork.h"
#include "pelox/compute/core/Statistics.h"
#include "pelox/compute/plan/Abris.h"
#include "pelox/compute/plan/ApproxGeometry.h"
#include "pelox/compute/plan/ClosePoints.h"
#include "pelox/compute/plan/Orientation.h"
#include "pelox/compute/plan/PositionBelowLimit.h"
#include "pelox/compute/plan/PlacementTrials.h"
#include "pelox/compute/plan/StopDiagnosis.h"
#include "pelox/compute/plan/approx/Placement.h"
#include "pelox/compute/plan/Traverse.h"
#include "pelox/compute/plan/approx/ApproximateCoordinates.h"
#include "pelox/compute/solver/EnvelopeNetwork.h"

using namespace approx;

namespace {

// Closes Popm.lis and passes the result through unchanged, so that an exit after openListing stays
// a single return statement.
int closeWith(ProjectStore& s, int result) {
    closeListing(s);
    return result;
}

// The caption comes in as a UTF-8 literal and is converted here; the text is handed on as it is,
// so callers build it with cp1251::format first.
void grossErrorBox(ComputeHost& host, const char* utf8Caption, const std::string& text) {
    host.showMessage(ComputeHost::MessageKind::Error, cp1251::lit(utf8Caption), text);
}

// Where observations stop the stage: the lines that say where the error
// most likely lies, into the protocol and the listing; the same for a box.
std::string whereTheErrorLies(ProjectStore& s) {
    // Needs the listing still open, so it is called before the stage exits. With no lines to show
    // the result is "", which leaves the box text without an empty gap; otherwise two line breaks
    // set the explanation apart from the error count.
    const std::string where = plandiag::stopLines(s);
    s.protocolText += where;
    s.listingFile.write(where);
    return where.empty() ? std::string() : "\n\n" + plandiag::boxLines(where);
}

// Runs after the first Abris, once the given points can have orientations. Popm has reset each
// orientation beforehand, so a value of 0 or more was found in this run; the others are skipped
// and the running number counts printed rows, not point numbers.
void writeGivenOrientations(ProjectStore& s) {
    TextFile& f = s.listingFile;
    f.printf("%60s\n", " ____ _____________ __________ ");
    f.printf("%60s\n", cp1251::lit("| No |  Име(клас)  |    O     |"));
    f.printf("%60s\n", "|----|-------------|----------|");
    int number = 0;
    for (int c = 1; c < s.firstNewPoint; ++c)
        if (s.Stn[c].orientation >= 0.0)
            f.printf("%30s%3d |%12s |%9.4lf |\n", "|", ++number, stnName(s, c).c_str(), s.Stn[c].orientation);
    f.printf("%60s", "|____|_____________|__________|");
    f.write(formatStatistics(s, 3));
    f.write(formatStatistics(s, 16));
}

// Called before approximateCoordinates, so it shows what that stage starts from: the given points
// first, then the new points already placed by a traverse.
void writeKnownPoints(ProjectStore& s) {
    const int N = s.networkPointCount;
    TextFile& f = s.listingFile;
    f.printf("\n\n\tVIII.Приблизителни координати на точките\n\n");
    for (int c = 1; c < s.firstNewPoint; ++c) {
        if (!inPlanNetwork(s, c)) continue;
        f.printf("%25s %12.3lf %12.3lf", stnName(s, c).c_str(), s.Stn[c].X, s.Stn[c].Y);
        if (s.Stn[c].orientation >= 0.0)
            f.printf(" %9.4lf  Дадена \n", s.Stn[c].orientation);
        else
            f.printf("   ------   Дадена\n");
    }
    f.write("\n");
    for (int c = s.firstNewPoint; c < N; ++c) {
        // For a new point these two arrays hold the end points of the traverse that placed it.
        // Popm zeroes them before the traverse stages, so a pair still at 0, or outside 1..N-1,
        // means no traverse to report and must not be used as an index.
        const int from = s.scratchRows[c], to = s.scratchPoints[c];
        if (from < 1 || from >= N || to < 1 || to >= N) continue;
        f.printf(" %11s %11.3lf %11.3lf %8.4lf Полигон от%11s до%11s\n", stnName(s, c).c_str(), s.Stn[c].X, s.Stn[c].Y,
                 s.Stn[c].orientation, stnName(s, from).c_str(), stnName(s, to).c_str());
    }
}

// First point of the plan network without coordinates, or 0.
int pointWithoutCoordinates(const ProjectStore& s) {
    // A coordinate under 0.001 m counts as missing, which takes in 0 and negative values as well;
    // positionBelowLimit later separates the negative ones. One bad axis is enough: X = 5000, Y =
    // 0 is reported. Points are numbered from 1, which leaves 0 free to mean that none was found.
    for (int c = 1; c < s.networkPointCount; ++c)
        if (inPlanNetwork(s, c) && (s.Stn[c].X < 0.001 || s.Stn[c].Y < 0.001)) return c;
    return 0;
}

// Must follow the stages that fill the accuracy estimates, since both the recommendation and the
// box read them. The listing gets the value rounded to whole cc, the protocol with one decimal.
void writeRecommendedWeight(ProjectStore& s) {
    const double R = recommendedUnitWeight(s);
    writeAccuracyBox(s);
    s.listingFile.printf(
        "\n\t    Средна квадратна грешка за измерена посока от всички оценки.\n\t          Препоръчителна стойност за "
        "единица тежест: %5.0lf[cc]\n",
        R);
    writeClosingLines(s);
    s.protocolText += cp1251::format("            Препоръчителна стойност за единица тежест:%16.1lf [cc]", R);
    // The given and the recommended value agree within a quarter of the given one: with m0 = 10
    // cc, anything from 7.5 to 12.5 passes and 13 is marked. The mark is information and does not
    // stop the job.
    s.protocolText += std::fabs(s.m0 - R) <= 0.25 * s.m0 ? std::string("\n") : cp1251::format("  --> не се съгласува!\n");
}

// The points placed without a check, named at the end of stage VIII in the
// listing, the protocol and a box: the job goes on, but a gross error in
// their observations cannot be found.
void reportUncheckedPoints(ProjectStore& s, ComputeHost& host, const std::vector<int>& unchecked) {
    if (unchecked.empty()) return;
    std::string names;
    for (const int c : unchecked) names += (names.empty() ? "" : ", ") + stnName(s, c);
    const std::string count = cp1251::format("Точки без проверка - %d броя: ", static_cast<int>(unchecked.size()));
    const char* why = cp1251::lit("груба грешка в измерванията им не може да бъде открита");
    s.listingFile.printf("\n\t   --->  %s%s\n\t         (%s)\n", count.c_str(), names.c_str(), why);
    s.protocolText += cp1251::format("\n      --->  ") + count + names + "\n" + cp1251::format("            (") + why + ")\n";
    host.showMessage(ComputeHost::MessageKind::Warning, cp1251::lit("Приблизителни координати! "),
                     count + "\n" + names + "\n\n" + why + ".");
}

}  // namespace

// Runs the stages over the shared store, each building on what the earlier ones left there:
// orientations, traverse positions, estimates. A stage reports failure in two ways, by a result of
// 0 or less and, separately, through grossErrorCount, so both need testing. Points
// 1..firstNewPoint-1 are given, firstNewPoint..N-1 are new. planStage is raised at the very end,
// so an early return leaves later modules with the old stage.
int Popm(ProjectStore& s, ComputeHost& host) {
    // Cleared before the first possible exit, so a count from an earlier run is not carried into
    // this one.
    s.grossErrorCount = 0;
    if (s.planStage < 1) return POPM_STOPPED;
    bool badTarget = false;
    if (!envelope::planTablesValid(s, &badTarget)) {
        // Tables that do not hang together are never walked.
        s.protocolText += cp1251::format("      --->  Popm - Грешни таблици на мрежата! Изпълнението се прекратява \n");
        s.protocolText += s.stopText;
        return POPM_STOPPED;
    }
    const char* const heading = "\n II.   ПРЕДВАРИТЕЛНА ОБРАБОТКА НА ПЛАНОВА МРЕЖА  -  Модул: Popm\n";
    // Levelling alone: its points have no plan position to compute.
    if (!hasPlanObservations(s)) {
        s.protocolText += cp1251::lit(heading);
        s.protocolText += cp1251::format("      --->  Няма планова мрежа - няма какво да се обработва.\n");
        return POPM_NO_PLAN_NETWORK;
    }
    // The exits above return directly because no listing is open yet. From here on each return
    // goes through closeWith, stopStage or finishListing; a new exit must do the same.
    if (!openListing(s, "Popm.lis")) {
        s.protocolText += cp1251::format("\n       *** ГРЕШКА!   --->  Не се създава файла Popm.lis \n") + listingOpenFailure(s);
        return POPM_NO_LISTING;
    }
    const int N = s.networkPointCount;
    s.protocolText += cp1251::lit(heading);
    writePopmBanner(s);
    // Given points are reset too. An orientation left from an earlier run would pass the ">= 0"
    // tests below and be listed, or used, as if this run had found it.
    for (int c = 1; c < N; ++c) s.Stn[c].orientation = compute::NO_ORIENTATION;
    s.protocolText +=
        cp1251::format("%12sЗададена ср.кв. грешка за единица тежест (посока):      Mr = %.1lf\n", " ", s.m0);

    if (checkWeakPlanPoints(s) <= 0) return stopStage(s, POPM_STOPPED);
    // The result is not tested: one-way observations are listed for the user but do not stop the
    // processing.
    checkOneWayPlanMeasurements(s);
    // The first abris covers the given points alone, before anything is derived from them. An
    // error found here lies in the given data or in the observations between given points, not in
    // a computed position.
    if (Abris(s, 1, s.firstNewPoint) <= 0) return stopStage(s, POPM_STOPPED);
    writeGivenOrientations(s);
    // A positive result from Abris does not rule out gross errors; they are counted apart. The
    // orientation table is written before this test so that the listing shows it even when the job
    // stops here.
    if (s.grossErrorCount > 0) {
        // Fetched before the box is built because the box repeats these lines, and before
        // stopStage because they also go into the listing.
        const std::string where = whereTheErrorLies(s);
        grossErrorBox(host, "Абрис на дадените точки! ",
                      cp1251::format("     Груби грешки - %d броя\n\nИзпълнението се прекратява!", s.grossErrorCount) +
                          where);
        return stopStage(s, POPM_STOPPED);
    }
    // Starts from the orientations of the given points, hence its place after their abris. The
    // gross error count is 0 at this point, as a higher one has already stopped the job, so what
    // the next test sees does not come from the first abris.
    if (transferOrientations(s) <= 0) return stopStage(s, POPM_STOPPED);
    if (s.grossErrorCount > 0) {
        const std::string where = whereTheErrorLies(s);
        grossErrorBox(host, "Пренасяне на ориентировъчните ъгли! ",
                      cp1251::format("     Груби грешки - %d броя\n\n   Изпълнението се прекратява!       ",
                                     s.grossErrorCount) +
                          where);
        return stopStage(s, POPM_STOPPED);
    }
    if (Sumtrn(s) <= 0) return stopStage(s, POPM_STOPPED);
    // Clears the traverse end points of the new points. Values left by earlier work in these
    // shared arrays would make writeKnownPoints name traverses that do not exist.
    for (int c = s.firstNewPoint; c < N; ++c) s.scratchRows[c] = s.scratchPoints[c] = 0;
    s.listingFile.printf("\n\n\t VI. Сумиране на включени полигони\n");
    if (sumIncludedTraverses(s, host) <= 0) return stopStage(s, POPM_STOPPED);
    s.listingFile.printf("\n\n\tVII. Сумиране на затворени полигони\n");
    if (findClosedTraverses(s, 0) <= 0) return stopStage(s, POPM_STOPPED);

    // firstNewPoint = 1 means that new points begin at the first number, so there are 0 given
    // points and nothing fixes the network.
    if (s.firstNewPoint < 2) {
        s.protocolText += cp1251::format(
            "      --->  Popm - Фатална грешка! Дадени точки - %d Изпълнението се прекратява \n \n",
            s.firstNewPoint - 1);
        return closeWith(s, POPM_NO_POINTS);
    }
    // With N = 5 the points are 1 to 4; firstNewPoint = 5 makes all of them given and leaves
    // nothing to place. The user gets a warning, but the result is not POPM_DONE and planStage
    // stays as it was.
    if (s.firstNewPoint >= N) {
        s.protocolText += cp1251::format("      --->  Popm - Предупреждение: Няма нови точки !  \n \n");
        return stopStage(s, POPM_NO_POINTS);
    }

    writeKnownPoints(s);
    // Taken before approximateCoordinates changes the store. The trials have to restart from this
    // state; a copy taken after a refusal would already contain positions from the refused
    // attempt.
    const approx::Placement start = approx::takePlacement(s);
    const ApproxOutcome approximated = approximateCoordinates(s);
    // These two outcomes blame no single point, so the trials go first. If they find nothing, the
    // general diagnosis is written instead; its box text is dropped because no box is shown on
    // this path.
    if (approximated.result == ApproxOutcome::FrameRefused || approximated.result == ApproxOutcome::Unconfirmed) {
        const std::string tried = plandiag::placementTrialLines(s, start);
        s.protocolText += tried;
        s.listingFile.write(tried);
        if (tried.empty()) whereTheErrorLies(s);
        return stopStage(s, POPM_STOPPED);
    }
    // An Undecided outcome names its own point; for the rest the table is searched for the first
    // point still without a position. c = 0 means that every point of the plan network has one.
    const int c = approximated.result == ApproxOutcome::Undecided ? approximated.point : pointWithoutCoordinates(s);
    // Tested before the "without coordinates" message because a point at X = -50 also fails the
    // 0.001 m test, though it was placed. It needs other advice: shift the local system, not add
    // observations.
    if (c > 0 && positionBelowLimit(s, c)) {
        const std::string why = positionBelowLimitReason(s, c);
        s.protocolText += cp1251::format("\n      --->  Точка %11s е с координати под 0.001 m \n", stnName(s, c).c_str());
        s.protocolText += cp1251::format("            (%s)\n", why.c_str());
        s.listingFile.printf("\t   --->   Точка %11s е с координати под 0.001 m\n", stnName(s, c).c_str());
        s.listingFile.printf("\t          (%s)\n", why.c_str());
        return closeWith(s, POPM_NO_COORDINATES);
    }
    if (c > 0) {
        // An Undecided outcome brings the reason for its point with it; for a point found by the
        // search the reason has to be worked out from its observations.
        const std::string why = approximated.result == ApproxOutcome::Undecided
                                    ? approximated.reason
                                    : whyWithoutCoordinates(s, c, approximated.narrow);
        s.protocolText += cp1251::format("\n      --->  Точка %11s е без координати \n", stnName(s, c).c_str());
        s.protocolText += cp1251::format("            (%s)\n", why.c_str());
        s.listingFile.printf("\t   --->   Точка %11s е без координати\n", stnName(s, c).c_str());
        s.listingFile.printf("\t          (%s)\n", why.c_str());
        return closeWith(s, POPM_NO_COORDINATES);
    }
    // Reached once every point has a position, so the warning speaks of points that are placed but
    // unverified.
    reportUncheckedPoints(s, host, approximated.unchecked);
    // A target typed with a wrong number becomes a new point beside the real
    // one; but a pillar and its eccentric mark are close too: a warning.
    reportClosePoints(s);

    // The second abris takes in the new points, which is possible now that they have coordinates.
    // It checks the observations against the approximate positions before an adjustment relies on
    // them.
    if (Abris(s, 1, N) <= 0) return stopStage(s, POPM_STOPPED);
    if (s.grossErrorCount > 0) {
        const std::string where = whereTheErrorLies(s);
        grossErrorBox(host, "Абрис на всички точки! ",
                      cp1251::format(" Недопустими свободни членове - %d броя\n\nИзпълнението се прекратява!",
                                     s.grossErrorCount) +
                          where);
        return stopStage(s, POPM_STOPPED);
    }
    // Points that are not stations need no orientation. The first station without one ends the
    // job, so the message names that station even if more are affected.
    for (int c = 1; c < N; ++c) {
        if (!isStation(s, c) || isOriented(s, c)) continue;
        s.protocolText += cp1251::format("      --->  Станция %s е без ориентировъчен ъгъл!\n", stnName(s, c).c_str());
        s.listingFile.printf("\t  --->  Станция %s е без ориентировачен ъгъл\n", stnName(s, c).c_str());
        return stopStage(s, POPM_STOPPED);
    }
    s.listingFile.write(formatStatistics(s, 13));
    s.listingFile.write(formatStatistics(s, 17));
    writeRecommendedWeight(s);
    // The last gate before success: the tables are checked for non-finite numbers while the stage
    // can still be refused.
    if (checkFiniteTables(s) < 1) return stopStage(s, POPM_STOPPED);
    // Any other result from finishListing is returned as POPM_STOPPED, so planStage does not
    // advance on a listing that was not completed.
    if (finishListing(s, POPM_DONE, POPM_STOPPED) != POPM_DONE) return POPM_STOPPED;
    s.planStage = 2;
    return POPM_DONE;
}
