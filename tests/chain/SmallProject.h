// A small project for the chain: two given points and a new one, all
// occupied, with directions, distances and height differences, and one
// detail point (17, 100 m north of the new point).
#pragma once

inline const char* const kSmallProject = R"(
    P 5.0.1 4556000 8500000 500 3
    P 5.0.2 4556000 8501000 510 3
    S 5.0.1 1.5
    M 5.0.2 R=0        D=1000      h=10.000
    M 8.0.3 R=50       D=707.1068  h=4.000
    S 5.0.2 1.5
    M 5.0.1 R=0        D=1000      h=-10.000
    M 8.0.3 R=350      D=707.1068  h=-6.000
    S 8.0.3 1.5
    M 5.0.1 R=0        D=707.1068  h=-4.000
    M 5.0.2 R=100      D=707.1068  h=6.000
    M 17    R=50       D=100       h=1.000
)";
