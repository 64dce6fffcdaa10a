/*
 * Builds the results for files that cannot be opened, written or loaded. Load refusals end in one
 * shared closing line, which dataFileNotLoaded() recognises and replaces when the refusal concerns
 * a data file.
 */
#include "pelox/files/FileMessages.h"

#include "pelox/platform/Cp1251.h"

FileResult cannotOpenFile(FileStatus status, const std::string& path) {
    return pathError(status, "Грешка при отваряне на файл!", "Неможе да бъде отворен файла: %s", path);
}

FileResult cannotWriteFile(const std::string& path) {
    return pathError(FileStatus::CannotWrite, "Грешка при запис на файл!", "Не може да бъде записан файла: %s!", path);
}

namespace {

const std::string& notLoadedTail() {
    // Converted once and kept, so the text appended and the text later searched for are the same
    // bytes.
    static const std::string tail = cp1251::lit("\nПроекта не може да бъре зареден");
    return tail;
}

}  // namespace

FileResult refusedOnLoad(FileStatus status, const std::string& what) {
    return fileError(status, "Pelox", what + notLoadedTail());
}

FileResult refusedOnLoad(FileStatus status, const char* utf8Format, const std::string& path,
                         const std::string& detail) {
    FileResult r = pathError(status, "", utf8Format, path);
    r.message.caption = "Pelox";
    if (!detail.empty()) r.message.text += ":\n" + detail;
    r.message.text += notLoadedTail();
    return r;
}

FileResult badNumbers(const std::string& path) {
    return refusedOnLoad(FileStatus::BadNumbers, "Невалидни числа във файла %s", path);
}

FileResult dataFileNotLoaded(const FileResult& refused, const std::string& path) {
    FileResult r = refused;
    std::string& text = r.message.text;
    const std::string& tail = notLoadedTail();
    // Only an exact match at the end is cut; any other message keeps its full text.
    if (text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0)
        text.resize(text.size() - tail.size());
    // Without a path in the message, a new one naming the file is put in front of the old text.
    if (r.message.pathAt == std::string::npos) {
        FileMessage named = pathMessage(MessageKind::Error, "", "Файлът с данни %s не е зареден:\n", path);
        named.caption = r.message.caption;
        // Must precede the assignment to r.message, because `text` refers into it.
        named.text += text;
        r.message = named;
    } else {
        text += cp1251::lit("\nФайлът с данни не е зареден.");
    }
    r.message.box = MessageKind::Error;
    return r;
}
