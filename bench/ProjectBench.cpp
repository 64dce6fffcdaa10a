/*
 * Times a saved project's calculation stages, and writes a store out as such a project. For each
 * repeat, `benchProject` calls `runOnce`, which loads the project into a new store and takes it
 * through the stages in order, a stage starting only if the one it depends on reported done. The
 * per-stage minimum of the times is then printed beside the results and protocol of the first run.
 * `saveBenchProject` writes the three files that `load` reads back, so the two must agree on names
 * and folders.
 */
#include "ProjectBench.h"

#include "BenchHost.h"

#include "pelox/compute/core/InitComputation.h"
#include "pelox/compute/core/WorkingCopy.h"
#include "pelox/compute/detail/Geosn.h"
#include "pelox/compute/levelling/Pinm.h"
#include "pelox/compute/levelling/Ponm.h"
#include "pelox/compute/plan/Pipm.h"
#include "pelox/compute/plan/Popm.h"
#include "pelox/compute/pogi/Pogi.h"
#include "pelox/files/DataFile.h"
#include "pelox/files/PointFile.h"
#include "pelox/files/ProjectFile.h"
#include "pelox/frame/DataFileNames.h"
#include "pelox/frame/ProjectPaths.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/ProjectStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One row of the printed table. While `ran` is false, `result` and `ms` are only defaults and the
// row shows "not run".
struct Timed {
    const char* name;
    int result = 0;
    bool ran = false;
    double ms = 0.0;
};

// The stages as the single commands run them: the plan and the levelling
// stages each after the one before them succeeded, all after Pogi.
enum Stage { LOAD, COPY, POGI, POPM, PIPM, PONM, PINM, GEOSN, STAGES };

// Passes the outcome through, so callers can chain steps with `&&` or return early. The message is
// held in CP1251 and is converted for the console.
bool report(const FileResult& r, const std::string& path) {
    if (r.ok()) return true;
    std::fprintf(stderr, "pelox_bench: %s: %s\n", path.c_str(), cp1251::toUtf8(r.message.text).c_str());
    return false;
}

bool load(ProjectStore& s, const std::string& plx) {
    DataFileListEntries list;
    std::vector<std::string> warnings;
    if (!report(readProjectFile(s, plx, list, warnings), plx)) return false;
    s.projectPath = plx;
    s.projectOpen = 1;
    const std::string points = pointFilePath(plx);
    if (!report(readPointFile(s, points), points)) return false;
    // `current` counts from 1: with three names, 3 picks index 2, while 0 and 4 are refused. An
    // empty list always ends here.
    if (list.current < 1 || list.current > static_cast<int>(list.names.size())) {
        std::fprintf(stderr, "pelox_bench: %s names no current data file\n", plx.c_str());
        return false;
    }
    const std::string data =
        resolveDataFilePath(list.names[static_cast<size_t>(list.current) - 1], projectFolder(plx) + "/Data/");
    return report(readDataFile(s, data), data);
}

std::vector<Timed> runOnce(const std::string& plx, std::string& protocol) {
    std::vector<Timed> t = {{"load"}, {"copy"}, {"Pogi"}, {"Popm"}, {"Pipm"},
                            {"Ponm"}, {"Pinm"}, {"Geosn"}};
    // Times one stage if `go` holds and returns whether it gave its own `done` code. That return
    // value is the next stage's `go`, so a failure leaves the dependent stages unrun. `st` indexes
    // `t`, so the names above must keep the order of `Stage`.
    auto time = [&](Stage st, bool go, int done, auto body) {
        if (!go) return false;
        const auto t0 = Clock::now();
        t[st].result = body();
        t[st].ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        t[st].ran = true;
        return t[st].result == done;
    };
    auto store = std::make_unique<ProjectStore>();
    ProjectStore& s = *store;
    BenchHost host;
    resetLargeDifferenceNote();
    const bool loaded = time(LOAD, true, 1, [&] { return load(s, plx) ? 1 : 0; });
    // Initialising the computation and clearing the protocol count towards the "copy" time.
    const bool copied = time(COPY, loaded, 1, [&] {
        initComputation(s);
        s.protocolText.clear();
        return buildWorkingCopy(s, host);
    });
    const bool pogi = time(POGI, copied, 1, [&] { return Pogi(s, host); });
    const bool popm = time(POPM, pogi, POPM_DONE, [&] { return Popm(s, host); });
    time(PIPM, popm, PIPM_DONE, [&] { return Pipm(s); });
    const bool ponm = time(PONM, pogi, PONM_DONE, [&] { return Ponm(s); });
    time(PINM, ponm, PINM_DONE, [&] { return Pinm(s); });
    time(GEOSN, pogi, GEOSN_DONE, [&] { return Geosn(s, host); });
    s.listingFile.close();
    protocol = cp1251::toUtf8(s.protocolText);
    return t;
}

}  // namespace

int benchProject(const std::string& projectPath, int repeat, bool protocol) {
    initCodeTable();
    std::vector<Timed> best;
    std::string text;
    for (int i = 0; i < std::max(1, repeat); ++i) {
        std::string runText;
        std::vector<Timed> run = runOnce(projectPath, runText);
        if (!run[LOAD].ran || run[LOAD].result != 1) return 2;
        if (best.empty()) {
            best = run;
            text = runText;
        }
        // Only times are merged; results stay those of the first run. Pogi at 12 and 10 ms with
        // Popm at 30 and 33 ms gives 10 and 30, taken from different runs.
        for (size_t k = 0; k < best.size(); ++k) best[k].ms = std::min(best[k].ms, run[k].ms);
    }
    std::printf("pelox_bench: %s, %d run(s), times in ms (fastest run); result 1 = done\n", projectPath.c_str(),
                std::max(1, repeat));
    bool allDone = true;
    for (size_t k = 0; k < best.size(); ++k) {
        const Timed& st = best[k];
        if (st.ran)
            std::printf("  %-6s %9.1f   result %d\n", st.name, st.ms, st.result);
        else
            std::printf("  %-6s %9s   not run\n", st.name, "-");
        // A failed load has already returned 2, so it is left out here.
        if (st.ran && k != LOAD && st.result != 1) allDone = false;
    }
    if (best[POGI].ran && best[POPM].ran && best[PIPM].ran)
        std::printf("  plan chain (Pogi, Popm, Pipm) %.1f\n", best[POGI].ms + best[POPM].ms + best[PIPM].ms);
    if (protocol) std::printf("---- protocol\n%s\n----\n", text.c_str());
    return allDone ? 0 : 1;
}

bool saveBenchProject(const ProjectStore& s, const std::string& projectPath) {
    DataFileListEntries list;
    // `load` looks this bare name up in the Data folder, hence the same folder below.
    list.names.push_back("bench.pxd");
    list.current = 1;
    const std::string data = projectFolder(projectPath) + "/Data/";
    // The first write that fails is reported and stops the rest.
    return report(writeProjectFile(s, projectPath, list), projectPath) &&
           report(writePointFile(s, pointFilePath(projectPath)), pointFilePath(projectPath)) &&
           report(writeDataFile(s, data + "bench.pxd", cp1251::fromUtf8("Генерирана мрежа")), data + "bench.pxd");
}
