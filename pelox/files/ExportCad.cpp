/*
 * Turns the project's points, links, closed figures, detail points and sheet grid into numbered
 * text records between a header and a block of totals. exportCad first settles whether adjusted
 * results or only the register points are drawn, then hands over to one CadWriter, whose write()
 * runs the parts in file order. The parts pass their output through small record helpers that
 * share four counters; those counters number the records and are printed as the totals at the end.
 * Each part may also add a line to a common report, shown to the user once the drawing records are
 * out.
 */
#include "pelox/files/ExportCad.h"

#include "pelox/compute/detail/CodedLine.h"
#include "pelox/files/ExportDrawing.h"
#include "pelox/files/ExportSupport.h"
#include "pelox/store/PointNumbers.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

using exports::fin;
using exports::printedHeight;
namespace cf = drawing::cadFlag;

namespace {

// Line codes of the L records. LINE_LINK serves both ordinary network links and survey lines, so
// changing it alters both.
constexpr int LINE_LINK = 13;
constexpr int LINE_GIVEN_LINK = 172;
constexpr int LINE_MAP_SHEET = 175;

// Serves a single export: the counters and the report start empty and are never reset, so a second
// file needs a new writer.
class CadWriter {
public:
    CadWriter(ProjectStore& s, TextFile& out, int scale, int flags, ExportHost& host)
        : s_(s), out_(out), scale_(scale), flags_(flags), host_(host) {}

    void write(bool computed) {
        // The extent is needed before anything is written, because the header prints it as WINDOW;
        // the sheet grid later uses the same extent.
        const drawing::Extent extent = drawing::drawingExtent(s_, computed);
        header(extent);
        if (!computed) {
            registerPoints();
        } else {
            networkPart();
            surveyPart();
        }
        if (flags_ & cf::MapSheets) mapSheets(extent);
        // Has to come after the parts, since they append to report_ as they go. The totals below
        // likewise hold only because no record follows them.
        host_.showInformation("Pelox", report_);
        out_.printf("END_LAYER\n\nCONTROL CADASTER\n");
        out_.printf("NUMBER_POINTS  %d\n", points_);
        out_.printf("NUMBER_LINES  %d\n", lines_);
        out_.printf("NUMBER_SYMBOLS  %d\n", symbols_);
        out_.printf("NUMBER_TEXTS  %d\n", texts_);
        out_.printf("NUMBER_CONTURS  0\n");
        out_.printf("END_CONTROL");
    }

private:
    void header(const drawing::Extent& e) {
        const std::tm day = host_.today();
        // std::tm counts months from 0 and years from 1900: tm_mon 0 with tm_year 100 prints as 01
        // and 2000.
        const std::string date = cp1251::format("%02d.%02d.%d", day.tm_mday, day.tm_mon + 1, day.tm_year + 1900);
        out_.printf("HEADER\nVERSION 2.00\n");
        // A project without a positive EKNM gets 99999, so the field is never left empty or
        // negative.
        out_.printf("EKNM %ld\n", s_.params.EKNM > 0 ? static_cast<long>(s_.params.EKNM) : 99999L);
        out_.printf("NAME %s\n", s_.commDat.object.c_str());
        out_.printf("PROGRAM PeloxWin\nDATE %s\nSCALE 1:%ld\n", date.c_str(), static_cast<long>(scale_));
        out_.printf("FIRM %s\n", s_.commDat.executor.c_str());
        out_.printf("REFERENCE 0.0 0.0\n");
        out_.printf("WINDOW %.1lf %.1lf  %.1lf %.1lf\n", fin(e.minX), fin(e.minY), fin(e.maxX), fin(e.maxY));
        out_.printf("PLANDATA %s\nPLANNUMBER\nPLANSIGN\n", date.c_str());
        // The coordinate type is read by a DOS program: its words are in MIK.
        if (s_.koorDat.planSystem == planSystem1970())
            out_.write("COORDTYPE 1970," + cp1251::toMik(cp1251::lit("Балтийска")) + "\n");
        else
            out_.write("COORDTYPE " + cp1251::toMik(cp1251::lit("Локална,Локалн")) + "\n");
        out_.printf("END_HEADER\n\nLAYER CADASTER\n");
    }

