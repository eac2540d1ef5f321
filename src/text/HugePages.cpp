#include "text/HugePages.h"

#if defined(__linux__)
#include <sys/mman.h>

#include <cstdint>
#endif

void adviseHugePages(void *data, size_t length) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t huge = uintptr_t(2) << 20;
    if (length < 8 * huge)
        return;
    // Only whole huge pages inside the allocation.
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + huge - 1) & ~(huge - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + length) & ~(huge - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)length;
#endif
}
