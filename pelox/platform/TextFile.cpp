// The text-mode writer of the listings and text exports.
#include "pelox/platform/Cp1251.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The permissions for a replacing file: those of the old file when there is one, else what a newly
// created file would get, 0644 under a umask of 022.
mode_t newFileMode(const struct stat* old) {
    if (old) return old->st_mode & 07777;
    // The mask can only be read by setting another, so it is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

TextFile::~TextFile() { close(); }

// Keeps the number of the first failure, since later ones are often its consequences. A failure
// that left errno at 0 is recorded as EIO, so that error_ does not read as success.
void TextFile::fail() {
    if (!failed_) error_ = errno ? errno : EIO;
    failed_ = true;
}

bool TextFile::open(const std::string& path, bool append) {
    close();
    failed_ = false;
    error_ = 0;
    file_ = std::fopen(path.c_str(), append ? "ab" : "wb");
    if (!file_) error_ = errno;
    return file_ != nullptr;
}

// Writes to a temporary file beside the target; the old content stays in place until close()
// renames the new file over it.
bool TextFile::openReplacing(const std::string& path) {
    close();
    failed_ = false;
    error_ = 0;
    char resolved[PATH_MAX];
    std::string target = path;
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    // A symbolic link is followed first, otherwise the rename would replace the link and leave the
    // file it points to unchanged.
    if (exists && realpath(path.c_str(), resolved)) target = resolved;
    // A device or a pipe must not be replaced by a regular file, so it is written directly.
    if (exists && !S_ISREG(st.st_mode)) return open(target);
    // The same folder means the same file system, which rename needs.
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error_ = errno;
        return false;
    }
    // mkstemp creates the file for its owner only, so the mode has to be set.
    if (::fchmod(fd, newFileMode(exists ? &st : nullptr)) != 0 || !(file_ = ::fdopen(fd, "wb"))) {
        // Saved before the cleanup calls, which may change errno.
        error_ = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    target_ = target;
    temporary_ = temporary;
    return true;
}

// The only place where a replacement takes effect, so its result must be checked. With nothing
// open it repeats whether a failure was recorded.
bool TextFile::close() {
    if (!file_) return !failed_;
    errno = 0;
    // A replaced file is on the disk before its name moves over the old one.
    if (std::fflush(file_) != 0 || (!temporary_.empty() && ::fsync(fileno(file_)) != 0)) fail();
    // Closed even after a failed flush, to free the stream; it can report an error of its own.
    if (std::fclose(file_) != 0) fail();
    file_ = nullptr;
    if (!temporary_.empty()) {
        // Only a fully written file takes the target's name; after a failure the temporary file is
        // removed and the old file remains.
        if (!failed_ && std::rename(temporary_.c_str(), target_.c_str()) != 0) fail();
        if (failed_) ::unlink(temporary_.c_str());
        temporary_.clear();
        target_.clear();
    }
    return !failed_;
}

// Gives up a replacement without touching the old file. A file opened with open() keeps what has
// already reached it.
void TextFile::discard() {
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    target_.clear();
}

long TextFile::size() {
    if (!file_) return -1;
    // Flushing first lets a full disk show up here, not only at close().
    errno = 0;
    if (std::fflush(file_) != 0) fail();
    return std::ftell(file_);
}

// Takes bare '\n' line ends and writes "\r\n": "a\nb" goes out as four bytes. Text that already
// holds "\r\n" would get a second '\r'.
void TextFile::write(std::string_view cpText) {
    if (!file_) {
        // Writing after a failed open is recorded, so close() returns false and error_ still holds
        // the reason from the open.
        failed_ = true;
        return;
    }
    // One fwrite per call, not two per line: a listing of a large network
    // has hundreds of thousands of lines, and each call takes the stream's lock.
    std::string out;
    // Room for one added '\r' per 32 bytes: 3200 bytes reserve 3302. Shorter lines only make the
    // string grow again.
    out.reserve(cpText.size() + cpText.size() / 32 + 2);
    size_t start = 0;
    for (size_t end; (end = cpText.find('\n', start)) != std::string_view::npos; start = end + 1) {
        out.append(cpText.substr(start, end - start));
        out += "\r\n";
    }
    // The rest after the last '\n', empty when the text ends with one; no line end is added.
    out.append(cpText.substr(start));
    if (!out.empty() && std::fwrite(out.data(), 1, out.size(), file_) != out.size()) fail();
}

void TextFile::printf(const char* utf8Format, ...) {
    va_list args;
    va_start(args, utf8Format);
    const std::string text = cp1251::vformat(utf8Format, args);
    va_end(args);
    write(text);
}

// The text is cp1251; a caller that shows UTF-8 converts it, as startProcess does.
std::string writeErrorText(int error) {
    switch (error) {
    case ENOSPC: return cp1251::lit("дискът е пълен");
    case EDQUOT: return cp1251::lit("надхвърлена е квотата на диска");
    case EFBIG: return cp1251::lit("файлът е по-голям, отколкото системата позволява");
    case EROFS: return cp1251::lit("дискът е само за четене");
    case EACCES:
    case EPERM: return cp1251::lit("няма право за запис");
    case ENOENT:
    case ENOTDIR: return cp1251::lit("няма такава папка");
    case EIO: return cp1251::lit("грешка на диска при запис");
    case ENAMETOOLONG: return cp1251::lit("името на файла или пътят до него е твърде дълъг");
    case EISDIR: return cp1251::lit("на мястото на файла има папка");
    case EEXIST: return cp1251::lit("файлът вече съществува");
    case ELOOP: return cp1251::lit("пътят води в кръг през връзки");
    case EMFILE:
    case ENFILE: return cp1251::lit("отворени са твърде много файлове");
    case EBUSY:
    case ETXTBSY: return cp1251::lit("файлът се използва от друга програма");
    case ENOMEM: return cp1251::lit("не достига памет");
    case EINVAL: return cp1251::lit("недопустимо име на файл");
    case ENODEV:
    case ENXIO: return cp1251::lit("устройството не е достъпно");
    case EXDEV: return cp1251::lit("файлът не може да бъде преместен на друг диск");
    // The system's own text is English: its number is what a helper needs.
    default: return cp1251::format("системна грешка %d", error);
    }
}
