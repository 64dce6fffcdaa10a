/*
 * Writes the opening of the listing: the title box, the project header and the parameters of the
 * height network with its point and measurement counts. The counts are taken from the store at the
 * time of the call. Ponm therefore calls it after demoting benchmarks without a height and before
 * Fppoh adds reverse rows.
 */
#include "pelox/compute/levelling/Ponm.h"

#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/levelling/LevelLine.h"
#include "pelox/platform/Cp1251.h"

#include <string>

using namespace levelling;


void writePonmBanner(ProjectStore& s) {
    writeBannerRows(s, "\n\t",
                    {"\t#                                                                    #\n",
                     "\t#            ПРЕДВАРИТЕЛНА ОБРАБОТКА НА НИВЕЛАЧНА МРЕЖА              #\n",
                     s.trigLevelling > 0 ? "\t#                   (тригонометрична нивелация)                      #\n"
                                         : "\t#                     (геометрична нивелация)                        #\n",
                     "\t#                                             PeloxWin v1.0.2 (Ponm) #\n"});
    writeProjectHeader(s);

    int given = 0, fresh = 0;
    // The conditional picks which counter to increment, so the two always add up to
    // networkPointCount - 1.
    for (int i = 1; i < s.networkPointCount; ++i) (isBenchmark(s, i) ? given : fresh) += 1;
    writeHeightSection(s);
    writeParameter(s, "Клас на височинната мрежа:................", " %d\n\n", static_cast<int>(s.params.Klasv));
    writeParameter(s, "Средна квадратна грешка за зенитен ъгъл:..", " %.0f[cc]\n\n", static_cast<double>(s.params.Mz));
    writeParameter(s, "Средна квадратна грешка за превишение:....", " %.0f[mm]\n\n", static_cast<double>(s.params.mdh));
    writeParameter(s, "Точност на височината на инструмента:.....", " %.0f[mm]\n\n", static_cast<double>(s.params.tvi));
    writeParameter(s, "Точност на височината на сигнала:.........", " %.0f[mm]\n\n", static_cast<double>(s.params.tvs));
    writeCount(s, "Брой дадени репери:.......................", given, "Няма дадени репери!!!", "\n\n", "\n\n");
    writeCount(s, "Брой новоопределяеми точки................", fresh, "Няма нови точки!!!", "\n\n", "\n\n\n");
    const int endRow = nhEndRow(s);
    // The row just past the last measurement carries a total in its k; Fppoh moves this row along
    // when it inserts.
    writeParameter(s, "Брой отчетени первишения..................", " %d\n\n", s.Nh[endRow].k);
    // Rows are numbered from 1, so an end row of 8 means 7 measured differences.
    writeParameter(s, "Брой измерени превишения в мрежата........", " %d\n\f\n", endRow - 1);
}