    // The name as the register shows it: the serial alone would make the free
    // station FS2 one point with detail point 2. Right-aligned in 7, with a
    // blank before a longer one. A point without height is written as the
    // coordinate file writes one: height 0 in height class 0, never a height
    // of its class.
    void point(int code, const std::string& name, double X, double Y, double H, int planClass, int heightClass) {
        // The height class is decided from H itself rather than from the printed height, so both
        // fields agree on whether the point has one.
        out_.printf("P %2d %6s%13.3lf%13.3lf%9.3lf %d %d\n", code, name.c_str(), fin(X), fin(Y), printedHeight(H),
                    planClass, HasPointHeight(H) ? heightClass : 0);
        ++points_;
    }

    // `line` must bring its own leading blank, quotes and newline. It goes out through write, not
    // printf, so a percent sign in a name is not taken for a format.
    void text(const char* head, double X, double Y, const std::string& line) {
        out_.printf("%s %d", head, ++texts_);
        out_.printf(" %.3lf %.3lf 100.000\n", fin(X), fin(Y));
        out_.write(line);
    }

    void line(int code, int layer, const std::string& a, double Xa, double Ya, const std::string& b, double Xb,
              double Yb) {
        // The counter is raised before printing, so L records are numbered from 1 and the last
        // number equals the NUMBER_LINES total. A new kind of line must raise it too.
        out_.printf("L %3d %d %d\n", code, ++lines_, layer);
        vertices(a, Xa, Ya, b, Xb, Yb);
    }
    // Vertices name their points as the P records do.
    void vertices(const std::string& a, double Xa, double Ya, const std::string& b, double Xb, double Yb) {
        out_.printf("%s %.3lf %.3lf; ", a.c_str(), fin(Xa), fin(Ya));
        out_.printf("%s %.3lf %.3lf\n", b.c_str(), fin(Xb), fin(Yb));
    }

    // Stands in for the network and survey parts when nothing is adjusted. registerEnd is
    // inclusive here, unlike networkEnd and detailEnd; rows that cannot be read or have no plan
    // position are passed over.
    void registerPoints() {
        PointRecord p{};
        for (int i = 1; i <= exports::registerEnd(s_); ++i) {
            if (!s_.getPointAt(i, p) || !hasPlanPosition(p)) continue;
            // The class comes out of the register number by dropping the type with the remainder
            // and then the serial with the division.
            point(cadPointCode(static_cast<int>(registerType(p.number))), exports::registerLabel(p.number), p.X, p.Y,
                  p.H, static_cast<int>(p.number % TYPE_FACTOR_R / CLASS_FACTOR_R), p.heightClass);
        }
        report_ += cp1251::format(" Изведени точки от геодезическата основа: %d\n", points_);
    }

    void networkPart() {
        const int end = exports::networkEnd(s_);
        const exports::PlanRows plan(s_);
        if (flags_ & cf::BasePoints) {
            for (int i = 1; i < end; ++i) {
                if (!plan(i)) continue;
                const NetworkPoint& p = s_.Stn[i];
                point(cadPointCode(pointType(p.number)), exports::pointLabel(p.number), p.X, p.Y, p.H,
                      pointClass(p.number), p.heightClass);
            }
            // A second pass writes the names, so all P records of the network stand before their T
            // records. The offset d depends on the scale and moves the name off the point along
            // both axes.
            const double d = static_cast<double>(drawing::paperMetres(2, scale_));
            for (int i = 1; i < end; ++i) {
                if (!plan(i)) continue;
                const NetworkPoint& p = s_.Stn[i];
                // Rows before firstNewPoint are the given points; they get text code 1 and the new
                // points code 7.
                text(i < s_.firstNewPoint ? "T  1" : "T  7", p.X + d, p.Y + d,
                     " \"" + exports::pointLabel(p.number) + "\"\n");
            }
        }
        if (flags_ & cf::PlanLinks) links(drawing::planLinks(s_));
        if (flags_ & cf::LevelLinks) links(drawing::levellingLinks(s_));
        if (flags_ & cf::ClosedTraverses) closedFigures(false);
        if (flags_ & cf::ClosedLevelLines) closedFigures(true);
        // Taken here, before survey points and sheet lines raise the same counters, so the figures
        // cover the network part alone.
        report_ += drawing::networkReport(points_, lines_, texts_, flags_);
    }

