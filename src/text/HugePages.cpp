#include "text/HugePages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

constexpr size_t kHuge = size_t(2) << 20;
constexpr size_t kSmallest = 2 * kHuge; // below this, ordinary pages
// What the allocator adds to a request in front of a large block, rounded
// up generously: the request plus this stays within whole huge pages.
constexpr size_t kAllocatorOverhead = 64;

} // namespace

size_t hugeFriendlySize(size_t bytes) {
    if (bytes < kSmallest)
        return bytes;
    return (bytes + kAllocatorOverhead + kHuge - 1) / kHuge * kHuge - kAllocatorOverhead;
}

void adviseHugePages(void *data, size_t length) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (length < kSmallest)
        return;
    // The whole pages of the allocation; huge pages then fill every 2 MB
    // block of it that lies wholly inside.
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t begin = reinterpret_cast<uintptr_t>(data) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + length + page - 1) & ~(page - 1);
    madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)length;
#endif
}
