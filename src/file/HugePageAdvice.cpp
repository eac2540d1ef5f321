#include "file/HugePageAdvice.h"

#include "text/HugePages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#endif

namespace {

#if defined(__linux__)
// How many free 2 MB blocks the kernel has now where ordinary allocations
// may go (its "Normal", "Movable" and "DMA32" zones, which it falls back
// on in turn), from /proc/buddyinfo: the counts of free blocks of each
// order, 4 KB << order. -1 when it cannot tell.
long long freeHugeBlocks() {
    std::FILE *f = std::fopen("/proc/buddyinfo", "re");
    if (!f)
        return -1;
    long long blocksFree = 0;
    char line[512];
    while (std::fgets(line, sizeof line, f)) {
        const char *zone = std::strstr(line, "zone");
        if (!zone)
            continue;
        char name[32] = {};
        int used = 0;
        if (std::sscanf(zone, "zone %31s%n", name, &used) != 1)
            continue;
        const char *p = zone + used;
        long long blocks = 0;
        for (int order = 0; order < 16; ++order) {
            char *end = nullptr;
            const long long count = std::strtoll(p, &end, 10);
            if (end == p)
                break;
            p = end;
            if (order >= 9)
                blocks += count << (order - 9);
        }
        if (std::strcmp(name, "Normal") == 0 || std::strcmp(name, "Movable") == 0 || std::strcmp(name, "DMA32") == 0)
            blocksFree += blocks;
    }
    std::fclose(f);
    return blocksFree;
}
#endif

void adviseHuge(void *data, size_t length) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only where the free 2 MB blocks are there for the asking, four times
    // over: otherwise the faults of the allocation wait for the kernel to
    // compact memory, which costs far more than the huge pages save. Measured
    // with bench/window: a 1 GB open with 1 700 blocks free took 1.3-2.8 s
    // in huge pages against 0.6 s in ordinary ones, while a 50 MB one with
    // 780 free was quicker in huge pages (95-110 ms against 127-155).
    const long long blocks = freeHugeBlocks();
    if (blocks >= 0 && static_cast<long long>(length >> 21) * 4 > blocks)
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

} // namespace

void UseHugePages(bool on) { setLargeAllocationHook(on ? adviseHuge : nullptr); }
