/*
 * Works out from a single measurement's flag word which checks and fields of the editor are
 * enabled, which checks are marked, and what the word becomes when a check is switched. The
 * functions keep no state: they take the word by value, and the caller stores what
 * switchMeasureCheck() returns. The Measured bits tell that a value exists, the InPlan and
 * InHeight bits that it is used, and a cleared TakesPart disables everything but its own check.
 */
#include "pelox/dialogs/MeasureEditFlags.h"

#include "pelox/store/Records.h"

using namespace measureFlags;

namespace {

constexpr std::uint32_t PLANBITS = DirectionInPlan | SlopeInPlan | HorizInPlan;

// True when at least one of the bits is set, not all of them. Conditions that need two bits
// together are therefore written as two calls joined by &&.
bool has(std::uint32_t flags, std::uint32_t bits)
{
    return (flags & bits) != 0;
}

}  // namespace

bool measureCheckEnabled(MeasureCheck check, std::uint32_t flags)
{
    // Must stay enabled, or a measurement once taken out could not be put back.
    if (check == MeasureCheck::TakesPart)
        return true;
    if (!has(flags, TakesPart))
        return false;
    switch (check) {
    case MeasureCheck::InPlan:
        return has(flags, DirectionMeasured | SlopeMeasured | HorizMeasured);
    case MeasureCheck::InHeight:
        return has(flags, ZenithMeasured | HeightDiffMeasured);
    case MeasureCheck::Direction:
        return has(flags, DirectionMeasured);
    case MeasureCheck::SlopeDistance:
        return has(flags, SlopeMeasured);
    case MeasureCheck::HorizDistance:
        return has(flags, HorizMeasured);
    case MeasureCheck::HeightDiff:
        return has(flags, HeightDiffMeasured);
    case MeasureCheck::TakesPart:
        break;
    }
    return false;
}

bool measureCheckChecked(MeasureCheck check, std::uint32_t flags)
{
    switch (check) {
    case MeasureCheck::TakesPart:
        return has(flags, TakesPart);
    case MeasureCheck::InPlan:
        return has(flags, PLANBITS);
    case MeasureCheck::InHeight:
        // A signal height counts only together with a measured zenith; a height difference in use
        // is enough by itself.
        return (has(flags, SignalHeightGiven) && has(flags, ZenithMeasured)) || has(flags, HeightDiffInHeight);
    case MeasureCheck::Direction:
        return has(flags, DirectionInPlan);
    case MeasureCheck::SlopeDistance:
        return has(flags, SlopeInPlan);
    case MeasureCheck::HorizDistance:
        return has(flags, HorizInPlan);
    case MeasureCheck::HeightDiff:
        return has(flags, HeightDiffInHeight);
    }
    return false;
}

std::uint32_t switchMeasureCheck(MeasureCheck check, std::uint32_t flags, bool on)
{
    const auto setOrClear = [&](std::uint32_t bits) { return on ? flags | bits : flags & ~bits; };
    switch (check) {
    // Only its own bit changes, so the parts chosen before are still there when the measurement is
    // put back.
    case MeasureCheck::TakesPart:
        return setOrClear(TakesPart);
    case MeasureCheck::InPlan:
        // Takes in just the values that were measured: with a direction and a slope distance,
        // HorizInPlan is left as it was.
        if (on) {
            if (has(flags, DirectionMeasured))
                flags |= DirectionInPlan;
            if (has(flags, SlopeMeasured))
                flags |= SlopeInPlan;
            if (has(flags, HorizMeasured))
                flags |= HorizInPlan;
            return flags;
        }
        // Out of the plan network only while the height network keeps it.
        return has(flags, SignalHeightGiven) ? flags & ~PLANBITS : flags & ~TakesPart;
    case MeasureCheck::InHeight:
        if (on) {
            flags |= SignalHeightGiven;
            if (has(flags, HeightDiffMeasured))
                flags |= HeightDiffInHeight;
            return flags;
        }
        // Mirrors the plan case. With a plan part set, the height bits go and the measurement
        // stays. With none, only TakesPart goes: TakesPart, ZenithMeasured and SignalHeightGiven
        // become ZenithMeasured and SignalHeightGiven, so the height use returns with TakesPart.
        return has(flags, PLANBITS) ? flags & ~(SignalHeightGiven | HeightDiffInHeight) : flags & ~TakesPart;
    case MeasureCheck::Direction:
        return setOrClear(DirectionInPlan);
    case MeasureCheck::SlopeDistance:
        return setOrClear(SlopeInPlan);
    case MeasureCheck::HorizDistance:
        return setOrClear(HorizInPlan);
    case MeasureCheck::HeightDiff:
        return setOrClear(HeightDiffInHeight);
    }
    return flags;
}

bool measureFieldEnabled(MeasureField field, std::uint32_t flags)
{
    if (!has(flags, TakesPart))
        return false;
    switch (field) {
    case MeasureField::SignalHeight:
        return has(flags, SignalHeightGiven);
    case MeasureField::Zenith:
        // The zenith serves both networks: it is needed with a slope distance in the plan and with
        // a signal height.
        return has(flags, ZenithMeasured) && has(flags, SlopeInPlan | SignalHeightGiven);
    case MeasureField::Direction:
        return has(flags, DirectionMeasured) && has(flags, DirectionInPlan);
    case MeasureField::SlopeDistance:
        return has(flags, SlopeMeasured) && has(flags, SlopeInPlan);
    case MeasureField::HorizDistance:
        return has(flags, HorizMeasured) && has(flags, HorizInPlan);
    case MeasureField::HeightDiff:
        return has(flags, HeightDiffMeasured) && has(flags, HeightDiffInHeight);
    case MeasureField::Code:
        return true;
    }
    return false;
}
