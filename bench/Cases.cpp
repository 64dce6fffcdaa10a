/*
 * Generates a network, runs the calculation stages on it and measures both their times and their
 * distance from the known truth. All stages work on the one ProjectStore, each using what the
 * earlier ones left there, so their order is fixed. Once the chain's clock has stopped, the
 * envelope and the computed points are read from the same store into a CaseRun. truthFailures()
 * later judges that record alone, as the project is gone by then.
 */
#include "Cases.h"

#include "BenchHost.h"
#include "ProjectBench.h"

#include "pelox/compute/core/InitComputation.h"
#include "pelox/compute/core/WorkingCopy.h"
#include "pelox/compute/detail/Geosn.h"
#include "pelox/compute/levelling/Pinm.h"
#include "pelox/compute/levelling/Ponm.h"
#include "pelox/compute/plan/Pipm.h"
#include "pelox/compute/plan/Popm.h"
#include "pelox/compute/pogi/Pogi.h"
#include "pelox/platform/Cp1251.h"

#include <boost/math/distributions/chi_squared.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;

// Runs one stage when the chain is still going; true when it returned `done`.
bool stage(CaseRun& run, bool going, const char* name, int done, const std::function<int()>& body) {
    // A skipped stage is recorded too, with `ran` false, so that every run of a kind lists the
    // same stages. The result passes into the next call as `going`, which lets one failure stop
    // the rest of the chain.
    StageRun st;
    st.name = name;
    if (going) {
        const auto t0 = Clock::now();
        st.result = body();
        st.ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        st.ran = true;
    }
    run.stages.push_back(st);
    return going && st.result == done;
}

// The envelope the last adjustment left in the work arrays.
void readEnvelope(CaseRun& run, const ProjectStore& s) {
    // The entry behind the last point holds one more than the number of unknowns. Row starts are
    // needed up to n + 1, hence the bound on the next line.
    const int n = s.unknownIndex[s.networkPointCount] - 1;
    if (n < 1 || n + 1 >= MAXMEASURES) return;
    run.unknowns = n;
    // Elements are numbered from 1. Row starts 1, 2, 4, 7 mean three rows of lengths 1, 2 and 3: 6
    // stored elements, 14 as the sum of squares and 3 as the longest row.
    run.envelope = s.scratchRows[n + 1] - 1;
    for (int j = 1; j <= n; ++j) {
        const int length = s.scratchRows[j + 1] - s.scratchRows[j];
        run.rowSquares += static_cast<double>(length) * length;
        run.longestRow = std::max(run.longestRow, length);
    }
    // This times the solver on a matrix of its own with the same layout; the adjustment's values
    // are not touched.
    run.solver = timeEnvelope(n, s.scratchRows, 1);
}

void comparePlan(CaseRun& run, const BenchProject& p, const ProjectStore& s) {
    // Leaves the initial -1, which stands for "not compared"; 0 from here on means that no error
    // was found.
    run.maxPositionErrorMm = 0.0;
    for (int i = s.firstNewPoint; i < s.networkPointCount; ++i) {
        const auto t = p.truth.find(s.Stn[i].number);
        if (t == p.truth.end()) continue;
        const NetworkPoint& P = s.Stn[i];
        const double e = std::hypot(P.X - t->second.X, P.Y - t->second.Y) * 1000.0;
        run.maxPositionErrorMm = std::max(run.maxPositionErrorMm, e);
        // e^T Q^-1 e / m0^2 with the a-priori m0: chi-square of 2 degrees.
        const double dX = (P.X - t->second.X) * 1000.0, dY = (P.Y - t->second.Y) * 1000.0;
        // Determinant of the 2 x 2 cofactor matrix, used to invert it in place. With Qxx = Qyy =
        // 1, Qxy = 0, m0 squared = 4 and an error of (3, 4) mm the ratio is sqrt(25 / 4) = 2.5. A
        // point whose determinant is not positive gives no ratio but still counts in the largest
        // position error.
        const double det = P.Qxx * P.Qyy - P.Qxy * P.Qxy;
        if (det > 0.0 && s.m0Squared > 0.0)
            run.maxErrorRatio = std::max(
                run.maxErrorRatio,
                std::sqrt((P.Qyy * dX * dX - 2.0 * P.Qxy * dX * dY + P.Qxx * dY * dY) / det / s.m0Squared));
        run.errorDimensions = 2;
        ++run.computedPoints;
    }
    run.Me = s.Np[0].mAlpha;
}

