#include "file/HugePageAdvice.h"

#include "text/HugePages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

void adviseHuge(void *data, size_t length) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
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

} // namespace

void UseHugePages(bool on) { setLargeAllocationHook(on ? adviseHuge : nullptr); }
