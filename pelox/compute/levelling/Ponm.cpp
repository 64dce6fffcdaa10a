/*
 * Runs the preliminary processing of the levelling network as one fixed sequence, from opening the
 * listing to raising heightStage to 2. The steps share the Nh table and the point heights in the
 * store, and each relies on what earlier ones left there. heightsStage reads the line ends that
 * the level line steps leave in scratchRows and scratchPoints, then fills the remaining heights
 * from neighbours. Once the listing is open, early exits go through stopStage, and heightStage is
 * raised only after the listing has been finished successfully.
 */
#include "pelox/compute/levelling/Ponm.h"

#include "pelox/compute/core/FiniteTables.h"
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/Statistics.h"
#include "pelox/compute/levelling/LevelLine.h"
#include "pelox/platform/Cp1251.h"

#include <cstring>
#include <string>

using namespace levelling;

namespace {

// Title of an estimate slot without its first `skip` bytes.
const char* titleOf(const ProjectStore& s, int slot, std::size_t skip) {
    const char* t = s.accuracyEstimates[slot].title;
    if (!t) return "";
    // A title of `skip` bytes or fewer gives an empty string, so the pointer does not pass the
    // terminator.
    return std::strlen(t) > skip ? t + skip : "";
}

// Slot 15 shows its sigma, while 18 and 19 show their rms. Slots 18 and 19 belong to the level
// line steps, so the box is written after them.
void writeAccuracyBox(ProjectStore& s) {
    TextFile& f = s.listingFile;
    f.printf("\n       ______________________________________________________________________");
    f.printf("\n      |                                                                      |");
    f.printf("\n      |                 ОЦЕНКА НА ТОЧНОСТТА НА ИЗМЕРВАНИЯТА                  |");
    f.printf("\n      |----------------------------------------------------------------------|");
    f.printf("\n      |   I. Средна квадратна грешка за превишение получена от:              |");
    f.printf("\n      |    15. %s.....%7.2f [mm] |", titleOf(s, 15, 0),
             static_cast<double>(s.accuracyEstimates[15].sigma));
    f.printf("\n      |    18. %s.....%7.2f [mm] |", titleOf(s, 18, 12),
             static_cast<double>(s.accuracyEstimates[18].rms));
    f.printf("\n      |    19. %s......%7.2f [mm] |", titleOf(s, 19, 12),
             static_cast<double>(s.accuracyEstimates[19].rms));
    f.printf("\n      '----------------------------------------------------------------------'\n");
}

// Steps 11 to 14: benchmarks, heights from level lines, approximate heights.
int heightsStage(ProjectStore& s) {
    const int N = s.networkPointCount;
    TextFile& f = s.listingFile;
    f.printf("\n\n\t  V. Изчисляване на приблизителни височини\n");
    int g = 0;
    // Ponm has already demoted benchmarks without a height, so those counted here can serve as a
    // starting level. One is enough to go on with a warning; with none the stage ends.
    for (int i = 1; i < N; ++i)
        if (isBenchmark(s, i)) ++g;
    if (g == 1) {
        s.protocolText += cp1251::format("      ---> Само един изходен репер. Няма контрол на изходното ниво! \n");
        f.printf("\n\t      ---> Само един изходен репер. Няма контрол на изходното ниво!\n");
    } else if (g == 0) {
        s.protocolText += cp1251::format("      ---> Дадени репери - %d бр. \n", 0);
        f.printf("\n\t      --->  Няма дадени репери!");
        return stopStage(s, PONM_NO_DATA);
    }
    for (int c = 1; c < N; ++c) {
        const int from = s.scratchRows[c], to = s.scratchPoints[c];
        // Ponm zeroes both arrays before the level lines are summed, so zero ends mean that no
        // line is recorded for this point and nothing is listed.
        if (from < 1 || from >= N || to < 1 || to >= N) continue;
        f.printf("      %11s    H=%9.4lf  Нивелачен ход от %11s до %11s\n", stnName(s, c).c_str(), s.Stn[c].H,
                 stnName(s, from).c_str(), stnName(s, to).c_str());
    }
    int u = 0;
    for (int c = 1; c < N; ++c) {
        if (pointHasHeight(s, c)) continue;
        // Works on the whole network, not just on c, so the first call usually serves the later
        // points too. A point still without a height afterwards cannot be reached from any point
        // that has one.
        computeApproximateHeights(s);
        if (pointHasHeight(s, c)) continue;
        ++u;
        f.printf("     --->  На точка %11s не може да се опредли котата !!!\n", stnName(s, c).c_str());
        // A point without links is only counted and the run continues. One that has rows in Nh
        // stops it, since its measurements would have no height to refer to; rows added by Fppoh
        // count too, so a point that was only measured towards also stops it.
        if (nhCount(s, c) > 0) {
            s.protocolText += cp1251::format(
                "\n      ---> На точка %s не може да се определи котата, а към/от нея има измервания!\n",
                stnName(s, c).c_str());
            return stopStage(s, PONM_NO_HEIGHT);
        }
    }
    if (u == 1)
        s.protocolText += cp1251::format("      ---> На 1 точка не може да се определи котата!\n");
    else if (u > 1)
        s.protocolText += cp1251::format("      ---> На %d точки не могат да се определят котите!\n", u);
    return PONM_DONE;
}

}  // namespace

