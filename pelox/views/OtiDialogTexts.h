// The accuracy-estimate viewer's texts without the dialog: the list
// captions, the statistics box as the viewer shows it, the default file
// names and the listing of all estimates.
#pragma once

#include "pelox/store/ProjectStore.h"

#include <string>

// Caption of list item slot - 1 (UTF-8); "" outside 1..24.
const char* otiCaption(int slot);

// The slot holds an estimate to show (at least one value kept).
bool otiSlotAvailable(const ProjectStore& store, int slot);

// The statistics box without its 13-blank left margin and its last line
// break, as the viewer shows it (cp1251).
std::string trimStatisticsText(std::string text);

// <project folder>/Results/Oti<slot>.lis, and Oti.lis for all estimates.
std::string otiSlotPath(const ProjectStore& store, int slot);
std::string otiAllPath(const ProjectStore& store);

// Writes the listing of all available estimates to the path (banner, project
// header, then the box of each available slot in order); false when the file
// cannot be created or written. Uses the store's listing file, which no
// stage holds open while the viewer runs.
bool writeOtiListing(ProjectStore& store, const std::string& path);
