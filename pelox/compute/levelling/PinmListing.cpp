/*
 * Writes the listing of the adjustment as fixed-width text into listingFile. writePinmBanner fills
 * the first page with the units and the weight model; writePinmResults follows with the adjusted
 * height differences, the accuracy figures, the given benchmarks and the new points. The results
 * are read from Stn and from Nh row 0, so the accuracy estimate has to run first. Page breaks are
 * made by hand: L counts the lines used on the page and P is the page number, and both carry over
 * from one section to the next.
 */
#include "pelox/compute/levelling/Pinm.h"

#include "pelox/compute/core/AdjustmentTesting.h"
#include "pelox/compute/core/FixedFormat.h"
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/levelling/LevelLine.h"
#include "pelox/compute/levelling/Ponm.h"
#include "pelox/platform/Cp1251.h"

#include <cmath>
#include <string>

using namespace levelling;

namespace {

// Stands in the page headings of the results. The banner carries the same version inside its own
// literal, so the two must be changed together.
const char* const VERSION = "PeloxWin v1.0.2";

// Weight-model paragraphs of the banner.
const char* const MODEL_HEADING = "\n           Избраният модел на тежестите е : \n";
const char* const UNIT_WEIGHT = "           Единицата тежест е за измерено превишение с посочените по-горе\n";
const char* const NOT_COUNTED = "           условия. В тежестите на измерените превишения не се отчита: \n";
const char* const COUNTED = "           условия. В тежестите на измерените превишения  се отчитат: \n";
const char* const SETS_ITEM = "            - броя на измерванията; \n";
// Ends with the blank lines that close the paragraph, so it has to be the last item printed.
const char* const HEIGHTS_ITEM = "            - точността на измерване височината на инструмента и сигнала.\n\n\n";
const char* const HEIGHTS_ONLY_ITEM =
    "            - броя на измерванията, а само влиянието точността на измерване \n"
    "              на височината на инструмента и сигнала.\n\n\n";

// Each paragraph is put together from a lead-in, counted or not counted, and the items it applies
// to. The wording must agree with the weights in use: the odd models count the number of sets, and
// models 2 and 3 take in the instrument and signal heights.
void writeTrigModel(TextFile& f, int model) {
    f.printf("%s", cp1251::lit(MODEL_HEADING));
    f.printf("%s", cp1251::lit(UNIT_WEIGHT));
    switch (model) {
    // One item is counted and the other is not, so this model needs a second lead-in between them.
    case 1:  // sets counted, instrument and signal heights not
        f.printf("%s%s", cp1251::lit(COUNTED), cp1251::lit(SETS_ITEM));
        f.printf("%s%s", cp1251::lit("           В тежестите на измерените превишения не се отчита: \n"),
                 cp1251::lit(HEIGHTS_ITEM));
        break;
    case 2:  // instrument and signal heights only
        f.printf("%s%s", cp1251::lit(NOT_COUNTED), cp1251::lit(HEIGHTS_ONLY_ITEM));
        break;
    case 3:  // both
        f.printf("%s%s%s", cp1251::lit(COUNTED), cp1251::lit(SETS_ITEM), cp1251::lit(HEIGHTS_ITEM));
        break;
    default:  // neither
        f.printf("%s%s%s", cp1251::lit(NOT_COUNTED), cp1251::lit(SETS_ITEM), cp1251::lit(HEIGHTS_ITEM));
        break;
    }
}

}  // namespace

