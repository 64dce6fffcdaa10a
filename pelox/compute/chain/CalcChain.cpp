#include "pelox/compute/chain/CalcChain.h"

#include "pelox/compute/core/WorkingCopy.h"
#include "pelox/compute/detail/Geosn.h"
#include "pelox/compute/levelling/Pinm.h"
#include "pelox/compute/levelling/Ponm.h"
#include "pelox/compute/plan/Pipm.h"
#include "pelox/compute/plan/Popm.h"
#include "pelox/compute/pogi/PreliminaryProcessing.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"
#include "pelox/store/SurveyRanges.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

// The boxes of a pass that may be computed again are held, so that the
// window shows those of the pass whose results stay; the rest goes through.
class HeldMessages : public ComputeHost {
public:
    explicit HeldMessages(ComputeHost& host) : host_(host) {}
    void showMessage(MessageKind kind, const std::string& caption, const std::string& text) override {
        held_.push_back({kind, caption, text});
    }
    // The dialog follows the box that tells why it opens.
    void openAdjustmentParameters() override {
        replay();
        host_.openAdjustmentParameters();
    }
    void beginWait() override { host_.beginWait(); }
    void endWait() override { host_.endWait(); }
    void replay() {
        for (const Message& m : held_) host_.showMessage(m.kind, m.caption, m.text);
        held_.clear();
    }

private:
    struct Message {
        MessageKind kind;
        std::string caption, text;
    };
    ComputeHost& host_;
    std::vector<Message> held_;
};

CalcChainResult runStages(ProjectStore& s, ComputeHost& host, CalcChainProgress progress, void* context,
                          const ReductionHeights* heights, std::vector<std::int32_t>* heightless) {
    CalcChainResult result;
    s.protocolText.clear();
    auto passed = [&](int r, bool ok) {
        result.lastResult = r;
        if (!ok) return false;
        ++result.stagesPassed;
        result.lastStageProtocol = s.protocolText.size();
        if (progress) progress(context);
        return true;
    };
    int r = runPreliminaryProcessing(s, host, nullptr, heights);
    if (!passed(r, r != 0)) return result;
    if (heightless)
        for (int i = 1; i < s.networkPointCount; ++i)
            if (!HasPointHeight(s.Stn[i].H)) heightless->push_back(s.Stn[i].number);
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

constexpr int PINM_PASSED = 5;  // stages passed once the levelling is adjusted

}  // namespace

CalcChainResult runAllStages(ProjectStore& s, ComputeHost& host, CalcChainProgress progress, void* context) {
    // The reductions take the mean height for a point without one. Where the
    // levelling then gives such a point a height, the run is computed once
    // more with it, so that the coordinates are those the same job gives
    // after the register update has written the heights.
    const bool noted = largeDifferenceNoted();
    HeldMessages held(host);
    std::vector<std::int32_t> heightless;
    CalcChainResult result = runStages(s, held, progress, context, nullptr, &heightless);
    std::sort(heightless.begin(), heightless.end());
    ReductionHeights heights;
    if (result.stagesPassed >= PINM_PASSED)
        for (int i = 1; i < s.networkPointCount; ++i)
            if (HasPointHeight(s.Stn[i].H) && std::binary_search(heightless.begin(), heightless.end(), s.Stn[i].number))
                heights.push_back({s.Stn[i].number, s.Stn[i].H});
    if (heights.empty()) {
        held.replay();
        return result;
    }
    // The window has shown the first pass grow; it shows this one at its end.
    if (!noted) resetLargeDifferenceNote();
    return runStages(s, host, nullptr, nullptr, &heights, nullptr);
}

namespace {

const char* const kStageNames[] = {"Pogi", "Popm", "Pipm", "Ponm", "Pinm", "Geosn"};
constexpr int kStageCount = 6;
constexpr std::size_t kMostReasonLines = 8;
constexpr std::size_t kLastReasonLines = 3;

std::string trimmed(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return std::string();
    const std::size_t last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

}  // namespace

std::string chainStopMessage(const ProjectStore& s, const CalcChainResult& result) {
    if (result.finished() || result.stagesPassed < 0 || result.stagesPassed >= kStageCount) return std::string();
    std::string text = cp1251::format("Изчисляването спря в модул %s.\n", kStageNames[result.stagesPassed]);
    // The stage's own reasons: its lines marked with an arrow or stars, the
    // stop line itself left out (the box says that much).
    const std::string stop = trimmed(s.stopText);
    std::istringstream lines(result.lastStageProtocol <= s.protocolText.size()
                                 ? s.protocolText.substr(result.lastStageProtocol)
                                 : std::string());
    std::string line;
    std::vector<std::string> reasons;
    while (std::getline(lines, line)) {
        const std::string shown = trimmed(line);
        if (shown.empty() || shown == stop) continue;
        if (shown.find("--->") == std::string::npos && shown.rfind("***", 0) != 0) continue;
        reasons.push_back(shown);
    }
    // The last lines before the stop say where the error most likely lies:
    // they stay where the first ones are cut.
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        if (reasons.size() > kMostReasonLines && i == kMostReasonLines - kLastReasonLines) {
            text += "...\n";
            i = reasons.size() - kLastReasonLines;
        }
        text += reasons[i] + "\n";
    }
    std::string notRun;
    for (int i = result.stagesPassed + 1; i < kStageCount; ++i) notRun += std::string(notRun.empty() ? "" : ", ") + kStageNames[i];
    if (!notRun.empty()) text += cp1251::format("Не са изпълнени: %s.\n", notRun.c_str());
    text += cp1251::lit("Подробностите са в протокола.");
    return text;
}
