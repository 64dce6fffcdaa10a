// A plan network to stand beside a levelling line: the given points 5.0.1
// and 5.0.2, 1000 m apart, and the new point 8.0.3 at (4555500, 8500500),
// directions and distances only.
#pragma once

inline const char* const kSmallPlanNetwork = R"(
    P 5.0.1 4556000 8500000 500 3
    P 5.0.2 4556000 8501000 510 3
    S 5.0.1 1.5
    M 5.0.2 R=0        D=1000
    M 8.0.3 R=50       D=707.1068
    S 5.0.2 1.5
    M 5.0.1 R=0        D=1000
    M 8.0.3 R=350      D=707.1068
    S 8.0.3 1.5
    M 5.0.1 R=0        D=707.1068
    M 5.0.2 R=100      D=707.1068
)";
