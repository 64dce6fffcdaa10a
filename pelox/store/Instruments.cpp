/*
 * Keeps instrument names in a table of the store, searched by number, and works out from it and
 * the stations which instruments exist. The search by text and the choice of a new number both go
 * through instrumentNumbers, so an instrument known only from its stations counts too. For an
 * instrument made of files the name itself is the list: it is split to look for a file and
 * rewritten whole to add one.
 */
#include "pelox/store/Instruments.h"

#include "pelox/platform/Cp1251.h"

#include <algorithm>
#include <cstring>

namespace {

// The table's entry of the instrument, null when it has none (for the store
// and for a const store alike).
template <typename Store>
auto entryOf(Store& s, int number) -> decltype(&s.instrumentNames[0]) {
    // A count out of range in the store must not lead the search outside the array.
    const int count = std::clamp(s.instrumentNameCount, 0, MAXINSTRUMENTS);
    for (int i = 0; i < count; ++i)
        if (s.instrumentNames[i].number == number) return &s.instrumentNames[i];
    return nullptr;
}

const char* const FILE_SEPARATOR = ", ";
const char* const CUT_MARK = ", ...";

}  // namespace

std::string instrumentName(const ProjectStore& s, int number) {
    const InstrumentName* e = entryOf(s, number);
    return e ? std::string(e->name, strnlen(e->name, sizeof e->name)) : std::string();
}

std::string instrumentText(const ProjectStore& s, int number) {
    const std::string name = instrumentName(s, number);
    return name.empty() ? cp1251::format("Инструмент %d", number) : name;
}

bool setInstrumentName(ProjectStore& s, int number, const std::string& name) {
    InstrumentName* e = entryOf(s, number);
    if (!e) {
        if (s.instrumentNameCount < 0) s.instrumentNameCount = 0;
        if (s.instrumentNameCount >= MAXINSTRUMENTS) return false;
        e = &s.instrumentNames[s.instrumentNameCount++];
        e->number = static_cast<std::uint16_t>(number);
    }
    std::memset(e->name, 0, sizeof e->name);
    // One byte less than the field at most, so the last zero from the memset stays as the NUL.
    std::memcpy(e->name, name.data(), std::min(name.size(), sizeof e->name - 1));
    return true;
}

std::vector<int> instrumentNumbers(const ProjectStore& s) {
    std::vector<int> numbers;
    // The station count is one more than the number of stations: a count of 4 means rows 1..3.
    const int end = std::min(s.stationCount, MAXSTATIONS);
    for (int j = 1; j < end; ++j) numbers.push_back(s.stations[j].importBlock);
    const int count = std::clamp(s.instrumentNameCount, 0, MAXINSTRUMENTS);
    for (int i = 0; i < count; ++i) numbers.push_back(s.instrumentNames[i].number);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

int findInstrument(const ProjectStore& s, const std::string& text) {
    // The numbers ascend, so of two instruments with the same text the lower number is found.
    for (int number : instrumentNumbers(s))
        if (instrumentText(s, number) == text) return number;
    return -1;
}

int newInstrumentNumber(const ProjectStore& s) {
    const std::vector<int> numbers = instrumentNumbers(s);
    // Gaps are not filled: 1, 2 and 5 give 6, and an empty data file gives 1.
    const int last = numbers.empty() ? 0 : numbers.back();
    // Past the last number every later import shares it, as files written
    // before the imports were told apart hold all their stations in one block.
    return last < UINT16_MAX ? last + 1 : last;
}

namespace {

std::vector<std::string> filesOf(const std::string& name) {
    std::vector<std::string> files;
    std::size_t from = 0;
    while (from <= name.size() && !name.empty()) {
        const std::size_t at = name.find(FILE_SEPARATOR, from);
        files.push_back(name.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + std::strlen(FILE_SEPARATOR);
    }
    return files;
}

}  // namespace

bool instrumentHasFile(const ProjectStore& s, int number, const std::string& file) {
    const std::vector<std::string> files = filesOf(instrumentName(s, number));
    // Whole pieces are compared, so "a.txt" is not found in a name that lists only "ba.txt".
    return std::find(files.begin(), files.end(), file) != files.end();
}

void addInstrumentFile(ProjectStore& s, int number, const std::string& file) {
    if (file.empty() || instrumentHasFile(s, number, file)) return;
    const std::string name = instrumentName(s, number);
    std::string joined = name.empty() ? file : name + FILE_SEPARATOR + file;
    if (joined.size() >= INSTRUMENTNAMESIZE) {
        if (name.size() >= std::strlen(CUT_MARK) && name.compare(name.size() - std::strlen(CUT_MARK), std::string::npos, CUT_MARK) == 0)
            return;  // already full
        // 154 bytes of the old name and the 5 of the mark make 159, which leaves one for the NUL.
        joined = name.substr(0, INSTRUMENTNAMESIZE - 1 - std::strlen(CUT_MARK)) + CUT_MARK;
    }
    setInstrumentName(s, number, joined);
}
