// Counts the boxes over clean generated networks and checks each against
// the tests' reasons: a box only where the global test is above its
// interval, the largest |w| exceeds the network value worked out here, or Me
// lies below half its interval; and at the end the rate, overall and for the
// large networks, against a binomial bound at 5 %.
#pragma once

#include "core/NetworkCritical.h"

#include "pelox/compute/core/AdjustmentTesting.h"
#include "pelox/platform/Cp1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

struct BoxTally {
    int runs = 0, boxes = 0, largeRuns = 0, largeBoxes = 0;

    // `family`: the observations with redundancy and the readings of sets.
    void add(const adjtest::Report& report, int family, const std::string* box, bool large) {
        double largest = 0.0;
        for (const adjtest::OutlierTest* t : {&report.outliers, &report.sets.readings})
            if (!t->residuals().empty()) largest = std::max(largest, std::fabs(t->residuals().front().w));
        const bool tau = report.global.verdict == adjtest::Verdict::TooLarge;
        const double network = tau ? testvalues::networkTau(family, report.global.dof) : testvalues::networkValue(family);
        EXPECT_EQ(report.outliers.family(), family);
        if (box)
            EXPECT_TRUE(tau || largest > network || report.global.ratio < 0.5 * report.global.low)
                << "largest |w| " << largest << ", network value " << network << "\n"
                << cp1251::toUtf8(*box);
        else
            EXPECT_FALSE(tau || largest > network) << "largest |w| " << largest << ", network value " << network;
        ++runs;
        boxes += box != nullptr;
        if (large) ++largeRuns, largeBoxes += box != nullptr;
    }

    // About 5 % of the clean networks, the large ones no more often; the
    // bounds miss a correct rate with a chance of 1 in 1000 at most.
    void expectRates() const {
        EXPECT_LE(boxes, testvalues::mostAtRate(runs, 0.05)) << runs << " networks";
        EXPECT_GE(boxes, testvalues::fewestAtRate(runs, 0.02)) << runs << " networks";
        EXPECT_LE(largeBoxes, testvalues::mostAtRate(largeRuns, 0.05)) << largeRuns << " large networks";
        std::printf("clean networks: %d boxes of %d, %d of the %d large\n", boxes, runs, largeBoxes, largeRuns);
    }
};
