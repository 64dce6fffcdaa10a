#include "pelox/compute/plan/RegisterUpdate.h"

#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/PlanNetwork.h"
#include "pelox/compute/levelling/LevelLine.h"
#include "pelox/compute/levelling/Pinm.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/PointNumbers.h"
#include "pelox/store/SurveyRanges.h"

#include <algorithm>
#include <cmath>

namespace {

// An error the point file takes back (0, "not known", otherwise).
float errorFigure(double v) {
    const float e = std::isfinite(v) ? static_cast<float>(v) : 0.0f;
    return IsPointError(e) ? e : 0.0f;
}

std::uint32_t inClass(std::uint32_t number, std::uint32_t cls) {
    return makeRegisterNumber(registerType(number), cls, registerSerial(number));
}

bool isNewPlanPoint(const ProjectStore& s, int row) {
    return s.planStage >= 3 && row >= s.firstNewPoint && inPlanNetwork(s, row);
}

// A point whose height the levelling adjustment computed.
bool isNewHeightPoint(const ProjectStore& s, int row) {
    return s.heightStage >= 3 && isHeightUnknown(s, row) && levelling::pointHasHeight(s, row);
}

// A point of the levelling alone, new to the register: no plan position.
PointRecord levellingPointOf(const PointRecord& adjusted) {
    PointRecord r{};
    r.number = inClass(adjusted.number, NO_PLAN_CLASS);
    copyHeights(r, adjusted);
    return r;
}

// The register entry of the point: under its own number, else under its
// levelling form (plan class NO_PLAN_CLASS) that an earlier update of the
// levelling alone wrote. When absent, -(the insertion position) of its own
// number, as findPoint.
int registerPositionOf(const ProjectStore& s, std::uint32_t number) {
    const int pos = s.findPoint(number);
    if (pos >= 1 || registerClassOf(number) == NO_PLAN_CLASS) return pos;
    const int levelled = s.findPoint(inClass(number, NO_PLAN_CLASS));
    return levelled >= 1 ? levelled : pos;
}

int insertOrReport(ProjectStore& s, const PointRecord& record, int row) {
    if (s.insertPointAt(record, -s.findPoint(record.number)) == REGISTER_OK) return REGISTER_UPDATE_DONE;
    s.protocolText += cp1251::format("      ---> %s: %s\n", registerFullText(),
                                     networkPointName(s, s.Stn[row].number).c_str());
    return REGISTER_UPDATE_FULL;
}

}  // namespace

PointRecord registerRecordOf(const ProjectStore& s, int row) {
    const NetworkPoint& p = s.Stn[row];
    const double Me = s.Np[0].mAlpha;
    const double qxx = p.Qxx, qyy = p.Qyy, qxy = p.Qxy;
    PointRecord r{};
    r.number = p.number < TYPE_FACTOR_P ? static_cast<std::uint32_t>(p.number) : registerNumberOf(p.number);
    r.heightClass = p.heightClass;
    r.X = p.X;
    r.Y = p.Y;
    r.H = p.H;
    r.He = 0.0;
    r.mx = qxx > 0.0 ? errorFigure(Me * std::sqrt(qxx)) : 0.0f;
    r.my = qyy > 0.0 ? errorFigure(Me * std::sqrt(qyy)) : 0.0f;
    // Before any adjustment the cofactors are 0: no correlation to speak of.
    // Rounding may carry a correlation of a nearly degenerate ellipse past 1.
    const double correlation = qxx * qyy > 0.0 ? qxy / std::sqrt(qxx * qyy) : 0.0;
    r.r = std::isfinite(correlation) ? static_cast<float>(std::clamp(correlation, -1.0, 1.0)) : 0.0f;
    r.mh = errorFigure(p.mh);
    r.mhe = 0.0f;
    return r;
}

int updatePointRegister(ProjectStore& s) {
    if (s.planStage < 3 && s.heightStage < 3) return REGISTER_UPDATE_NOT_ADJUSTED;
    int result = REGISTER_UPDATE_DONE;
    // Row networkPointCount is the sentinel that the tests of a row read.
    const int rows = std::min(s.networkPointCount, MAXPOINTS - 1);
    for (int row = 1; row < rows; ++row) {
        const bool plan = isNewPlanPoint(s, row), heights = isNewHeightPoint(s, row);
        if (!plan && !heights) continue;
        const PointRecord adjusted = registerRecordOf(s, row);
        const int pos = registerPositionOf(s, adjusted.number);
        if (pos < 1) {
            if (insertOrReport(s, plan ? adjusted : levellingPointOf(adjusted), row) != REGISTER_UPDATE_DONE)
                result = REGISTER_UPDATE_FULL;
            continue;
        }
        // What was not adjusted stays as the register holds it.
        PointRecord record{};
        if (!s.getPointAt(pos, record)) continue;
        if (plan) copyPlanPosition(record, adjusted);
        if (heights) copyHeights(record, adjusted);
        if (record.number == adjusted.number || !plan) {
            s.replacePointAt(record, pos);
            continue;
        }
        // The levelling form of the point now has a plan position: it moves
        // to the point's own number (the slot it frees takes it).
        record.number = adjusted.number;
        s.removePointAt(pos);
        insertOrReport(s, record, row);
    }
    return result;
}
