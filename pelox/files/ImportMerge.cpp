#include "pelox/files/ImportMerge.h"

#include "pelox/platform/Cp1251.h"
#include "pelox/store/PointNumbers.h"
#include "pelox/store/PointParts.h"
#include "pelox/store/PointTexts.h"
#include "pelox/store/SurveyRanges.h"

#include <cmath>

namespace {

// Coordinates of 10^7 m carry a few 1e-9 m of binary representation error:
// a distance within a micrometre of the tolerance counts as at it, so that a
// point typed exactly the tolerance away is not near, in whichever direction.
constexpr double DISTANCE_RESOLUTION = 1e-6;

// A height of 0.000 m is a height (a benchmark on the datum); the plug-in
// has already turned the written form of "no height" into the marker.
bool hasHeight(const PointRecord& p) { return HasPointHeight(p.H); }

bool sameTypeAndSerial(std::uint32_t a, std::uint32_t b) {
    return registerType(a) == registerType(b) && registerSerial(a) == registerSerial(b);
}

// Position of the number among all positions, the unsorted tail that this
// merge appended included; failing that, of a point with the same type and
// serial in another class (the same point). 0 when absent.
int positionOf(const ProjectStore& store, std::uint32_t number) {
    int sameSerial = 0;
    for (int p = 1; p <= store.br_points; ++p) {
        const std::uint32_t registered = store.points[store.pointOrder[p]].number;
        if (registered == number) return p;
        if (sameSerial == 0 && sameTypeAndSerial(registered, number)) sameSerial = p;
    }
    return sameSerial;
}

double planeDistance(const PointRecord& a, const PointRecord& b) {
    return std::hypot(a.X - b.X, a.Y - b.Y);
}

// The position of the nearest point with a plan position closer than the
// tolerance (the lower position on equal distances); 0 when none.
int nearestWithin(const ProjectStore& store, const PointRecord& imported, double tolerance,
                  double& distance) {
    int best = 0;
    for (int p = 1; p <= store.br_points; ++p) {
        const PointRecord& registered = store.points[store.pointOrder[p]];
        if (!hasPlanPosition(registered)) continue;
        const double d = planeDistance(registered, imported);
        if (d < tolerance - DISTANCE_RESOLUTION && (best == 0 || d < distance)) {
            best = p;
            distance = d;
        }
    }
    return best;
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

// The replacements asked for, with their report words and counts. What the
// imported record does not have (a plan position, a height) replaces nothing.
void replaceAsAsked(PointRecord& target, const PointRecord& imported, bool coords, bool heights,
                    MergeCounts& counts, std::string& report) {
    if (coords && hasPlanPosition(imported)) {
        copyPlanPosition(target, imported);
        report += cp1251::lit("  заменени координати");
        ++counts.coordinatesReplaced;
    }
    if (heights && hasHeight(imported)) {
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
        if (!hasPlanPosition(imported) && !hasHeight(imported)) {
            report += cp1251::format("\nТочка %s без координати и кота - не е въведена",
                                     registerNumberText(imported.number).c_str());
            continue;
        }
        const int found = positionOf(store, imported.number);
        if (found > 0) {
            PointRecord& registered = store.points[store.pointOrder[found]];
            report += cp1251::format("\nДублиран номер %s", registerNumberText(imported.number).c_str());
            // A levelling row (plan class 9) or point has no position: no distance applies.
            if (hasPlanPosition(registered) && hasPlanPosition(imported))
                report += cp1251::format(" ds = %.3f", planeDistance(registered, imported));
            if (registered.number != imported.number)
                report += cp1251::format(" (клас %d в регистъра, %d във файла)", registerClass(registered.number),
                                         registerClass(imported.number));
            replaceAsAsked(registered, imported, options.bits & MERGE_DUP_COORDS,
                           options.bits & MERGE_DUP_HEIGHTS, counts, report);
            continue;
        }
        if ((options.bits & MERGE_PROXIMITY) && hasPlanPosition(imported)) {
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
