/*
 * Writes the network drawing as a text of AutoCAD commands. exportScript() lets drawingMayStart()
 * choose between the adjusted network and the register points, then a ScriptWriter that lives for
 * one call does the rest. Its write() gathers the extents first, then puts out the block
 * definitions, point inserts, links, figure numbers, survey points and frame as the flags ask. The
 * helpers share sp_ (a paper millimetre in drawing units), the current block, the counters and the
 * report text. A command is drawn with the layer, colour and linetype set before it, so the order
 * of output matters.
 */
#include "pelox/files/ExportScript.h"

#include "pelox/files/ExportDrawing.h"
#include "pelox/files/ExportSupport.h"
#include "pelox/store/PointNumbers.h"

#include <cmath>
#include <string>
#include <vector>

using exports::fin;
namespace cf = drawing::cadFlag;

namespace {

// A block command takes all objects drawn so far and removes them from the drawing, so the shapes
// between two block commands make up one block. A space or a newline answers a prompt as Enter
// does; the empty lines end a point list, an object selection or the layer options, and dropping
// one would shift the answers after it. The shapes are drawn at unit size and scaled on insertion.
const char* const preamble[] = {
    "line 0.0,0.0 1.0,1.0\n\n",
    "new y\n\n",
    "ucs WORLD\nunits 2 3 3 4 100.00 y\n",
    "osnap NONE\n",
    "layer m OGO\n\n",
    "style NUMBERS simplex 0.0 0.8 15.0 n n n\n",
    "color BYBLOCK\ncircle 0,0 0.06\npline -1.75,-1.01 1.75,-1.01 0.0,2.02 c\n",
    "block TT 0,0 all\n\n",
    "circle 0,0 0.06\ncircle 0,0 0.75\ncircle 0,0 1\n",
    "arc 0.0,-0.875 -0.875,0.0 0.0,0.875\n",
    "line 0.0,1.0 0.0,0.75   0.0,-1.0 0.0,-0.75\n\n",
    "block PT 0,0 all\n\n",
    "circle 0,0 0.06\ncircle 0,0 0.75\n",
    "block LT 0,0 all\n\n",
    "circle 0,0 0.06\n",
    "pline -1.0,-1.0 1.0,-1.0 1.0,1.0 -1.0,1.0 c\n",
    "block OT 0,0 all\n\n",
    "circle 0,0 0.06\ncircle 0,0 1.0\n",
    "line 0.0,-1.0 0.0,-0.5   0.0,1.0 0.0,0.5   -1.0,0.0 -0.5,0.0   1.0,0.0 0.5,0.0\n\n",
    "block OS 0,0 all\n\n",
    "circle 0,0 0.06\ncircle 0,0 1.0\n",
    "line 1<-50.0 1<150.0   1<50.0 1<250.0\n\n",
};

// Block of a point type 1..6 and the colour a register point of it gets.
struct PointBlock {
    const char* name;
    const char* colour;
};
// Index 0 is a filler, so that a point type can index the table directly. NR is the one block here
// that the preamble does not define; write() builds it before the first insert.
const PointBlock typeBlocks[7] = {
    {"", ""},
    {"TT", "color red\n"},
    {"PT", "color blue\n"},
    {"OT", "color white\n"},
    {"LT", "color green\n"},
    {"NR", "color white\n"},
    {"OS", "color red\n"},
};
// Block of untyped points drawn before any typed one.
const char* const defaultBlock = "LT";

struct Position {
    double X, Y, H;
};

// Keeps references to the store, the file and the host, which must outlive it. One object serves
// one write(): the extents, counters and report start empty and are not reset.
class ScriptWriter {
public:
    ScriptWriter(ProjectStore& s, TextFile& out, int scale, int flags, ExportHost& host)
        : s_(s), out_(out), scale_(scale), sp_(scale * 0.001), flags_(flags), host_(host) {}

