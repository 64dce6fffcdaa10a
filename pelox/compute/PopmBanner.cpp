/*
 * Writes the opening part of the plan network listing: titles, then the accuracies the adjustment
 * starts from, then the counts of points and observations. The counts are read from the store's
 * tables, so these must be filled first.
 */
#include "pelox/compute/ListingFrame.h"
#include "pelox/compute/Popm.h"

void writePopmBanner(ProjectStore& s) {
    const NetworkParams& par = s.params;
    writeBanner(s, {"             ПРЕДВАРИТЕЛНА ОБРАБОТКА НА ПЛАНОВА МРЕЖА               "}, "Popm");
    writeProjectHeader(s);
    writePlanSection(s);
    // The zone is printed only when the stored cp1251 name matches this text exactly.
    if (s.koorDat.planSystem == cp1251::lit("Координатна система - 1970г."))
        writeParameter(s, "Зона......................................", " %d\n\n", s.koorDat.zone);
    writeParameter(s, "Клас на плновата мрежа....................", " %d\n\n", par.Klasp);
    writeParameter(s, "Средна квадратна грешка за посока.........", " %.0f[cc]\n\n", s.m0);
    writeParameter(s, "Константи на далекомера...................", " a=%.0f,  b=%.0f\n\n", par.a, par.b);
    writeParameter(s, "Точност на центриране на инструмента......", " %.0f[mm]\n\n", par.tci);
    writeParameter(s, "Точност на центриране на сигнала..........", " %.0f[mm]\n\n", par.tcs);
    // Given points come first, from index 1: firstNewPoint 4 and networkPointCount 10 mean 3 given
    // and 6 new points.
    writeCount(s, "Брой дадени точки.........................", s.firstNewPoint - 1, "Няма дадени точки!!!");
    writeCount(s, "Брой новоопределяеми точки................", s.networkPointCount - s.firstNewPoint,
               "Няма нови точки!!!");
    // This entry lies one past the last point, so its firstNp and firstNd are one past the last
    // rows, hence the - 1 below.
    const NetworkPoint& end = s.Stn[s.networkPointCount];
    writeParameter(s, "Брой отчетени посоки......................", " %d\n\n", s.Np[end.firstNp].k);
    writeParameter(s, "Брой измерени посоки в мрежата............", " %d\n\n", end.firstNp - 1);
    writeParameter(s, "Брой отчетени разстояния..................", " %d\n\n", s.Nd[end.firstNd].k);
    writeParameter(s, "Брой измерени разстояния в мрежата........", " %d\n\n\f\n", end.firstNd - 1);
}
