/*
 * Writes three kinds of point list from the project store. For the coordinate file and the
 * register table, a network row is first turned into a PointRow, which settles missing heights and
 * plan positions, and only then formatted; the coordinate file can take its rows from the point
 * register instead. Errors of network points are derived from the adjustment's cofactors, while
 * register points bring their stored ones. The SDR list formats register records directly. Where
 * the user may cancel, the question comes before the first write, so a refusal leaves the output
 * empty.
 */
#include "pelox/files/ExportCoordinates.h"

#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/files/ExportFields.h"
#include "pelox/files/ExportSupport.h"
#include "pelox/store/PointNumbers.h"
#include "pelox/store/PointTexts.h"

#include <cmath>
#include <utility>

using exports::fin;

namespace {

// Used both to test whether a height rounds into the no-height range and to round it for printing.
// It must match the four decimals of the height formats and the 0.0001 step below.
constexpr int HEIGHT_DECIMALS = 4;

// One row of the coordinate file or the register. A point without height
// shows height 0, error 0 and height class 0.
struct PointRow {
    // Height, error and class are settled together here, so no writer can print a class or an
    // error beside a missing height.
    PointRow(std::string name_, int planClass_, double X_, double Y_, double H_, int heightClass_, double mx_,
             double my_, double r_, double mh_)
        : name(std::move(name_)), planClass(planClass_), X(X_), Y(Y_), H(H_), heightClass(heightClass_), mx(mx_),
          my(my_), r(r_), mh(mh_) {
        if (!HasPointHeight(H)) {
            H = 0.0;
            mh = 0.0;
            heightClass = 0;
        } else if (!HasPointHeight(exports::printedValue(H, HEIGHT_DECIMALS))) {
            // Just below the no-height range, a height that rounding would
            // carry onto it stays the highest height the row can print.
            H = MAXSURVEYHEIGHT - 0.0001;
        }
    }
    std::string name;  // cp1251
    int planClass;
    double X, Y, H;
    int heightClass;
    double mx, my, r, mh;
};

// A negative or NaN argument gives 0, which keeps NaN out of the printed columns.
double rootOrZero(double v) { return v >= 0.0 ? std::sqrt(v) : 0.0; }

// The columns of the coordinate file; a field wider than its column is
// parted from the one before it by a blank, so the import reads every row.
void writeKorRow(TextFile& out, const PointRow& row, bool dos) {
    using exports::appendField;
    using exports::printedValue;
    std::string line = dos ? cp1251::formatRaw("%6s", cp1251::toMik(row.name).c_str())
                           : cp1251::formatRaw("%8s", row.name.c_str());
    appendField(line, cp1251::format("%3d", row.planClass));
    // The 3 repeats the decimals of the format, so the value is limited and rounded to just what
    // is printed; change both together. The same holds for the fields below.
    appendField(line, cp1251::format(" %11.3lf", exports::writtenCoordinate(row.X, 3)));
    appendField(line, cp1251::format(" %11.3lf", exports::writtenCoordinate(row.Y, 3)));
    appendField(line, cp1251::format("%3d", row.heightClass));
    appendField(line, cp1251::format(" %9.4lf", printedValue(row.H, HEIGHT_DECIMALS)));
    appendField(line, cp1251::format("  %5.1lf", printedValue(row.mx, 1)));
    appendField(line, cp1251::format("  %5.1lf", printedValue(row.my, 1)));
    appendField(line, cp1251::format("%8.3lf", printedValue(row.r, 3)));
    appendField(line, cp1251::format("%8.2lf", printedValue(row.mh, 2)));
    out.write(line);
    out.write("\n");
}

// A point of the levelling alone is written as the register holds it: plan
// class NO_PLAN_CLASS without plan position or errors.
PointRow networkRow(const ProjectStore& s, const exports::PlanRows& plan, int i) {
    // Without a plan position the row still carries its height, height class and height error;
    // only the plan fields are replaced.
    const NetworkPoint& p = s.Stn[i];
    if (!plan(i))
        return PointRow(pointNumberText(p.number), NO_PLAN_CLASS, 0.0, 0.0, p.H, p.heightClass, 0.0, 0.0, 0.0, p.mh);
    const NetworkPointErrors e = networkPointErrors(s, i);
    return PointRow(pointNumberText(p.number), pointClass(p.number), p.X, p.Y, p.H, p.heightClass, e.mx, e.my,
                    e.rxy, p.mh);
}

PointRow registerRow(const PointRecord& p) {
    return PointRow(registerNumberText(p.number), registerClass(p.number), p.X, p.Y, p.H, p.heightClass, p.mx, p.my,
                    p.r, p.mh);
}

}  // namespace

// Each error is Me times the root of a cofactor. With Me 2, Qxx 9, Qyy 16 and Qxy 6: mx is 6, my
// is 8, ms is 2 * 5 = 10 and rxy is 6 / 12 = 0.5. A row outside the network keeps all zeros.
NetworkPointErrors networkPointErrors(const ProjectStore& s, int i) {
    NetworkPointErrors e;
    if (!exports::isNetworkRow(s, i)) return e;
    const NetworkPoint& p = s.Stn[i];
    const double Me = s.Np[0].mAlpha;
    e.mx = fin(Me * rootOrZero(p.Qxx));
    e.my = fin(Me * rootOrZero(p.Qyy));
    e.ms = fin(Me * rootOrZero(static_cast<double>(p.Qxx) + p.Qyy));
    const double q = static_cast<double>(p.Qxx) * p.Qyy;
    // The correlation is given for new points only, and q above 0 prevents a division by zero.
    if (i >= s.firstNewPoint && q > 0.0) e.rxy = fin(p.Qxy / std::sqrt(q));
    return e;
}