    // A link seen from both ends becomes one L record. A one-way link is split at its midpoint
    // into two records, the second with code 14: from X 100 to X 200 it gives 100 to 150 and 150
    // to 200. It therefore counts as two lines.
    void links(const std::vector<drawing::Link>& list) {
        for (const drawing::Link& k : list) {
            const NetworkPoint& a = s_.Stn[k.from];
            const NetworkPoint& b = s_.Stn[k.to];
            const std::string na = exports::pointLabel(a.number), nb = exports::pointLabel(b.number);
            const int code = k.givenPair ? LINE_GIVEN_LINK : LINE_LINK;
            const int layer = k.givenPair ? 3 : 0;
            if (k.twoWay) {
                line(code, layer, na, a.X, a.Y, nb, b.X, b.Y);
            } else {
                const double Xm = (a.X + b.X) / 2, Ym = (a.Y + b.Y) / 2;
                line(code, layer, na, a.X, a.Y, nb, Xm, Ym);
                out_.printf("L  14 %d %d\n", ++lines_, layer);
                vertices(na, Xm, Ym, nb, b.X, b.Y);
            }
        }
    }

    void closedFigures(bool levelLines) {
        const double sc = scale_;
        drawing::drawClosedFigures(s_, levelLines, scale_, [&](int i, double X, double Y) {
            // Shifts longer numbers further back so they stay roughly centred on the symbol. At
            // 1:1000 the shift in Y is 1 m for figures 1 to 9, 1.5 m for 10 to 99 and 2.5 m from
            // 100 on.
            const double Yt = Y - 0.001 * sc - (i > 9 ? 0.0005 * sc : 0.0) - (i > 99 ? 0.001 * sc : 0.0);
            text("T  20", X - 0.001 * sc, Yt, cp1251::format(" \"%d\"\n", i));
            out_.printf("S 167 %d", ++symbols_);
            out_.printf(" %.3lf %.3lf 100.000 4.00\n", fin(X), fin(Y));
        });
    }

    // Without survey data only a note goes into the report and the file simply continues; the
    // export does not fail.
    void surveyPart() {
        if (drawing::surveyDataMissing(s_, flags_)) {
            report_ += cp1251::format(" Няма данни за геодезическа снимка! \n");
            return;
        }
        const int end = exports::detailEnd(s_);
        if (flags_ & cf::SurveyPoints) {
            for (int i = 1; i < end; ++i) {
                const DetailPoint& d = s_.detailPoints[i];
                out_.printf("P  28%7ld%13.3lf%13.3lf%9.3lf 1 0\n", static_cast<long>(d.number), fin(d.X), fin(d.Y),
                            printedHeight(d.H));
                ++points_;
            }
            report_ += cp1251::format(" Изведени подробни точки: %d\n", end - 1);
        }
        if ((flags_ & cf::SurveyLines) && s_.codedLineCount > 0) surveyLines(end);
        if (flags_ & cf::ConventionalSigns) {
            for (int i = 1; i < end; ++i) {
                const DetailPoint& d = s_.detailPoints[i];
                // The code field is a fixed array that may be filled without a terminating zero,
                // so its length is bounded before it becomes a string.
                const std::string code(d.code, strnlen(d.code, sizeof d.code));
                const int sign = conventionalSign(code.c_str());
                if (sign == 0) continue;
                out_.printf("S %3d %d", sign, ++symbols_);
                out_.printf(" %.3lf %.3lf 100.000 1.00\n", fin(d.X), fin(d.Y));
            }
            report_ += cp1251::format(" Изведени условни знаци: %d\n", symbols_);
        }
    }

