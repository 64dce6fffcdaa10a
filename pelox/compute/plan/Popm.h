// Preliminary processing of the plan network (Popm): checks of the network,
// abris of the given points, orientation transfer, triangle sums, included
// and closed traverses, approximate coordinates and the abris of all points,
// with the listing Results/Popm.lis, the protocol and the accuracy box.
#pragma once

class ComputeHost;
struct ProjectStore;

// Results of Popm.
constexpr int POPM_DONE = 1;             // planStage is now 2
constexpr int POPM_NO_PLAN_NETWORK = 2;  // no direction or distance: nothing to do, planStage kept
constexpr int POPM_NO_LISTING = 0;       // Popm.lis cannot be created
constexpr int POPM_NO_POINTS = -1;       // no given point, or no new point
constexpr int POPM_STOPPED = -2;         // not allowed yet, a stage stopped, gross errors, a station unoriented
constexpr int POPM_NO_COORDINATES = -9;  // a point stayed without coordinates

// Needs planStage >= 1. On any result but POPM_DONE planStage keeps its value.
// Where gross errors or refused approximate coordinates stop it, the
// protocol, the listing and the box say where the error most likely lies
// (StopDiagnosis.h, PlacementTrials.h).
int Popm(ProjectStore& s, ComputeHost& host);

// Stage I: new points determined by fewer than three elements are listed;
// -1 when one has fewer than two, else 1.
int checkWeakPlanPoints(ProjectStore& s);

// Stage II: one-way directions and distances are listed. 1.
int checkOneWayPlanMeasurements(ProjectStore& s);

// Stage V: angle sums of every triangle whose six directions are observed,
// estimate 5. 1.
int Sumtrn(ProjectStore& s);

// Banner and parameter block of Popm.lis.
void writePopmBanner(ProjectStore& s);

// Recommended error of unit weight [cc]: the pooled
// sqrt(sum sigma^2 (kept - 1) / sum (kept - 1)) over the filled estimates 1
// and 3..11; 0 when none holds two kept values.
double recommendedUnitWeight(const ProjectStore& s);

// The closing box of all accuracy figures of the measurements.
void writeAccuracyBox(ProjectStore& s);
