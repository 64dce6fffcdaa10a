// How the adjustment-parameters dialog shows a parameter record and reads it
// back. The accuracies and classes that the computation checks are shown and
// read as they stand and refused outside their limits (AdjustmentLimits.h);
// the other fields are repaired on read-back.
#pragma once

#include "pelox/compute/core/AdjustmentLimits.h"

#include <string>
#include <string_view>

constexpr double ACCURACY_FLOOR = 0.01;     // accuracies and distance-meter constants
constexpr double MIN_ANGLE_FLOOR = 0.0001;  // minimum intersection angles [gon]
constexpr int WEIGHT_MODEL_MAX = 3;         // weight models: combo items "0".."3"

// The absolute value of the number in the text, at least `floor`.
float readFloored(std::string_view text, double floor);
// The text as a decimal number with its sign (H0).
float readSigned(std::string_view text);
// The absolute value of the integer in the text (EKNM).
int readAbsInteger(std::string_view text);

// Values from a data file held inside what the widgets can show.
int clampWeightModel(int model);

// UTF-8: why the text typed for the parameter is refused, naming the field
// and its limits; "" when it lies within them.
std::string refusalOf(AdjustmentParameter which, std::string_view text);
