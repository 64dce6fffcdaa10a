#include "pelox/files/ImportMerge.h"

#include "pelox/platform/Cp1251.h"
#include "pelox/store/PointTexts.h"

#include <cmath>

namespace {

// Position of the number among all positions, the unsorted tail that this
// merge appended included; 0 when absent.
int positionOf(const ProjectStore& store, std::uint32_t number) {
    for (int p = 1; p <= store.br_points; ++p)
        if (store.points[store.pointOrder[p]].number == number) return p;
    return 0;
}

double planeDistance(const PointRecord& a, const PointRecord& b) {
    return std::hypot(a.X - b.X, a.Y - b.Y);
}

// The position of the nearest point closer than the tolerance (the lower
// position on equal distances); 0 when none.
int nearestWithin(const ProjectStore& store, const PointRecord& imported, double tolerance,
                  double& distance) {
    int best = 0;
    for (int p = 1; p <= store.br_points; ++p) {
        const double d = planeDistance(store.points[store.pointOrder[p]], imported);
        if (d < tolerance && (best == 0 || d < distance)) {
            best = p;
            distance = d;
        }
    }
    return best;
}

void replaceCoordinates(PointRecord& target, const PointRecord& from) {
    target.X = from.X;
    target.Y = from.Y;
    target.mx = from.mx;
    target.my = from.my;
    target.r = from.r;
}

// Replaces the heights and returns dh = the height before minus the imported one.
double replaceHeights(PointRecord& target, const PointRecord& from) {
    const double dh = target.H - from.H;
    target.H = from.H;
    target.He = from.He;
    target.mh = from.mh;
    target.mhe = from.mhe;
    return dh;
}

// The replacements asked for, with their report words and counts.
void replaceAsAsked(PointRecord& target, const PointRecord& imported, bool coords, bool heights,
                    MergeCounts& counts, std::string& report) {
    if (coords) {
        replaceCoordinates(target, imported);
        report += cp1251::lit("  заменени координати");
        ++counts.coordinatesReplaced;
    }
    if (heights) {
        const double dh = replaceHeights(target, imported);
        report += cp1251::format(" заменена кота dh = %.3f", dh);
        ++counts.heightsReplaced;
    }
}

}  // namespace

MergeCounts mergeImportedPoints(ProjectStore& store, const PointRecord* records, int count,
                                const MergeOptions& options, std::string& report) {
    MergeCounts counts;
    const std::int32_t modifiedBefore = store.projectModified;
    bool full = false;
    for (int i = 0; i < count; ++i) {
        const PointRecord& imported = records[i];
        const int found = positionOf(store, imported.number);
        if (found > 0) {
            PointRecord& registered = store.points[store.pointOrder[found]];
            report += cp1251::format("\nДублиран номер %s ds = %.3f",
                                     registerNumberText(imported.number).c_str(),
                                     planeDistance(registered, imported));
            replaceAsAsked(registered, imported, options.bits & MERGE_DUP_COORDS,
                           options.bits & MERGE_DUP_HEIGHTS, counts, report);
            continue;
        }
        if (options.bits & MERGE_PROXIMITY) {
            double d = 0.0;
            const int near = nearestWithin(store, imported, options.tolerance, d);
            if (near > 0) {
                PointRecord& registered = store.points[store.pointOrder[near]];
                report += cp1251::format("\nБлизки точки %s <-> %s ds = %.3f",
                                         registerNumberText(registered.number).c_str(),
                                         registerNumberText(imported.number).c_str(), d);
                replaceAsAsked(registered, imported, options.bits & MERGE_NEAR_COORDS,
                               options.bits & MERGE_NEAR_HEIGHTS, counts, report);
                continue;
            }
        }
        if (!(options.bits & MERGE_ADD_NEW)) continue;
        if (full || store.insertPointAt(imported, store.br_points + 1) != REGISTER_OK) {
            if (!full) report += cp1251::format("\n%s!", registerFullText());
            full = true;
            report += cp1251::format("\nНе е добавена точка %s",
                                     registerNumberText(imported.number).c_str());
            continue;
        }
        ++counts.added;
    }
    report += cp1251::format("\nДобавени точки: %dбр.\nЗаменени координати: %dбр.\nЗаменени коти:%dбр.",
                             counts.added, counts.coordinatesReplaced, counts.heightsReplaced);
    store.projectModified = modifiedBefore;
    return counts;
}
