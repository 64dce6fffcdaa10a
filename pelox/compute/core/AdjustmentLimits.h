// What an adjustment parameter can be: one set of limits that the parameters
// dialog refuses a value outside of and that Pogi stops on, so that a value
// the dialog accepts is never refused by the computation.
#pragma once

#include "pelox/store/Records.h"

#include <string>

enum class AdjustmentParameter { Klasp, Mr, a, b, tci, tcs, Klasv, Mz, mdh, tvi, tvs, count };

struct ParameterLimit {
    const char* name;    // the NetworkParams field
    const char* label;   // UTF-8, the dialog's label without its colon
    const char* unit;    // UTF-8, "" for a class
    double low, high;
    bool lowExcluded;    // the value must lie above `low`, not at it
};

const ParameterLimit& parameterLimit(AdjustmentParameter which);

// The value as the record holds it (classes as numbers).
double parameterValue(const NetworkParams& p, AdjustmentParameter which);

// Finite and within the limit; compared as the float the record stores.
bool withinLimit(const ParameterLimit& limit, double value);

// The first parameter of the record outside its limit; count when none.
AdjustmentParameter firstParameterOutside(const NetworkParams& p);

// UTF-8: "над 0.1 до 10000 cc", "от 0 до 1000 mm", "от 2 до 20".
std::string limitText(const ParameterLimit& limit);

// UTF-8: the parameter named with its value, "Ср. кв. грешка за измерена
// посока (Mr) = 0.05 cc".
std::string parameterWithValue(const ParameterLimit& limit, double value);
