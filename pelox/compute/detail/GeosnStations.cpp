/*
 * Computes the polar survey station by station. computeSurveyStations walks the raw stations,
 * finds the Stn row of each, lets orientSurveyStation average the orientation from the known
 * points and adds that angle to the directions of the row to get coordinates. Detail points are
 * stored in detailPoints, while network points are compared with their known position. The
 * orientation residuals and these differences collect in one Series across all stations and become
 * estimates 21 to 24 after the last one. Geosn must have checked and reordered the Dpi blocks
 * before.
 */
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/detail/Geosn.h"

#include "pelox/compute/core/AngleDifference.h"
#include "pelox/compute/core/ComputeConstants.h"
#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/Statistics.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/PointNumbers.h"
#include "pelox/store/ProjectStore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <vector>

using compute::NO_HEIGHT;
using compute::RHO;

namespace {

constexpr double MARK_LIMIT = 0.15;  // [m] a coordinate or height difference beyond this is marked

// Rows [begin, end) of station row t in Dpi, inside the table.
int dpiBegin(const ProjectStore& s, int t) { return std::max(s.Stn[t].firstDpi, 1); }
int dpiEnd(const ProjectStore& s, int t) {
    // The end is exclusive. The sentinel's firstDpi and the table size cap it, so a wrong start in
    // the next row cannot lead past the filled rows.
    return std::min({s.Stn[t + 1].firstDpi, s.Stn[s.networkPointCount].firstDpi, MAXMEASURES});
}

// Row 0 stands for no row found and row networkPointCount is the sentinel; neither is a point.
bool validTarget(const ProjectStore& s, int row) { return row >= 1 && row < s.networkPointCount; }

std::string heightText(double H) {
    return HasPointHeight(H) ? cp1251::formatRaw("%12.3lf", H) : cp1251::formatRaw("%12s", " ");
}

// A detail point's height: the station's height plus the height difference;
// no height when either is absent or the sum leaves the range of heights.
double detailHeight(double stationH, double dh) {
    if (!HasPointHeight(stationH) || !IsSurveyHeight(dh)) return NO_HEIGHT;
    const double H = stationH + dh;
    return HasPointHeight(H) ? H : NO_HEIGHT;
}

// The listing line of one observation: fields written at fixed columns, each
// ending the text where it ends. A field that the one before has overrun
// starts one blank after it, so that two numbers never run together.
class ColumnLine {
public:
    void put(std::size_t column, const std::string& field) {
        std::size_t used = text_.find_last_not_of(' ');
        used = used == std::string::npos ? 0 : used + 1;
        // An empty or all-blank field has no first character to find, and min turns that result
        // into the length of the field.
        const std::size_t lead = std::min(field.find_first_not_of(' '), field.size());
        if (used > 0 && column + lead < used + 1) column = used + 1 - lead;
        if (text_.size() < column) text_.resize(column, ' ');
        // Whatever stood from this column on is dropped, so the fields of a line must be put from
        // left to right. A column that gets no field stays blank through the resize above.
        text_ = text_.substr(0, column) + field;
    }
    const std::string& text() const { return text_; }

private:
    std::string text_ = std::string(114, ' ');
};

// Columns of the observation lines: each field begins with a blank and is
// wide enough for any survey value (distances up to 100 km, coordinates up
// to 10^8 m), so that no two numbers touch; a marker ("k", "*") follows
// the number it belongs to.
constexpr std::size_t COL_NAME = 0, COL_VS = 11, COL_R = 18, COL_Z = 27, COL_S = 36, COL_D = 46, COL_X = 57,
                      COL_Y = 70, COL_H = 84;

// The heading of the observation lines: each title ends where its numbers end.
std::string observationHeading() {
    ColumnLine line;
    auto title = [&line](std::size_t rightEdge, const char* utf8Text) {
        // Converted before it is measured: in cp1251 a letter is one byte, so size() is the
        // printed width, which it would not be for Cyrillic in UTF-8.
        const std::string text = cp1251::fromUtf8(utf8Text);
        // The edge is the last column of the numbers: R starts at 18 and takes 9 characters, so
        // its title ends at 26.
        line.put(rightEdge + 1 - text.size(), text);
    };
    title(10, "  Име(клас)");
    title(17, "Th");
    title(26, "R");
    title(35, "Z");
    title(45, "S");
    title(55, "D");
    title(68, "X(Vx)");
    title(82, "Y(Vy)");
    title(93, "H(Vh)");
    return line.text();
}

// Stn row of a raw station number: the number itself, else the number
// without its class.
int stationRow(const ProjectStore& s, int number) {
    // The whole number is tried over all rows first, so a row that agrees only without its class
    // cannot hide an exact match further down.
    for (int i = 1; i < s.networkPointCount; ++i)
        if (s.Stn[i].number == number) return i;
    for (int i = 1; i < s.networkPointCount; ++i)
        if (s.Stn[i].number % CLASS_FACTOR_P == number % CLASS_FACTOR_P) return i;
    return 0;
}

struct Series {
    std::vector<float> v[4];  // estimates 21, 22, 23, 24
    int n[4] = {0, 0, 0, 0};
    int capacity = 0;
    void add(int which, double value) {
        // Values start at index 1 and n is the last one used. NaN and infinity are dropped, since
        // one of them would spoil the whole estimate.
        if (n[which] + 1 < capacity && std::isfinite(value)) v[which][++n[which]] = static_cast<float>(value);
    }
};

}  // namespace

