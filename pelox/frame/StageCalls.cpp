// The computation stages as the calculation commands run them: each gets the
// store (this window) and, where it needs message boxes, the parameters
// dialog or the wait cursor, the window as its host.
#include "pelox/frame/StageCalls.h"

#include "pelox/compute/core/WorkingCopy.h"
#include "pelox/compute/detail/Geosn.h"
#include "pelox/compute/levelling/Pinm.h"
#include "pelox/compute/levelling/Ponm.h"
#include "pelox/compute/plan/Pipm.h"
#include "pelox/compute/plan/Popm.h"
#include "pelox/compute/pogi/PreliminaryProcessing.h"
#include "pelox/frame/PeloxWindow.h"
#include "pelox/frame/WindowComputeHost.h"

int runPreliminaryStage(PeloxWindow& window, bool* pogiRan)
{
    WindowComputeHost host(window);
    return runPreliminaryProcessing(window, host, pogiRan);
}

int runPopmStage(PeloxWindow& window)
{
    WindowComputeHost host(window);
    return Popm(window, host);
}

int runPipmStage(PeloxWindow& window)
{
    WindowComputeHost host(window);
    return Pipm(window, host);
}

int runPonmStage(PeloxWindow& window)
{
    return Ponm(window);
}

int runPinmStage(PeloxWindow& window)
{
    WindowComputeHost host(window);
    return Pinm(window, host);
}

int runGeosnStage(PeloxWindow& window)
{
    WindowComputeHost host(window);
    return Geosn(window, host);
}