KorOrigin korOrigin(const ProjectStore& s) {
    KorOrigin o;
    exports::forEachPlanPosition(s, true, [&o](double X, double Y) {
        // Coordinates beyond +-1e15 m are no survey values; keep them out of the integer origin.
        if (std::fabs(X) < 1e15 && o.Xo > X) o.Xo = static_cast<long>(X);
        // Y is tested apart from X, so one unusable coordinate does not discard the other. NaN
        // fails the comparison and is skipped too.
        if (std::fabs(Y) < 1e15 && o.Yo > Y) o.Yo = static_cast<long>(Y);
    });
    // Integer division drops the last four digits: 4726123 becomes 472 and then 4720000.
    o.Xo = o.Xo / 10000 * 10000;
    o.Yo = o.Yo / 10000 * 10000;
    return o;
}

bool exportKor(const ProjectStore& s, TextFile& out, bool dos, ExportHost& host) {
    const bool computed = exports::fullyComputed(s);
    if (!computed &&
        !host.askOkCancel(exports::peloxCaption(),
                          cp1251::format("  Не са извършени всички изчисления.\nЩе бъде изведен списъкът на точките?")))
        return false;
    const std::string objectLine = cp1251::format("ОБЕКТ: %s", s.commDat.object.c_str());
    out.write(dos ? cp1251::toOem(objectLine) : objectLine);
    out.write("\n");
    // Worked out before the lists part ways, so the origin line is formed the same way for both.
    const KorOrigin o = korOrigin(s);
    out.printf("Par korsys 1970  nzon %d  Xo %ld Yo %ld\n", s.koorDat.zone, o.Xo, o.Yo);
    const std::string caption =
        cp1251::format(" Номер Клас      X           Y    Клас   H         Mx     My    Rxy      Mh");
    out.write(dos ? cp1251::toMik(caption) : caption);
    out.write("\n");
    if (computed) {
        // networkEnd is one past the last row, whereas registerEnd in the other branch is the last
        // row itself; the two loop conditions differ for that reason.
        const exports::PlanRows plan(s);
        for (int i = 1; i < exports::networkEnd(s); ++i) writeKorRow(out, networkRow(s, plan, i), dos);
    } else {
        PointRecord point{};
        for (int p = 1; p <= exports::registerEnd(s); ++p)
            if (s.getPointAt(p, point)) writeKorRow(out, registerRow(point), dos);
    }
    return true;
}

bool exportRegister(const ProjectStore& s, TextFile& out, const std::string& windowTitle, ExportHost& host) {
    if (!exports::fullyComputed(s) &&
        !host.askOkCancel(exports::peloxCaption(),
                          cp1251::format("  Не е извършено изчисление.\nРегистърът на точките не може да бъде "
                                         "изведен !!!")))
        return false;
    out.printf("Обект: %s", windowTitle.c_str());
    out.printf("\n Номер      Име          X[m]      mx       Y[m]      my    ms  Кл.H   H[m]      mh\n");
    const exports::PlanRows plan(s);
    for (int i = 1; i < exports::networkEnd(s); ++i) {
        const PointRow row = networkRow(s, plan, i);
        // Fetched again beside the row because PointRow has no place for ms. The height test below
        // likewise goes back to the stored H, since the row already shows 0 for a missing one.
        const NetworkPointErrors e = networkPointErrors(s, i);
        // A point without height leaves its height and error blank: 0.0000
        // would read as a height.
        const std::string height = HasPointHeight(s.Stn[i].H)
                                       ? cp1251::formatRaw("%9.4lf %5.1lf", fin(row.H), fin(row.mh))
                                       : cp1251::formatRaw("%9s %5s", "", "");
        out.printf("%6d  %11s  %11.3lf %5.1lf  %11.3lf %5.1lf %5.1lf %3d %s\n", i,
                   networkPointName(s, s.Stn[i].number).c_str(), fin(row.X), e.mx, fin(row.Y), e.my, e.ms,
                   row.heightClass, height.c_str());
    }
    return true;
}

bool exportSdr(const ProjectStore& s, TextFile& out) {
    out.printf("00EDSDR33    V04                        211111\n");
    out.printf("10NMPelox   .sdr    111111\n");
    PointRecord point{};
    // Unreadable register positions are skipped without a gap in the list.
    for (int p = 1; p <= exports::registerEnd(s); ++p) {
        if (!s.getPointAt(p, point)) continue;
        // Coordinates are left-aligned in 11 columns, which 4726123.456 fills exactly; shorter
        // ones are padded so that the fields after them keep their place.
        out.printf("08NM      %10ld%-11.3lf       %-11.3lf   %9.4lf\n",
                   static_cast<long>(static_cast<std::int32_t>(point.number)), fin(point.X), fin(point.Y),
                   fin(point.H));
    }
    return true;
}