    void write(bool computed) {
        // Has to come first: mapSheets() reads extent_ and frame() reads frameExtent_.
        collectPoints(computed);
        for (const char* text : preamble) out_.printf("%s", text);
        // Pairs of opposite arcs with radii 0.2 to 0.9; the block command after the loop gathers
        // them into NR.
        for (int i = 2; i <= 9; ++i) {
            const double r = 0.1 * i;
            out_.printf("arc %.1f<50.0 %.1f<100.0 %.1f<150\n", r, r, r);
            out_.printf("arc %.1f<-50.0 %.1f<-100.0 %.1f<-150\n", r, r, r);
        }
        out_.printf("block NR 0,0 all\n\n");
        if (flags_ & cf::MapSheets) mapSheets();
        out_.printf("zoom e\n");
        // mapSheets() leaves its own layer current, so OGO must be set again before points and
        // links are drawn.
        out_.printf("layer s OGO\n\n");
        if (!computed)
            registerPoints();
        else if (flags_ & cf::BasePoints)
            networkPoints();
        if (flags_ & cf::PlanLinks) planLinks();
        if (flags_ & cf::LevelLinks) levellingLinks();
        if (flags_ & (cf::ClosedTraverses | cf::ClosedLevelLines)) closedFigures();
        // The counters are final here, since surveyPoints() and frame() add to none of them.
        report_ += drawing::networkReport(points_, lines_, texts_, flags_);
        surveyPoints();
        if (flags_ & cf::Frame) frame();
        out_.printf("zoom e\n");
        host_.showInformation("Pelox", report_);
    }

private:
    double z(double H) const { return drawing::drawingHeight(H, flags_); }

    // Extent of rule R1, the means and, for the frame, the extent of the
    // points that lie near the mean (outliers do not stretch the frame).
    void collectPoints(bool computed) {
        std::vector<Position> points;
        exports::forEachPlanPosition(s_, computed, [&points](double X, double Y) { points.push_back({X, Y, 0.0}); });
        double sumX = 0.0, sumY = 0.0;
        for (const Position& p : points) {
            extent_.take(p.X, p.Y);
            sumX += p.X;
            sumY += p.Y;
        }
        if (!(flags_ & cf::Frame)) return;
        // With no point the means stay 0 and the frame sits round the origin.
        const double n = points.empty() ? 1.0 : static_cast<double>(points.size());
        const double meanX = sumX / n, meanY = sumY / n;
        double devX = 0.0, devY = 0.0;
        for (const Position& p : points) {
            devX += std::fabs(p.X - meanX);
            devY += std::fabs(p.Y - meanY);
        }
        devX /= n;
        devY /= n;
        // A point is near when it lies within four mean absolute deviations on both axes. Nine
        // points at X = 0 and one at X = 100 give a mean of 10 and a deviation of 18, so the limit
        // is 72: the nine, 10 away, pass and the one 90 away is left out. For a single point
        // distance and limit are both 0, and the <= keeps it.
        for (const Position& p : points)
            if (std::fabs(p.X - meanX) <= 4 * devX && std::fabs(p.Y - meanY) <= 4 * devY) frameExtent_.take(p.X, p.Y);
        if (frameExtent_.minX > frameExtent_.maxX || frameExtent_.minY > frameExtent_.maxY)
            frameExtent_ = drawing::Extent{0.0, 0.0, 0.0, 0.0};
    }

    // Leaves lines_ alone because the frame is drawn with it too; mapSheets() counts its own
    // lines. Y goes out first, being the drawing's horizontal axis.
    void line2(double Ya, double Xa, double Yb, double Xb) {
        out_.printf("line %.3lf,%.3lf %.3lf,%.3lf\n\n", fin(Ya), fin(Xa), fin(Yb), fin(Xb));
    }
    void line3(double Ya, double Xa, double za, double Yb, double Xb, double zb) {
        out_.printf("line %.3lf,%.3lf,%.3lf %.3lf,%.3lf,%.3lf\n\n", fin(Ya), fin(Xa), fin(za), fin(Yb), fin(Xb),
                    fin(zb));
        ++lines_;
    }

