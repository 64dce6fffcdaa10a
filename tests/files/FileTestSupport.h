// Helpers of the project-file, point-file and data-file tests: a fresh
// temporary folder per test and a little-endian byte builder for fixtures.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace filetest {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "pelox_files_XXXXXX").string();
        path_ = ::mkdtemp(&pattern[0]) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Number of entries in a folder (a save must leave no temporary file behind).
inline int entryCount(const std::string& folder) {
    int n = 0;
    for (auto it = fs::directory_iterator(folder); it != fs::directory_iterator(); ++it) ++n;
    return n;
}

// A disk that is full after `room` bytes of any file this process writes
// (the file-size limit; the write then fails as on a full disk).
class FullDisk {
public:
    explicit FullDisk(rlim_t room = 1) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit low = saved_;
        low.rlim_cur = room;
        ::setrlimit(RLIMIT_FSIZE, &low);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// Makes writes into a folder fail while it lives: the folder is made read-only,
// and since root writes into read-only folders all the same, the file-size
// limit is also dropped to one byte, so any save of more than a byte fails.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::string& folder) : folder_(folder) {
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        full_ = std::make_unique<FullDisk>();
    }
    ~ReadOnlyFolder() {
        full_.reset();
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::string folder_;
    std::unique_ptr<FullDisk> full_;
};

// Little-endian fixture bytes written at explicit offsets.
class Bytes {
public:
    explicit Bytes(std::size_t size = 0) : data_(size, '\0') {}
    template <typename T>
    Bytes& put(std::size_t offset, T value) {
        static_assert(std::is_arithmetic<T>::value, "numbers only");
        if (data_.size() < offset + sizeof value) data_.resize(offset + sizeof value, '\0');
        std::memcpy(&data_[offset], &value, sizeof value);
        return *this;
    }
    Bytes& putText(std::size_t offset, const std::string& text) {
        if (data_.size() < offset + text.size()) data_.resize(offset + text.size(), '\0');
        std::memcpy(&data_[offset], text.data(), text.size());
        return *this;
    }
    void append(const std::string& more) { data_ += more; }
    std::size_t size() const { return data_.size(); }
    const std::string& str() const { return data_; }

private:
    std::string data_;
};

}  // namespace filetest
