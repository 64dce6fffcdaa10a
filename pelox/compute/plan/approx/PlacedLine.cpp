// The listing line of a point placed by a method.
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/approx/Methods.h"

namespace approx {

// Method and source points come from p.made[i], so place must have stored them before this runs.
// Coordinates and orientation are printed as they stand at the call; a point not yet oriented
// shows a value below 0.
void listPlaced(Record& r, const ProjectStore& s, const Placement& p, int i) {
    const Made& made = p.made[i];
    const std::string name = stnName(s, i);
    const char* n = name.c_str();
    const double X = p.X[i], Y = p.Y[i], O = p.O[i];
    // Methods that need fewer than three points leave the remaining entries of from at 0, so row 0
    // is looked up as well, but each case prints just the names its method filled in.
    const std::string a = stnName(s, made.from[0]), b = stnName(s, made.from[1]), c = stnName(s, made.from[2]);
    switch (made.how) {
    // Also the default of Made, so a point placed without naming a method gets no line.
    case How::Earlier:
        break;
    // The last letter separates the polar cases: W for a station placed from its target, P for a
    // target placed from its station.
    case How::PolarStation:
        r.list(" %11s %11.3lf %11.3lf %8.4lf   Права задача oт %11s W\n", n, X, Y, O, a.c_str());
        break;
    case How::PolarTarget:
        r.list(" %11s %11.3lf %11.3lf %8.4lf Права задача oт %11s P\n", n, X, Y, O, a.c_str());
        break;
    case How::Forward:
        r.list(" %11s %11.3lf %11.3lf %8.4lf Права засечka oт%11s и%11s\n", n, X, Y, O, a.c_str(), b.c_str());
        break;
    case How::Resection:
        r.list(" %11s %11.3lf %11.3lf %8.4lf Обратна засечka oт %11s %11s %11s\n", n, X, Y, O, a.c_str(), b.c_str(),
               c.c_str());
        break;
    case How::Linear:
        r.list(" %11s %11.3lf %11.3lf %8.4lf Линейна засечka oт %11s %11s\n", n, X, Y, O, a.c_str(), b.c_str());
        break;
    case How::LinearAngular:
        r.list(" %11s %11.3lf %11.3lf %8.4lf Линейно-ъглова засечка oт%11s %11s\n", n, X, Y, O, a.c_str(), b.c_str());
        break;
    // The order is that of rayAndAngle: the ray's station, then the angle's two targets.
    case How::RayAndAngle:
        r.list(" %11s %11.3lf %11.3lf %8.4lf Лъч oт%11s и ъгъл към%11s и%11s\n", n, X, Y, O, a.c_str(), b.c_str(),
               c.c_str());
        break;
    case How::LocalFrame:
        if (made.unchecked)
            r.list(" %11s %11.3lf %11.3lf %8.4lf Локално решение от %11s, без проверка\n", n, X, Y, O, a.c_str());
        else
            r.list(" %11s %11.3lf %11.3lf %8.4lf Локално решение от %11s\n", n, X, Y, O, a.c_str());
        break;
    case How::DistancePair:
        r.list(" %11s %11.3lf %11.3lf %8.4lf Линейна засечka oт %11s %11s и до %11s\n", n, X, Y, O, a.c_str(),
               b.c_str(), c.c_str());
        break;
    }
}

}  // namespace approx
