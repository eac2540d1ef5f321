#pragma once
// Large allocations of the text model: a text, its line starts, the undo
// store. The model makes no call to the operating system: the platform layer
// may install a hook that hears of each large allocation (to ask for huge
// pages, say); without one the memory is ordinary memory.

#include <cstddef>

// The number of bytes to ask for so that an allocation of at least `bytes`
// fills whole 2 MB blocks (the allocator then places it on such a
// boundary). Small sizes come back unchanged.
size_t hugeFriendlySize(size_t bytes);

// Tells the installed hook of the allocation [data, data + length), fresh
// and not yet written; nothing for small ranges or without a hook.
void adviseHugePages(void *data, size_t length);

using LargeAllocationHook = void (*)(void *data, size_t length);
// Installs the hook (null: none). Not for use while another thread allocates.
void setLargeAllocationHook(LargeAllocationHook hook);