void writePinmBanner(ProjectStore& s) {
    TextFile& f = s.listingFile;
    writeBannerRows(s, "\n\n\n\t",
                    {"\t#                                                                    #\n",
                     "\t#            ПАРАМЕТРИЧНО ИЗРАВНЕНИЕ НА НИВЕЛАЧНА МРЕЖА              #\n",
                     "\t#                                                                    #\n",
                     "\t#                                             PeloxWin v1.0.2 (Pinm) #\n"});
    writeProjectHeader(s);
    f.printf("%33s\n\n", cp1251::lit("ДИМЕНСИИ:"));
    f.printf("%63s  %s\n\n", cp1251::lit("Коти и превишения......................"), cp1251::lit("метри;"));
    f.printf("%63s  %s\n\n", cp1251::lit("Разстояния............................."), cp1251::lit("метри;"));
    f.printf("%63s  %s\n\n", cp1251::lit("Поправки..............................."), cp1251::lit("милиметри;"));
    f.printf("%63s  %s\n\n", cp1251::lit("Средни кв. грешки за превишения........"), cp1251::lit("милиметри;"));
    // The distance to which the error of unit weight refers. writePinmResults scales Me from the
    // same value, so the banner and the table of errors by distance agree.
    const double S0 = s.meanLevelDistance;
    if (s.trigLevelling > 0) {
        f.printf("\n\n\n                     ТРИГОНОМЕТРИЧНА НИВЕЛАЦИЯ\n\n");
        f.printf("              В изравнението участват усреднените стойности от \n"
                 "             многократно измерените превишения (ако има такива).\n"
                 "              Средната квадратна грешка за единица тежест е за \n"
                 "             разстояние S=%.1lfm и зенитен ъгъл Z=100g. \n"
                 "              В средната квадратна грешка за единица тежест не е \n"
                 "             включено влиянието на грешката от измерването височината\n"
                 "             на инструмента и сигнала. \n\n",
                 S0);
        writeTrigModel(f, s.heightWeightModel);
    } else {
        f.printf("\n                     ГЕОМЕТРИЧНА НИВЕЛАЦИЯ\n\n");
        f.printf("             В изравненито участват усреднените стойности от \n"
                 "           многократно измерените превишения (ако има такива).\n"
                 "           Средната квадратна грешка за единица тежест е за \n"
                 "           разстояние S=%8.1lfm",
                 S0);
        // The same odd and even rule as in the accuracy estimate, where odd models bring the
        // repeated measurements into Me.
        if (s.heightWeightModel % 2 == 1)
            f.printf("           В тежестите се отчита броя на измерванията.\n\n\n");
        else
            f.printf("           В тежестите нe се отчита броя на измерванията.\n");
    }
    // Ends the banner page. The results therefore begin with their heading on page 2 and send no
    // form feed of their own before it.
    f.write("\f");
}

