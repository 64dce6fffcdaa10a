// The calculation commands of the menu "Изчисления" and the summary window
// that shows the calculation protocol.
#include "pelox/frame/PeloxWindow.h"

#include "pelox/compute/chain/CalcChain.h"
#include "pelox/dialogs/DialogText.h"
#include "pelox/frame/ChildViews.h"
#include "pelox/frame/StageCalls.h"
#include "pelox/frame/WindowComputeHost.h"
#include "pelox/views/PeloxDrawing.h"

#include <algorithm>

namespace {

enum class ProtocolStart { Append, Fresh };

}  // namespace

// Opens the summary window when it is not open; does not close it.
static void ensureSummary(PeloxWindow& w)
{
    if (!w.summaryWindow)
        w.onCmdSummary(&w, FXSEL(SEL_COMMAND, PeloxWindow::ID_SUMMARY), nullptr);
}

// One stage command: summary open, protocol emptied when asked, stage run,
// protocol shown. The stage's result is not looked at.
static void runSingleStage(PeloxWindow& w, ProtocolStart start, int (*stage)(PeloxWindow&))
{
    ensureSummary(w);
    if (start == ProtocolStart::Fresh)
        w.protocolText.clear();
    stage(w);
    w.showProtocol();
}

void PeloxWindow::showProtocol()
{
    if (summaryText)
        summaryText->setText(toWidget(protocolText));
}

long PeloxWindow::onCmdPreliminary(FXObject*, FXSelector, void*)
{
    if (refuseReadOnlyCalculation())
        return 1;
    bool pogiRan = false;
    if (runPreliminaryStage(*this, &pogiRan) <= 0) {
        // A stopped run shows why; the message boxes of the other failures
        // (no data, a station observing itself, bad parameters) speak for
        // themselves.
        if (pogiRan && !protocolText.empty()) {
            ensureSummary(*this);
            showProtocol();
        }
        return 0;
    }
    ensureSummary(*this);
    showProtocol();
    return 1;
}

long PeloxWindow::onCmdPlanPrelim(FXObject*, FXSelector, void*)
{
    if (refuseReadOnlyCalculation())
        return 1;
    runSingleStage(*this, planStage > 1 ? ProtocolStart::Fresh : ProtocolStart::Append, runPopmStage);
    return 1;
}

long PeloxWindow::onCmdPlanAdjust(FXObject*, FXSelector, void*)
{
    if (refuseReadOnlyCalculation())
        return 1;
    runSingleStage(*this, planStage == 3 ? ProtocolStart::Fresh : ProtocolStart::Append, runPipmStage);
    return 1;
}

long PeloxWindow::onCmdHeightPrelim(FXObject*, FXSelector, void*)
{
    if (refuseReadOnlyCalculation())
        return 1;
    runSingleStage(*this, heightStage > 1 ? ProtocolStart::Fresh : ProtocolStart::Append, runPonmStage);
    return 1;
}

long PeloxWindow::onCmdHeightAdjust(FXObject*, FXSelector, void*)
{
    if (refuseReadOnlyCalculation())
        return 1;
    runSingleStage(*this, heightStage == 3 ? ProtocolStart::Fresh : ProtocolStart::Append, runPinmStage);
    return 1;
}

long PeloxWindow::onCmdDetailSurvey(FXObject*, FXSelector, void*)
{
    if (refuseReadOnlyCalculation())
        return 1;
    runSingleStage(*this, ProtocolStart::Fresh, runGeosnStage);
    return 1;
}

long PeloxWindow::onCmdCalcAll(FXObject*, FXSelector, void*)
{
    if (refuseReadOnlyCalculation())
        return 1;
    ensureSummary(*this);
    protocolText.clear();

    // Each step runs only when the one before passed; the user sees the
    // protocol grow after every step that passed.
    WindowComputeHost host(*this);
    const CalcChainResult chain = runAllStages(
        *this, host,
        [](void* context) {
            PeloxWindow* w = static_cast<PeloxWindow*>(context);
            w->showProtocol();
            w->getApp()->refresh();
            w->getApp()->repaint();
        },
        this);
    const bool chainDone = chain.finished();
    // Levelling alone leaves no plan network to draw.
    if (chainDone && planStage >= 3) {
        if (planSchemeWindow) {
            rebuildSchemeIn(planSchemeWindow);
        } else {
            onCmdScheme(this, FXSEL(SEL_COMMAND, ID_SCHEME_PLAN), nullptr);
            mdiclient->handle(this, FXSEL(SEL_COMMAND, FXMDIClient::ID_MDI_TILEVERTICAL), nullptr);
            // Fitted again to the size the tiling gave it.
            if (PeloxDrawing* view = schemeViewIn(planSchemeWindow)) {
                planSchemeWindow->layout();
                view->handle(this, FXSEL(SEL_COMMAND, PeloxDrawing::ID_SHOW_ALL), nullptr);
            }
        }
    }
    if (chainDone)
        rebuildSchemeIn(levellingSchemeWindow);

    ensureSummary(*this);
    showProtocol();
    if (summaryWindow) {
        mdiclient->setActiveChild(summaryWindow);
        if (summaryText)
            summaryText->setFocus();
    }
    // A chain that stopped short says so over the protocol: the stages after
    // it did not run, which the protocol alone leaves for the reader to notice.
    if (!chainDone)
        host.showMessage(ComputeHost::MessageKind::Warning, "PELOX", chainStopMessage(*this, chain));
    return 1;
}

long PeloxWindow::onCmdSummary(FXObject*, FXSelector, void*)
{
    if (summaryWindow) {
        summaryWindow->close(TRUE);
        return 1;
    }
    const WindowGeometry g = childGeometry(10, 10, mdiclient->getWidth() - 50, mdiclient->getHeight() - 40);
    const int width = g.width, height = g.height;
    FXMDIChild* child =
        new FXMDIChild(mdiclient, "Резюме на изчисленията.", nullptr, mdimenu, 0, g.x, g.y, width, height);
    child->setTarget(this);
    child->setSelector(ID_SUMMARY);
    summaryText = new FXText(child, nullptr, 0, TEXT_READONLY | LAYOUT_FILL_X | LAYOUT_FILL_Y);
    summaryWindow = child;
    child->create();
    showProtocol();
    summaryText->setFocus();
    mdiclient->setActiveChild(child);
    return 1;
}

long PeloxWindow::onUpdSummary(FXObject* sender, FXSelector, void*)
{
    updateWindowEntry(sender, summaryWindow != nullptr);
    return 1;
}

long PeloxWindow::onCloseSummary(FXObject*, FXSelector, void*)
{
    summaryWindow = nullptr;
    summaryText = nullptr;
    return 0;
}