    void surveyLines(int detailEnd) {
        host_.beginWait();
        // Room for 20 lines per line the survey found, as the line search may split them.
        long capacity = (static_cast<long>(s_.codedLineCount) + 5) * 20;
        // Ten lines found give (10 + 5) * 20 = 300 rows; the cap keeps the table within
        // MAXCODEDLINES.
        if (capacity > MAXCODEDLINES) capacity = MAXCODEDLINES;
        std::vector<CodedLine> table(static_cast<size_t>(capacity));
        const int result = buildCodedLines(s_, s_.codedLineCount, table.data(), static_cast<int>(capacity),
                                           s_.scratchRows, MAXMEASURES);
        host_.endWait();
        if (result < 0)
            host_.showInformation("Pelox", cp1251::format(" Голям брой профили! Изведени %d бр.!", s_.codedLineCount));
        // The count is read again after the build and cut to the table. Lines start at row 1, so
        // the last usable index is capacity - 1.
        int count = s_.codedLineCount;
        if (count > capacity - 1) count = static_cast<int>(capacity - 1);
        // Gives 0 for a position outside scratchRows; the range check in the loop then skips the
        // segment instead of reading past the array.
        auto detailRow = [&](int k) { return k >= 1 && k < MAXMEASURES ? s_.scratchRows[k] : 0; };
        for (int l = 1; l <= count; ++l) {
            // `end` is one past the line's last position, and each step joins k with k + 1: first
            // 5 and end 9 give 5-6, 6-7 and 7-8. An invalid row drops only the segments that touch
            // it.
            for (int k = table[l].first; k <= table[l].end - 2 && k + 1 < MAXMEASURES; ++k) {
                const int a = detailRow(k), b = detailRow(k + 1);
                if (a < 1 || a >= detailEnd || b < 1 || b >= detailEnd) continue;
                const DetailPoint& pa = s_.detailPoints[a];
                const DetailPoint& pb = s_.detailPoints[b];
                line(LINE_LINK, 0, std::to_string(pa.number), pa.X, pa.Y, std::to_string(pb.number), pb.X, pb.Y);
            }
        }
        report_ += cp1251::format(" Изведени профили от снимката: %d\n", s_.codedLineCount);
    }

    void mapSheets(const drawing::Extent& extent) {
        const drawing::SheetGrid grid = drawing::sheetGrid(extent);
        // Grid ends are no survey points, so the vertices carry the fixed names 1 and 2 and no P
        // record is written for them.
        drawing::forEachGridLine(grid, [&](double Xa, double Ya, double Xb, double Yb) {
            line(LINE_MAP_SHEET, 0, "1", Xa, Ya, "2", Xb, Yb);
        });
        const double north = static_cast<double>(drawing::paperMetres(4, scale_));
        const double east = static_cast<double>(drawing::paperMetres(2, scale_));
        drawing::forEachGridCell(grid, [&](double x, double y) {
            // The sheet name is looked up slightly off the given position, towards smaller x and
            // larger y, the same way the label is moved.
            text("T  21", x - north, y + east, cp1251::formatRaw(" \"%s\"\n", s_.mapSheetName(x - 5, y + 5).c_str()));
        });
    }

    // The store, file and host belong to the caller and must outlive the writer. The store is not
    // const because drawing refills tables in it.
    ProjectStore& s_;
    TextFile& out_;
    int scale_;
    int flags_;
    ExportHost& host_;
    int points_ = 0, lines_ = 0, symbols_ = 0, texts_ = 0;
    std::string report_;
};

}  // namespace

int cadPointCode(int type) {
    switch (type) {
    case 1: return 2;
    case 2: return 12;
    case 4: return 10;
    case 5: return 25;
    default: return 17;
    }
}

// Reads the leading number and stops at the first other character. 165 gives 65; 72015 ends in 15,
// so the digits above the last three give 72; 72165 gives 65, because the last two digits win.
// 1015 gives 0, as neither 15 nor 1 is in range.
int conventionalSign(const char* code) {
    if (!code) return 0;
    char* end = nullptr;
    // strtol leaves errno alone on success, so an old ERANGE would make a good code look out of
    // range.
    errno = 0;
    const long v = std::strtol(code, &end, 10);
    if (end == code || errno == ERANGE) return 0;
    long c = v % 100;
    if (c < 60 && v / 1000 > 0) c = (v / 1000) % 100;
    return c >= 60 && c <= 99 ? static_cast<int>(c) : 0;
}

bool exportCad(ProjectStore& s, TextFile& out, int scale, int cadFlags, ExportHost& host) {
    bool computed = false;
    // Runs before the writer exists, so a cancelled export leaves the file untouched; it also sets
    // `computed`, which chooses the parts drawn.
    if (!drawing::drawingMayStart(s, host, computed)) return false;
    CadWriter(s, out, drawing::drawingScale(scale), cadFlags, host).write(computed);
    return true;
}
