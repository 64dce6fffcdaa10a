/*
 * Turns the results for single points into text: a table of all observations of one station, and a
 * short description of one point. The station table works out its residuals afresh from the
 * current coordinates and orientation, and passes the largest ones back to its caller.
 * errorEllipse supplies the error figures for the point description, and for the listing as well,
 * so both show the same values for the same Me and cofactors.
 */
#include "pelox/compute/core/FixedFormat.h"
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/Weights.h"
#include "pelox/compute/plan/Pipm.h"
#include "pelox/compute/plan/PipmSteps.h"
#include "pelox/compute/solver/EnvelopeNetwork.h"
#include "pelox/platform/Cp1251.h"

#include <algorithm>
#include <cmath>

using namespace envelope;

namespace pipm {

// The semi-axes come from the eigenvalues of the 2 x 2 cofactor matrix, (Qxx + Qyy ± W) / 2. For
// Qxx = Qyy = 2.5 and Qxy = 1.5, W is 3 and the eigenvalues are 4 and 1, so rmax = 2 Me, rmin = Me
// and fi = 50 gon.
ErrorEllipse errorEllipse(double Me, double Qxx, double Qyy, double Qxy) {
    ErrorEllipse e;
    const double W = std::sqrt((Qxx - Qyy) * (Qxx - Qyy) + 4.0 * Qxy * Qxy);
    // Rounding can push a value that should be zero slightly below it, above all the smaller
    // eigenvalue of a very narrow ellipse, and the root would then be NaN. With 0.0 as the first
    // argument, std::max also returns 0 for a NaN.
    e.mx = finiteOr0(Me * std::sqrt(std::max(0.0, Qxx)));
    e.my = finiteOr0(Me * std::sqrt(std::max(0.0, Qyy)));
    e.ms = finiteOr0(Me * std::sqrt(std::max(0.0, Qxx + Qyy)));
    e.rmax = finiteOr0(Me * std::sqrt(std::max(0.0, (Qxx + Qyy + W) / 2.0)));
    e.rmin = finiteOr0(Me * std::sqrt(std::max(0.0, (Qxx + Qyy - W) / 2.0)));
    // The tiny addend keeps the second argument from being zero when Qxx equals Qyy. atan2 gives
    // twice the angle of the major axis; a negative one is raised by 400 before halving, so fi
    // lies between 0 and 200 gon, enough for an axis without a sense. For example, -100 becomes
    // 300 and fi is 150.
    double phi = std::atan2(2.0 * Qxy, Qxx - Qyy + 1e-100) * compute::RHO;
    if (phi < 0.0) phi += 400.0;
    e.fi = finiteOr0(0.5 * phi);
    return e;
}

}  // namespace pipm

