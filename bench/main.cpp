// pelox_bench: times the computation chain on generated networks.
//
//   pelox_bench [--repeat N] [--only TEXT] [--protocol] [--keep] [--exact] [--no-sights] [--compare FILE]
//   pelox_bench --project PATH.plx [--repeat N] [--protocol]
//
// Every case is built afresh for each run (generation is not timed); the
// tables show the fastest of the runs, the stage results come from the first.
#include "Cases.h"
#include "Compare.h"
#include "ProjectBench.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#ifndef PELOX_BENCH_BUILD_TYPE
// Printed through `%s`, so a value set by the build must be a string literal too.
#define PELOX_BENCH_BUILD_TYPE "unknown"
#endif

namespace {

// The command line after parsing. An empty `only`, `project` or `compare` means the option was not
// given.
struct Options {
    // Must stay at least 1, because `fastest` starts from the first run.
    int repeat = 3;
    std::string only;
    bool protocol = false;
    bool keep = false;
    bool exact = false;
    bool noSights = false;
    std::string project;
    std::string compare;
};

// Fills `o` from the arguments; a repeated option overwrites its earlier value. Returns false
// after printing the usage for an unknown argument, and also for an option whose value is missing:
// a final `--repeat` fails the `i + 1 < argc` test and falls through to the last branch.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--repeat" && i + 1 < argc) {
            // `++i` consumes the value so that the loop does not read it as an option. `atoi`
            // gives 0 for text that is no number, which the maximum turns into one run.
            o.repeat = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--only" && i + 1 < argc) {
            o.only = argv[++i];
        } else if (a == "--protocol") {
            o.protocol = true;
        } else if (a == "--keep") {
            o.keep = true;
        } else if (a == "--exact") {
            o.exact = true;
        } else if (a == "--no-sights") {
            o.noSights = true;
        } else if (a == "--project" && i + 1 < argc) {
            o.project = argv[++i];
        } else if (a == "--compare" && i + 1 < argc) {
            o.compare = argv[++i];
        } else {
            std::fprintf(stderr,
                         "Usage: pelox_bench [--repeat N] [--only TEXT] [--protocol] [--keep] [--exact] [--no-sights]\n"
                         "                   [--compare FILE]\n"
                         "       pelox_bench --project PATH.plx [--repeat N] [--protocol]\n"
                         "  --repeat N   runs per case, the fastest is shown (default 3)\n"
                         "  --only TEXT  only the cases whose name contains TEXT\n"
                         "  --protocol   print the calculation protocol of each case\n"
                         "  --keep       keep the project folders (listings) in /tmp\n"
                         "  --exact      observations without noise (the results must equal the truth)\n"
                         "  --no-sights  given grid stations without orientation sights (placed by the local solution)\n"
                         "  --project P  time the stages on the project P.plx from disk\n"
                         "  --compare F  set the times beside those an earlier run printed into F\n");
            return false;
        }
    }
    return true;
}

// The fastest of the runs, stage by stage; the rest from the first run.
CaseRun fastest(const std::vector<CaseRun>& runs) {
    // `runs` must not be empty. The copy carries the first run's results, errors, protocol and
    // folder along.
    CaseRun best = runs.front();
    for (const CaseRun& r : runs) {
        // Each time is minimised on its own, so one row can mix runs: factorisations of 4 and 5 ms
        // with inverses of 9 and 8 ms show as 4 and 8. The ratios in the table are formed from
        // these minima.
        best.chainMs = std::min(best.chainMs, r.chainMs);
        best.solver.factorMs = std::min(best.solver.factorMs, r.solver.factorMs);
        best.solver.inverseMs = std::min(best.solver.inverseMs, r.solver.inverseMs);
        for (size_t i = 0; i < best.stages.size() && i < r.stages.size(); ++i)
            best.stages[i].ms = std::min(best.stages[i].ms, r.stages[i].ms);
    }
    return best;
}

