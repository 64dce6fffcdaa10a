// A large work array of doubles that a computation keeps from one pass and
// one run to the next: it grows when a run needs more and never shrinks, and
// its values are whatever the last user left (whoever fills it clears what
// it uses). Arrays of megabytes are laid on huge pages where the system
// grants them: a fresh array otherwise takes a page fault every 4 KiB at its
// first touch, which costs more than the arithmetic done in it.
#pragma once

#include <cstddef>

class WorkArray {
public:
    WorkArray() = default;
    ~WorkArray();
    WorkArray(const WorkArray&) = delete;
    WorkArray& operator=(const WorkArray&) = delete;

    // Room for `count` doubles (at least 1) from data()[0]; nullptr when the
    // memory cannot be had (the array then stays as it was).
    double* room(std::size_t count);
    double* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    double* data_ = nullptr;
    std::size_t size_ = 0;
};