void compareHeights(CaseRun& run, const BenchProject& p, const ProjectStore& s) {
    run.maxHeightErrorMm = 0.0;
    for (int i = 1; i < s.networkPointCount; ++i) {
        const auto t = p.truth.find(s.Stn[i].number);
        // Heights of 10000 and more mark a point without a height, as registerPoint() stores
        // 100000 for one. The negated comparison also skips a NaN.
        if (t == p.truth.end() || !(s.Stn[i].H < 10000.0)) continue;
        const double e = std::fabs(s.Stn[i].H - t->second.H) * 1000.0;
        run.maxHeightErrorMm = std::max(run.maxHeightErrorMm, e);
        // mh = Me sqrt(q): the error over m0 sqrt(q) with the a-priori m0.
        const double Me = s.Nh[0].mh;
        // Multiplying by Me takes the a-posteriori error out of mh again. With e = 3 mm, Me = 0.5,
        // mh = 0.5 and m0h squared = 1, q is 1 and the ratio 3. A point with mh = 0 has no mean
        // error to divide by.
        if (s.Stn[i].mh > 0.0f && Me > 0.0 && s.m0hSquared > 0.0)
            run.maxErrorRatio = std::max(run.maxErrorRatio, e * Me / (s.Stn[i].mh * std::sqrt(s.m0hSquared)));
        run.errorDimensions = 1;
        ++run.computedPoints;
    }
    run.Me = s.Nh[0].mh;
}

void compareDetails(CaseRun& run, const BenchProject& p, const ProjectStore& s) {
    run.maxPositionErrorMm = 0.0;
    run.maxHeightErrorMm = 0.0;
    // No ratio is formed here, so errorDimensions stays 0 for a detail survey. A point without a
    // height still counts for its position.
    for (int i = 1; i < s.detailPointCount; ++i) {
        const DetailPoint& d = s.detailPoints[i];
        const auto t = p.truth.find(d.number);
        if (t == p.truth.end()) continue;
        run.maxPositionErrorMm =
            std::max(run.maxPositionErrorMm, std::hypot(d.X - t->second.X, d.Y - t->second.Y) * 1000.0);
        if (d.H < 10000.0) run.maxHeightErrorMm = std::max(run.maxHeightErrorMm, std::fabs(d.H - t->second.H) * 1000.0);
        ++run.computedPoints;
    }
}

}  // namespace

// The name is the key by which printComparison() finds a case in kept results, so a renamed case
// loses its earlier times. Names are read back with single spaces between words and split off at
// '|', so they must contain neither double spaces nor that character.
std::vector<CaseSetup> standardCases() {
    return {
        {"plan grid 100", CaseKind::PlanGrid, 10, 10},
        {"plan grid 1000", CaseKind::PlanGrid, 25, 40},
        {"plan grid 4000", CaseKind::PlanGrid, 50, 80},
        {"grid 3600 border", CaseKind::PlanGrid, 60, 60, true},
        // The same grid of 2000 points twice: with oriented given stations,
        // and with the given points only sighted, where Popm places the
        // network by its local solution.
        {"plan grid 2000", CaseKind::PlanGrid, 40, 50},
        {"free stations 2000", CaseKind::PlanGrid, 40, 50, false, true},
        {"traverse 100", CaseKind::PlanTraverse, 100, 0},
        {"traverse 1000", CaseKind::PlanTraverse, 1000, 0},
        {"traverse 4000", CaseKind::PlanTraverse, 4000, 0},
        {"levelling 4000", CaseKind::Levelling, 50, 80},
        // The measurement table holds 29999 rows and the detail survey needs
        // one station block of room behind the last: 290 x (2 + 100) rows.
        {"detail 29000", CaseKind::DetailSurvey, 290, 100},
    };
}