// Both forms are seven characters wide to stay under the `%7s` stage headings. A stage that did
// not run gets a dash, since its time would mean nothing.
std::string stageTime(const CaseRun& r, size_t i) {
    if (i >= r.stages.size() || !r.stages[i].ran) return "      -";
    char text[32];
    std::snprintf(text, sizeof text, "%7.1f", r.stages[i].ms);
    return text;
}

// Prints the cases of kind `a` or `b`; a table for a single kind passes it twice. Nothing is
// printed when no case matches, as happens when `--only` filters a kind out.
void printTable(const char* title, const std::vector<CaseRun>& runs, CaseKind a, CaseKind b) {
    std::vector<const CaseRun*> rows;
    // The rows point into `runs`, which must stay unchanged while they are in use.
    for (const CaseRun& r : runs)
        if (r.setup.kind == a || r.setup.kind == b) rows.push_back(&r);
    if (rows.empty()) return;
    // The stage headings come from the first row, so the cases sharing a table need the same
    // stages in the same order.
    const CaseRun& first = *rows.front();
    // The detail survey ends in Geosn, not in an adjustment, so it has no solver columns.
    const bool adjusted = a != CaseKind::DetailSurvey;
    std::printf("\n%s\n", title);
    std::printf("%-16s %6s %5s %5s %6s |", "case", "points", "given", "stns", "meas");
    for (size_t i = 0; i < first.stages.size(); ++i) std::printf(" %7s", first.stages[i].name.c_str());
    std::printf(" | %7s", "chain");
    if (adjusted)
        std::printf(" | %8s %9s %7s %10s | %7s %7s %9s %8s | %7s %7s", "unknowns", "envelope", "longest", "fact flop",
                    "fact", "inverse", "inv/fact", "adj/fact", "ns/elem", "ps/flop");
    std::printf("\n");
    for (const CaseRun* r : rows) {
        std::printf("%-16s %6d %5d %5d %6d |", r->setup.name.c_str(), r->size.points, r->size.given, r->size.stations,
                    r->size.measurements);
        for (size_t i = 0; i < r->stages.size(); ++i) std::printf(" %s", stageTime(*r, i).c_str());
        std::printf(" | %7.1f", r->chainMs);
        if (adjusted) {
            // The adjustment must be the last stage of the case, Pipm for plan networks and Pinm
            // for levelling; a stage added after it would be measured in its place.
            const StageRun& adj = r->stages.back();
            const EnvelopeCost& solver = r->solver;
            // Dashes replace the figures if the adjustment did not run or there is no envelope or
            // factorisation time to divide by. Milliseconds become nanoseconds with 1e6 and
            // picoseconds with 1e9: 50 ms over 1,000,000 stored elements is 50 ns per element, and
            // over 1e8 flops 500 ps per flop.
            if (r->envelope > 0 && adj.ran && solver.factorMs > 0.0)
                std::printf(" | %8ld %9ld %7d %10.3g | %7.1f %7.1f %9.2f %8.2f | %7.1f %7.1f", r->unknowns,
                            r->envelope, r->longestRow, solver.factorFlops, solver.factorMs, solver.inverseMs,
                            solver.inverseMs / solver.factorMs, adj.ms / solver.factorMs,
                            adj.ms * 1e6 / static_cast<double>(r->envelope), adj.ms * 1e9 / solver.factorFlops);
            else
                std::printf(" | %8s %9s %7s %10s | %7s %7s %9s %8s | %7s %7s", "-", "-", "-", "-", "-", "-", "-", "-",
                            "-", "-");
        }
        std::printf("\n");
    }
}

