/*
 * Brings the store to the state of an empty network and derives the working values that the stages
 * read from the user's parameters. Corrections go two ways: invalid parameters are repaired in
 * s.params and mark the project and its data as modified, while an adaptation to the kind of
 * levelling touches only the store's working copy. The stop text and the estimate titles are also
 * prepared here, before a stage can need them.
 */
#include "pelox/compute/core/InitComputation.h"

#include "pelox/compute/core/ComputeConstants.h"
#include "pelox/platform/Cp1251.h"

#include <algorithm>
#include <cstring>

namespace {

// Indexed by estimate slot, so the order is fixed by the slot numbers; entry 0 only keeps slot 1
// at index 1. The texts are UTF-8 until accuracyEstimateTitle converts them.
const char* const kTitles[LASTESTIMATE + 1] = {
    "",
    "двойната колимационна грешка",
    "двойната индексна грешка на вертикалния кръг",
    "нормираните поправки от абрисите на дадените точки",
    "нормираните поправки от пренасянето на ориентировъчните ъгли",
    "нормираните несъвпадения в триъгълниците",
    "нормираните ъглови несъвпадения във включените полигони",
    "нормираните несъвпадения fx във включените полигони",
    "нормираните несъвпадения fy във включените полигони",
    "нормираните ъглови несъвпадения в затворените полигони",
    "нормираните несъвпадения fx в затворените полигони",
    "нормираните несъвпадения fy в затворените полигони",
    "изравнението на плановата мрежата",
    "свободните членове за ъгловите измервания",
    "разликите в двустранно измерените разстояния",
    "разликите в двустранно измерените превишения",
    "разликите отизмерените и изчислените дължини м/у дадените точки",
    "свободните членове за измерените дължини",
    "нормираните несъвпадения във включените нивелачни ходове",
    "нормираните несъвпадения в затворените нивелачни ходове",
    "изравнението на нивелачната мрежата",
    "нормираните поправки от абриса на геодезическата снимка",
    "координатните разлики dx на геодезическата снимка",
    "координатните разлики dy на геодезическата снимка",
    "координатните разлики dh на геодезическата снимка",
};

// Stores `value` into `field` and tells whether it differed.
template <typename T>
bool setIfDifferent(T& field, T value) {
    // Callers join the results with |=, which always evaluates the call, so a later correction
    // still runs once `changed` is true.
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

const char* accuracyEstimateTitle(int slot) {
    if (slot < 1 || slot > LASTESTIMATE) return "";
    return cp1251::lit(kTitles[slot]);
}

void clearNoPointRow(ProjectStore& s) {
    NetworkPoint& p = s.Stn[0];
    p = NetworkPoint{};
    p.H = compute::NO_HEIGHT;
    p.orientation = compute::NO_ORIENTATION;
}

int initComputation(ProjectStore& s) {
    NetworkParams& p = s.params;
    s.m0Squared = static_cast<double>(p.Mr) * p.Mr;
    // The mean of the two squares: tci = 3 and tcs = 4 give (9 + 16) * 0.5 = 12.5. The height
    // setup variance below is the plain sum, without the half.
    s.centringVariance = (static_cast<double>(p.tci) * p.tci + static_cast<double>(p.tcs) * p.tcs) * 0.5;
    // A variance scales with the square of the unit factor, hence the double multiplication. The
    // result is in cc squared for a sight of 1 m.
    s.centringVarianceCc = s.centringVariance * compute::CC_PER_MM_AT_M * compute::CC_PER_MM_AT_M;
    s.heightSetupVariance = static_cast<double>(p.tvi) * p.tvi + static_cast<double>(p.tvs) * p.tvs;
    s.aSquared = static_cast<double>(p.a) * p.a;
    s.bPerMetre = p.b * 0.001;

    bool changed = false;
    // Written as a negation so that NaN, which fails every comparison, is replaced as well as zero
    // and negative values.
    if (!(p.mdh > 0.0f)) changed |= setIfDifferent(p.mdh, 5.0f);
    // Height error in mm per metre of sight: Mz = 10 gives 0.0157, and a variance of about
    // 0.000247.
    const double zenithMm = p.Mz * compute::MM_PER_M_PER_CC;
    s.zenithVarianceMm = zenithMm * zenithMm;

    s.planWeightModel = p.planWeightModel;
    s.trigLevelling = p.geomLevelling == 1 ? 0 : 1;
    s.heightWeightModel = p.heightWeightModel;

    s.codedLineCount = 0;
    s.detailPointCount = 0;
    s.heightStage = 0;
    s.planStage = 0;
    s.firstNewPoint = 1;
    // Row 0 is the "no point" row, so a count of 1 means no points and loops from 1 to below the
    // count do nothing.
    s.networkPointCount = 1;
    std::fill(std::begin(s.outsidePlan), std::end(s.outsidePlan), std::uint8_t{0});

    // A model outside 0..3 can only come from a damaged file: the clamped
    // value is written back. Lowering a model for geometric levelling is the
    // working copy's business alone, so that a later switch of the levelling
    // kind finds the user's model intact.
    s.heightWeightModel = std::clamp(s.heightWeightModel, 0, 3);
    s.planWeightModel = std::clamp(s.planWeightModel, 0, 3);
    changed |= setIfDifferent(p.heightWeightModel, static_cast<std::int16_t>(s.heightWeightModel));
    changed |= setIfDifferent(p.planWeightModel, static_cast<std::int16_t>(s.planWeightModel));
    // Must follow the write-back above: with geometric levelling a stored model 7 is clamped to 3,
    // saved as 3, and only the working copy drops to 1.
    if (s.trigLevelling == 0 && s.heightWeightModel > 1) s.heightWeightModel -= 2;

    for (float* angle : {&p.minAngleForward, &p.minAngleLinearAngular, &p.minAngleResection, &p.minAngleLinear})
        if (*angle < 1.0f) changed |= setIfDifferent(*angle, 10.0f);
    // The parameters are saved in the data file: a corrected value is unsaved
    // work of the data file as well as of the project.
    if (changed) {
        s.projectModified = 1;
        s.dataModified = 1;
    }

    for (int i = 1; i <= LASTESTIMATE; ++i) {
        AccuracyEstimate& e = s.accuracyEstimates[i];
        e = AccuracyEstimate{};
        // Set after the reset, which would otherwise wipe the title.
        e.title = accuracyEstimateTitle(i);
    }
    clearNoPointRow(s);
    // Has no line end of its own; stopStage and finishListing append it to the protocol.
    s.stopText = cp1251::format("\n     ***  STOP!!!  Изпълнението е прекратено.");
    return 1;
}
