/*
 * Keeps a list of links from user codes to defined codes and moves it between memory and a
 * line-based text file. Reading compares each line with the defined codes taken once at the start
 * and appends the accepted links, so it extends whatever the table already holds. Writing builds
 * the whole text first and hands it over in one call. Both set the file name and clear the
 * modified flag only when they succeed.
 */
#include "pelox/files/RecodeTable.h"

#include "pelox/files/SafeFile.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"

#include <algorithm>
#include <fstream>

int RecodeTable::find(const std::string& userCode) const {
    for (size_t i = 0; i < users.size(); ++i)
        if (users[i].userCode == userCode) return static_cast<int>(i);
    return -1;
}

int RecodeTable::addNewUserCode() {
    std::string name = "New";
    // With "New" and "New0" present the loop stops at "New1". It also stops once n passes 999,
    // even if "New999" is taken, so the name is looked up again below before it is added.
    for (int n = 0; find(name) >= 0 && n <= 999; ++n) name = "New" + std::to_string(n);
    if (find(name) >= 0) return -1;
    users.push_back({name, std::string()});
    modified = true;
    return static_cast<int>(users.size()) - 1;
}

std::vector<std::string> definedCodes() {
    std::vector<std::string> codes;
    for (int i = 1; i < MAXCODE && CodeTable[i][0] != '\0'; ++i) codes.emplace_back(CodeTable[i]);
    return codes;
}

namespace {

// The blank-separated words of a line after its first character.
std::vector<std::string> wordsAfterTag(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 1;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Blanks at the end of the line leave `start` at its end, and this check keeps them from
        // adding an empty word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

FileMessage lineError(const std::string& path, int lineNumber) {
    FileMessage m = pathMessage(MessageKind::Error, "PELOX", "Грешка при четена на файла %s", path);
    m.text += cp1251::format("\n на ред %d! ", lineNumber);
    return m;
}

FileMessage codeNotFound(const std::string& code) {
    FileMessage m;
    m.box = MessageKind::Error;
    m.caption = "PELOX";
    m.text = cp1251::format("Не е намерен кода: %s", code.c_str());
    return m;
}

// The bare path, as the box has always shown it.
FileMessage pathOnly(const std::string& path) { return pathMessage(MessageKind::Error, "PELOX", "%s", path); }

}  // namespace

bool readCnvFile(RecodeTable& table, const std::string& path, std::vector<FileMessage>& messages) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        messages.push_back(pathOnly(path));
        return false;
    }
    const std::vector<std::string> defined = definedCodes();
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // The binary stream keeps the CR of a CRLF line end, which writeCnvFile produces; left in
        // place it would stick to the defined code and spoil the comparison.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == ';') continue;
        if (line.empty() || line[0] != 'A') {
            messages.push_back(lineError(path, lineNumber));
            return false;
        }
        const std::vector<std::string> words = wordsAfterTag(line);
        if (words.size() < 2) {
            messages.push_back(lineError(path, lineNumber));
            return false;
        }
        const bool knownDefined = std::find(defined.begin(), defined.end(), words[1]) != defined.end();
        // The first link of a user code stays: a repeated one, like one with an unknown defined
        // code, adds a message and no link.
        if (table.find(words[0]) < 0 && knownDefined) {
            table.users.push_back({words[0], words[1]});
        } else {
            messages.push_back(codeNotFound(words[1]));
        }
    }
    table.fileName = path;
    table.modified = false;
    table.named = true;
    return true;
}

bool writeCnvFile(RecodeTable& table, const std::string& path, FileMessage& message) {
    std::string text;
    // An unlinked code would give a line with one word, which readCnvFile refuses as malformed,
    // ending the read there.
    for (const RecodeLink& link : table.users)
        if (!link.definedCode.empty()) text += "A " + link.userCode + " " + link.definedCode + "\r\n";
    if (!replaceFileContents(path, text)) {
        message = pathOnly(path);
        return false;
    }
    table.fileName = path;
    table.modified = false;
    table.named = true;
    return true;
}
