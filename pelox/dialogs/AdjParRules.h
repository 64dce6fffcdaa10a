// How the adjustment-parameters dialog shows a parameter record and reads it
// back. The dialog never refuses input; it repairs it on read-back.
#pragma once

#include <string_view>

constexpr double ACCURACY_FLOOR = 0.01;     // accuracies and distance-meter constants
constexpr double MIN_ANGLE_FLOOR = 0.0001;  // minimum intersection angles [gon]
constexpr int CLASS_MIN = 1;                // network classes: spinners 1..20
constexpr int CLASS_MAX = 20;
constexpr int WEIGHT_MODEL_MAX = 3;         // weight models: combo items "0".."3"

// The absolute value of the number in the text, at least `floor`.
float readFloored(std::string_view text, double floor);
// The text as a decimal number with its sign (H0).
float readSigned(std::string_view text);
// The absolute value of the integer in the text (EKNM).
int readAbsInteger(std::string_view text);

// Values from a data file held inside what the widgets can show.
int clampWeightModel(int model);
int clampClass(int klass);
