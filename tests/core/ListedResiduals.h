// The table of the largest standardised residuals that the adjustments'
// listings print after their global test, read back.
#pragma once

#include "pelox/platform/Cp1251.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

struct ListedResidual {
    std::string station, target, kind;  // cp1251, without leading blanks
    double v = 0.0, w = 0.0;
    bool marked = false;  // beyond the critical value
};

// The rows of the table that follows "Нормирани поправки" and its head.
inline std::vector<ListedResidual> listedResiduals(const std::string& listing) {
    std::vector<ListedResidual> rows;
    const size_t title = listing.find(cp1251::fromUtf8("Нормирани поправки"));
    if (title == std::string::npos) return rows;
    std::istringstream lines(listing.substr(title));
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        ListedResidual r;
        std::string v, mark;
        if (!(words >> r.station >> r.target >> r.kind >> v >> r.w) || v.find('[') == std::string::npos) break;
        r.v = std::atof(v.c_str());
        r.marked = static_cast<bool>(words >> mark) && mark == "*";
        rows.push_back(r);
    }
    return rows;
}
