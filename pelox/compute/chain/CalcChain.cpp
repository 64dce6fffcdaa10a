#include "pelox/compute/chain/CalcChain.h"

#include "pelox/compute/core/WorkingCopy.h"
#include "pelox/compute/detail/Geosn.h"
#include "pelox/compute/levelling/Pinm.h"
#include "pelox/compute/levelling/Ponm.h"
#include "pelox/compute/plan/Pipm.h"
#include "pelox/compute/plan/Popm.h"
#include "pelox/compute/pogi/PreliminaryProcessing.h"
#include "pelox/store/ProjectStore.h"

CalcChainResult runAllStages(ProjectStore& s, ComputeHost& host, CalcChainProgress progress, void* context) {
    CalcChainResult result;
    s.protocolText.clear();
    auto passed = [&](int r, bool ok) {
        result.lastResult = r;
        if (!ok) return false;
        ++result.stagesPassed;
        if (progress) progress(context);
        return true;
    };
    int r = runPreliminaryProcessing(s, host);
    if (!passed(r, r != 0)) return result;
    // Popm's 0 (no listing) does not stop the chain; the plan adjustment then
    // stops by itself on a point without coordinates.
    r = Popm(s, host);
    if (!passed(r, r >= 0)) return result;
    r = Pipm(s, host);
    if (!passed(r, r >= 0)) return result;
    r = Ponm(s);
    if (!passed(r, r > 0)) return result;
    r = Pinm(s, host);
    if (!passed(r, r > 0)) return result;
    r = Geosn(s, host);
    passed(r, r > 0);
    return result;
}
