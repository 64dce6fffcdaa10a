#include "pelox/compute/plan/RegisterUpdate.h"

#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/PointNumbers.h"

#include <cmath>

namespace {

float finiteFigure(double v) { return std::isfinite(v) ? static_cast<float>(v) : 0.0f; }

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
    r.mx = qxx > 0.0 ? finiteFigure(Me * std::sqrt(qxx)) : 0.0f;
    r.my = qyy > 0.0 ? finiteFigure(Me * std::sqrt(qyy)) : 0.0f;
    // Before any adjustment the cofactors are 0: no correlation to speak of.
    r.r = qxx * qyy > 0.0 ? finiteFigure(qxy / std::sqrt(qxx * qyy)) : 0.0f;
    r.mh = p.mh;
    r.mhe = 0.0f;
    return r;
}

int updatePointRegister(ProjectStore& s) {
    if (s.planStage < 3) return REGISTER_UPDATE_NOT_ADJUSTED;
    const bool heightsAdjusted = s.heightStage >= 3;
    int result = REGISTER_UPDATE_DONE;
    for (int row = s.firstNewPoint; row < s.networkPointCount && row < MAXPOINTS; ++row) {
        PointRecord record = registerRecordOf(s, row);
        const int pos = s.findPoint(record.number);
        if (pos >= 1) {
            PointRecord old{};
            if (!s.getPointAt(pos, old)) continue;
            if (!heightsAdjusted) {
                // Only the plan network is adjusted: the register's heights
                // stay the better ones.
                record.heightClass = old.heightClass;
                record.H = old.H;
                record.He = old.He;
                record.mh = old.mh;
                record.mhe = old.mhe;
            }
            s.replacePointAt(record, pos);
        } else if (s.insertPointAt(record, -pos) != REGISTER_OK) {
            s.protocolText += cp1251::format("      ---> %s: %s\n", registerFullText(),
                                             networkPointName(s, s.Stn[row].number).c_str());
            result = REGISTER_UPDATE_FULL;
        }
    }
    return result;
}
