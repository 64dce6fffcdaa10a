/*
 * Cuts single entries out of the newline-separated pattern list and searches them for the
 * description that a failed read quotes in its report.
 */
#include "pelox/files/ImportFormats.h"

#include "pelox/platform/Cp1251.h"

std::string ImportFormats::description(int k) const
{
    if (k < 0)
        return std::string();
    std::size_t from = 0;
    for (int i = 0; i < k; ++i) {
        from = patterns.find('\n', from);
        if (from == std::string::npos)
            return std::string();
        ++from;
    }
    // For the last entry find gives npos, and the huge length makes substr stop at the end.
    const std::string entry = patterns.substr(from, patterns.find('\n', from) - from);
    // Searching from the back keeps parentheses that belong to the description itself.
    const std::size_t open = entry.rfind(" (");
    return open == std::string::npos ? entry : entry.substr(0, open);
}

int proposedFormat(const ImportFormats& formats, const std::string& report, bool readAsMeasures)
{
    const std::string hint = cp1251::lit("изберете \"");
    const std::size_t at = report.find(hint);
    if (at == std::string::npos)
        return -1;
    const std::size_t from = at + hint.size();
    const std::size_t to = report.find('"', from);
    if (to == std::string::npos)
        return -1;
    const std::string named = report.substr(from, to - from);
    // With measures 3 and points 2, a read as measurements searches 3..4, otherwise 0..2.
    const int first = readAsMeasures ? formats.measures : 0;
    const int end = readAsMeasures ? formats.measures + formats.points : formats.measures;
    for (int k = first; k < end; ++k)
        if (formats.description(k) == named)
            return k;
    return -1;
}
