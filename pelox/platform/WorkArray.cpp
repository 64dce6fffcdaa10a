/*
 * Grows one aligned block on demand: room() hands back the present block while it suffices, else
 * allocates a larger one and frees the old without copying, so growth loses the values and ends
 * earlier pointers.
 */
#include "pelox/platform/WorkArray.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace {

constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;
constexpr std::size_t CACHE_LINE = 64;

std::size_t roundUp(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

}  // namespace

WorkArray::~WorkArray() { std::free(data_); }

double* WorkArray::room(std::size_t count) {
    if (count <= size_) return data_;
    if (count > (static_cast<std::size_t>(-1) - HUGE_PAGE) / sizeof(double)) return nullptr;
    const std::size_t wanted = count * sizeof(double);
    const std::size_t unit = wanted >= HUGE_PAGE ? HUGE_PAGE : CACHE_LINE;
    // aligned_alloc wants a multiple of the alignment: 100 doubles, 800 bytes, become 832, and
    // size_ 104.
    const std::size_t bytes = roundUp(wanted, unit);
    void* memory = std::aligned_alloc(unit, bytes);
    if (!memory) return nullptr;
#ifdef MADV_HUGEPAGE
    // Only advice: where the system refuses, small pages serve as well.
    if (unit == HUGE_PAGE) madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    std::free(data_);
    data_ = static_cast<double*>(memory);
    size_ = bytes / sizeof(double);
    return data_;
}
