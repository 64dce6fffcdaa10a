// Constants shared by every computation stage.
#pragma once

#include "pelox/store/SurveyRanges.h"

namespace compute {

constexpr double PI = 3.14159265358979323846;
constexpr double RHO = 200.0 / PI;                     // gon per radian
constexpr double CC_PER_GON = 10000.0;                 // angular corrections are in cc
constexpr double CC_PER_MM_AT_M = 636.6197723675814;   // cc of a 1 mm shift at 1 m (2000/pi)
constexpr double MM_PER_M_PER_CC = 0.0015707963267948964;  // height error per metre of 1 cc (pi/2000)

// "No height" is defined once, with the survey ranges (HasPointHeight,
// IsSurveyHeight); these are its values for the stages that write them.
constexpr double NO_HEIGHT = NOHEIGHT;            // H of a point without height
constexpr double HEIGHT_LIMIT = MAXSURVEYHEIGHT;  // heights and |h| from here up are absent
constexpr double NO_ORIENTATION = -10.0;
constexpr double ABSENT_DIRECTION = -1.0;      // any negative direction is absent
constexpr double ABSENT_HEIGHT_DIFF = 100000.0;
constexpr double NO_TRIG_HEIGHT_DIFF = 1000000.0;  // trigonometric h without a signal height
constexpr float ABSENT_SIGNAL_HEIGHT = -16.0f;     // -15 or less is absent
constexpr double SIGNAL_HEIGHT_LIMIT = -15.0;

}  // namespace compute
