// The closing accuracy box of Popm.lis and the recommended unit weight.
#include "pelox/compute/plan/Popm.h"

#include "pelox/store/ProjectStore.h"

#include <cmath>
#include <cstring>

namespace {

// Title of slot `slot` without its first `skip` bytes (cp1251).
const char* titleTail(const ProjectStore& s, int slot, size_t skip) {
    // The skip is in bytes, which equals characters in cp1251. A missing title, or one no longer
    // than the skip, gives an empty string, so the pointer never passes the end of the text.
    const char* t = s.accuracyEstimates[slot].title;
    if (t == nullptr) return "";
    return std::strlen(t) > skip ? t + skip : "";
}

}  // namespace

// Each estimate counts by its degrees of freedom, so a long series outweighs a short one. With
// sigma 10 from 5 kept values and sigma 20 from 3, the sum is 100*4 + 400*2 = 1200 over 6 degrees,
// and the root of 200 gives 14.1 cc.
double recommendedUnitWeight(const ProjectStore& s) {
    double weighted = 0.0;
    double degrees = 0.0;
    // Slot 2 is left out because it holds the zenith angle error, while the unit weight refers to
    // a direction.
    for (int slot : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
        const AccuracyEstimate& e = s.accuracyEstimates[slot];
        // One kept value has no degree of freedom, and a single non-finite sigma would spoil the
        // whole sum.
        if (e.filled == 0 || e.kept < 2 || !std::isfinite(e.sigma)) continue;
        weighted += static_cast<double>(e.sigma) * e.sigma * (e.kept - 1);
        degrees += e.kept - 1;
    }
    return degrees > 0.0 ? std::sqrt(weighted / degrees) : 0.0;
}

void writeAccuracyBox(ProjectStore& s) {
    TextFile& f = s.listingFile;
    const AccuracyEstimate* e = s.accuracyEstimates;
    f.printf("\n       ______________________________________________________________________");
    f.printf("\n      |                                                                      |");
    f.printf("\n      |                 ОЦЕНКА НА ТОЧНОСТТА НА ИЗМЕРВАНИЯТА                  |");
    f.printf("\n      |----------------------------------------------------------------------|");
    f.printf("\n      |   I. Средна квадратна грешка за посока получена от:                  |");
    // Row 1 prints sigma, the other direction rows print rms. Skip length and dots are matched to
    // each title; changing a title means adjusting both, or the right border shifts.
    f.printf("\n      |     1. %s.....................%7.2f [cc] |", titleTail(s, 1, 0), e[1].sigma);
    f.printf("\n      |     3. %s.......................%7.2f [cc] |", titleTail(s, 3, 24), e[3].rms);
    f.printf("\n      |     4. %s.............%7.2f [cc] |", titleTail(s, 4, 24), e[4].rms);
    f.printf("\n      |     5. %s.....................%7.2f [cc] |", titleTail(s, 5, 12), e[5].rms);
    f.printf("\n      |     6. %s......%7.2f [cc] |", titleTail(s, 6, 12), e[6].rms);
    f.printf("\n      |     7. %s..........%7.2f [cc] |", titleTail(s, 7, 12), e[7].rms);
    f.printf("\n      |     8. %s..........%7.2f [cc] |", titleTail(s, 8, 12), e[8].rms);
    f.printf("\n      |     9. %s.......%7.2f [cc] |", titleTail(s, 9, 12), e[9].rms);
    f.printf("\n      |    10. %s...........%7.2f [cc] |", titleTail(s, 10, 12), e[10].rms);
    f.printf("\n      |    11. %s...........%7.2f [cc] |", titleTail(s, 11, 12), e[11].rms);
    f.printf("\n      |----------------------------------------------------------------------|");
    f.printf("\n      |  II. Средна квадратна грешка за зенитен ъгъл при:                    |");
    f.printf("\n      |     -  едно положение на тръбата........................%7.2f [cc] |", e[2].rms);
    // Not an estimate of its own: it is scaled from the one-position figure above, so 10.00 there
    // gives 7.07 here.
    f.printf("\n      |     -   две положения на тръбата........................%7.2f [cc] |",
             e[2].rms * 0.7072135785007072);
    f.printf("\n      |----------------------------------------------------------------------|");
    f.printf("\n      | III. Параметри за дължините от разликите в двустранните измервания:  |");
    f.printf("\n      |     1. средна стойност..................................%7.2f [mm] |", e[14].meanAbs);
    f.printf("\n      |     2. средно квадратична стойност......................%7.2f [mm] |", e[14].rms);
    f.printf("\n      '----------------------------------------------------------------------'\n");
}