    void mapSheets() {
        out_.printf("layer m KARTNI_LISTI\n\n");
        out_.printf("layer c 8 KARTNI_LISTI\n\n");
        out_.printf("color BYLAYER\n");
        out_.printf("style LISTI complex 0.0 1 0.0 n n n\n");
        const drawing::SheetGrid grid = drawing::sheetGrid(extent_);
        drawing::forEachGridLine(grid, [&](double Xa, double Ya, double Xb, double Yb) {
            line2(Ya, Xa, Yb, Xb);
            ++lines_;
        });
        int sheets = 0;
        drawing::forEachGridCell(grid, [&](double x, double y) {
            out_.printf("text s LISTI\n");
            const double east = y + static_cast<double>(drawing::paperMetres(2, scale_));
            out_.printf("%.3lf,%.3lf %.4lf 100.000\n", fin(east), fin(x - 4 * sp_), fin(2.5 * sp_));
            // The name is looked up 5 units inside the cell, toward smaller X and larger Y,
            // because the corner (x, y) itself also touches the neighbouring cells.
            out_.write(s_.mapSheetName(x - 5, y + 5) + "\n");
            ++texts_;
            ++sheets;
        });
        report_ += cp1251::format(" Изведени картни листи в КС 1970г.:  %d\n", sheets);
    }

    void insert(double X, double Y, double zp, const std::string& label) {
        const char* block = block_.empty() ? defaultBlock : block_.c_str();
        // Scaling by sp_ gives the unit block a fixed paper size: at 1:500 sp_ is 0.5, so a circle
        // of radius 1 covers 0.5 m on the ground and 1 mm on the sheet. The second space before
        // the angle accepts the default Y scale, which equals the X scale.
        out_.printf("insert %s %.3lf,%.3lf,%.3lf %.4lf  0.00\n", block, fin(Y), fin(X), fin(zp), fin(sp_));
        out_.printf("text s NUMBERS\n");
        // The units command of the preamble sets grads counted clockwise from north, so text at
        // angle 100 runs to the east.
        out_.printf("%.3lf,%.3lf,%.3lf %.4lf 100.00\n", fin(Y + 2 * sp_), fin(X), fin(zp), fin(2 * sp_));
        out_.write(label + "\n");
        ++points_;
    }

    void registerPoints() {
        PointRecord p{};
        for (int i = 1; i <= exports::registerEnd(s_); ++i) {
            if (!s_.getPointAt(i, p)) continue;
            // Type 0 enters neither branch and keeps the block and colour in force. The choice is
            // made before the test for a plan position, so a point that is not drawn still sets
            // both for those after it.
            const std::uint32_t t = registerType(p.number);
            if (t >= 1 && t <= 6) {
                if (block_ != typeBlocks[t].name) {
                    block_ = typeBlocks[t].name;
                    out_.printf("%s", typeBlocks[t].colour);
                }
            } else if (t >= 7) {
                block_ = "LT";
                out_.printf("color yellow\n");
            }
            if (hasPlanPosition(p)) insert(p.X, p.Y, z(p.H), exports::registerLabel(p.number));
        }
        report_ += cp1251::format(" Изведени точки от геодезическата основа:  %d\n", points_);
    }

    // Colours are written only where a row crosses a limit, so the result depends on the order of
    // the Stn rows. With Klasv 5 and height classes 4, 4, 7 the third row switches to BYLAYER, and
    // a later class 3 switches back to red. These tests stand before the plan test because a row
    // that is not drawn may be the one that crosses the limit. Row 1 is compared with Stn[0].
    void networkPoints() {
        out_.printf("color red\n");
        const int Klasv = s_.params.Klasv;
        const exports::PlanRows plan(s_);
        for (int i = 1; i < exports::networkEnd(s_); ++i) {
            const NetworkPoint& p = s_.Stn[i];
            if (flags_ & cf::LevelLinks) {
                const int before = s_.Stn[i - 1].heightClass;
                if (p.heightClass < Klasv && before >= Klasv) out_.printf("color red\n");
                if (p.heightClass >= Klasv && before < Klasv) out_.printf("color BYLAYER\n");
            }
            if ((flags_ & cf::PlanLinks) && i == s_.firstNewPoint) out_.printf("color BYLAYER\n");
            const int t = pointType(p.number);
            if (t >= 1 && t <= 6) block_ = typeBlocks[t].name;
            if (!plan(i)) continue;
            insert(p.X, p.Y, z(p.H), exports::pointLabel(p.number));
            ++texts_;
        }
    }

