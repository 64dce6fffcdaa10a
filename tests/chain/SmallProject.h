// A small project for the chain: two given points and a new one, all
// occupied, with directions, distances and height differences, and one
// detail point (17, 100 m north of the new point). The distances are
// measured at the stations' heights (500 m, 510 m, and 505 m, the mean, for
// the new point) in zone 9, 1000 m from its reference northing:
// D = d (R + H) / R / (1 + k), k = (1000 / R)^2 / 2.
#pragma once

inline const char* const kSmallProject = R"(
    P 5.0.1 4556000 8500000 500 3
    P 5.0.2 4556000 8501000 510 3
    S 5.0.1 1.5
    M 5.0.2 R=0        D=1000.0785 h=10.000
    M 8.0.3 R=50       D=707.1623  h=4.000
    S 5.0.2 1.5
    M 5.0.1 R=0        D=1000.0800 h=-10.000
    M 8.0.3 R=350      D=707.1634  h=-6.000
    S 8.0.3 1.5
    M 5.0.1 R=0        D=707.1628  h=-4.000
    M 5.0.2 R=100      D=707.1628  h=6.000
    M 17    R=50       D=100.0079  h=1.000
)";
