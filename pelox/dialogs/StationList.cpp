/*
 * Chooses and orders the station rows to show, and handles the text of their filter.
 * stationListRows builds each display name once, filters by it, sorts the remaining items and
 * returns their row numbers, so the model itself is never reordered. The filter functions work on
 * the same name form: letters, digits, then a part in brackets.
 */
#include "pelox/dialogs/StationList.h"

#include "pelox/dialogs/MeasureEditTexts.h"
#include "pelox/store/PointNumbers.h"

#include <algorithm>
#include <cstdint>

namespace {

bool isCyrillic(char c)
{
    return static_cast<unsigned char>(c) >= 0xC0;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips at most `limit` characters that pass the test.
template <typename Test>
void skipUpTo(std::string_view text, std::size_t& i, std::size_t limit, Test test)
{
    // The limit counts from the current i, so successive calls each get their own allowance.
    const std::size_t end = i + limit;
    while (i < text.size() && i < end && test(text[i]))
        ++i;
}

// Byte-by-byte comparison by the unsigned cp1251 values.
bool nameLess(const std::string& a, const std::string& b)
{
    // A plain char comparison would put Cyrillic letters before Latin ones where char is signed.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

}  // namespace

std::vector<int> stationListRows(const MeasureEditModel& model, std::string_view filter, StationOrder order)
{
    struct Item {
        int row;
        std::int32_t number;
        std::string name;
    };
    std::vector<Item> items;
    // Rows are counted from 1, and copyCount() is one past the last row, not a row to list.
    for (int s = 1; s < model.copyCount(); ++s) {
        std::string name = pointDisplayName(model.station(s).number);
        if (!filter.empty() && name.find(filter) == std::string::npos)
            continue;
        items.push_back({s, model.station(s).number, std::move(name)});
    }
    // Stability matters for equal names, which would otherwise swap places unpredictably when the
    // list is rebuilt.
    const auto sortBy = [&items](auto less) { std::stable_sort(items.begin(), items.end(), less); };
    switch (order) {
    case StationOrder::Row:
        break;
    case StationOrder::NameAscending:
        sortBy([](const Item& a, const Item& b) { return nameLess(a.name, b.name); });
        break;
    case StationOrder::NameDescending:
        sortBy([](const Item& a, const Item& b) { return nameLess(b.name, a.name); });
        break;
    case StationOrder::TypeAscending:
        sortBy([](const Item& a, const Item& b) {
            const int ta = pointType(a.number), tb = pointType(b.number);
            return ta != tb ? ta < tb : a.number < b.number;
        });
        break;
    case StationOrder::TypeDescending:
        sortBy([](const Item& a, const Item& b) {
            const int ta = pointType(a.number), tb = pointType(b.number);
            return ta != tb ? ta > tb : a.number > b.number;
        });
        break;
    case StationOrder::ClassAscending:
        sortBy([](const Item& a, const Item& b) { return a.number < b.number; });
        break;
    case StationOrder::ClassDescending:
        sortBy([](const Item& a, const Item& b) { return a.number > b.number; });
        break;
    }
    std::vector<int> rows;
    rows.reserve(items.size());
    for (const Item& item : items)
        rows.push_back(item.row);
    return rows;
}

bool isStationFilterText(std::string_view text)
{
    // Each part may be missing or short, and what does not fit is left over for the final test.
    // "12(" passes as a beginning, while "1234567" stops after six digits and fails on the
    // seventh.
    std::size_t i = 0;
    skipUpTo(text, i, 2, isCyrillic);
    skipUpTo(text, i, 6, isDigit);
    if (i < text.size() && text[i] == '(') {
        ++i;
        skipUpTo(text, i, 2, isDigit);
        if (i < text.size() && text[i] == ')')
            ++i;
    }
    return i == text.size();
}

std::string stationFilterOf(std::string_view displayName)
{
    // Without a bracket find gives npos, and substr then takes the whole name.
    return std::string(displayName.substr(0, displayName.find('(')));
}

int itemAfterRemoval(int index, int count)
{
    // Clamp needs a lower bound no higher than the upper one, so an empty list must leave first.
    // With count 4, index 4 becomes 3 and index 2 stays.
    if (count <= 0)
        return -1;
    return std::clamp(index, 0, count - 1);
}
