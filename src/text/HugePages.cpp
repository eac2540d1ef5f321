#include "text/HugePages.h"

namespace {

constexpr size_t kHuge = size_t(2) << 20;
constexpr size_t kSmallest = 2 * kHuge; // below this, nothing is said
// What the allocator adds to a request in front of a large block, rounded
// up generously: the request plus this stays within whole 2 MB blocks.
constexpr size_t kAllocatorOverhead = 64;

LargeAllocationHook hook = nullptr;

} // namespace

size_t hugeFriendlySize(size_t bytes) {
    if (bytes < kSmallest)
        return bytes;
    return (bytes + kAllocatorOverhead + kHuge - 1) / kHuge * kHuge - kAllocatorOverhead;
}

void adviseHugePages(void *data, size_t length) {
    if (hook && length >= kSmallest)
        hook(data, length);
}

void setLargeAllocationHook(LargeAllocationHook newHook) { hook = newHook; }
