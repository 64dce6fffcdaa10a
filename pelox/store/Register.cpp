// The point register: slots `points` in any order, `pointOrder` giving the slot
// of each position 1..br_points, sorted by RegisterNumber as unsigned.
#include "pelox/store/IndexCheck.h"
#include "pelox/store/PointTexts.h"
#include "pelox/store/ProjectStore.h"

#include <algorithm>
#include <vector>

bool ProjectStore::getPointAt(int i, PointRecord& out) const {
    if (!PELOX_INDEX_CHECK(i > 0 && i <= br_points)) return false;
    out = points[pointOrder[i]];
    return true;
}

bool ProjectStore::replacePointAt(const PointRecord& record, int i) {
    if (!PELOX_INDEX_CHECK(i > 0 && i <= br_points)) return false;
    PointRecord& slot = points[pointOrder[i]];
    // The number is the sort key of pointOrder. Taking the one in the record could put the
    // position out of order and mislead the binary search in findPoint.
    const std::uint32_t number = slot.number;
    slot = record;
    slot.number = number;
    projectModified = 1;
    return true;
}

// Slots of removed points are not reused; when they have used up the table the
// live points are packed into slots 1..br_points in register order (the same
// layout that writing and reading the point file gives).
void ProjectStore::compactSlots() {
    // The copy is needed because slots and positions are permuted. With order 3, 1, writing slot 3
    // straight into slot 1 would destroy the point of position 2.
    std::vector<PointRecord> ordered(static_cast<std::size_t>(br_points));
    for (int p = 1; p <= br_points; ++p) ordered[p - 1] = points[pointOrder[p]];
    for (int p = 1; p <= br_points; ++p) {
        points[p] = ordered[p - 1];
        pointOrder[p] = p;
    }
    slotCount = br_points;
}

int ProjectStore::insertPointAt(const PointRecord& record, int i) {
    if (br_points >= MAXREGISTER) return REGISTER_FULL;
    if (!PELOX_INDEX_CHECK(i > 0 && i <= br_points + 1)) return REGISTER_BAD_POSITION;
    // Fewer than MAXREGISTER points are live here, so packing frees at least one slot. It changes
    // slots but not positions, so i stays valid.
    if (slotCount >= MAXREGISTER) compactSlots();
    const int slot = ++slotCount;
    points[slot] = record;
    // Runs from the end down so that no entry is overwritten before it is moved; with i =
    // br_points + 1 nothing moves. The sort order is not checked, so i must come from findPoint.
    for (int k = br_points; k >= i; --k) pointOrder[k + 1] = pointOrder[k];
    pointOrder[i] = slot;
    ++br_points;
    projectModified = 1;
    return REGISTER_OK;
}

bool ProjectStore::removePointAt(int p) {
    if (p < 1 || p > br_points) return false;
    // Only the order entry goes; the slot stays counted in slotCount until compactSlots or
    // clearRegister.
    for (int k = p; k < br_points; ++k) pointOrder[k] = pointOrder[k + 1];
    --br_points;
    projectModified = 1;
    return true;
}

void ProjectStore::clearRegister() {
    br_points = 0;
    slotCount = 0;
    projectModified = 1;
}

// Position t counts with the point already taken out of its old place. With 10, 20, 30 and 10
// becoming 25, findPoint(25) gives -3, but t must be 2.
bool ProjectStore::renumberPoint(std::uint32_t newNumber, int f, int t) {
    if (!PELOX_INDEX_CHECK(f > 0 && f <= br_points && t > 0 && t <= br_points)) return false;
    const int slot = pointOrder[f];
    points[slot].number = newNumber;
    if (t > f) {
        for (int k = f; k < t; ++k) pointOrder[k] = pointOrder[k + 1];
    } else {
        for (int k = f; k > t; --k) pointOrder[k] = pointOrder[k - 1];
    }
    pointOrder[t] = slot;
    projectModified = 1;
    return true;
}

std::uint32_t ProjectStore::registerNumberAt(int i) const {
    if (!PELOX_INDEX_CHECK(i > 0 && i <= br_points)) return 0;
    return points[pointOrder[i]].number;
}

int ProjectStore::findPoint(std::uint32_t number) const {
    // Position 1 is where the first point goes. Without this exit the code after the loop would
    // read an order entry that holds no point.
    if (br_points <= 0) return -1;
    int lo = 1;
    int hi = br_points;
    int mid = 1;
    while (lo <= hi) {
        mid = (lo + hi) / 2;
        const std::uint32_t key = points[pointOrder[mid]].number;
        if (key == number) return mid;
        if (number > key) lo = mid + 1;
        else hi = mid - 1;
    }
    // The last probe lies next to the gap, so one comparison picks the side. Positions start at 1,
    // so the result is never 0 and its sign tells found from not found.
    const int insertAt = number > points[pointOrder[mid]].number ? mid + 1 : mid;
    return -insertAt;
}

// Stable bottom-up merge sort of the order entries by number.
void ProjectStore::sortRegister() {
    const int n = br_points;
    if (n < 2) return;
    std::vector<std::int32_t> work(static_cast<std::size_t>(n) + 2);
    for (int w = 1; w < n;) {
        // From here w is the merged width, built from two runs of w / 2. Five points take passes
        // with w = 2, 4 and 8.
        w *= 2;
        for (int start = 1; start <= n; start += w) {
            const int mid = start + w / 2;
            const int end = std::min(start + w, n + 1);
            // There is no right run, so the left one is already in place: with n = 5 and w = 4,
            // the block at 5 has mid = 7.
            if (mid > n) continue;
            int a = start, b = mid, out = start;
            while (a < mid && b < end) {
                // On equal numbers the left entry goes first, which keeps the sort stable.
                if (points[pointOrder[a]].number <= points[pointOrder[b]].number) work[out++] = pointOrder[a++];
                else work[out++] = pointOrder[b++];
            }
            while (a < mid) work[out++] = pointOrder[a++];
            while (b < end) work[out++] = pointOrder[b++];
            for (int k = start; k < end; ++k) pointOrder[k] = work[k];
        }
    }
}

std::string ProjectStore::slotNumberText(int slot) const {
    // The bound is slotCount, not br_points, so the slot of a removed point is still accepted.
    if (!PELOX_INDEX_CHECK(slot > 0 && slot <= slotCount)) return std::string();
    return registerNumberText(points[slot].number);
}

std::string ProjectStore::pointListText() const {
    std::string text;
    for (int p = 1; p <= br_points; ++p) {
        const std::uint32_t number = points[pointOrder[p]].number;
        text += registerNumberText(number);
        text += '(';
        text += std::to_string(registerClass(number));
        text += ")\n";
    }
    return text;
}
