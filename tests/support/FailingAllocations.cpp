// The global operator new and delete of the test programs: malloc and free,
// with the failures FailingAllocations.h arms.
#include "support/FailingAllocations.h"

#include <cstdlib>
#include <new>

namespace {

// The defaults switch both triggers off: no real request reaches the largest size_t, and a
// negative countdown never fires. AtLeast and Nth each set one trigger and leave the other at its
// off value.
struct Arming {
    bool armed = false;
    std::size_t atLeast = static_cast<std::size_t>(-1);
    long countdown = -1;
    std::size_t counted = 0; // the least size the countdown counts
    int failures = 0;
};

// One per thread, so arming affects only the thread that did it. The initial values are constants,
// so allocations made before main find it ready.
thread_local Arming arming;

bool shouldFail(std::size_t size) {
    Arming &a = arming;
    if (!a.armed)
        return false;
    const bool counts = size >= a.counted;
    // The countdown is tested before it is lowered. With n = 2, two counted allocations pass as it
    // goes 2, 1, 0; the third fails and leaves it at -1, so later ones succeed. The size trigger
    // has no such end and fails every large enough request while armed.
    const bool fail = size >= a.atLeast || (counts && a.countdown == 0);
    if (counts && a.countdown >= 0)
        --a.countdown;
    if (fail)
        ++a.failures;
    return fail;
}

// Returns null both for an armed failure and when malloc itself fails; callers decide whether that
// becomes an exception. An alignment of 0 asks for the default one.
void *allocate(std::size_t size, std::size_t alignment = 0) {
    if (shouldFail(size))
        return nullptr;
    // malloc(0) may return null, which would be taken for a failure, while operator new must give
    // a real pointer even for no bytes.
    if (size == 0)
        size = 1;
    // aligned_alloc wants a size that is a multiple of the alignment: 100 bytes at 64 become 163 /
    // 64 * 64 = 128.
    if (alignment > alignof(std::max_align_t))
        return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    return std::malloc(size);
}

void *allocateOrThrow(std::size_t size, std::size_t alignment = 0) {
    void *p = allocate(size, alignment);
    if (!p)
        throw std::bad_alloc();
    return p;
}

} // namespace

FailingAllocations::FailingAllocations(std::size_t atLeast, long nth, std::size_t counted) {
    // Replaces the thread's whole state, failure count included. Objects do not nest: a second one
    // takes over the settings, and the first to end disarms both.
    arming = {true, atLeast, nth, counted, 0};
}

// Only the flag is cleared, so Failures() can still be read after the object is gone, until the
// next arming.
FailingAllocations::~FailingAllocations() { arming.armed = false; }

int FailingAllocations::Failures() { return arming.failures; }

void *operator new(std::size_t size) { return allocateOrThrow(size); }
void *operator new[](std::size_t size) { return allocateOrThrow(size); }
void *operator new(std::size_t size, std::align_val_t a) { return allocateOrThrow(size, std::size_t(a)); }
void *operator new[](std::size_t size, std::align_val_t a) { return allocateOrThrow(size, std::size_t(a)); }
// The nothrow forms call allocate directly, as an exception leaving a noexcept function would end
// the program.
void *operator new(std::size_t size, const std::nothrow_t &) noexcept { return allocate(size); }
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept { return allocate(size); }
void *operator new(std::size_t size, std::align_val_t a, const std::nothrow_t &) noexcept {
    return allocate(size, std::size_t(a));
}
void *operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t &) noexcept {
    return allocate(size, std::size_t(a));
}

// Memory from malloc and from aligned_alloc is both released by free, so every form of delete can
// ignore the size and alignment it is given.
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }
void operator delete(void *p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void *p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void *p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete(void *p, std::align_val_t, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete[](void *p, std::align_val_t, const std::nothrow_t &) noexcept { std::free(p); }
