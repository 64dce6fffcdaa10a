/*
 * Lays out the table of measured and adjusted height differences as text: a head, a block of rows
 * for each station, and a closing rule. The station block opens with its own separator, so blocks
 * can be appended one after another between head and end. Field widths in the rows must match the
 * ruled columns, for example 9 + 1 + 5 characters for the 15 of a value with its error.
 */
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/levelling/Pinm.h"

#include "pelox/compute/core/FixedFormat.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/Weights.h"
#include "pelox/compute/levelling/LevelLine.h"
#include "pelox/platform/Cp1251.h"

#include <algorithm>
#include <cmath>

using namespace levelling;

std::string formatHeightTableHead(const ProjectStore&) {
    std::string text = " __________ __________ _______________ _______________ _____________ ________\n";
    text += cp1251::format("|    От    |    Към   |  Измерено     | Изравнено     |  Поправка   |Разстоя-|\n");
    text += cp1251::format("|   точка  |   точка  |   h'[m]    mh'|   h[m]     mh |   v[mm]  mv | ние [m]|\n");
    return text;
}

std::string formatHeightTableEnd() {
    return "|__________|__________|_______________|_______________|_____________|________|\n\n";
}

// Returns the separator alone when a is out of range. `largest` is a running maximum in mm that
// the caller carries from station to station, so it is raised here but not reset.
std::string formatHeightStationRows(ProjectStore& s, int a, double& largest) {
    std::string text = "|----------|----------|---------------|---------------|-------------|--------|\n";
    const int N = s.networkPointCount;
    if (a < 1 || a >= N || N >= MAXPOINTS) return text;
    const double Me = s.Nh[0].mh;
    const std::string from = stnName(s, a);
    const int first = std::max(nhBegin(s, a), 1), end = std::min(nhEnd(s, a), MAXMEASURES);
    for (int r = first; r < end; ++r) {
        const NhRow& row = s.Nh[r];
        if (row.k < 1 || row.n < 1 || row.n >= N) continue;
        const int e = row.n;
        const double dH = s.Stn[e].H - s.Stn[a].H;
        double v = (dH - row.h) * 1000.0;
        // A non-finite residual is listed as zero and so cannot spoil `largest`.
        if (!std::isfinite(v)) v = 0.0;
        const double p = Ph(s, a, e);
        // Error of the measured difference from its weight: with Me 2.0 and p 4 it is 1.0.
        const double mhMeasured = p > 0.0 ? Me * std::sqrt(1.0 / p) : 0.0;
        if (std::fabs(v) > largest) largest = std::fabs(v);
        // The added 0.2 keeps the limit at 1 mm when mv is 0; with mv 1.0 the star appears above 6
        // mm.
        const char* marker = std::fabs(v) > 5.0 * (row.mv + 0.2) ? "*" : " ";
        // "|%10s|%10s|%9.4lf %5.1lf|%9.4lf %5.1f|%7.1lf %5.1f|%8.2lf|%s\n", field by field: a large
        // network lists thousands of these lines.
        text += '|';
        appendRight(text, from, 10);
        text += '|';
        appendRight(text, stnName(s, e), 10);
        text += '|';
        appendPrintfFixed(text, row.h, 9, 4);
        text += ' ';
        appendPrintfFixed(text, mhMeasured, 5, 1);
        text += '|';
        appendPrintfFixed(text, dH, 9, 4);
        text += ' ';
        appendPrintfFixed(text, row.mh, 5, 1);
        text += '|';
        appendPrintfFixed(text, listedValue(v, 1), 7, 1);
        text += ' ';
        appendPrintfFixed(text, row.mv, 5, 1);
        text += '|';
        appendPrintfFixed(text, row.s, 8, 2);
        text += '|';
        text += marker;
        text += '\n';
    }
    return text;
}
