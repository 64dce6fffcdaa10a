// The network point table of Pogi: given points from the register, the sort
// by number through pgm.tmp and the report of duplicated stations.
#include "pelox/compute/core/ComputeConstants.h"
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/PointOrder.h"
#include "pelox/compute/core/Sorting.h"
#include "pelox/compute/pogi/Pogi.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/PointNumbers.h"
#include "pelox/store/PointParts.h"
#include "pelox/store/SurveyRanges.h"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Used in syncDpiStn to refuse a register entry of a higher class before that class is multiplied
// into p.number.
constexpr int MAX_CLASS = 21;          // class 22 overflows a PointNumber
// Sortinf writes and reads each measurement with this length. Both sides must agree, or the rows
// after the first are read shifted.
constexpr size_t MEASURE_BYTES = 70;   // a Dpi row in pgm.tmp: all but the last 2 bytes

// Row networkPointCount of Stn is a closing row without a point: its firstDpi is one past the last
// used Dpi row. The block of row i therefore runs from Stn[i].firstDpi to Stn[i + 1].firstDpi - 1,
// for the last point too.
int dpiEnd(const ProjectStore& s) { return s.Stn[s.networkPointCount].firstDpi; }

// Position of an unsigned key in the ascending list[1..n], else 0.
int findRegisterNumber(const std::vector<std::uint32_t>& list, int n, std::uint32_t key) {
    // Slot 0 is left out of the search, so a found position is at least 1 and serves as the index
    // into the pointer list sorted alongside. Among equal keys lower_bound gives the first.
    const auto first = list.begin() + 1, last = list.begin() + 1 + n;
    const auto it = std::lower_bound(first, last, key);
    return it != last && *it == key ? static_cast<int>(it - list.begin()) : 0;
}

}  // namespace

