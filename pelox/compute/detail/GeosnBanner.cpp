/*
 * Writes the opening block of the survey listing: title, project header, coordinate and height
 * systems, a-priori accuracies and two counts. It only formats values into the listing file, which
 * Geosn has opened before the call, and changes no parameter.
 */
#include "pelox/compute/detail/Geosn.h"

#include "pelox/compute/core/ListingFrame.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <string>

void writeGeosnBanner(ProjectStore& s, int stationsWithDetails, int detailObservations) {
    TextFile& f = s.listingFile;
    writeBannerRows(s, "\n\t",
                    {"\t#                                                                    #\n",
                     "\t#                     ПОЛЯРНА ГЕОДЕЗИЧЕСКА СНИМКА                    #\n",
                     "\t#                                                                    #\n",
                     "\t#                                             PeloxWin v1.0.2 (Geosn)#\n"});
    writeProjectHeader(s);
    f.printf("%19s  %s\n\n", " ", s.koorDat.planSystem.c_str());
    // The zone is printed for the 1970 plan system only.
    if (s.koorDat.planSystem == planSystem1970())
        writeParameter(s, "Зона......................................", " %d\n\n", static_cast<int>(s.koorDat.zone));
    f.printf("%19s  Височинна система - %s\n\n", " ", s.koorDat.heightSystem.c_str());
    const NetworkParams& p = s.params;
    // The accuracies are rounded to whole units in print only: an error of 2.6 appears as 3, while
    // the computation goes on using 2.6.
    writeParameter(s, "Средна квадратна грешка за посока.........", " %.0f[cc]\n\n", static_cast<double>(p.Mr));
    writeParameter(s, "Константи на далекомера...................", " a=%.0f,  b=%.0f,  c=%.0f\n\n",
                   static_cast<double>(p.a), static_cast<double>(p.b), static_cast<double>(p.c));
    writeParameter(s, "Точност на центриране на инструмента......", " %.0f[mm]\n\n", static_cast<double>(p.tci));
    writeParameter(s, "Точност на центриране на сигнала..........", " %.0f[mm]\n\n", static_cast<double>(p.tcs));
    writeParameter(s, "Средна квадратна грешка за зенитен ъгъл:..", " %.0f[cc]\n\n", static_cast<double>(p.Mz));
    writeParameter(s, "Средна квадратна грешка за превишение:....", " %.0f[mm]\n\n", static_cast<double>(p.mdh));
    writeParameter(s, "Точност на височината на инструмента:.....", " %.0f[mm]\n\n", static_cast<double>(p.tvi));
    writeParameter(s, "Точност на височината на сигнала:.........", " %.0f[mm]\n\n", static_cast<double>(p.tvs));
    // Both counts are taken before any station is computed. Stations or observations skipped later
    // are still included, so the final number of stored points can be smaller.
    writeParameter(s, "Брой станции с подробни точки:............", " %d\n\n", stationsWithDetails);
    writeParameter(s, "Брой измерени подробни точки:.............", " %d\n\n", detailObservations);
    // The form feed puts the first station on a new page.
    f.write("\n\n\f");
}
