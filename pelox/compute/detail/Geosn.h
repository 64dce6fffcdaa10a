// Polar detail survey (Geosn): each station is oriented from its directions
// to known points, every observation becomes coordinates and a height; the
// detail points (targets below 10^6) go into detailPoints and into
// Results/<project>.kpt, network points are compared with their known
// position (estimates 21 to 24), the listing is Results/Geosn.lis, and the
// coded survey lines are built from the point codes.
#pragma once

#include <string>

class ComputeHost;
struct ProjectStore;

// Results of Geosn (it changes no stage word).
constexpr int GEOSN_DONE = 1;       // also when there is no detail observation
constexpr int GEOSN_FAILED = -1;    // a file cannot be created, or memory is short

int Geosn(ProjectStore& s, ComputeHost& host);

// Path of the detail-point file: <project folder>/Results/<title>.kpt.
std::string detailPointFilePath(const ProjectStore& s);

// The stations with detail points, oriented and computed, with the listing
// lines, detailPoints / detailPointCount and estimates 21..24. 1, or -1 when
// the work arrays cannot be had. `networkObservations` sizes the series.
int computeSurveyStations(ProjectStore& s, int networkObservations);

// Orientation [gon] of station row t from its directions to known points (a
// weighted mean), with its listing lines; the normalised residuals [cc] go to
// values21[++count21] while count21 + 1 < capacity21. 1 oriented; -1 not
// possible; -2 a known point lies within 0.5 m of the station.
int orientSurveyStation(ProjectStore& s, int t, int& count21, float* values21, int capacity21, double& orientation);

// Weight of the direction from station row a to target row b.
double surveyDirectionWeight(const ProjectStore& s, int a, int b);

// Banner and parameter block of Geosn.lis.
void writeGeosnBanner(ProjectStore& s, int stationsWithDetails, int detailObservations);
