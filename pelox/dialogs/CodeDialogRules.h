// The prefix-table editor's rules, without widgets. Its list shows the
// prefix-table entries from 1 on (item i is entry i + 1); items 0..4 are the
// built-in prefixes and stay locked; the table holds at most MAXCODE entries.
#pragma once

#include "pelox/store/ProjectStore.h"

#include <string>
#include <string_view>
#include <vector>

constexpr int LOCKED_PREFIX_ITEMS = FIRSTUSERCODE - 1;  // items 0..4: entries 1..5

// The texts of entries 1.. up to the first empty entry (cp1251).
std::vector<std::string> prefixListItems();

// True while the table has an empty entry for a new prefix.
bool canAddPrefix();

// True for an item that lists a user prefix (entry 6 or later, in use).
bool isUserPrefixItem(int item);

// Writes "nn" into the first empty entry; the item it is listed as, or -1
// when the table is full.
int addPrefix(ProjectStore& store);

// The user prefix of the item gets the text (at most two cp1251 letters; " "
// for an empty text, since an empty entry would end the table). False for a
// locked or unlisted item.
bool setPrefix(ProjectStore& store, int item, std::string_view text);

// Removes the user prefix of the item; the later entries move down one place.
// False for a locked or unlisted item.
bool deletePrefix(ProjectStore& store, int item);
