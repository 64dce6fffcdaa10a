#include "pelox/files/FileResult.h"

#include <utility>

FileResult fileError(FileStatus status, std::string caption, std::string text) {
    FileResult r;
    r.status = status;
    r.message.box = MessageKind::Error;
    r.message.caption = std::move(caption);
    r.message.text = std::move(text);
    return r;
}