double surveyDirectionWeight(const ProjectStore& s, int a, int b) {
    if (s.planWeightModel <= 0) return 1.0;
    const double d = pointDistance(s, a, b);
    const double mr = s.params.Mr;
    // The centring part falls with the square of the distance, and is left out where the distance
    // is 0. With Mr = 10, m0Squared = 100 and centringVarianceCc = 1000000, a sight of 100 m has
    // the variance 100 + 100 and the weight 0.5; a very long sight approaches 1. The number of
    // sets does not enter.
    const double v = (d > 0.0 ? s.centringVarianceCc / (d * d) : 0.0) + mr * mr;
    return v > 0.0 ? s.m0Squared / v : 1.0;
}

int orientSurveyStation(ProjectStore& s, int t, int& count21, float* values21, int capacity21, double& orientation) {
    const NetworkPoint& st = s.Stn[t];
    if (st.X < 0.01 || st.Y < 0.02) return -1;
    struct Kept {
        int row;
        double o;
    };
    std::vector<Kept> kept;
    // S1 sums the orientations as they are and S2 sums them with values above 395 gon taken as
    // negative; the extremes decide later which sum is used.
    double W = 0.0, S1 = 0.0, S2 = 0.0, oMin = 400.0, oMax = 0.0;
    for (int d = dpiBegin(s, t); d < dpiEnd(s, t); ++d) {
        const MeasureRecord& m = s.Dpi[d];
        const int b = m.targetRow;
        // The negated comparison skips an absent direction, which is negative, as well as NaN.
        if (isDetailPoint(m.target) || !(m.direction >= 0.0) || !validTarget(s, b) || s.Stn[b].X < 0.02) continue;
        const double dX = s.Stn[b].X - st.X, dY = s.Stn[b].Y - st.Y;
        // Closer than 0.5 m the azimuth from coordinates means nothing. The whole station is given
        // up, before any residual or the orientation has been written.
        if (std::sqrt(dX * dX + dY * dY) < 0.5) {
            s.protocolText += cp1251::format("  ** Безкрайно близки точки ") + stnName(s, t) + " - " + stnName(s, b) + "\n";
            s.listingFile.printf("  ** Безкрайно близки точки %11s - %11s \n", stnName(s, t).c_str(),
                                 stnName(s, b).c_str());
            return -2;
        }
        // X is the axis of zero azimuth and Y lies at 100 gon, hence dY comes first.
        double a = std::atan2(dY, dX) * RHO;
        if (a < 0.0) a += 400.0;
        double o = a - m.direction;
        if (o < 0.0) o += 400.0;
        const double w = surveyDirectionWeight(s, t, b);
        W += w;
        S1 += w * o;
        S2 += w * (o > 395.0 ? o - 400.0 : o);
        oMin = std::min(oMin, o);
        oMax = std::max(oMax, o);
        kept.push_back({b, o});
    }
    // Also true when no direction qualified, which keeps the division below from a zero weight
    // sum.
    if (!(W > 0.00001)) return -1;
    double O = S1 / W;
    // Orientations on both sides of zero need the shifted sum: 399.999 and 0.001 with equal
    // weights average to 200 in S1 but to 0 in S2.
    if (oMin < 5.0 && oMax > 395.0) O = S2 / W;
    if (O < 0.0) O += 400.0;
    for (const Kept& k : kept) {
        const double v = compute::reduceDifference(O - k.o);
        const double w = surveyDirectionWeight(s, t, k.row);
        double q = w;
        // With a single direction 1 / w - 1 / W is zero and its residual says nothing, so it is
        // listed but adds no value to the series.
        if (kept.size() > 1) {
            // The variance factor of a residual is that of the direction less that of the mean.
            // For two directions of weight 1 it is 1 - 0.5 = 0.5, so q = 2, and a residual of
            // 0.0010 gon (10 cc) is normalised to 14.1 cc.
            const double inv = 1.0 / w - 1.0 / W;
            q = inv > 0.0 ? 1.0 / inv : w;
            const double value = std::sqrt(q) * v * 10000.0;
            if (count21 + 1 < capacity21 && std::isfinite(value)) values21[++count21] = static_cast<float>(value);
        }
        // The limit is four times Mr, scaled to the residual by q: with Mr = 10 cc and q = 2 it is
        // 28.3 cc, or about 0.0028 gon.
        const char* marker = std::fabs(v) > 4.0 * s.params.Mr * 0.0001 * std::sqrt(1.0 / q) ? "**" : " ";
        const NetworkPoint& P = s.Stn[k.row];
        s.listingFile.printf("%11s %12.3lf %12.3lf %12s %12.4lf %9.4lf %2s\n", stnName(s, k.row).c_str(), P.X, P.Y,
                             heightText(P.H).c_str(), k.o, listedValue(v, 4), marker);
    }
    s.listingFile.printf("%11s %12.3lf %12.3lf %12s %12.4lf \n", stnName(s, t).c_str(), st.X, st.Y,
                         heightText(st.H).c_str(), O);
    orientation = O;
    return 1;
}