// The last `lines` lines of a text.
std::string tail(const std::string& text, int lines) {
    // `at` walks backwards from one line break to the one before it, and the text after the last
    // one found is returned.
    size_t at = text.size();
    // The loop makes one round more than `lines` because the first finds the break that ends the
    // text: for "a\nb\nc\n" and 1 line it stops at the break after "b" and returns "c\n". The test
    // on `at` keeps `at - 1` from wrapping below zero.
    for (int n = 0; n <= lines && at > 0; ++n) {
        const size_t nl = text.rfind('\n', at - 1);
        // Fewer breaks than asked for means the text is short enough to return whole.
        if (nl == std::string::npos) return text;
        at = nl;
    }
    return text.substr(at + 1);
}

// How the largest error compares with the mean error the adjustment gave it
// (meaningless for exact observations, where Me is 0).
std::string ratioText(const CaseRun& r) {
    // With a vanishing Me the ratio would divide by almost nothing, so it is left out.
    if (r.Me < 0.01) return "";
    char text[64];
    std::snprintf(text, sizeof text, " (%.1f x its mean error)", r.maxErrorRatio);
    return text;
}

// The adjustment's global test: Me over its a-priori value and the interval.
std::string globalText(const CaseRun& r) {
    // Without a verdict there is no interval to show, and the empty string adds nothing to the
    // line it is appended to.
    if (r.global.verdict == adjtest::Verdict::NotPossible) return "";
    char text[120];
    // The text starts its own line, and the empty `%16s` indents it past the column of case names.
    std::snprintf(text, sizeof text, "\n%16s Me/a-priori %.3f in %.3f - %.3f (n-u = %d), %d beyond the critical value", "",
                  r.global.ratio, r.global.low, r.global.high, r.global.dof, r.flagged);
    return text;
}

// The truth check of every case, loud where one fails; true when all agree.
bool checkTruth(const std::vector<CaseRun>& runs, bool exact) {
    // Goes on after a failure, so that one pass lists all failures of all cases.
    bool all = true;
    for (const CaseRun& r : runs)
        for (const std::string& failure : truthFailures(r, exact)) {
            all = false;
            std::printf("TRUTH CHECK FAILED: %s: %s\n", r.setup.name.c_str(), failure.c_str());
            // Repeated on stderr so that a failure is still seen when the tables are redirected
            // into a file.
            std::fprintf(stderr, "TRUTH CHECK FAILED: %s: %s\n", r.setup.name.c_str(), failure.c_str());
        }
    if (all) std::printf("\nTruth check: every case agrees with the truth it was generated from.\n");
    return all;
}

// Prints a block per case: stage results, the comparison with the truth, the estimates and message
// boxes, then any protocol. Errors appear only for a finished case; an unfinished one shows the
// end of its protocol instead, to tell where it stopped.
void printResults(const std::vector<CaseRun>& runs, bool protocol) {
    std::printf("\nStage results (first run; 1 = done) and the computed points against the true ones\n");
    for (const CaseRun& r : runs) {
        std::printf("%-16s", r.setup.name.c_str());
        for (const StageRun& st : r.stages) {
            if (st.ran)
                std::printf(" %s %d", st.name.c_str(), st.result);
            else
                std::printf(" %s -", st.name.c_str());
        }
        if (!r.size.complete) std::printf("  [network cut short by a table limit]");
        std::printf("\n%16s", "");
        // The unit of Me follows the kind of network: cc for plan, mm for levelling. The detail
        // survey has no Me to show.
        switch (r.setup.kind) {
            case CaseKind::PlanGrid:
            case CaseKind::PlanTraverse:
                if (r.finished)
                    std::printf(" %d new points, largest position error %.2f mm%s, Me %.2f cc%s", r.computedPoints,
                                r.maxPositionErrorMm, ratioText(r).c_str(), r.Me, globalText(r).c_str());
                break;
            case CaseKind::Levelling:
                if (r.finished)
                    std::printf(" %d points with heights, largest height error %.2f mm%s, Me %.2f mm%s",
                                r.computedPoints, r.maxHeightErrorMm, ratioText(r).c_str(), r.Me,
                                globalText(r).c_str());
                break;
            case CaseKind::DetailSurvey:
                if (r.finished)
                    std::printf(" %d detail points, largest position error %.2f mm, height error %.2f mm",
                                r.computedPoints, r.maxPositionErrorMm, r.maxHeightErrorMm);
                break;
        }
        std::printf("\n%16s accuracy estimates filled: %s; message boxes %d\n", "",
                    r.estimatesFilled.empty() ? "none" : r.estimatesFilled.c_str(), r.messageBoxes);
        if (!r.lastMessage.empty()) std::printf("%16s last box: %s\n", "", r.lastMessage.c_str());
        // The full protocol takes precedence, so an unfinished case does not print its ending a
        // second time.
        if (protocol) {
            std::printf("---- protocol of %s (%s)\n%s\n----\n", r.setup.name.c_str(), r.folder.c_str(),
                        r.protocol.c_str());
        } else if (!r.finished) {
            std::printf("---- end of the protocol of %s\n%s\n----\n", r.setup.name.c_str(), tail(r.protocol, 25).c_str());
        }
    }
}

}  // namespace

