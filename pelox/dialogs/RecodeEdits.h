// The recode-table editor's edits of the table model, without the widgets.
// Indices are positions in RecodeTable::users; every edit that changes the
// table sets its `modified` flag. Texts are cp1251.
#pragma once

#include "pelox/files/RecodeTable.h"

#include <string>
#include <string_view>
#include <vector>

// True when the text holds only letters (Latin or Cyrillic); the empty text
// holds none that is not.
bool isUserCodeText(std::string_view cp);

// True when the text can be a user code of the recode table: the code part
// of a point name, everything before the digits at its end, so any
// characters but blanks ("ANG-CHIESA", "TB1-2-"). A character cp1251 lacks
// comes as '?' and is refused. Digits are taken while typing ("TB1" on the
// way to "TB1-2-"), though a code that ends in one never matches a name.
bool isRecodeCodeText(std::string_view cp);

// Renames code i to a non-empty text that no code has yet.
bool renameUserCode(RecodeTable& table, int i, const std::string& text);
// Links code i to a defined code, replacing an earlier link.
bool linkUserCode(RecodeTable& table, int i, const std::string& definedCode);
bool unlinkUserCode(RecodeTable& table, int i);
bool deleteUserCode(RecodeTable& table, int i);

// The linked codes in list order: the rows of the association list.
std::vector<int> associationRows(const RecodeTable& table);
// "<defined> <- <user>".
std::string associationText(const RecodeLink& link);
