// The whole chain of "Всичко" as a plain function: preliminary processing,
// plan network, levelling network and detail survey, each stage run only
// when the one before it passed.
#pragma once

#include <cstddef>
#include <string>

class ComputeHost;
struct ProjectStore;

// Which stage the chain reached and what it returned.
struct CalcChainResult {
    int stagesPassed = 0;   // 0..6: Pogi, Popm, Pipm, Ponm, Pinm, Geosn
    int lastResult = 0;     // result of the last stage that ran
    std::size_t lastStageProtocol = 0;  // where the last stage's protocol lines begin
    bool finished() const { return stagesPassed == 6; }
};

// Called after every stage that passed (the window shows the protocol).
using CalcChainProgress = void (*)(void* context);

// Empties protocolText, then runs the preliminary processing (working copy
// and Pogi; passes with a non-zero result), Popm (>= 0), Pipm (>= 0),
// Ponm (> 0), Pinm (> 0) and Geosn (> 0). Where the levelling gives a height
// to a point that the reductions had none of, the whole chain runs once more
// with those heights (the boxes and the protocol are the second run's;
// `progress` follows the first).
CalcChainResult runAllStages(ProjectStore& s, ComputeHost& host, CalcChainProgress progress = nullptr,
                             void* context = nullptr);

// The box of a chain that stopped before its end (cp1251): the stage it
// stopped in, the reasons that stage put into the protocol and the stages
// that did not run. Empty for a chain that finished.
std::string chainStopMessage(const ProjectStore& s, const CalcChainResult& result);
