#include "pelox/store/MapSheet.h"

#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <cmath>

namespace {

// 10-km band of a cell row or column (1..16): 1..4, 5..8, 9..12, 13..16.
int band(int cell) {
    if (cell <= 4) return 1;
    if (cell <= 8) return 2;
    if (cell <= 12) return 3;
    return 4;
}

// The double factors 1/40 km and 1/2.5 km, widened to extended precision.
constexpr long double kPerBlock = 0.025;
constexpr long double kPerCell = 0.4;

// Truncation toward zero of an extended-precision value, as an int.
int truncToInt(long double v) { return static_cast<int>(std::trunc(v)); }

}  // namespace

std::string mapSheetNameIn(const KoorDat& koor, double X, double Y) {
    // Kilometres as doubles; the sheet arithmetic below runs in extended
    // precision with the factors as multiplications, so positions on a sheet
    // edge fall on the same side as they always have.
    const double xk = X * 0.001;
    const double yk = Y * 0.001;
    if (xk < koor.Xmin || yk < koor.Ymin || xk > koor.Xmax || yk > koor.Ymax)
        return cp1251::lit("<неопределен>");

    // Positions on the frame's south or east edge belong to the last block
    // and cell, not to a block one past the grid.
    const int blockRows = (koor.Xmax - koor.Xmin + 39) / 40;
    const int blockCols = (koor.Ymax - koor.Ymin + 39) / 40;
    int r = truncToInt((koor.Xmax - static_cast<long double>(xk)) * kPerBlock + 1);
    int c = truncToInt((static_cast<long double>(yk) - koor.Ymin) * kPerBlock + 1);
    if (blockRows >= 1 && r > blockRows) r = blockRows;
    if (blockCols >= 1 && c > blockCols) c = blockCols;
    const int block = (r - 1) * 10 + c;

    const long double north = koor.Xmax - 40 * (r - 1);
    const long double west = koor.Ymin + 40 * (c - 1);
    int i = truncToInt((north - xk) * kPerCell + 1);
    int j = truncToInt((yk - west) * kPerCell + 1);
    if (i > 16) i = 16;
    if (j > 16) j = 16;
    const int cell = (i - 1) * 16 + j;

    const int rowBand = band(i);
    const int colBand = band(j);
    static const char* const quarters[2][2] = {{"А", "Б"}, {"В", "Г"}};
    static const char* const subQuarters[2][2] = {{"а", "б"}, {"в", "г"}};
    const char* quarter = quarters[rowBand > 2][colBand > 2];
    const char* subQuarter = subQuarters[rowBand % 2 == 0][colBand % 2 == 0];
    return cp1251::format("K-%d-%d-%s-%s-(%d)", koor.zone, block, cp1251::lit(quarter),
                          cp1251::lit(subQuarter), cell);
}

std::string ProjectStore::mapSheetName(double X, double Y) const { return mapSheetNameIn(koorDat, X, Y); }

std::string ProjectStore::pointMapSheetName(int p) const {
    PointRecord point{};
    if (!getPointAt(p, point)) return cp1251::lit("<неопределен>");
    return mapSheetNameIn(koorDat, point.X, point.Y);
}
