/*
 * Checks code texts while they are typed and edits the user codes of a recode table in place. The
 * edits refuse a bad index or text by returning false before they touch anything, so `modified` is
 * set only when an edit went through. An empty definedCode is what marks a code as unlinked.
 */
#include "pelox/dialogs/RecodeEdits.h"

namespace {

bool validIndex(const RecodeTable& table, int i)
{
    return i >= 0 && static_cast<std::size_t>(i) < table.users.size();
}

bool isLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0 || c == 0xA8 || c == 0xB8;  // А..я, Ё, ё
}

}  // namespace

bool isUserCodeText(std::string_view cp)
{
    for (const char c : cp)
        if (!isLetter(static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool isRecodeCodeText(std::string_view cp)
{
    for (const char c : cp) {
        // Without the cast, Cyrillic cp1251 bytes would be negative where char is signed and would
        // be refused as blanks.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 0x7F || c == '?')
            return false;
    }
    return true;
}

bool renameUserCode(RecodeTable& table, int i, const std::string& text)
{
    // The search covers code i as well, so giving it the name it already has returns false and
    // leaves `modified` alone.
    if (!validIndex(table, i) || text.empty() || table.find(text) >= 0)
        return false;
    table.users[static_cast<std::size_t>(i)].userCode = text;
    table.modified = true;
    return true;
}

bool linkUserCode(RecodeTable& table, int i, const std::string& definedCode)
{
    if (!validIndex(table, i) || definedCode.empty())
        return false;
    table.users[static_cast<std::size_t>(i)].definedCode = definedCode;
    table.modified = true;
    return true;
}

bool unlinkUserCode(RecodeTable& table, int i)
{
    if (!validIndex(table, i))
        return false;
    table.users[static_cast<std::size_t>(i)].definedCode.clear();
    table.modified = true;
    return true;
}

bool deleteUserCode(RecodeTable& table, int i)
{
    if (!validIndex(table, i))
        return false;
    // Later codes move down one index, so rows taken from associationRows before this are stale:
    // links at 0 and 2 are at 0 and 1 after code 1 is deleted.
    table.users.erase(table.users.begin() + i);
    table.modified = true;
    return true;
}

std::vector<int> associationRows(const RecodeTable& table)
{
    std::vector<int> rows;
    for (std::size_t i = 0; i < table.users.size(); ++i)
        if (!table.users[i].definedCode.empty())
            rows.push_back(static_cast<int>(i));
    return rows;
}

std::string associationText(const RecodeLink& link)
{
    return link.definedCode + " <- " + link.userCode;
}