int computeSurveyStations(ProjectStore& s, int networkObservations) {
    Series series;
    try {
        // A network observation adds at most one value to each series, so this size, which
        // includes the unused index 0, holds them all.
        series.capacity = networkObservations + 8;
        for (auto& v : series.v) v.assign(static_cast<std::size_t>(series.capacity), 0.0f);
    } catch (const std::bad_alloc&) {
        s.protocolText += cp1251::format("      ---> Памет ? - за оценка на геодезическата снимка ! \n");
        return -1;
    }
    const int N = s.networkPointCount;
    std::vector<char> done(static_cast<std::size_t>(N) + 1, 0);
    int stationsComputed = 0, stored = 0;
    bool tableFull = false;
    for (int j = 1; j < s.stationCount && j < MAXPOINTS - 1; ++j) {
        const int o = s.stations[j].number;
        const int t = stationRow(s, o);
        if (t == 0) {
            // A station without a row is reported in either case; the flag tells one lost although
            // it takes part from one that was switched off.
            if (s.stations[j].flags & stationFlags::TakesPart)
                s.protocolText += cp1251::format("      ---> Грешка! Пропусната станция: %s\n", networkPointName(s, o).c_str());
            else
                s.protocolText += cp1251::format("      ---> Изключена станция: %s\n", networkPointName(s, o).c_str());
            continue;
        }
        // Repeated occupations were merged into one row: it is computed once.
        if (done[t]) continue;
        // Set before the checks below, so a station that is skipped is not tried and reported
        // again at its next occupation.
        done[t] = 1;
        const int first = dpiBegin(s, t), end = dpiEnd(s, t);
        if (end <= first || !isDetailPoint(s.Dpi[end - 1].target)) continue;
        const NetworkPoint& st = s.Stn[t];
        if (st.X < 0.01 || st.Y < 0.01) {
            s.protocolText += cp1251::format("      ---> Станция %s няма координати. Пропуска се \n", stnName(s, t).c_str());
            continue;
        }
        TextFile& f = s.listingFile;
        f.printf("\n %22s Станция: %12s    Ih = %.3f\n %21s -------------------------------------\n", " ",
                 stnName(s, t).c_str(), static_cast<double>(st.instrumentHeight), " ");
        f.printf("  Име(клас)%9sX%12sY%12sH%11sO%9sV \n", " ", " ", " ", " ", " ");
        double O = 0.0;
        // The residuals go straight into series 0, whose count is passed by reference and
        // continues from station to station.
        if (orientSurveyStation(s, t, series.n[0], series.v[0].data(), series.capacity, O) < 1) {
            s.protocolText += cp1251::format("      ---> Станция %s е без ориентация ! Пропуска се !\n", stnName(s, t).c_str());
            f.printf("\n             Станцията се пропуска! Няма ориентация! ** \n\n");
            continue;
        }
        ++stationsComputed;
        f.write("\n" + observationHeading() + "\n");
        for (int d = first; d < end; ++d) {
            const MeasureRecord& m = s.Dpi[d];
            const double D = m.horizDistance;
            // An observation without direction or with less than 1 cm of distance gives no
            // position. Only the size of D is tested, because its sign is used as a mark.
            if (!(m.direction >= 0.0) || !(std::fabs(D) >= 0.01)) continue;
            // The sum may exceed 400 gon; sine and cosine are periodic, so it needs no reduction.
            const double az = (O + m.direction) / RHO;
            const double X = st.X + std::cos(az) * std::fabs(D);
            const double Y = st.Y + std::sin(az) * std::fabs(D);
            const double H = detailHeight(st.H, m.heightDiff);
            ColumnLine line;
            // An absent signal height (-16) would not fit its field and push the direction out of its own.
            const std::string vs = m.signalHeight > compute::SIGNAL_HEIGHT_LIMIT
                                       ? cp1251::formatRaw(" %6.3f", static_cast<double>(m.signalHeight))
                                       : std::string();
            line.put(COL_NAME, cp1251::formatRaw("%11s", networkPointName(s, m.target).c_str()));
            line.put(COL_VS, vs);
            line.put(COL_R, cp1251::formatRaw(" %8.3lf", m.direction));
            if (m.zenith > 30.0) line.put(COL_Z, cp1251::formatRaw(" %8.3lf", m.zenith));
            if (m.slopeDistance > 0.001) line.put(COL_S, cp1251::formatRaw(" %9.3lf", m.slopeDistance));
            if (D > 0.001)
                line.put(COL_D, cp1251::formatRaw(" %9.3lf ", D));
            else if (D < -0.001)
                line.put(COL_D, cp1251::formatRaw(" %9.3lfk", -D));
            if (isDetailPoint(m.target)) {
                line.put(COL_X, cp1251::formatRaw(" %11.3lf", X));
                line.put(COL_Y, cp1251::formatRaw(" %12.3lf", Y));
                if (HasPointHeight(H)) line.put(COL_H, cp1251::formatRaw(" %9.3lf", H));
                // Once the table is full, further detail points still appear in the listing but
                // are no longer stored. Row 0 stays unused.
                if (stored + 1 >= MAXDETAILS) {
                    tableFull = true;
                } else {
                    DetailPoint& p = s.detailPoints[++stored];
                    p = DetailPoint{};
                    p.number = m.target;
                    p.X = X;
                    p.Y = Y;
                    p.H = H;
                    // The two code fields may differ in size, so the shorter one limits the copy.
                    // The terminator set next lets the code be printed and parsed as a string.
                    std::memcpy(p.code, m.code, std::min<std::size_t>(sizeof p.code, sizeof m.code));
                    p.code[sizeof p.code - 1] = '\0';
                }
            } else if (validTarget(s, m.targetRow)) {
                const NetworkPoint& T = s.Stn[m.targetRow];
                // A distance derived from coordinates compares nothing.
                const bool measured = D > 0.0;
                auto mark = [](double v) { return std::fabs(v) > MARK_LIMIT ? "*" : " "; };
                // The marks stand right of their numbers, which keep the
                // columns of X, Y and H above.
                if (T.X > 0.01 && T.Y > 0.0) {
                    // Known minus computed, listed in metres and collected in millimetres:
                    // 1000.000 against 999.840 gives 0.160, which is marked because it exceeds
                    // 0.15, and 160.0 in the series.
                    const double dx = T.X - X, dy = T.Y - Y;
                    if (measured) {
                        series.add(1, dx * 1000.0);
                        series.add(2, dy * 1000.0);
                    }
                    line.put(COL_X, cp1251::formatRaw(" %11.3lf%1s", listedValue(dx, 3), mark(dx)));
                    line.put(COL_Y, cp1251::formatRaw(" %12.3lf%1s", listedValue(dy, 3), mark(dy)));
                }
                // Without a height on both sides the column stays blank and estimate 24 gets no
                // value, while the plan differences still count.
                if (HasPointHeight(H) && HasPointHeight(T.H)) {
                    const double dh = T.H - H;
                    if (measured) series.add(3, dh * 1000.0);
                    line.put(COL_H, cp1251::formatRaw(" %9.3lf%1s", listedValue(dh, 3), mark(dh)));
                }
            }
            f.write(line.text() + "\n");
        }
    }
    if (tableFull)
        s.protocolText += cp1251::format("      ---> Таблицата на подробните точки е пълна! Изчислени %d точки.\n", stored);
    for (int e = 0; e < 4; ++e) {
        const int slot = 21 + e;
        // Each slot is cleared before Fin receives its series, so that no value of an earlier run
        // remains. The listing and the protocol lines below read these slots and must come after
        // this loop.
        clearEstimate(s, slot);
        Fin(s, slot, series.n[e], series.v[e].data());
    }
    for (int slot = 21; slot <= 24; ++slot) s.listingFile.write(formatStatistics(s, slot));
    s.listingFile.printf("\n\n%80s\n%79s/\n\n", cp1251::lit("Обработил:...................."),
                         ("/" + s.commDat.user).c_str());
    s.protocolText += cp1251::format("            Брой станции: %d\n", stationsComputed);
    s.protocolText += cp1251::format("            Брой изчислени подробни точки: %d \n", stored);
    const AccuracyEstimate* e = s.accuracyEstimates;
    s.protocolText += cp1251::format("             - ср. кв. грешка от абрисите  do:  %4.1f[cc]\n", static_cast<double>(e[21].rms));
    s.protocolText += cp1251::format("             - ср. кв. грешка от разликите dx:  %4.1f[mm]\n", static_cast<double>(e[22].rms));
    s.protocolText += cp1251::format("             - ср. кв. грешка от разликите dy:  %4.1f[mm]\n", static_cast<double>(e[23].rms));
    s.protocolText += cp1251::format("             - ср. кв. грешка от разликите dh:  %4.1f[mm]\n", static_cast<double>(e[24].rms));
    // One past the last stored row, as the loops over detailPoints expect; with no point stored it
    // is 1.
    s.detailPointCount = stored + 1;
    return 1;
}