// Works in three passes: points are reset and targets tied to their rows, then each point is
// looked up in the register, and at the end the final numbers are copied to the targets. A faulty
// point is counted and the loop goes on, so one run can report several before it returns -1; Stn
// is partly filled by then.
int syncDpiStn(ProjectStore& s) {
    const int count = s.networkPointCount;
    const int end = dpiEnd(s);
    const NetworkParams& par = s.params;
    for (int i = 1; i < count; ++i) {
        NetworkPoint& p = s.Stn[i];
        p.Qxx = p.Qyy = p.Qxy = p.mh = 0.0f;
        p.X = p.Y = 0.0;
        // Klasv stands for a height that is not given. A point the register does not supply keeps
        // it, and writePogiSummary does not count it as a benchmark.
        p.heightClass = par.Klasv;
        p.H = compute::NO_HEIGHT;
        p.orientation = compute::NO_ORIENTATION;
    }

    std::vector<int> sortedNumbers;
    // targetRow has to be set while the targets and Stn still hold matching numbers. The loops
    // below may change the class inside p.number, after which a search for the old target number
    // could miss its row.
    sortRowsByNumber(s, s.unknownIndex, sortedNumbers);
    if (resolveTargetRows(s, s.unknownIndex, sortedNumbers) > 0) {
        s.protocolText += cp1251::format("      --->  Грешен алгоритъм при синхронизацията на Dpi->Stn?\?!!\n");
        return -2;
    }

    // The register by full number and by type and serial (both sorted, stable).
    const int nReg = std::clamp(s.br_points, 0, MAXREGISTER);
    std::vector<const PointRecord*> byFull(static_cast<size_t>(nReg) + 2, nullptr);
    for (int p = 1; p <= nReg; ++p) {
        const int slot = s.pointOrder[p];
        // An order entry outside 1..MAXPOINTS - 1 is pointed at record 0, so the sorts and lookups
        // meet no null pointer.
        byFull[p] = (slot >= 1 && slot < MAXPOINTS) ? &s.points[slot] : &s.points[0];
    }
    // Copied before byFull is sorted, so both lists start in the order of pointOrder, which the
    // stable sorts keep among equal keys.
    std::vector<const PointRecord*> byShort(byFull);
    // The number without its class, in the same form as rest below: type 2 with serial 15 gives
    // 2000015. Entries that differ only in class get equal keys.
    auto shortOf = [](const PointRecord* r) {
        return static_cast<int>(registerType(r->number) * 1000000u + registerSerial(r->number));
    };
    std::stable_sort(byFull.begin() + 1, byFull.begin() + 1 + nReg,
                     [](const PointRecord* a, const PointRecord* b) { return a->number < b->number; });
    std::stable_sort(byShort.begin() + 1, byShort.begin() + 1 + nReg,
                     [&](const PointRecord* a, const PointRecord* b) { return shortOf(a) < shortOf(b); });
    std::vector<std::uint32_t> full(static_cast<size_t>(nReg) + 2, 0);
    // Short numbers with a value before the first and after the last entry
    // that matches no point.
    std::vector<int> shortSorted(static_cast<size_t>(nReg) + 2, -1);
    for (int p = 1; p <= nReg; ++p) {
        full[p] = byFull[p]->number;
        shortSorted[p] = shortOf(byShort[p]);
    }

    int errors = 0;
    for (int i = 1; i < count; ++i) {
        NetworkPoint& p = s.Stn[i];
        const int cls = pointClass(p.number);
        const int rest = p.number % CLASS_FACTOR_P;
        const PointRecord* taken = nullptr;
        bool ambiguous = false;
        // A number that carries a class is searched in full. With a class below Klasp the point
        // counts as given, so a missing entry is an error; with Klasp or above it stays a new
        // point without a message.
        if (cls > 0) {
            const std::uint32_t key = makeRegisterNumber(static_cast<std::uint32_t>(rest / TYPE_FACTOR_P),
                                                         static_cast<std::uint32_t>(cls),
                                                         static_cast<std::uint32_t>(rest % TYPE_FACTOR_P));
            const int pos = findRegisterNumber(full, nReg, key);
            if (pos > 0) {
                taken = byFull[pos];
            } else if (cls < par.Klasp) {
                s.protocolText += cp1251::format("      ---> Точка %s е дадена, но няма зададени координати. \n",
                                                 networkPointName(s, p.number).c_str());
                ++errors;
            }
        }
        // Numbers without a class come here directly. A given point that was not found in full is
        // searched too, but its error is already counted and the result stays -1.
        if (!taken && cls < par.Klasp) {
            const int pos = findSorted(shortSorted.data(), rest, 1, nReg);
            if (pos > 0) {
                taken = byShort[pos];
                // Equal short numbers stand side by side, so both neighbours are enough to reveal
                // a second candidate wherever findSorted landed. With 2000015, 2000015, 2000016
                // either of the first two positions is ambiguous.
                if (shortSorted[pos - 1] == rest || shortSorted[pos + 1] == rest) {
                    ambiguous = true;
                    ++errors;
                }
            }
        }
        if (taken) {
            const int regClass = static_cast<int>(registerClassOf(taken->number));
            if (regClass > MAX_CLASS) {
                s.protocolText += cp1251::format("      ---> Точка %s има клас %d - допустим е най-много клас %d!\n",
                                                 networkPointName(s, p.number).c_str(), regClass, MAX_CLASS);
                ++errors;
                continue;
            }
            // A damaged register entry would overflow the projection factor
            // and every distance from coordinates: the point is refused.
            if (!IsSurveyCoordinate(taken->X) || !IsSurveyCoordinate(taken->Y) || !IsPointHeight(taken->H)) {
                s.protocolText += cp1251::format("      ---> Точка %s има недопустими координати или кота!\n",
                                                 networkPointName(s, p.number).c_str());
                ++errors;
                continue;
            }
            p.X = taken->X;
            p.Y = taken->Y;
            p.H = taken->H;
            p.heightClass = taken->heightClass;
            // An entry without plan position (a levelling point) lends its
            // height only: its plan class would make a point that is sighted
            // a given point at X = Y = 0.
            if (hasPlanPosition(*taken)) p.number = regClass * CLASS_FACTOR_P + rest;
            // Height class 0 in the register means its height is not used: the H copied just above
            // is dropped again and the point goes on as one without height.
            if (taken->heightClass == 0) {
                p.heightClass = par.Klasv;
                p.H = compute::NO_HEIGHT;
            }
        }
        if (ambiguous)
            s.protocolText += cp1251::format("! За %s има повече от една възможност.\n",
                                             networkPointName(s, p.number).c_str());
    }
    if (errors > 0) return -1;

    for (int i = 1; i < count; ++i)
        if (s.Stn[i].number < CLASS_FACTOR_P) s.Stn[i].number += par.Klasp * CLASS_FACTOR_P;
    // Targets take the number their row ended up with, so one observed without a class now carries
    // the register's class or Klasp. Values below TYPE_FACTOR_P name no point and stay as they
    // are.
    for (int r = 1; r < end; ++r) {
        MeasureRecord& m = s.Dpi[r];
        if (m.target >= TYPE_FACTOR_P && m.targetRow >= 1 && m.targetRow < count)
            m.target = s.Stn[m.targetRow].number;
    }
    return 1;
}

