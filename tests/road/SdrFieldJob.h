// A total-station job as a surveyor brings it home: an SDR33 file of eight
// set-ups observed in two faces (slope distances, zenith angles, a known
// collimation and index error), coded detail points, the given points'
// coordinates as loaded into the instrument, and a levelling line between two
// benchmarks. The readings are worked back from chosen coordinates and heights
// (with small fixed field errors), so that an adjustment of the job must give
// those coordinates back.
#pragma once

#include "pelox/store/ProjectStore.h"

#include <string>
#include <vector>

namespace fieldjob {

struct ChosenPoint {
    const char* name;
    double X, Y, H;  // X northing, Y easting [m]
    bool given;      // coordinates loaded into the instrument
};

// The job's points: given, new network points and detail points.
const std::vector<ChosenPoint>& chosenPoints();

// The SDR33 file (LF line ends, as the logger writes it).
std::string sdr33Job();

// The register after the adjustment holds every network point of the job
// where it was chosen (1 cm, heights 2 cm), once, and nothing else: no
// station arrived at 0, 0, no given point twice, no detail point.
void expectTheChosenNetworkPoints(const ProjectStore& store);

}  // namespace fieldjob
