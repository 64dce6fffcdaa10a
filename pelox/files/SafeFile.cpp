#include "pelox/files/SafeFile.h"

#include "pelox/platform/WriteAccess.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The permissions the target should have after the rename.
mode_t targetMode(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool replaceFileContents(const std::string& path, std::string_view bytes) {
    return writeFileContents(path, bytes) == WriteStatus::Ok;
}

WriteStatus writeFileContents(const std::string& path, std::string_view bytes) {
    if (path.empty()) return WriteStatus::CannotCreate;
    // The rename would replace a file its owner made read-only.
    if (existsNotWritable(path)) return WriteStatus::CannotCreate;
    // A hidden name in the same folder, so the rename never crosses a file system.
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string pattern = folder + "." + name + ".XXXXXX";
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');

    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return WriteStatus::CannotCreate;
    bool good = ::fchmod(fd, targetMode(path)) == 0;
    good = good && writeAll(fd, bytes);
    good = good && ::fsync(fd) == 0;
    good = (::close(fd) == 0) && good;
    good = good && std::rename(temp.data(), path.c_str()) == 0;
    if (!good) ::unlink(temp.data());
    return good ? WriteStatus::Ok : WriteStatus::CannotWrite;
}

namespace {

// Opens a file for binary reading; `size` is its size when it is a regular file.
ReadStatus openForReading(const std::string& path, std::FILE*& file, unsigned long long& size) {
    file = nullptr;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::CannotOpen;
    if (S_ISDIR(st.st_mode)) return ReadStatus::CannotOpen;
    size = S_ISREG(st.st_mode) ? static_cast<unsigned long long>(st.st_size) : 0;
    file = std::fopen(path.c_str(), "rb");
    return file ? ReadStatus::Ok : ReadStatus::CannotOpen;
}

// Reads up to `limit` bytes; `more` tells whether the file goes on after them.
bool readUpTo(std::FILE* file, std::size_t limit, std::string& data, bool& more) {
    char buffer[65536];
    more = false;
    for (;;) {
        const std::size_t want = std::min(sizeof buffer, limit - data.size() + 1);
        const std::size_t n = std::fread(buffer, 1, want, file);
        data.append(buffer, n);
        if (data.size() > limit) {
            data.resize(limit);
            more = true;
            return true;
        }
        if (n < want) return !std::ferror(file);
    }
}

// Reads at most `limit` bytes; with `whole`, a file that goes on after them
// is TooLarge and nothing is kept.
ReadStatus readLimited(const std::string& path, std::string& bytes, std::size_t limit, bool whole) {
    bytes.clear();
    std::FILE* f = nullptr;
    unsigned long long size = 0;
    const ReadStatus opened = openForReading(path, f, size);
    if (opened != ReadStatus::Ok) return opened;
    if (whole && size > limit) {
        std::fclose(f);
        return ReadStatus::TooLarge;
    }
    std::string data;
    bool more = false;
    const bool good = readUpTo(f, limit, data, more);
    std::fclose(f);
    if (!good) return ReadStatus::CannotOpen;
    if (whole && more) return ReadStatus::TooLarge;
    bytes.swap(data);
    return ReadStatus::Ok;
}

}  // namespace

ReadStatus readFileContents(const std::string& path, std::string& bytes, std::size_t maxBytes) {
    return readLimited(path, bytes, maxBytes, true);
}

ReadStatus readFilePrefix(const std::string& path, std::string& bytes, std::size_t count) {
    return readLimited(path, bytes, count, false);
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}