    // A two-way link is one solid line. A one-way link is solid from its `from` point to the
    // midpoint and dashed from there on: between X = 0 and X = 100 the change comes at 50. It
    // therefore adds two to lines_.
    void planLinks() {
        out_.printf("linetype l Dashed acad.lin s Dashed\n\n");
        out_.printf("ltscale %.4lf\n", fin(scale_ * 0.01));
        std::string colour;
        // Tells whether the script's current linetype is Dashed. It starts true because the
        // linetype command above has just set that, so the first link switches to BYLAYER.
        bool dashed = true;
        for (const drawing::Link& k : drawing::planLinks(s_)) {
            const NetworkPoint& a = s_.Stn[k.from];
            const NetworkPoint& b = s_.Stn[k.to];
            const char* wanted = k.givenPair ? "color red\n" : "color BYLAYER\n";
            if (colour != wanted) {
                colour = wanted;
                out_.printf("%s", wanted);
            }
            if (dashed) out_.printf("linetype s BYLAYER\n\n");
            dashed = false;
            const double za = z(a.H), zb = z(b.H);
            if (k.twoWay) {
                line3(a.Y, a.X, za, b.Y, b.X, zb);
            } else {
                const double Xm = (a.X + b.X) / 2, Ym = (a.Y + b.Y) / 2, zm = (za + zb) / 2;
                line3(a.Y, a.X, za, Ym, Xm, zm);
                out_.printf("linetype s Dashed\n\n");
                line3(Ym, Xm, zm, b.Y, b.X, zb);
                dashed = true;
            }
        }
        // A one-way link may have come last; without this the figures drawn later would inherit
        // its dashes.
        out_.printf("linetype s BYLAYER\n\n");
    }

    void levellingLinks() {
        bool first = true;
        for (const drawing::Link& k : drawing::levellingLinks(s_)) {
            // Written with the first link, so a project without levelling links leaves the current
            // colour unchanged.
            if (first) out_.printf("color blue\n");
            first = false;
            const NetworkPoint& a = s_.Stn[k.from];
            const NetworkPoint& b = s_.Stn[k.to];
            line3(a.Y, a.X, z(a.H), b.Y, b.X, z(b.H));
        }
    }

    void closedFigures() {
        out_.printf("layer m CLOSED_POLIGONS\n\n");
        out_.printf("layer c BLUE CLOSED_POLIGONS\n\n");
        out_.printf("color BYLAYER\n");
        out_.printf("style POLIGON simplex 0.0 0.8 0.0 n n n\n");
        // Receives a figure's number and the place for it. Numbers above 99 need room for a third
        // digit, so their circle has a radius of 4 mm on paper instead of 3.
        auto draw = [&](int i, double X, double Y) {
            out_.printf("text s POLIGON j mc\n");
            out_.printf("%.3lf,%.3lf %.4lf 100.00\n%d\n", fin(Y), fin(X), fin(3 * sp_), i);
            out_.printf("circle %.3lf,%.3lf %.4lf\n", fin(Y), fin(X), fin((i > 99 ? 4 : 3) * sp_));
            ++texts_;
        };
        if (flags_ & cf::ClosedTraverses) drawing::drawClosedFigures(s_, false, scale_, draw);
        if (flags_ & cf::ClosedLevelLines) drawing::drawClosedFigures(s_, true, scale_, draw);
    }

