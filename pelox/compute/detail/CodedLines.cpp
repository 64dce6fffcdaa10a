/*
 * Turns the codes of the detail points into polylines. LineBuilder sorts the points by line
 * number, then walks each line's points in row order, appends them to one vertex list and stores a
 * CodedLine when a start, close or join code or the end of the data ends the open stretch. V_ is
 * the last used vertex position and k the number of vertices in the open stretch, the current
 * point included, so the stretch occupies positions V_ - k + 1 to V_. The position arithmetic
 * below rests on this.
 */
#include "pelox/compute/detail/CodedLine.h"

#include <cstdio>
#include <vector>

namespace {

constexpr int LINE_NUMBERS = 59;

// The three groups of a code, from the right; false when it holds no number.
bool codeGroups(const char* code, long groups[3]) {
    long v = 0;
    if (!code || std::sscanf(code, "%ld", &v) != 1) return false;
    groups[0] = v % 1000;
    groups[1] = (v / 1000) % 1000;
    groups[2] = (v / 1000000) % 1000;
    return true;
}

}  // namespace

int parseLineCode(int n, const char* code) {
    long groups[3];
    if (!codeGroups(code, groups)) return 0;
    for (long g : groups)
        if (g % 100 == n) return static_cast<int>(g);
    return 0;
}

namespace {

class LineBuilder {
public:
    LineBuilder(const ProjectStore& s, int& count, CodedLine* lines, int lineCapacity, int* vertices,
                int vertexCapacity)
        : s_(s), count_(count), lines_(lines), lineCapacity_(lineCapacity), vertices_(vertices),
          vertexCapacity_(vertexCapacity) {}

    int run() {
        const int D = s_.detailPointCount;
        // Reset before the first return, so the caller reads a count of this build whatever the
        // result.
        count_ = 0;
        if (D <= 0) return CODED_LINES_NONE_OR_LIMIT;
        sortByLine(D);
        for (int n = 1; n <= LINE_NUMBERS; ++n) {
            if (count_ >= CODED_LINE_LIMIT) return CODED_LINES_NONE_OR_LIMIT;
            if (!line(n)) return CODED_LINES_TABLE_FULL;
        }
        return CODED_LINES_DONE;
    }

private:
    // One detail point of line n: its row and its group (action * 100 + n).
    struct Member {
        int row;
        int group;
    };

    // Each code is read once: the members of every line, in row order (the
    // group parseLineCode would give for that line).
    void sortByLine(int D) {
        for (int j = 1; j < D && j < MAXDETAILS; ++j) {
            long groups[3];
            if (!codeGroups(s_.detailPoints[j].code, groups)) continue;
            for (int g = 0; g < 3; ++g) {
                const long n = groups[g] % 100;
                if (n < 1 || n > LINE_NUMBERS) continue;
                bool earlier = false;
                // A line named twice in one code counts once, by its group furthest right;
                // otherwise the point would enter the stretch twice.
                for (int h = 0; h < g; ++h) earlier = earlier || groups[h] % 100 == n;
                if (!earlier) members_[n].push_back(Member{j, static_cast<int>(groups[g])});
            }
        }
    }

    bool push(int j) {
        if (V_ + 1 >= vertexCapacity_) return false;
        vertices_[++V_] = j;
        return true;
    }
    bool store(int first, int end, std::uint32_t colour, int n) {
        if (count_ + 1 >= lineCapacity_) return false;
        CodedLine& l = lines_[++count_];
        l = CodedLine{};
        l.serial = count_;
        l.first = first;
        l.end = end;
        l.colour = colour;
        l.lineCode = static_cast<std::uint8_t>(n);
        return true;
    }
    // Ends the open stretch before j (j is the last vertex): a line of it when
    // it has two vertices or more, else its single vertex is dropped.
    bool endStretch(int k, int j, std::uint32_t colour, int n) {
        // The end is exclusive, so j is left out of the line and stays as the first vertex of what
        // follows. With k = 4 and V_ = 10 the line is 7 to 9 and j waits at 10.
        if (k > 2) return store(V_ - k + 1, V_, colour, n);
        if (k == 2) {
            // j moves down over the lone vertex and is again the last one.
            vertices_[V_ - 1] = j;
            --V_;
        }
        return true;
    }
    int nearestEarlier(int j, int n) const {
        const DetailPoint& P = s_.detailPoints[j];
        int best = 0;
        double bestD2 = 0.0;
        for (const Member& m : members_[n]) {
            const int i = m.row;
            // Members are in ascending row order, so no later one can be an earlier point.
            if (i >= j) break;
            const double dx = s_.detailPoints[i].X - P.X, dy = s_.detailPoints[i].Y - P.Y;
            const double d2 = dx * dx + dy * dy;
            if (best == 0 || d2 < bestD2) {
                best = i;
                bestD2 = d2;
            }
        }
        // The limit is tested on the nearest point only; 1e7 m^2 is about 3162 m. At equal
        // distances the lowest row was kept.
        return best && bestD2 < CODED_JOIN_LIMIT_SQUARED ? best : 0;
    }

    bool line(int n) {
        int k = 0;
        for (const Member& m : members_[n]) {
            const int j = m.row, e = m.group;
            if (!push(j)) return false;
            ++k;
            switch (e / 100) {
            case 1:
                if (!endStretch(k, j, codedLineColour::NewStart, n)) return false;
                k = 1;
                break;
            case 4:
                if (k > 2) {
                    // The first vertex is repeated to close the ring. Three points at 1 to 3 get a
                    // copy of vertex 1 at 4, and the line is stored as first 1, end 5.
                    if (!push(vertices_[V_ - k + 1])) return false;
                    if (!store(V_ - k, V_ + 1, codedLineColour::Closed, n)) return false;
                } else if (!endStretch(k, j, codedLineColour::Closed, n)) {
                    return false;
                }
                k = 0;
                break;
            case 8: {
                if (!endStretch(k, j, codedLineColour::Joined, n)) return false;
                const int nearest = nearestEarlier(j, n);
                if (nearest) {
                    // The new stretch runs from the nearest point to j: the nearest takes j's
                    // position and j is pushed again behind it.
                    vertices_[V_] = nearest;
                    if (!push(j)) return false;
                    k = 2;
                } else {
                    k = 1;
                }
                break;
            }
            default:
                break;
            }
        }
        if (k > 1) {
            if (V_ + 1 >= vertexCapacity_) return false;
            // V_ steps past the last vertex to serve as the exclusive end: points at 1 to 3 are
            // stored as first 1, end 4.
            ++V_;
            return store(V_ - k, V_, codedLineColour::EndOfData, n);
        }
        // A single point makes no line, and its position is given back.
        if (k == 1) --V_;
        return true;
    }

    const ProjectStore& s_;
    int& count_;
    CodedLine* lines_;
    int lineCapacity_;
    int* vertices_;
    int vertexCapacity_;
    // Not reset between lines, because all lines share the one vertex list.
    int V_ = 0;
    std::vector<Member> members_[LINE_NUMBERS + 1];
};

}  // namespace

int buildCodedLines(const ProjectStore& s, int& count, CodedLine* lines, int lineCapacity, int* vertices,
                    int vertexCapacity) {
    return LineBuilder(s, count, lines, lineCapacity, vertices, vertexCapacity).run();
}
