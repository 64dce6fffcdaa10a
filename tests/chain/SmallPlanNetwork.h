// A plan network to stand beside a levelling line: the given points 5.0.1
// and 5.0.2, 1000 m apart, and the new point 8.0.3 at (4555500, 8500500),
// directions and distances only. The distances are measured at the heights
// of the given stations (500 m and 510 m) in zone 9, 1000 m from its
// reference northing: D = d (R + H) / R / (1 + k) with k = (1000 / R)^2 / 2
// gives 1000.0785 and 707.1623 at 500 m, 1000.0800 and 707.1634 at 510 m.
// The new point's own distances would take the mean height of the project's
// points, which a levelling beside it moves: it measures directions only.
#pragma once

inline const char* const kSmallPlanNetwork = R"(
    P 5.0.1 4556000 8500000 500 3
    P 5.0.2 4556000 8501000 510 3
    S 5.0.1 1.5
    M 5.0.2 R=0        D=1000.0785
    M 8.0.3 R=50       D=707.1623
    S 5.0.2 1.5
    M 5.0.1 R=0        D=1000.0800
    M 8.0.3 R=350      D=707.1634
    S 8.0.3 1.5
    M 5.0.1 R=0
    M 5.0.2 R=100
)";
