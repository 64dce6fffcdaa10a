// The accuracy-estimate viewer's histogram without the canvas: where the
// bars of a series normalised by its sigma, the normal density curve f(t),
// the axes, ticks and texts go on a canvas of w x h pixels. Coordinates are
// pixels from the canvas's top left; texts are UTF-8 at their baseline.
#pragma once

#include "pelox/store/ComputeRecords.h"

#include <string>
#include <vector>

// f(t) = 0.3989422 e^(-t^2/2) for t = -6, -5.875, ..., +6.
constexpr int DENSITY_POINTS = 97;
struct DensityTable {
    double f[DENSITY_POINTS];
};
DensityTable buildDensityTable();

struct HistogramText {
    int x, y;
    std::string text;
};
struct HistogramLine {
    int x0, y0, x1, y1;
};
struct HistogramBar {
    int x, top, width, base;  // the rectangle runs from top down to base
    int count;                // shown above the bar when at least 1
};

struct HistogramPicture {
    bool drawn = false;                  // false: the canvas stays empty
    std::vector<HistogramText> texts;    // black
    std::vector<HistogramBar> bars;      // light grey, outlined blue
    std::vector<HistogramLine> curve;    // red
    std::vector<HistogramLine> lines;    // black: axis, mean line, ticks
};

// Bars only from 22 kept values on; nothing at all when sigma is below
// 0.00001.
HistogramPicture histogramPicture(const AccuracyEstimate& estimate, int w, int h, const DensityTable& density);
