// A grid of free stations 200 m apart, each jittered by up to 20 m: the
// given points at the corners and the middles of the edges, only sighted;
// every new point a station that sights its four neighbours with direction
// and distance.
#pragma once

#include <vector>

namespace surveyed {

// add(X, Y, given) adds a point and returns its number; sight(from, to)
// adds a sight with direction and distance; jitter() gives -1..1.
template <class Add, class SightOf, class Jitter>
void freeStationGrid(int rows, int cols, double X0, double Y0, Add add, SightOf sight, Jitter jitter) {
    auto edge = [](int k, int n) { return k == 0 || k == n - 1 || k == n / 2; };
    auto outer = [](int k, int n) { return k == 0 || k == n - 1; };
    auto given = [&](int i, int j) { return edge(i, rows) && edge(j, cols) && (outer(i, rows) || outer(j, cols)); };
    std::vector<const char*> at;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            const double X = X0 + 200.0 * i + 20.0 * jitter();
            at.push_back(add(X, Y0 + 200.0 * j + 20.0 * jitter(), given(i, j)));
        }
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            if (given(i, j)) continue;
            const int di[4] = {-1, 0, 1, 0}, dj[4] = {0, 1, 0, -1};
            for (int k = 0; k < 4; ++k) {
                const int ii = i + di[k], jj = j + dj[k];
                if (ii >= 0 && ii < rows && jj >= 0 && jj < cols) sight(at[i * cols + j], at[ii * cols + jj]);
            }
        }
}

}  // namespace surveyed
