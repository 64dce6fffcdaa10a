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
    bool marked = false;         // "*": beyond the critical value of one observation
    bool networkMarked = false;  // "!": beyond the network value
};

// The rows of the table that follows `title` (by default "Нормирани
// поправки") and its head of columns.
inline std::vector<ListedResidual> listedResiduals(const std::string& listing, const char* title = "Нормирани поправки") {
    std::vector<ListedResidual> rows;
    const size_t at = listing.find(cp1251::fromUtf8(title));
    if (at == std::string::npos) return rows;
    std::istringstream lines(listing.substr(at));
    std::string line;
    const std::string head = cp1251::fromUtf8("Станция");
    while (std::getline(lines, line) && line.find(head) == std::string::npos) {
    }
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        ListedResidual r;
        std::string v, mark;
        if (!(words >> r.station >> r.target >> r.kind >> v >> r.w) || v.find('[') == std::string::npos) break;
        r.v = std::atof(v.c_str());
        while (words >> mark) {
            r.marked = r.marked || mark == "*";
            r.networkMarked = r.networkMarked || mark == "!";
        }
        rows.push_back(r);
    }
    return rows;
}
