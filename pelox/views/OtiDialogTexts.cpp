/*
 * Supplies the texts of the accuracy-estimate viewer and writes the listing of all estimates.
 * Slots count from 1, and otiSlotAvailable decides which of them hold something to list.
 * writeOtiListing borrows the store's listing file, opens it, writes banner, header and statistics
 * boxes in slot order, and closes it again.
 */
#include "pelox/views/OtiDialogTexts.h"

#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/core/Statistics.h"

#include <algorithm>

namespace {

// Entry slot - 1 belongs to slot, so the order must follow the estimate numbers. With fewer than
// LASTESTIMATE entries the rest would be null pointers.
const char* const CAPTIONS[LASTESTIMATE] = {
    "  1. Двойната колимационна грешка",
    "  2. Двойната индексна грешка на вертикалния кръг",
    "  3. Абрис на дадените точки",
    "  4. Пренасянето на ориентировъчните ъгли",
    "  5. Несъвпаденията в триъгълниците",
    "  6. Ъгловите несъвпадения във включените полигони",
    "  7. Несъвпаденията fx във включените полигони",
    "  8. Несъвпаденията fy във включените полигони",
    "  9. Ъгловите несъвпадения в затворените полигони",
    "10. Несъвпаденията fx в затворените полигони",
    "11. Несъвпаденията fy в затворените полигони",
    "12. Изравнението на плановата мрежа",
    "13. Свободните членове за ъгловите измервания",
    "14. Разликите в двустранно измерените разстояния",
    "15. Разликите в двустранно измерените превишения",
    "16. Изм. и изчислените дължини м/у дадените точки",
    "17. Свободните членове за измерените дължини",
    "18. Несъвпаденията във включените нивелачни ходове",
    "19. Несъвпаденията в затворените нивелачни ходове",
    "20. Изравнението на нивелачната мрежа",
    "21. Абрис на геодезическа снимка",
    "22. Координатни разлики dx от геодезичекста снимка",
    "23. Координатни разлики dy от геодезичекста снимка",
    "24. Разлики в котите dh от геодезичекста снимка",
};

constexpr std::size_t MARGIN = 13;      // the box's left margin
constexpr std::size_t MARGIN_RUN = 11;  // blanks that mark it

}  // namespace

const char* otiCaption(int slot)
{
    return slot >= 1 && slot <= LASTESTIMATE ? CAPTIONS[slot - 1] : "";
}

bool otiSlotAvailable(const ProjectStore& store, int slot)
{
    // The range test comes first, as it guards the array access.
    return slot >= 1 && slot <= LASTESTIMATE && store.accuracyEstimates[slot].kept >= 1;
}

std::string trimStatisticsText(std::string text)
{
    const std::string run(MARGIN_RUN, ' ');
    // The search starts at the second character, so the loop leaves the first one alone.
    std::size_t from = 1;
    while (from < text.size()) {
        const std::size_t p = text.find(run, from);
        if (p == std::string::npos)
            break;
        // Only blanks go, never text that follows a shorter run.
        const std::size_t blanks = text.find_first_not_of(' ', p);
        const std::size_t runLength = (blanks == std::string::npos ? text.size() : blanks) - p;
        // At most 13 blanks go: a run of 15 leaves 2, a run of 11 leaves none. The search then
        // resumes at the next line break, so later wide gaps in the same line stay. It is not tied
        // to line starts and relies on each line beginning with its margin.
        text.erase(p, std::min(MARGIN, runLength));
        from = text.find('\n', p);
        if (from == std::string::npos)
            break;
    }
    if (!text.empty())
        text.pop_back();
    return text;
}

std::string otiSlotPath(const ProjectStore& store, int slot)
{
    const std::string name = "Oti" + std::to_string(slot) + ".lis";
    return listingPath(store, name.c_str());
}

std::string otiAllPath(const ProjectStore& store)
{
    return listingPath(store, "Oti.lis");
}

bool writeOtiListing(ProjectStore& s, const std::string& path)
{
    TextFile& f = s.listingFile;
    // A listing file already open is left untouched and the call fails.
    if (f.isOpen() || !f.open(path))
        return false;
    const std::string hashes(70, '#');
    f.printf("\n\t%s", hashes.c_str());
    // After the first # come 68 blanks and the closing #, 70 characters in all, as wide as the row
    // of hashes.
    f.printf("\n\t#%69s\n", "#");
    f.printf("\t#                 ОЦЕНКА НА ТОЧНОСТТА НА ИЗМЕРВАНИЯТА                #\n");
    f.printf("\t#%69s\n", "#");
    f.printf("\t#%67s #\n", "PeloxWin v1.01 (Oti)");
    f.printf("\t%s", hashes.c_str());
    writeProjectHeader(s);
    f.write("\n\n");
    for (int slot = 1; slot <= LASTESTIMATE; ++slot)
        if (otiSlotAvailable(s, slot))
            f.write(formatStatistics(s, slot));
    return f.close();
}