// The two maxima are only raised, never reset, so one pair can run through all stations if the
// caller starts it at zero. Both pointers must be valid, and the early returns leave them
// untouched.
std::string formatStationTable(ProjectStore& s, int e, double* maxResidual, double* maxNormResidual) {
    using namespace pipm;
    const int N = s.networkPointCount;
    if (e < 1 || e >= N) return "";
    const NetworkPoint& pe = s.Stn[e];
    const std::string name = networkPointName(s, pe.number);
    // Coordinates below 0.1 stand for a point that has not been placed, so no sides are computed
    // from them.
    if (pe.X < 0.1 || pe.Y < 0.1) return cp1251::format("\n   Точка %s е без координати!\n", name.c_str());
    const int nd = npEnd(s, e) - npBegin(s, e);
    const int nl = ndEnd(s, e) - ndBegin(s, e);
    if (nd + nl == 0) return cp1251::format("Точката не е станция");

    std::string t = " " + std::string(75, '_') + "\n|" + std::string(75, ' ') + "|\n";
    t += cp1251::format("| Станция:%11s - %6s O=%8.4lf (измерени%3d посоки и%3d дължини) |\n", name.c_str(),
                        cp1251::lit(isNewPoint(s, e) ? "Нова  " : "Дадена"), finiteOr0(pe.orientation), nd, nl);
    t += "|---------------------------------------------------------------------------|\n";
    t += cp1251::lit("|     kъm N   |  пос.(раз.) п-ка | Посочен ъгъл Мал| Разстояние   ms|    mv |\n");
    t += "|-------------|------------------|-----------------|----------------|-------|\n";
    // Shared by directions and distances. v is made finite first, because it is printed, compared
    // and taken into the maxima. The normalised residual is |v| times the root of |p|: v = 6 with
    // p = 0.25 counts as 3.
    auto line = [&](int target, double measured, double v, double alpha, float mAlpha, double S, float ms, float mv,
                    double p) {
        v = finiteOr0(v);
        // "|%12s |%11.4lf %6.1lf|%10.4lf %6.1f|%10.3lf %5.1f|%6.1f |%2s\n", field by field: a large
        // network lists tens of thousands of these lines.
        t += '|';
        appendRight(t, networkPointName(s, s.Stn[target].number), 12);
        t += " |";
        appendPrintfFixed(t, measured, 11, 4);
        t += ' ';
        appendPrintfFixed(t, listedValue(v, 1), 6, 1);
        t += '|';
        appendPrintfFixed(t, alpha, 10, 4);
        t += ' ';
        appendPrintfFixed(t, mAlpha, 6, 1);
        t += '|';
        appendPrintfFixed(t, S, 10, 3);
        t += ' ';
        appendPrintfFixed(t, ms, 5, 1);
        t += '|';
        appendPrintfFixed(t, mv, 6, 1);
        // The star marks a residual of more than five times its own error: with mv = 2.0, 10.5 is
        // marked and 10.0 is not.
        t += std::fabs(v) > 5.0 * mv ? " | *\n" : " |  \n";
        *maxResidual = std::max(*maxResidual, std::fabs(v));
        *maxNormResidual = std::max(*maxNormResidual, finiteOr0(std::fabs(v) * std::sqrt(std::fabs(p))));
    };
    for (int r = npBegin(s, e); r < npEnd(s, e); ++r) {
        const int b = s.Np[r].n;
        const Side side = sideBetween(s, e, b);
        const double alpha = bearingGon(side.dX, side.dY);
        // The reduction matters near the zero direction: a bearing of 0.0010 against a measured
        // 399.9990 with orientation 0 differs by -399.9980, which becomes 0.0020 gon, or 20 cc.
        const double v = directionTermCc(alpha, s.Np[r].p, pe.orientation);
        line(b, s.Np[r].p, v, alpha, s.Np[r].mAlpha, side.S, s.Np[r].ms, s.Np[r].mv, ftejp(s, e, b));
    }
    for (int r = ndBegin(s, e); r < ndEnd(s, e); ++r) {
        const int b = s.Nd[r].n;
        const Side side = sideBetween(s, e, b);
        // The residual is computed minus measured, in millimetres: 100.005 against 100.000 gives
        // 5. The bearing is not measured here but follows from the coordinates.
        line(b, s.Nd[r].d, (side.S - s.Nd[r].d) * 1000.0, bearingGon(side.dX, side.dY), s.Nd[r].mAlpha, side.S,
             s.Nd[r].ms, s.Nd[r].mv, ftejd(s, e, b));
    }
    t += "|_____________|__________________|_________________|________________|_______|\n";
    return t;
}

std::string formatPointInfo(const ProjectStore& s, int i) {
    using namespace pipm;
    if (i < 1 || i >= s.networkPointCount) return "";
    const NetworkPoint& p = s.Stn[i];
    std::string t = cp1251::format("\nТочка  %s\n\n", networkPointName(s, p.number).c_str());
    const bool given = !isNewPoint(s, i);
    if (given)
        t += cp1251::format("Планово - дадена\nКоординати \n");
    else if (s.planStage >= 3)
        t += cp1251::format("Планово - нова\nИзравнени координати:\n");
    else
        t += cp1251::format("Планово - нова\nПриблизителни координати:\n");
    if (p.X > 0.1 && p.Y > 0.1) {
        t += cp1251::format("X= %.3lf   Y= %.3lf\n", p.X, p.Y);
        // Error figures are shown only for new points from stage 3 on, where the coordinates count
        // as adjusted; before that the cofactors say nothing about them.
        if (given || s.planStage < 3) {
            t += "\n";
        } else {
            const ErrorEllipse el = errorEllipse(s.Np[0].mAlpha, p.Qxx, p.Qyy, p.Qxy);
            t += cp1251::format("mx= %.1lf  my= %.1lf  ms= %.1lf\n", el.mx, el.my, el.ms);
            t += cp1251::format("елипса на грешките \n");
            t += cp1251::format(" a= %.1lf   b= %.1lf    f =%.1lf\n\n", el.rmax, el.rmin, el.fi);
        }
    } else {
        t += cp1251::format("\nТочката е без координати !\n\n");
    }
    if (!HasPointHeight(p.H)) {
        t += cp1251::format("Точката е без кота\n");
        return t;
    }
    // Given or new is decided for the height separately, by its class, so a point given in plan
    // can still be new in height.
    if (p.heightClass < s.params.Klasv)
        t += cp1251::format("По височина - дадена\n\n Кота  ") + cp1251::format("H= %.3lf\n", p.H);
    else if (s.heightStage >= 3)
        t += cp1251::format("По височина - нова\nИзравнена кота:  ") +
             cp1251::format("H= %.3lf   mh=%.1lf\n", p.H, static_cast<double>(p.mh));
    else
        t += cp1251::format("По височина - нова\nПриблизителна кота:  ") + cp1251::format("H= %.3lf\n", p.H);
    return t;
}
