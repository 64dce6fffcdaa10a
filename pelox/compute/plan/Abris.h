// Abris: orients stations from known coordinates and computes the free terms
// of their directions and distances.
#pragma once

struct ProjectStore;

// Works on the stations of Stn rows a..b-1. The range sets the mode:
//   a = 1, b = firstNewPoint: abris of the given points (only targets that are
//     given points count; heading, estimates 3 and 16);
//   a = 1, b = networkPointCount: abris of all points (heading, estimates 13
//     and 17); with no new points both modes at once;
//   any other range (a single station c: c, c+1): no heading, no estimate.
// A station with coordinates and at least one direction to a point with
// coordinates gets the weighted mean orientation when it has none. Residuals
// over tolerance are listed; gross ones raise grossErrorCount. When no
// listing is open it reports to the protocol only.
// 1 done; -1 no memory for the residuals; -2 a station and a target closer
// than 0.5 m (orientations set before that stay).
int Abris(ProjectStore& s, int a, int b);
