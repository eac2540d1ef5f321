#pragma once
// Makes operator new fail on demand in the calling thread, as it does when
// memory runs out, for as long as the object lives: every allocation of at
// least a given size, or the n-th allocation from now (n = 0: the next
// one), counting only those of at least a given size. The test programs
// replace the global operator new for this (FailingAllocations.cpp); other
// threads and other times are untouched. Qt's own containers allocate with
// malloc and are not affected; Qt's objects are, and Qt's code is built to
// leak when an allocation in it fails, so tests that run Qt code count
// only the large allocations, which are the program's own.

#include <cstddef>

class FailingAllocations {
public:
    static FailingAllocations AtLeast(std::size_t bytes) { return FailingAllocations(bytes, -1); }
    static FailingAllocations Nth(long n, std::size_t ofAtLeast = 0) {
        return FailingAllocations(static_cast<std::size_t>(-1), n, ofAtLeast);
    }
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations &) = delete;
    FailingAllocations &operator=(const FailingAllocations &) = delete;

    // How many allocations failed so far.
    static int Failures();

private:
    FailingAllocations(std::size_t atLeast, long nth, std::size_t counted = 0);
};
