/*
 * Writes the listing of a plan adjustment to s.listingFile. writePipmBanner comes first and ends
 * its page with a form feed; writePipmResults then adds the station tables, the accuracy figures
 * and the lists of given and new points. The figures come from the project store, where row 0 of
 * Np and Nd carries totals of the whole adjustment instead of an observation, so the adjustment
 * has to be finished before the results are written. Station tables and error ellipses are
 * computed elsewhere, by formatStationTable and errorEllipse; the page breaks in the list of new
 * points are found here by counting lines.
 */
#include "pelox/compute/core/FixedFormat.h"
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/PlanNetwork.h"
#include "pelox/compute/plan/Pipm.h"
#include "pelox/compute/plan/PipmSteps.h"
#include "pelox/compute/solver/EnvelopeNetwork.h"
#include "pelox/platform/Cp1251.h"

#include <cmath>
#include <string>

using namespace envelope;

namespace pipm {

namespace {

// The model number acts like two switches: 1 brings the number of repetitions into the weights, 2
// the centring errors, and 3 both. Any other number, 0 included, gets the default text, which says
// that neither is considered. The texts are string literals, so the caller has nothing to free.
const char* weightModelText(int model) {
    switch (model) {
    case 1:
        return "       Единицата тежест - еднократно измерена посока \n"
               "       В тежестите на измерените ъгли и дължини: \n"
               "          - се отчита  броя на измерванията;\n"
               "          - не се отчитат грешките от центриране на инструмента и сигнала. \n";
    case 2:
        // The "e" of "нe" is a Latin letter in the system's text.
        return "       Единицата тежест - измерена посока (средноаритметичната стойност)\n"
               "       В тежестите на измерените ъгли и дължини:\n"
               "          - нe се отчита броя на измерванията\n"
               "          - отчита се влиянието точността на центриране на инструмента и сигнала.\n";
    case 3:
        return "       Единицата тежест - едно насочване и отчитане \n"
               "       В тежестите на измерените ъгли и дължини  се отчитат:\n"
               "          - броя на измерванията\n"
               "          - влиянието точността на центриране на инструмента и сигнала.\n"
               "       Средната квадратна грешка за единица тежест трябва да \n"
               "       се получи близка до проспектната точност на инструмента. \n";
    default:
        return "       Единицата тежест - измерена посока. \n"
               "       В тежестите на измерените ъгли и дължини не се отчитат: \n"
               "         - броя на измерванията; \n"
               "         - влиянието точността на центриране на инструмента и сигнала. \n";
    }
}

const char* const NEW_POINTS_TITLE =
    "\n                          СПИСЪК НА НОВИТЕ ТОЧКИ\n"
    "          (Полуоси на елипсите на грешките при доверителна вероятност 68%)\n";
const char* const NEW_POINTS_COLUMNS =
    "  No   Име(клас)         X       mx         Y       my    ms    Rmax  Rmin   Fi\n";
// A row that would take the line counter past this value starts the count again.
const int PAGE_LINES = 63;

// Called before the first new point and again after each page break, so that every page of the
// list has its own column titles.
void writeNewPointsHead(TextFile& f) {
    f.write(cp1251::lit(NEW_POINTS_TITLE));
    f.write(std::string(80, '-') + "\n");
    f.write(cp1251::lit(NEW_POINTS_COLUMNS));
}

// The error of a direction observed in one face at distance `metres`, with
// the centring of instrument and signal, at the adjustment's accuracy.
double faceError(const ProjectStore& s, double Me, double inverseSquare) {
    // The negated test also catches a NaN, which a plain comparison with zero would let through to
    // the division.
    if (!(s.m0Squared > 0.0)) return 0.0;
    // The centring share falls with the square of the distance. With Me = 10, m0Squared = 100 and
    // centringVarianceCc = 750000, the argument 0.0004 (50 m) adds 300 and gives 10 * sqrt(400 /
    // 100) = 20, while 0.000001 (1000 m) adds 0.75 and gives about 10.04.
    return finiteOr0(Me * std::sqrt((s.m0Squared + s.centringVarianceCc * inverseSquare) / s.m0Squared));
}

}  // namespace

void writePipmBanner(ProjectStore& s) {
    TextFile& f = s.listingFile;
    writeBanner(s, {"             ПАРАМЕТРИЧНО ИЗРАВНЕНИЕ НА ПЛАНОВА МРЕЖА               "}, "Pipm");
    writeProjectHeader(s);
    // The field widths count bytes, not letters, so the labels pass through cp1251::lit before
    // they are padded: with one byte per letter the columns line up.
    f.printf("%31s\n\n", cp1251::lit("ДИМЕНСИИ:"));
    f.printf("%61s  %s\n\n", cp1251::lit("Посоки и ъгли.........................."), cp1251::lit("гради;"));
    f.printf("%61s  %s\n\n", cp1251::lit("Поправки и ср. кв. граешки за посоки..."), cp1251::lit("сантисантигради;"));
    f.printf("%61s  %s\n\n", cp1251::lit("Разстояния и координати................"), cp1251::lit("метри;"));
    f.printf("%61s  %s\n\n", cp1251::lit("Поправки и СКГ за разст. и координати.."), cp1251::lit("милиметри;"));
    f.printf("\n     Избраният модел на тежестите е: \n");
    f.write(cp1251::lit(weightModelText(s.planWeightModel)));
    f.printf("\n     ЗАБЕЛЕЖКА:\n");
    f.printf("      В изравнението участват осреднените стойности от\n");
    f.printf("      многократните измервания (ако има такива).\n\f\n");
}

int writePipmResults(ProjectStore& s, const adjtest::Report* report) {
    TextFile& f = s.listingFile;
    const int N = s.networkPointCount;
    const double Me = s.Np[0].mAlpha;
    f.printf("%14s Р Е З У Л Т А Т И   О Т  И З Р А В Н Е Н И Е Т О \n\n", " ");
    double maxResidual = 0.0, maxNormResidual = 0.0;
    // These tables have to come before the control sums, because formatStationTable raises the two
    // maxima that are printed there. Points without observations are passed over, since the
    // function has only a message for them and no table.
    for (int e = 1; e < N; ++e)
        if (hasDirections(s, e) || ndEnd(s, e) > ndBegin(s, e))
            f.write(formatStationTable(s, e, &maxResidual, &maxNormResidual));

    f.printf("\n\n %10s       О Ц Е Н К А   Н А   Т О Ч Н О С Т Т А \n\n", " ");
    f.printf("     Контролни суми и максимална по абсолютна стойност попрвака:\n"
             "       [pvv]=%9.1lf   [pff.%4d]=%9.1lf   |v|max=%7.1lf   (nor)|v|max=%7.1lf\n",
             finiteOr0(s.Np[0].p), unknownCount(s), finiteOr0(s.Nd[0].d), maxResidual, maxNormResidual);
    f.printf("\n     Средна квадратна грешка за единица тежест   Me = %-.1lf[cc]\n", Me);
    if (report) f.write(adjtest::listingText(s, *report, adjtest::PLAN_UNITS));
    f.printf("\n\n     Зададена точност на центриране:\n");
    f.printf("         - на инструмента  %4.1f[mm]\n", static_cast<double>(s.params.tci));
    f.printf("         - на сигнала      %4.1f[mm]\n", static_cast<double>(s.params.tcs));
    f.printf("     Средната квадратна грешка за измерена посока при едно \n"
             "     положение на тръбата с отчитане влиянието точността на \n"
             "     центриране на инструмента и сигнала е: \n"
             "        - за разстояние   50 метра   mr=%6.1lf\n"
             "        - за разстояние  100 метра   mr=%6.1lf\n"
             "        - за разстояние 1000 метра   mr=%6.1lf\n\f",
             faceError(s, Me, 0.0004), faceError(s, Me, 0.0001), faceError(s, Me, 0.000001));

    // Position on the current page. It is carried from the given points into the new ones, so that
    // the first page break there allows for what already stands above.
    int c = 4;
    f.printf("\n\n                        СПИСЪК НА ДАДЕНИТЕ ТОЧКИ\n");
    f.printf("              --------------------------------------------\n");
    f.printf("                 No    Име(клас)         X            Y     \n");
    // The lines of the two point lists go out a page at a time.
    std::string lines;
    // The number printed is the row i of Stn, so it jumps where a point is outside the plan
    // network. The list of new points prints a running ordinal instead.
    for (int i = 1; i < s.firstNewPoint && i < N; ++i) {
        if (!inPlanNetwork(s, i)) continue;
        if (++c > PAGE_LINES) c = 4;
        // "%19d %12s %12.3lf %12.3lf \n"
        appendRight(lines, std::to_string(i), 19);
        lines += ' ';
        appendRight(lines, networkPointName(s, s.Stn[i].number), 12);
        lines += ' ';
        appendPrintfFixed(lines, s.Stn[i].X, 12, 3);
        lines += ' ';
        appendPrintfFixed(lines, s.Stn[i].Y, 12, 3);
        lines += " \n";
    }
    // The buffer goes out before the closing rule, which is written straight to the file, and is
    // cleared so that the given points do not appear again among the new ones.
    f.write(lines);
    lines.clear();
    f.printf("              --------------------------------------------\n\n\n");

    // Allows for the rule above and the head below. With three given points c runs 4, 7, 14, so 49
    // new points fit before the first break and the 50th opens a page.
    c += 7;
    writeNewPointsHead(f);
    // Starting below zero lets the first listed point be taken even when its ms is 0. The strict
    // comparison further down keeps the earlier of two equal errors.
    double largestMs = -1.0;
    int largestRow = 0, largestOrdinal = 0;
    for (int i = s.firstNewPoint, ordinal = 0; i < N; ++i) {
        if (!inPlanNetwork(s, i)) continue;
        ++ordinal;
        // The gathered rows must be written before the form feed, or they would land under the
        // next head. The value 5 already counts the row being handled, so a full later page holds
        // 59 rows (5 to 63).
        if (++c > PAGE_LINES) {
            c = 5;
            f.write(lines);
            lines.clear();
            f.printf("\n\f%80s\n", "PeloxWin v1.01");
            writeNewPointsHead(f);
        }
        const NetworkPoint& p = s.Stn[i];
        const ErrorEllipse el = errorEllipse(Me, p.Qxx, p.Qyy, p.Qxy);
        // "%4d %11s %12.3lf %5.1f %12.3lf %5.1f %5.1lf  %6.1lf %5.1lf %5.1lf\n"
        appendRight(lines, std::to_string(ordinal), 4);
        lines += ' ';
        appendRight(lines, networkPointName(s, p.number), 11);
        // Separators and widths add up to 64 characters, which with the 16 of ordinal and name
        // make 80, the length of the dashed rules. A changed width has to be matched in the column
        // titles.
        const struct {
            const char* before;
            double value;
            int width, decimals;
        } fields[] = {{" ", p.X, 12, 3},  {" ", el.mx, 5, 1},    {" ", p.Y, 12, 3},    {" ", el.my, 5, 1},
                      {" ", el.ms, 5, 1}, {"  ", el.rmax, 6, 1}, {" ", el.rmin, 5, 1}, {" ", el.fi, 5, 1}};
        for (const auto& field : fields) {
            lines += field.before;
            appendPrintfFixed(lines, field.value, field.width, field.decimals);
        }
        lines += '\n';
        if (el.ms > largestMs) {
            largestMs = el.ms;
            largestRow = i;
            largestOrdinal = ordinal;
        }
    }
    f.write(lines);
    f.write(std::string(80, '-') + "\n");
    // Without new points there is no largest error to name.
    if (largestRow > 0)
        f.printf("\n      Максимална ср. кв. грешка ms = %-.2lf  в  %s пореден номер %d\n", largestMs,
                 networkPointName(s, s.Stn[largestRow].number).c_str(), largestOrdinal);
    writeClosingLines(s);
    return 1;
}

}  // namespace pipm
