// A DPI reader that knows the two flavours' lines and nothing else: every
// line must be one the layout defines, or the reading stops there, as a
// reader of another program that follows the layout would. Written from the
// layout alone, so that a line the exports add beyond it shows.
#pragma once

#include "pelox/platform/Cp1251.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace strictdpi {

struct Station {
    std::string name;
    double Vi = 0;
    int targets = 0;
};

struct Reading {
    int stoppedAt = 0;  // the line not understood (1-based), 0 when read whole
    std::vector<Station> stations;
    std::vector<double> params;  // the numbers of the parameter lines, in order
    int targets() const {
        int n = 0;
        for (const Station& s : stations) n += s.targets;
        return n;
    }
};

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        from = end + 1;
    }
    return lines;
}

inline std::vector<std::string> tokensOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    return tokens;
}

inline bool number(const std::string& t, double& v) {
    if (t.empty()) return false;
    char* end = nullptr;
    v = std::strtod(t.c_str(), &end);
    return end == t.c_str() + t.size();
}

inline bool classTag(const std::string& t) {
    double v = 0;
    return t.size() > 2 && t.compare(0, 2, "KL") == 0 && number(t.substr(2), v);
}

// The keyword flavour: "ОБЕКТ: ", the two "Parm" lines, then "Stn" and "Nt"
// lines, each value after its keyword.
inline Reading readKeyword(const std::string& text) {
    Reading r;
    const std::vector<std::string> lines = linesOf(text);
    const auto stop = [&r](std::size_t i) {
        r.stoppedAt = static_cast<int>(i) + 1;
        return r;
    };
    if (lines.size() < 3 || lines[0].rfind(cp1251::lit("ОБЕКТ: "), 0) != 0) return stop(0);
    const char* const parm[2][8] = {{"Klasp", "Mr", "a", "b", "c", "tci", "tcs", nullptr},
                                    {"Klasv", "Mz", "tvi", "tvs", nullptr}};
    for (std::size_t k = 0; k < 2; ++k) {
        const std::vector<std::string> t = tokensOf(lines[k + 1]);
        std::size_t i = 1;
        if (t.empty() || t[0] != "Parm") return stop(k + 1);
        for (const char* const* key = parm[k]; *key; ++key, i += 2) {
            double v = 0;
            if (i + 1 >= t.size() || t[i] != *key || !number(t[i + 1], v)) return stop(k + 1);
            r.params.push_back(v);
        }
        if (i != t.size()) return stop(k + 1);
    }
    for (std::size_t i = 3; i < lines.size(); ++i) {
        const std::vector<std::string> t = tokensOf(lines[i]);
        double v = 0;
        if (t.size() >= 4 && t[0] == "Stn") {
            const std::size_t vi = classTag(t[2]) ? 3 : 2;
            if (t.size() != vi + 2 || t[vi] != "Vi" || !number(t[vi + 1], v)) return stop(i);
            r.stations.push_back(Station{t[1], v, 0});
            continue;
        }
        if (t.size() >= 2 && t[0] == "Nt" && !r.stations.empty()) {
            // R, S or D, Z, Vs, h: each may be left out, none comes twice.
            const std::vector<std::vector<std::string>> slots = {{"R"}, {"S", "D"}, {"Z"}, {"Vs"}, {"h"}};
            std::size_t k = 2;
            for (const std::vector<std::string>& names : slots) {
                bool named = false;
                for (const std::string& n : names) named = named || (k < t.size() && t[k] == n);
                if (named && k + 1 < t.size() && number(t[k + 1], v)) k += 2;
            }
            if (k < t.size() && classTag(t[k])) ++k;
            if (k != t.size()) return stop(i);
            ++r.stations.back().targets;
            continue;
        }
        return stop(i);
    }
    return r;
}

// A value of the numeric flavour: "-" may stand apart from its digits.
inline bool numericValues(const std::vector<std::string>& t, std::size_t from, std::size_t to,
                          std::vector<double>& values) {
    values.clear();
    for (std::size_t i = from; i < to; ++i) {
        std::string text = t[i];
        if (text == "-" && i + 1 < to) text += t[++i];
        double v = 0;
        if (!number(text, v)) return false;
        values.push_back(v);
    }
    return true;
}

// The numeric flavour: "Обект: ", fourteen numbers, the caption, then
// station lines (number, Vi) and target lines (number, Vs, R, Z, S), a block
// closed by "*" at the end of its last line.
inline Reading readNumeric(const std::string& text) {
    Reading r;
    const std::vector<std::string> lines = linesOf(text);
    const auto stop = [&r](std::size_t i) {
        r.stoppedAt = static_cast<int>(i) + 1;
        return r;
    };
    if (lines.size() < 3 || lines[0].rfind(cp1251::lit("Обект: "), 0) != 0) return stop(0);
    std::vector<double> values;
    const std::vector<std::string> p = tokensOf(lines[1]);
    if (p.size() != 14 || !numericValues(p, 0, p.size(), r.params)) return stop(1);
    if (lines[2] != "  Nst      Vi     Nt     Vs       R          Z          S") return stop(2);
    bool open = false;
    for (std::size_t i = 3; i < lines.size(); ++i) {
        std::vector<std::string> t = tokensOf(lines[i]);
        const bool closes = !t.empty() && t.back() == "*";
        if (closes) t.pop_back();
        if (!open && t.size() == 2 && numericValues(t, 0, 2, values)) {
            r.stations.push_back(Station{t[0], values[1], 0});
        } else if (open && numericValues(t, 0, t.size(), values) && values.size() == 5) {
            ++r.stations.back().targets;
        } else {
            return stop(i);
        }
        open = !closes;
    }
    if (open) return stop(lines.size());
    return r;
}

}  // namespace strictdpi