    void surveyPoints() {
        if (drawing::surveyDataMissing(s_, flags_)) {
            report_ += cp1251::format(" Няма данни за геодезическа снимка! \n");
            return;
        }
        if (!(flags_ & cf::SurveyPoints)) return;
        // Row 0 is not drawn and `end` is one past the last row, so end - 1 is the number of
        // points, 0 for an empty table.
        const int end = exports::detailEnd(s_);
        auto layer = [&](const char* name) {
            out_.printf("layer m %s\n\n", name);
            out_.printf("layer c YELLOW %s\n\n", name);
            out_.printf("color BYLAYER\n");
        };
        layer("KPT_points");
        for (int i = 1; i < end; ++i) {
            const DetailPoint& d = s_.detailPoints[i];
            out_.printf("point %.3lf,%.3lf,%.3lf\n", fin(d.Y), fin(d.X), z(d.H));
        }
        // Numbers and heights share this anchor, half a paper millimetre east of the point.
        // Numbers are justified BL and stand above it, heights TL and hang below it, which keeps
        // them apart.
        auto label = [&](const DetailPoint& d) {
            out_.printf("%.3lf,%.3lf,%.3lf %.4lf 100.00\n", fin(d.Y + 0.5 * sp_), fin(d.X), z(d.H), fin(sp_));
        };
        layer("KPT_nomera");
        for (int i = 1; i < end; ++i) {
            out_.printf("text s NUMBERS j BL\n");
            label(s_.detailPoints[i]);
            out_.write(exports::pointLabel(s_.detailPoints[i].number) + "\n");
        }
        // The heights layer labels each point with its own height, in 3D
        // or not; a point without height gets no label, since 0.00 would
        // be a height.
        layer("KPT_koti");
        for (int i = 1; i < end; ++i) {
            const DetailPoint& d = s_.detailPoints[i];
            if (!HasPointHeight(d.H)) continue;
            out_.printf("text s NUMBERS j TL\n");
            label(d);
            out_.printf("%.2lf\n", d.H);
        }
        report_ += cp1251::format(" Изведени подробни точки: %d\n", end - 1);
    }

    // The text must bring its own newline, which completes the command. It goes through write()
    // and not as a printf format, so a percent sign in a client's or object's name is not read as
    // a conversion. The height can be given here because the TITLE style has height 0; a style
    // with a fixed height would skip that prompt.
    void title(const char* justification, double east, double north, double height, const std::string& text) {
        out_.printf("%s", justification);
        out_.printf("%.3lf,%.3lf %.4lf 100.00\n", fin(east), fin(north), fin(height));
        out_.write(text);
    }