int writePinmResults(ProjectStore& s, const adjtest::Report* report) {
    TextFile& f = s.listingFile;
    const int N = s.networkPointCount;
    // Head and rule are built once because every page of the table repeats them.
    const std::string head = formatHeightTableHead(s);
    const std::string rule = formatHeightTableEnd();
    int L = 9, P = 2;
    f.printf("%33s стр.- %d - %17s%8s \n\n", " ", P, " ", VERSION);
    f.printf("%14s Р Е З У Л Т А Т И   О Т  И З Р А В Н Е Н И Е Т О \n", " ");
    f.write("\n\n" + head);
    double largest = 0.0;
    for (int k = 1; k < N; ++k) {
        const int e = s.pathList[k];
        if (e < 1 || e >= N) continue;
        int c = 0;
        // Rows with k below 1 carry no observation. A station that has no others is left out
        // entirely, without even its separator line.
        for (int r = nhBegin(s, e); r < nhEnd(s, e); ++r)
            if (s.Nh[r].k >= 1) ++c;
        if (c == 0) continue;
        // The station's rows and its separator are counted before they are written, so a station
        // moves to the next page as a whole. With L = 58 and 4 rows the count reaches 63, which is
        // over 62; the page is closed with the rule and L restarts at 7.
        L += c + 1;
        if (L > 62) {
            ++P;
            L = c + 3;
            f.write(rule);
            f.printf("\f%35sстр. - %d -%20s%8s\n", " ", P, " ", VERSION);
            f.write(head);
        }
        // Also carries the largest |v| from station to station, which is why the control sums that
        // print it come after this loop.
        f.write(formatHeightStationRows(s, e, largest));
    }
    f.write(rule);
    f.write("\f");
    ++P;
    L = 20;
    f.printf("%33s стр.-%3d - %17s%8s \n", " ", P, " ", VERSION);
    f.printf("\n\n %10s       О Ц Е Н К А   Н А   Т О Ч Н О С Т Т А \n\n", " ");
    const int n = s.unknownIndex[N] - 1;
    // Row 0 of Nh holds totals and not a height difference: h is [pvv], s is [pff] and mh is Me.
    f.printf("     Контролни суми и максимална по абсолютна стойност попрвака:\n"
             "     [pvv]=%9.0lf  [pff.%4d]=%9.0lf  |v|max=%7.1lf\n",
             s.Nh[0].h, n, s.Nh[0].s, largest);
    const double Me = s.Nh[0].mh;
    f.printf("\n      Средна квадратна грешка за единица тежест   Me = %.1lf[mm]\n\n", Me);
    if (report) f.write(adjtest::listingText(s, *report, adjtest::LEVELLING_UNITS) + "\n");
    const double S0 = s.meanLevelDistance;
    double m50 = 0.0, m100 = 0.0, m1000 = 0.0;
    // Without a mean distance there is nothing to scale from, and the three errors are printed as
    // 0.
    if (S0 > 0.0) {
        // Trigonometric errors grow with the distance, those of geometric levelling with its
        // square root; 1.41 and 3.16 are the rounded roots of 2 and 10. For Me = 10 mm and S0 =
        // 100 m the first gives 5, 10 and 100 mm, the second about 7.1, 10.0 and 31.5 mm.
        if (s.trigLevelling > 0) {
            m50 = Me * 50.0 / S0;
            m100 = 2.0 * m50;
            m1000 = 10.0 * m100;
        } else {
            m50 = Me * std::sqrt(50.0 / S0);
            m100 = 1.41 * m50;
            m1000 = 3.16 * m100;
        }
    }
    f.printf("     Средната квадратна грешка за измерено превишение \n"
             "     без да е включено влиянието на грешката от измерването\n"
             "     на височината на инструмента и сигнала е:\n"
             "     - за разстояние   50 метра mr=%6.1lf\n"
             "     - за разстояние  100 метра mr=%6.1lf\n"
             "     - за разстояние 1000 метра mr=%6.1lf\n",
             m50, m100, m1000);

    f.printf("\n\n\n\t           СПИСЪК НА ДАДЕНИТЕ РЕПЕРИ \n");
    f.printf("\t       No      Име(клас)   клас H       H     \n");
    int number = 0;
    for (int i = 1; i < N; ++i) {
        // Points without a height are passed over before numbering, so the numbers in the list
        // have no gaps.
        if (!pointHasHeight(s, i) || !isBenchmark(s, i)) continue;
        ++number;
        if (++L > 65) {
            ++P;
            L = 5;
            f.printf("\f%39s стр.-%3d - %17s%8s \n", " ", P, " ", VERSION);
        }
        f.printf("\t     %4d   %12s  %4d  %12.5lf  \n", number, stnName(s, i).c_str(), s.Stn[i].heightClass, s.Stn[i].H);
    }

    // Shared by the start of the list and by each page break inside it.
    auto newHeading = [&] {
        f.printf("\n\t %16s СПИСЪК НА НОВИТЕ РЕПЕРИ\n \t%5s No %4s Име(клас) клас H %5s H %7s mh \n", " ", " ", " ",
                 " ", " ");
    };
    newHeading();
    L += 4;
    if (L > 65) {
        ++P;
        L = 5;
        f.printf("\f%33s стр.-%3d - %17s%8s \n", " ", P, " ", VERSION);
    }
    number = 0;
    int worst = 0, worstNumber = 0;
    double worstMh = 0.0;
    // The lines go out a page at a time.
    std::string lines;
    for (int i = 1; i < N; ++i) {
        if (!pointHasHeight(s, i) || isBenchmark(s, i)) continue;
        ++number;
        if (++L > 65) {
            ++P;
            L = 5;
            // The collected lines belong to the page being closed and must go out before the form
            // feed, or they would land under the next heading.
            f.write(lines);
            lines.clear();
            f.printf("\f%33s стр.-%3d - %17s%8s \n", " ", P, " ", VERSION);
            newHeading();
        }
        // Strictly greater, so of several equal errors the first point is named. A new point that
        // is no unknown has mh = 0 from the accuracy estimate and is listed but cannot be the
        // worst. worstNumber keeps the point's number in this list, so the closing line leads back
        // to its row.
        if (s.Stn[i].mh > worstMh) {
            worstMh = s.Stn[i].mh;
            worst = i;
            worstNumber = number;
        }
        // "\t     %4d   %12s  %4d  %12.5lf %7.2f \n"
        lines += "\t     ";
        appendRight(lines, std::to_string(number), 4);
        lines += "   ";
        appendRight(lines, stnName(s, i), 12);
        lines += "  ";
        appendRight(lines, std::to_string(s.Stn[i].heightClass), 4);
        lines += "  ";
        appendPrintfFixed(lines, s.Stn[i].H, 12, 5);
        lines += ' ';
        appendPrintfFixed(lines, s.Stn[i].mh, 7, 2);
        lines += " \n";
    }
    // Writes the last page's lines, which no page break has flushed.
    f.write(lines);
    // Without any error there is no point to name.
    if (worst > 0)
        f.printf("\n     Максимална средна квадратна грешка mh= %7.2lf в т.%s %d\n", worstMh, stnName(s, worst).c_str(),
                 worstNumber);
    writeClosingLines(s);
    return 1;
}