// The scratch file lies in the project's folder: the reason tells the user
// about that disk.
static void scratchFileNotCreated(ProjectStore& s, int error) {
    s.protocolText += cp1251::format("      --->  Не се създава файла pgm.tmp!\n");
    s.protocolText += cp1251::format("      --->  работен файл в папката на проекта: %s\n", writeErrorText(error).c_str());
}

// For each point in sorted order the file gets its NetworkPoint, a 32-bit row count and that many
// measurements; reading it in sequence lays the blocks into Dpi without gaps. It must follow
// syncDpiStn, whose class changes alter the order.
int Sortinf(ProjectStore& s) {
    const int count = s.networkPointCount;
    const int end = dpiEnd(s);
    std::vector<int> sortedNumbers;
    sortRowsByNumber(s, s.pathList, sortedNumbers);

    const std::string path = projectFolder(s) + "/pgm.tmp";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        const int error = errno;
        scratchFileNotCreated(s, error);
        return -2;
    }
    bool ok = true;
    for (int i = 1; i < count && ok; ++i) {
        const int r = s.pathList[i];
        const int first = s.Stn[r].firstDpi;
        const std::int32_t c = s.Stn[r + 1].firstDpi - first;
        // A block that runs backwards or past the end of Dpi stops the writing before its bytes go
        // out. A point without measurements has c = 0 and passes.
        ok = c >= 0 && first >= 1 && first + c <= end;
        ok = ok && std::fwrite(&s.Stn[r], sizeof(NetworkPoint), 1, f) == 1;
        ok = ok && std::fwrite(&c, sizeof c, 1, f) == 1;
        for (int k = 0; k < c && ok; ++k) ok = std::fwrite(&s.Dpi[first + k], MEASURE_BYTES, 1, f) == 1;
    }
    // Buffered data may reach the disk only in fclose, so its result counts as well. errno is
    // cleared first so that a stale value is not shown as the reason; EIO stands in when none is
    // set.
    errno = 0;
    if (std::fclose(f) != 0) ok = false;
    if (!ok) {
        const int error = errno ? errno : EIO;
        scratchFileNotCreated(s, error);
        std::remove(path.c_str());
        return -2;
    }

    // Read everything back before Stn and Dpi change, so that a bad read
    // leaves them as they were.
    f = std::fopen(path.c_str(), "rb");
    if (!f) {
        s.protocolText += cp1251::format("      --->  Не се отваря файла pgm.tmp!\n");
        std::remove(path.c_str());
        return -2;
    }
    std::vector<NetworkPoint> points(static_cast<size_t>(count) + 1);
    std::vector<MeasureRecord> rows(static_cast<size_t>(end > 0 ? end : 1));
    int p = 1;
    for (int i = 1; i < count && ok; ++i) {
        std::int32_t c = 0;
        ok = std::fread(&points[i], sizeof(NetworkPoint), 1, f) == 1 && std::fread(&c, sizeof c, 1, f) == 1;
        // The running position may not pass end, or rows[p + k] would lie beyond the vector.
        ok = ok && c >= 0 && p + c <= end;
        for (int k = 0; k < c && ok; ++k) {
            // Seeding from the same position means that the bytes past MEASURE_BYTES stay with the
            // row and do not move with the measurement.
            rows[p + k] = s.Dpi[p + k];  // the last two bytes keep what they held
            ok = std::fread(&rows[p + k], MEASURE_BYTES, 1, f) == 1;
        }
        if (!ok) break;
        // The stored firstDpi still names the place before the sort. Blocks of 3 and 2 rows now
        // start at 1 and 4, and p ends at 6, which must equal end.
        points[i].firstDpi = p;
        p += c;
    }
    std::fclose(f);
    if (!ok || p != end) {
        s.protocolText += cp1251::format("      --->  Не се отваря файла pgm.tmp!\n");
        std::remove(path.c_str());
        return -2;
    }
    for (int i = 1; i < count; ++i) s.Stn[i] = points[i];
    for (int r = 1; r < end; ++r) s.Dpi[r] = rows[r];
    s.Stn[count].firstDpi = end;

    std::vector<int> identity(static_cast<size_t>(count) + 1);
    // Stn is itself in sorted order now, so position i of sortedNumbers is row i. The targets are
    // resolved again because the rows they pointed to have moved.
    for (int i = 0; i <= count; ++i) identity[static_cast<size_t>(i)] = i;
    if (resolveTargetRows(s, identity.data(), sortedNumbers) > 0) {
        s.protocolText +=
            cp1251::format("      --->  Грешен алгоритъм при сортиране на информацията?\?!!  -  Sortinf\n");
        return -2;
    }
    std::remove(path.c_str());
    return 1;
}