// Exit status: 2 for a bad command line, 0 when all cases finished and agree with the truth,
// otherwise 1.
int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return 2;
    // A project from disk takes only the repeat count and the protocol switch; the options for
    // generated cases have no effect on it.
    if (!o.project.empty()) return benchProject(o.project, o.repeat, o.protocol);
    // Both settings act on the network generation, so they have to be made before the first
    // `runCase`.
    if (o.exact) setNoiseScale(0.0);
    if (o.noSights) setOrientationSights(false);
    std::printf("pelox_bench: %s build, %d run(s) per case, times in ms (fastest run)%s%s\n", PELOX_BENCH_BUILD_TYPE,
                o.repeat, o.exact ? ", exact observations" : "", o.noSights ? ", no orientation sights" : "");
    std::vector<CaseRun> results;
    for (const CaseSetup& setup : standardCases()) {
        // The match is a case-sensitive search anywhere in the name.
        if (!o.only.empty() && setup.name.find(o.only) == std::string::npos) continue;
        std::vector<CaseRun> runs;
        // `--keep` applies to the first run only, the one whose folder and protocol `fastest`
        // hands on to the results.
        for (int i = 0; i < o.repeat; ++i) runs.push_back(runCase(setup, o.keep && i == 0));
        results.push_back(fastest(runs));
        // Progress goes to stderr and so stays out of a results file made by redirecting stdout,
        // such as `--compare` reads.
        std::fprintf(stderr, "  %s: %.1f ms\n", setup.name.c_str(), results.back().chainMs);
    }
    printTable("Plan networks: working copy, Pogi, Popm, Pipm (envelope of Pipm; the flops of its factorisation, the "
               "times of the factorisation and the inverse on it, the inverse's and Pipm's time over the "
               "factorisation's; Pipm time per stored element and per flop)",
               results, CaseKind::PlanGrid, CaseKind::PlanTraverse);
    printTable("Levelling network: working copy, Pogi, Ponm, Pinm (envelope of Pinm)", results, CaseKind::Levelling,
               CaseKind::Levelling);
    printTable("Detail survey: working copy, Pogi, Geosn", results, CaseKind::DetailSurvey, CaseKind::DetailSurvey);
    printResults(results, o.protocol);
    bool all = true;
    for (const CaseRun& r : results) all = all && r.finished;
    // Called on its own line, not inside the final `&&`, so that the truth check is printed even
    // when a case did not finish.
    const bool truth = checkTruth(results, o.exact);
    // The comparison is for information: neither slower times nor an unreadable file changes the
    // exit status.
    if (!o.compare.empty()) {
        std::vector<KeptCase> kept;
        if (readKeptResults(o.compare, kept))
            printComparison(results, kept, o.compare);
        else
            std::printf("\n%s holds no results of an earlier run to compare with.\n", o.compare.c_str());
    }
    return all && truth ? 0 : 1;
}
