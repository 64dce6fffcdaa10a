/*
 * Checks each edit of the prefix list against the shared code table and turns list items into
 * table entries before passing the change to the store.
 */
#include "pelox/dialogs/CodeDialogRules.h"

#include "pelox/store/CodeTable.h"

std::vector<std::string> prefixListItems()
{
    std::vector<std::string> items;
    for (int entry = 1; entry < codeCount(); ++entry)
        items.emplace_back(codeText(entry));
    return items;
}

bool canAddPrefix()
{
    return codeCount() < MAXCODE;
}

bool isUserPrefixItem(int item)
{
    // codeCount() includes entry 0: with a count of 7, items 0..5 are listed and only item 5
    // (entry 6) is a user prefix.
    return item >= LOCKED_PREFIX_ITEMS && item + 1 < codeCount();
}

int addPrefix(ProjectStore& store)
{
    if (!canAddPrefix())
        return -1;
    const int entry = store.addCode("nn");
    return entry > 0 ? entry - 1 : -1;
}

bool setPrefix(ProjectStore& store, int item, std::string_view text)
{
    if (!isUserPrefixItem(item))
        return false;
    return store.setCode(item + 1, text.empty() ? std::string_view(" ") : text);
}

bool deletePrefix(ProjectStore& store, int item)
{
    if (!isUserPrefixItem(item))
        return false;
    return store.deleteCode(item + 1);
}
