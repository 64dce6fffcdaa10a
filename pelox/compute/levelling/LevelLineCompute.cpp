/*
 * Computes one line of pathList in two passes over its links. The first sums height differences
 * and inverse weights, which give the misclosure, its weight and the tolerance; the second spreads
 * the misclosure over the links, writes the table and hands heights to points that lack one.
 * Between them a closed line is stored in the row that closedLevelLineCount names, so a search
 * must set that count beforehand.
 */
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/levelling/LevelLine.h"

#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/Weights.h"
#include "pelox/compute/solver/TraverseLinks.h"
#include "pelox/platform/Cp1251.h"

#include <cmath>

using namespace levelling;

namespace {

// Mean height difference, weight and mean length of the link a -> b; a reverse
// row (k 0) or a missing one weighs nothing.
struct Link {
    double h = 0.0, p = 0.0, len = 0.0;
};

Link linkOf(ProjectStore& s, int a, int b) {
    const LinkRows r = linkRows(s, a, b);
    Link l;
    const int k = r.k1 + r.k2;
    if (k < 1) return l;
    // The reverse row has the opposite sign and is subtracted: two measurements of 1.000 forward
    // and one of -1.003 back give (2.000 + 1.003) / 3 = 1.001.
    l.h = (r.k1 * r.h1 - r.k2 * r.h2) / k;
    l.len = (r.k1 * r.s1 + r.k2 * r.s2) / k;
    if (r.k1 > 0) l.p += Ph(s, a, b);
    if (r.k2 > 0) l.p += Ph(s, b, a);
    if (!std::isfinite(l.p) || l.p < 0.0) l.p = 0.0;
    return l;
}

// A link without weight yields 0 instead of a division by zero, so it adds nothing to the sum and
// later takes no share of the misclosure.
double inverseOf(double p) { return p > 0.0 ? 1.0 / p : 0.0; }

bool rangeValid(const ProjectStore& s, int start, int end) {
    // At least one link is required, because the label position is divided by the number of links.
    if (start < 1 || end <= start || end >= MAXPOINTS) return false;
    for (int i = start; i <= end; ++i)
        if (s.pathList[i] < 1 || s.pathList[i] >= s.networkPointCount) return false;
    return true;
}

}  // namespace

std::string computeLevelLine(ProjectStore& s, int start, int end, double& Fh, double& pFh) {
    Fh = 0.0;
    pFh = 0.0;
    if (!heightTablesValid(s)) return std::string();
    return levelLineOfValidTables(s, start, end, Fh, pFh);
}

std::string levelling::levelLineOfValidTables(ProjectStore& s, int start, int end, double& Fh, double& pFh) {
    Fh = 0.0;
    pFh = 0.0;
    if (!rangeValid(s, start, end)) return std::string();
    const int Ps = s.pathList[start], Pe = s.pathList[end];
    const bool closed = Ps == Pe;
    const bool startHasHeight = pointHasHeight(s, Ps);
    double Hs = s.Stn[Ps].H, He = s.Stn[Pe].H;
    // Without a starting height the loop is run from 0, so Fh is simply minus the sum of the
    // differences. No heights are handed out in that case.
    if (closed && !startHasHeight) Hs = He = 0.0;

    std::string text = "               ________________________ _____________________ _________\n";
    text += cp1251::format("              |  от точка   към точка  |    hik         p    |   Sik   |\n");
    text += "              |------------------------|---------------------|---------|\n";

    double sumInvP = 0.0, sumH = 0.0, sumX = 0.0, sumY = 0.0;
    for (int i = start; i < end; ++i) {
        const int a = s.pathList[i], b = s.pathList[i + 1];
        const Link l = linkOf(s, a, b);
        sumInvP += inverseOf(l.p);
        sumH += l.h;
        // Only the starting point of each link is added, so the common point of a closed line
        // counts once in the mean.
        sumX += s.Stn[a].X;
        sumY += s.Stn[a].Y;
    }
    Fh = He - Hs - sumH;
    pFh = sumInvP > 0.0 ? 1.0 / sumInvP : 0.0;
    const double m0h = s.m0hSquared > 0.0 ? std::sqrt(s.m0hSquared) : 0.0;
    // With m0h 2 and sumInvP 4 the tolerance is 0.003 * 2 * 2 = 0.012 for a closed line, and 0.022
    // for an open one after the addition below.
    double Fhd = 0.003 * m0h * std::sqrt(sumInvP);
    const int n = end - start;
    double labelX = sumX / n, labelY = sumY / n;
    placeLoopLabel(s, labelX, labelY, start, end);
    if (!closed) {
        Fhd += 0.01;
        if (s.trigLevelling > 0) Fhd += 0.1;
    }
    const bool over = std::fabs(Fh) > Fhd;
    if (closed && s.closedLevelLineCount >= 1 && s.closedLevelLineCount < MAXPOINTS) {
        ClosedLoop& row = s.closedLevelLines[s.closedLevelLineCount];
        row.labelX = labelX;
        row.labelY = labelY;
        row.start = Ps;
        row.next = s.pathList[start + 1];
        row.overTolerance = over ? 1 : 0;
    }

    double Hrun = Hs, sumS = 0.0;
    for (int i = start; i < end; ++i) {
        const int a = s.pathList[i], b = s.pathList[i + 1];
        const Link l = linkOf(s, a, b);
        // Shares follow the inverse weights and add up to 1: weights 4 and 1 give 0.25 / 1.25 =
        // 0.2 and 0.8, so an Fh of 0.010 is split into 0.002 and 0.008.
        const double share = sumInvP > 0.0 ? inverseOf(l.p) / sumInvP : 0.0;
        Hrun += l.h + Fh * share;
        sumS += l.len;
        text += cp1251::format("%15s%11s %11s |%10.4lf %9.4lf |%8.3lf |\n", "|", stnName(s, a).c_str(),
                               stnName(s, b).c_str(), l.h, l.p, l.len);
        // A height that is already there is not overwritten, so the first line within tolerance
        // decides, and later lines see the point as having a height.
        if (!pointHasHeight(s, b) && std::fabs(Fh) < Fhd && startHasHeight && std::isfinite(Hrun)) {
            s.Stn[b].H = Hrun;
            s.scratchRows[b] = Ps;
            s.scratchPoints[b] = Pe;
        }
    }
    text += "              |------------------------'---------------------'---------|\n";
    text += cp1251::format("%15s Fh=%8.4lf  Fhd=%5.3lf %4s   pFh=%5.3lf  [S]=%9.3lf |\n", "|", listedValue(Fh, 4), Fhd,
                           over ? " ***" : "    ", pFh, sumS);
    text += "              '--------------------------------------------------------'\n";
    return text;
}