CaseRun runCase(const CaseSetup& setup, bool keep) {
    CaseRun run;
    run.setup = setup;
    // Owns the folder and the store until the function returns; everything the caller needs must
    // be copied into `run` before that.
    BenchProject p(keep);
    run.folder = p.folder();
    if (!p.ready()) {
        run.protocol = "cannot create the project folder";
        return run;
    }
    switch (setup.kind) {
        case CaseKind::PlanGrid:
            run.size = buildPlanGrid(p, setup.a, setup.b, setup.borderGiven, setup.givenOnlySighted);
            break;
        case CaseKind::PlanTraverse: run.size = buildPlanTraverse(p, setup.a); break;
        case CaseKind::Levelling: run.size = buildLevellingGrid(p, setup.a, setup.b); break;
        case CaseKind::DetailSurvey: run.size = buildDetailSurvey(p, setup.a, setup.b); break;
    }
    ProjectStore& s = p.store();
    BenchHost host;
    adjtest::Report tests;
    // A kept case can be timed again from disk with --project.
    if (keep) saveBenchProject(s, s.projectPath);

    // The clock starts after the network is built and saved, so chainMs covers the stages alone.
    const auto t0 = Clock::now();
    bool going = stage(run, true, "copy", 1, [&] {
        initComputation(s);
        s.protocolText.clear();
        return buildWorkingCopy(s, host);
    });
    going = stage(run, going, "Pogi", 1, [&] { return Pogi(s, host); });
    switch (setup.kind) {
        case CaseKind::PlanGrid:
        case CaseKind::PlanTraverse:
            going = stage(run, going, "Popm", POPM_DONE, [&] { return Popm(s, host); });
            going = stage(run, going, "Pipm", PIPM_DONE, [&] { return Pipm(s, host, &tests); });
            break;
        case CaseKind::Levelling:
            going = stage(run, going, "Ponm", PONM_DONE, [&] { return Ponm(s); });
            going = stage(run, going, "Pinm", PINM_DONE, [&] { return Pinm(s, host, &tests); });
            break;
        case CaseKind::DetailSurvey:
            going = stage(run, going, "Geosn", GEOSN_DONE, [&] { return Geosn(s, host); });
            break;
    }
    run.chainMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    run.finished = going;

    switch (setup.kind) {
        case CaseKind::PlanGrid:
        case CaseKind::PlanTraverse:
            // The last stage having run is enough here, even if it did not return "done"; the
            // comparison with the truth needs the whole chain finished.
            if (run.stages.back().ran) readEnvelope(run, s);
            if (going) comparePlan(run, p, s);
            break;
        case CaseKind::Levelling:
            if (run.stages.back().ran) readEnvelope(run, s);
            if (going) compareHeights(run, p, s);
            break;
        case CaseKind::DetailSurvey:
            if (going) compareDetails(run, p, s);
            break;
    }
    run.global = tests.global;
    run.flagged = tests.outliers.flagged();
    for (int slot = 1; slot <= LASTESTIMATE; ++slot)
        if (s.accuracyEstimates[slot].filled) run.estimatesFilled += (run.estimatesFilled.empty() ? "" : " ") + std::to_string(slot);
    run.messageBoxes = host.messageCount;
    run.lastMessage = cp1251::toUtf8(host.lastMessage);
    run.protocol = cp1251::toUtf8(s.protocolText);
    return run;
}

std::vector<std::string> truthFailures(const CaseRun& run, bool exact) {
    std::vector<std::string> failures;
    if (run.setup.kind == CaseKind::DetailSurvey) return failures;
    char text[200];
    if (!run.finished) {
        failures.push_back("the chain did not finish");
        return failures;
    }
    // A kind of error that was not compared is still -1 and cannot win the maximum.
    const double largest = std::max(run.maxPositionErrorMm, run.maxHeightErrorMm);
    if (exact) {
        if (largest > EXACT_TRUTH_MM) {
            std::snprintf(text, sizeof text, "a point %.2f mm from its truth with exact observations", largest);
            failures.push_back(text);
        }
        return failures;
    }
    // Half of the allowed failure probability, 0.0005, for each of the two tests below.
    const double half = (1.0 - TRUTH_CONFIDENCE) / 2.0;
    // The farthest of n points: each at 1 - (1 - half)^(1/n) (Sidak), its
    // squared distance chi-square with the point's dimensions.
    if (run.computedPoints > 0 && run.errorDimensions > 0) {
        // For 1000 points this is about 5.0e-7 per point. log1p and expm1 keep the digits that
        // subtracting a number so close to 1 would lose.
        const double each = -std::expm1(std::log1p(-half) / run.computedPoints);
        // The square root turns the chi-square bound into a ratio: with 2 dimensions and 5.0e-7
        // the quantile is about 29.0 and the limit about 5.4. The complement form keeps such a
        // small tail probability accurate.
        const double limit = std::sqrt(boost::math::quantile(
            boost::math::complement(boost::math::chi_squared_distribution<>(run.errorDimensions), each)));
        if (run.maxErrorRatio > limit) {
            std::snprintf(text, sizeof text, "a point %.1f of its mean errors from its truth (at most %.1f)",
                          run.maxErrorRatio, limit);
            failures.push_back(text);
        }
    }
    const int f = run.global.dof;
    // Without redundant observations there is no ratio to test, and the chi-square distribution
    // needs positive degrees of freedom.
    if (f < 1) return failures;
    const boost::math::chi_squared_distribution<> chi(f);
    // The test is two-sided, so each tail gets half of `half`, 0.00025. Chi-square over f is a
    // ratio of variances; its root compares with a ratio of mean errors.
    const double low = std::sqrt(boost::math::quantile(chi, half / 2.0) / f);
    const double high = std::sqrt(boost::math::quantile(boost::math::complement(chi, half / 2.0)) / f);
    if (run.global.ratio < low || run.global.ratio > high) {
        std::snprintf(text, sizeof text, "Me/a-priori %.3f outside %.3f - %.3f (n-u = %d): Me is not the noise's",
                      run.global.ratio, low, high, f);
        failures.push_back(text);
    }
    return failures;
}