// Relies on the order Sortinf leaves: occupations of one station are adjacent, so the inner loop
// can stop at the first other number. Pairs are counted, so three identical occupations add 3.
int findDuplicateStations(ProjectStore& s) {
    const int count = s.networkPointCount;
    int duplicates = 0;
    auto same = [](double a, double b) { return std::fabs(a - b) < 0.0001; };
    for (int j = 1; j < count - 1; ++j) {
        const int jFirst = s.Stn[j].firstDpi, jCount = s.Stn[j + 1].firstDpi - jFirst;
        for (int r = j + 1; r < count && s.Stn[r].number == s.Stn[j].number; ++r) {
            const int rFirst = s.Stn[r].firstDpi, rCount = s.Stn[r + 1].firstDpi - rFirst;
            if (rCount != jCount) continue;
            bool identical = true;
            for (int k = 0; k < jCount && identical; ++k) {
                const MeasureRecord& a = s.Dpi[jFirst + k];
                const MeasureRecord& b = s.Dpi[rFirst + k];
                // Rows are compared position by position, so the same measurements in another
                // order are not reported.
                identical = a.target == b.target && same(a.direction, b.direction) &&
                            same(a.slopeDistance, b.slopeDistance) && same(a.zenith, b.zenith) &&
                            same(a.signalHeight, b.signalHeight);
            }
            if (!identical) continue;
            s.listingFile.printf("  ---> Станция с дублирани измервания: %-8s \n", stnName(s, j).c_str());
            ++duplicates;
        }
    }
    if (duplicates > 0)
        s.protocolText += cp1251::format("     --->  ВНИМАНИЕ !!!  Дублирани станции: %d бр.\n", duplicates);
    return 1;
}
