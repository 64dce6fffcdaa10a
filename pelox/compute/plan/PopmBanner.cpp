/*
 * Writes title, project header and plan parameters, in that order, into the already open listing.
 */
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/plan/Popm.h"

void writePopmBanner(ProjectStore& s) {
    writeBanner(s, {"             ПРЕДВАРИТЕЛНА ОБРАБОТКА НА ПЛАНОВА МРЕЖА               "}, "Popm");
    writeProjectHeader(s);
    writePlanParameters(s, s.m0, false, "\n\n\f\n");
}
