// What identifies the content of a file without reading it: its identity
// (device, inode: a save through a temporary file makes a new one), size and
// modification time to the nanosecond. A file whose stamp differs from the one
// taken when it was read has been written since, by someone.
#pragma once

#include <cstdint>
#include <string>

struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const FileStamp& o) const {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modifiedSeconds == o.modifiedSeconds && modifiedNanoseconds == o.modifiedNanoseconds;
    }
    bool operator!=(const FileStamp& o) const { return !(*this == o); }
};

// The stamp of the file now (exists = false when nothing is there).
FileStamp fileStamp(const std::string& path);
