/*
 * Reads the tables printed by an earlier run and sets their times beside those of the present run.
 * A header line supplies the stage names for the rows under it, up to the next blank line, and
 * each accepted row becomes a KeptCase. printComparison() then pairs cases and stages by name, not
 * by position. A time of -1 means "absent" throughout, is printed as "-" and never counts as
 * slower.
 */
#include "Compare.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// An empty field between two separators is kept, but none is added after a trailing one: "a||b"
// gives three fields, "a|b|" two.
std::vector<std::string> fields(const std::string& line, char separator) {
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, separator)) out.push_back(field);
    return out;
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) out.push_back(word);
    return out;
}

// "-" for a stage that did not run.
double timeOf(const std::string& word) {
    // The whole word must be a number; "-" and "12.5x" both give -1.
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    return end != word.c_str() && *end == '\0' ? value : -1.0;
}

void printTime(double ms) {
    if (ms < 0.0)
        std::printf(" %7s", "-");
    else
        std::printf(" %7.1f", ms);
}

// A kept time of 0.0, possible since times are printed to one decimal, gives "-" instead of a
// division by zero.
void printRatio(double now, double before) {
    if (now < 0.0 || before <= 0.0)
        std::printf(" %6s", "-");
    else
        std::printf(" %6.2f", now / before);
}

bool slower(double now, double before) {
    // Both limits must be passed: 10 to 11.5 ms loses too little time, 100 to 105 ms is too small
    // a ratio, and 100 to 112 ms counts.
    return now >= 0.0 && before >= 0.0 && now > before * SLOWER_RATIO && now - before > SLOWER_MS;
}

}  // namespace

// Rows are appended to `kept`, which is not cleared, so pass it empty if the result is to speak
// for this file alone.
bool readKeptResults(const std::string& path, std::vector<KeptCase>& kept) {
    std::ifstream in(path);
    if (!in) return false;
    std::vector<std::string> stageNames;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) {
            stageNames.clear();  // a table ends at its first blank line
            continue;
        }
        const std::vector<std::string> parts = fields(line, '|');
        if (parts.size() < 3) continue;
        if (line.compare(0, 5, "case ") == 0) {
            stageNames = words(parts[1]);
            continue;
        }
        if (stageNames.empty()) continue;
        // The name, then the four figures of the network's size.
        std::vector<std::string> head = words(parts[0]);
        // At least one word of the name must precede the four figures. "plan grid 100" with its
        // figures makes seven words, of which the first three remain.
        if (head.size() < 5) continue;
        head.resize(head.size() - 4);
        KeptCase c;
        for (const std::string& word : head) c.name += (c.name.empty() ? "" : " ") + word;
        c.stageNames = stageNames;
        for (const std::string& word : words(parts[1])) c.stageMs.push_back(timeOf(word));
        const std::vector<std::string> chain = words(parts[2]);
        // A row whose times don't match the header in number is dropped, because its times could
        // not be assigned to stages.
        if (c.name.empty() || c.stageMs.size() != stageNames.size() || chain.empty()) continue;
        c.chainMs = timeOf(chain.front());
        kept.push_back(c);
    }
    return !kept.empty();
}

int printComparison(const std::vector<CaseRun>& runs, const std::vector<KeptCase>& kept, const std::string& path) {
    std::printf("\nAgainst the kept results of %s: times before, now, and now / before\n", path.c_str());
    int slowerCount = 0;
    std::string slowerList;
    for (const CaseRun& r : runs) {
        const KeptCase* before = nullptr;
        // The search goes on after a match, so the last of several kept cases with the same name
        // is used.
        for (const KeptCase& k : kept)
            if (k.name == r.setup.name) before = &k;
        std::printf("%-16s", r.setup.name.c_str());
        if (!before) {
            std::printf(" not in the kept results\n");
            continue;
        }
        // Each pair holds the time now first and the earlier one second; printing below reverses
        // them.
        std::vector<std::pair<std::string, std::pair<double, double>>> figures;
        for (const StageRun& st : r.stages) {
            double then = -1.0;
            for (std::size_t i = 0; i < before->stageNames.size(); ++i)
                if (before->stageNames[i] == st.name) then = before->stageMs[i];
            figures.push_back({st.name, {st.ran ? st.ms : -1.0, then}});
        }
        // The chain is judged like a stage, so one slow stage can add two to the returned count.
        figures.push_back({"chain", {r.chainMs, before->chainMs}});
        for (const auto& f : figures) {
            std::printf(" | %s", f.first.c_str());
            printTime(f.second.second);
            printTime(f.second.first);
            printRatio(f.second.first, f.second.second);
            if (slower(f.second.first, f.second.second)) {
                ++slowerCount;
                char text[160];
                std::snprintf(text, sizeof text, "\n  %s %s: %.1f ms, before %.1f ms", r.setup.name.c_str(),
                              f.first.c_str(), f.second.first, f.second.second);
                slowerList += text;
            }
        }
        std::printf("\n");
    }
    if (slowerCount == 0)
        std::printf("No stage is slower than before by more than %.0f %% and %.0f ms.\n", (SLOWER_RATIO - 1.0) * 100.0,
                    SLOWER_MS);
    else
        std::printf("SLOWER than before (more than %.0f %% and %.0f ms):%s\n", (SLOWER_RATIO - 1.0) * 100.0, SLOWER_MS,
                    slowerList.c_str());
    return slowerCount;
}
