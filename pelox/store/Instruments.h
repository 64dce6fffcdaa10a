// The instruments of the loaded data file. A station's importBlock is its
// instrument: the stations one instrument measured share their collimation
// and index error whichever import brought them. An instrument is named by
// the files its stations came from, or by what a file stated of it; one
// without a name (files written before instruments had names) is told by its
// number.
#pragma once

#include "pelox/store/ProjectStore.h"

#include <string>
#include <vector>

// The instrument's name, "" when it has none.
std::string instrumentName(const ProjectStore& s, int number);

// How the listings, the import and the exports name the instrument: its
// name, else "Инструмент <number>" (cp1251).
std::string instrumentText(const ProjectStore& s, int number);

// Sets the name (cut to what the table holds); false when a new name finds
// no room in the table.
bool setInstrumentName(ProjectStore& s, int number, const std::string& name);

// The instrument whose text (instrumentText) is `text`, -1 when none. Only
// instruments that have stations or a name count.
int findInstrument(const ProjectStore& s, const std::string& text);

// The instruments of the data file, ascending: those its stations name and
// those with a name.
std::vector<int> instrumentNumbers(const ProjectStore& s);

// The instrument for stations from another file: one above the highest the
// data file knows (the last number stays once it is reached).
int newInstrumentNumber(const ProjectStore& s);

// Adds the file to the name of an instrument made of files (a list joined by
// ", "), unless it is there already; a name that would not fit keeps its
// files and ends in ", ...".
void addInstrumentFile(ProjectStore& s, int number, const std::string& file);

// Does the instrument's name list the file?
bool instrumentHasFile(const ProjectStore& s, int number, const std::string& file);