int Ponm(ProjectStore& s) {
    if (s.heightStage < 1) return PONM_STOPPED;
    if (!openListing(s, "Ponm.lis")) {
        s.protocolText += cp1251::format("\n       *** ГРЕШКА!   --->  Не се създава файла Ponm.lis \n") + listingOpenFailure(s);
        return PONM_NO_LISTING;
    }
    s.protocolText += cp1251::format("\n\n\nIV.   ПРЕДВАРИТЕЛНА ОБРАБОТКА НА НИВЕЛАЧНА МРЕЖА  -  Модул: Ponm\n");
    if (!heightTablesValid(s)) {
        s.protocolText += cp1251::format("\n     *** Таблицата на превишенията е повредена!\n");
        return stopStage(s, PONM_STOPPED);
    }
    // Rows start at 1 and nhEndRow is one past the last, so a value below 2 means an empty table.
    if (nhEndRow(s) < 2) {
        s.protocolText += cp1251::format("\n     *** Липсват данни за нивелачна мрежа!\n");
        return stopStage(s, PONM_NO_DATA);
    }
    if (s.trigLevelling > 0)
        s.protocolText += cp1251::format("\t              ( Тригонометрична нивелация )\n");
    else
        s.protocolText += cp1251::format("\t                ( Геометрична нивелация )  \n");
    // Must precede the banner, which counts given and new points by their class.
    demoteBenchmarksWithoutHeight(s);
    writePonmBanner(s);

    // Has to run before Fppoh: once the missing reverse rows are inserted, no link looks one-sided
    // any more. The weak point check comes after it, so that links measured only from the other
    // end are counted as well.
    checkOneWayHeightDiffs(s);
    if (Fppoh(s) < 1) return stopStage(s, PONM_STOPPED);
    checkWeakHeightPoints(s);
    // Only -2 stops the run; -1, some links without a direction, is accepted.
    if (sortHeightDiffsByAzimuth(s) == -2) return stopStage(s, PONM_STOPPED);

    for (int i = 1; i < s.networkPointCount; ++i) s.scratchRows[i] = s.scratchPoints[i] = 0;

    TextFile& f = s.listingFile;
    f.printf("\n\n\tIII. Сумиране на включени нивелачни ходове\n");
    includedLevelLinesOfValidTables(s);
    f.write(formatStatistics(s, 18));
    f.printf("\n\n\t IV. Сумиране на затворени нивелачни ходове\n");
    closedLevelLinesOfValidTables(s, 0);
    f.write(formatStatistics(s, 19));
    f.write("\n\n");

    const int r = heightsStage(s);
    if (r != PONM_DONE) return r;

    if (checkFiniteTables(s) < 1) return stopStage(s, PONM_STOPPED);
    writeAccuracyBox(s);
    writeClosingLines(s);
    if (finishListing(s, PONM_DONE, PONM_STOPPED) != PONM_DONE) return PONM_STOPPED;
    s.heightStage = 2;
    return PONM_DONE;
}