    void frame() {
        const double m = 7 * sp_;
        // On paper the margin is 17 mm: 10 mm clear of the points and the 7 mm band m along the
        // border. At 1:1000 an extent of X from 100 to 200 gives X0 = 83 and X1 = 217.
        const double margin = 0.01 * scale_ + m;
        const double X0 = frameExtent_.minX - margin, X1 = frameExtent_.maxX + margin;
        const double Y0 = frameExtent_.minY - margin, Y1 = frameExtent_.maxY + margin;
        out_.printf("layer m RAMKA\n\n");
        out_.printf("layer c WHITE RAMKA\n\n");
        out_.printf("color BYLAYER\n");
        out_.printf("style TITLE romant 0.0 1.0 0.0 n n n\n");
        // Five nested rectangles, each 0.1 units outside the one before, give the border its
        // thickness.
        for (int k = 0; k <= 4; ++k) {
            const double d = 0.1 * k;
            out_.printf("pline %.3lf,%.3lf %.3lf,%.3lf %.3lf,%.3lf %.3lf,%.3lf c\n", fin(Y0 - d), fin(X0 - d),
                        fin(Y1 + d), fin(X0 - d), fin(Y1 + d), fin(X1 + d), fin(Y0 - d), fin(X1 + d));
        }
        line2(Y0 + m, X0, Y0 + m, X1);
        line2(Y1 - m, X0, Y1 - m, X1);
        line2(Y0, X0 + m, Y1, X0 + m);
        line2(Y0, X1 - m, Y1, X1 - m);

        const CommDat& c = s_.commDat;
        const double mid = (Y0 + Y1) / 2;
        // The system's name is taken from byte 22 on, and only if "19" occurs after the first
        // character. The length test also keeps substr() from throwing on a short string.
        const std::string& plan = s_.koorDat.planSystem;
        const std::string system = plan.find("19", 1) != std::string::npos && plan.size() > 22
                                       ? plan.substr(22) + "\n"
                                       : std::string(cp1251::lit("Локална")) + "\n";
        const std::tm day = host_.today();
        title("text s TITLE j BC\n", mid, X1 + 2, 6 * sp_, cp1251::format("СХЕМА НА ГЕОДЕЗИЧЕСКАТА ОСНОВА\n"));
        title("text s TITLE j BL\n", Y0 + m, X1 + 2, 3 * sp_, cp1251::format("Координатна система: ") + system);
        title("text s TITLE j BR\n", Y1 - m, X1 + 2, 3 * sp_, cp1251::format("Обект: %s\n", c.object.c_str()));
        title("text s TITLE j TL\n", Y0 + m, X0 - sp_, 3 * sp_,
              c.client.empty() ? cp1251::format("ВЪЗЛОЖИТЕЛ!\n") : c.client + "\n");
        title("text s TITLE j TL\n", Y0 + m, X0 - 5.5 * sp_, 3 * sp_,
              cp1251::format("гр.София/%02d.%dг.\n", day.tm_mon + 1, day.tm_year + 1900));
        title("text s TITLE j TC\n", mid, X0 - sp_, 4 * sp_, cp1251::format("М 1 : %ld\n", static_cast<long>(scale_)));
        title("text s TITLE j TC\n", mid, X0 - 6.5 * sp_, 4 * sp_,
              cp1251::format("1 см = %ld м\n", static_cast<long>(scale_ / 100)));
        title("text s TITLE j TR\n", Y1 - m, X0 - sp_, 3 * sp_, cp1251::format("Изпълнител: %s\n", c.executor.c_str()));
        title("text s TITLE j TR\n", Y1 - m, X0 - 5.5 * sp_, 3 * sp_,
              cp1251::format("Ръководител:............................\n"));
        title("text s TITLE j TR\n", Y1 - m, X0 - 10 * sp_, 3 * sp_, cp1251::format("/%s/\n", c.user.c_str()));
        // X, the vertical side, comes first. With X0 = 83 and X1 = 217 at 1:1000 it is 134 + 20 =
        // 154 mm.
        host_.showInformation(exports::peloxCaption(),
                              cp1251::format("Размер на външната рамка: %.0lf x %.0lf mm",
                                             fin((X1 - X0) * 1000 / scale_ + 20), fin((Y1 - Y0) * 1000 / scale_ + 20)));
    }

    ProjectStore& s_;
    TextFile& out_;
    int scale_;
    // One millimetre on paper in drawing units: 0.5 at 1:500, 2 at 1:2000. Symbol sizes and text
    // heights are multiples of it.
    double sp_;
    int flags_;
    ExportHost& host_;
    drawing::Extent extent_;
    drawing::Extent frameExtent_;
    // Block for the next insert. It stays empty until a point sets it, and insert() then falls
    // back to defaultBlock.
    std::string block_;
    int points_ = 0, lines_ = 0, texts_ = 0;
    std::string report_;
};

}  // namespace

// The scale goes through drawingScale() before the writer sees it, because sp_ is derived from it
// and frame() divides by it.
bool exportScript(ProjectStore& s, TextFile& out, int scale, int cadFlags, ExportHost& host) {
    bool computed = false;
    if (!drawing::drawingMayStart(s, host, computed)) return false;
    ScriptWriter(s, out, drawing::drawingScale(scale), cadFlags, host).write(computed);
    return true;
}
