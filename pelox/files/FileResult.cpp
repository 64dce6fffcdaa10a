/*
 * Builds the outcomes of file operations and turns their cp1251 text, with at most one path
 * spliced in, into UTF-8 for display.
 */
#include "pelox/files/FileResult.h"

#include "pelox/platform/Cp1251.h"

#include <cstring>
#include <utility>

FileResult fileError(FileStatus status, std::string caption, std::string text) {
    FileResult r;
    r.status = status;
    r.message.box = MessageKind::Error;
    r.message.caption = std::move(caption);
    r.message.text = std::move(text);
    return r;
}

std::string FileMessage::utf8Text() const {
    // An offset past the end of the text counts as no path, because substr would throw there.
    if (pathAt == std::string::npos || pathAt > text.size()) return cp1251::toUtf8(text);
    return cp1251::toUtf8(std::string_view(text).substr(0, pathAt)) + path +
           cp1251::toUtf8(std::string_view(text).substr(pathAt));
}

std::string FileMessage::utf8Caption() const { return cp1251::toUtf8(caption); }

FileMessage pathMessage(MessageKind box, const char* utf8Caption, const char* utf8Format, const std::string& path) {
    FileMessage m;
    m.box = box;
    m.caption = cp1251::lit(utf8Caption);
    const char* at = std::strstr(utf8Format, "%s");
    if (!at) {
        m.text = cp1251::fromUtf8(utf8Format);
        return m;
    }
    m.text = cp1251::fromUtf8(std::string_view(utf8Format, static_cast<std::size_t>(at - utf8Format)));
    // The offset is taken after the conversion, as a Cyrillic letter has two bytes in UTF-8 and
    // one in cp1251: behind "файла: " the path stands at byte 12 of the format but at 7 of the
    // text.
    m.pathAt = m.text.size();
    m.text += cp1251::fromUtf8(at + 2);
    m.path = path;
    return m;
}

FileResult pathError(FileStatus status, const char* utf8Caption, const char* utf8Format, const std::string& path) {
    FileResult r;
    r.status = status;
    r.message = pathMessage(MessageKind::Error, utf8Caption, utf8Format, path);
    return r;
}
