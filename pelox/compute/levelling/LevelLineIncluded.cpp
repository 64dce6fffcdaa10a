#include "pelox/compute/levelling/LevelLine.h"

#include "pelox/platform/Cp1251.h"

#include <cmath>
#include <cstdint>
#include <vector>

using namespace levelling;

namespace {

// Breadth-first levels from p0 (level 1); the first step reaches new points
// only.
void labelFrom(const ProjectStore& s, int p0, std::vector<std::uint8_t>& level) {
    level.assign(static_cast<std::size_t>(s.networkPointCount) + 1, 0);
    level[p0] = 1;
    for (int L = 1; labelNextLevel(s, level, L, [&](int, int t) { return L > 1 || !isBenchmark(s, t); }); ++L) {
    }
}

// The summation ends once the table of lines is full.
int tooManyIncludedLines(ProjectStore& s) {
    s.protocolText += cp1251::format("\t    ---> Голям брой вкл. ходове. Сумирането им се прекратява \n");
    return -1;
}

// Writes the chain p0 .. q into pathList[1..level[q]]; false when some point
// has no row back to the level below.
bool traceBack(ProjectStore& s, const std::vector<std::uint8_t>& level, int q) {
    int cur = q;
    for (int L = level[q]; L >= 1; --L) {
        s.pathList[L] = cur;
        if (L > 1 && (cur = lowerNeighbour(s, level, cur)) == 0) return false;
    }
    return true;
}

}  // namespace

int findIncludedLevelLines(ProjectStore& s, int p0, int a, int b, int& count, float* values) {
    if (!heightTablesValid(s)) return 1;
    return includedFromOfValidTables(s, p0, a, b, count, values);
}

int levelling::includedFromOfValidTables(ProjectStore& s, int p0, int a, int b, int& count, float* values) {
    const int N = s.networkPointCount;
    if (p0 < 1 || p0 >= N) return 1;
    if (a < 1) a = 1;
    if (b > N) b = N;
    std::vector<std::uint8_t> level;
    labelFrom(s, p0, level);
    for (int q = a; q < b; ++q) {
        if (!isBenchmark(s, q) || level[q] <= 2) continue;
        if (!traceBack(s, level, q)) continue;
        const int j = level[q];
        // A caller that comes back with a full count gets no line beyond the table.
        if (count >= LEVEL_LINE_TABLE_LIMIT) return tooManyIncludedLines(s);
        ++count;
        s.listingFile.printf("\n%45s%3d  от %3d точки\n", cp1251::lit("Включен нивелачен ход №"), count, j);
        double Fh = 0.0, pFh = 0.0;
        const std::string text = levelLineOfValidTables(s, 1, j, Fh, pFh);
        const double v = std::sqrt(pFh) * Fh * 1000.0;
        values[count] = std::isfinite(v) ? static_cast<float>(v) : 0.0f;
        s.listingFile.write(text);
        if (count >= LEVEL_LINE_TABLE_LIMIT) return tooManyIncludedLines(s);
    }
    return 1;
}

namespace {

// Stage III; tables that do not hang together (`search` false) are never
// searched, so no line is found.
int includedLevelLines(ProjectStore& s, bool search) {
    s.protocolText += cp1251::format("            Сумиране на включени нивелачни ходове  ");
    std::vector<float> values(LEVEL_LINE_TABLE_LIMIT + 2, 0.0f);
    int c = 0;
    const int N = s.networkPointCount;
    for (int i = 1; search && i <= N - 2; ++i) {
        if (!isBenchmark(s, i)) continue;
        if (includedFromOfValidTables(s, i, i + 1, N, c, values.data()) < 1) break;
    }
    summariseLevelLines(s, 18, c, values.data());
    return 1;
}

}  // namespace

int sumIncludedLevelLines(ProjectStore& s) { return includedLevelLines(s, heightTablesValid(s)); }

int levelling::includedLevelLinesOfValidTables(ProjectStore& s) { return includedLevelLines(s, true); }
