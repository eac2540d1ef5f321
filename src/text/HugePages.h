#pragma once
// Asks the system to back a large allocation with huge pages where it can
// (fewer page faults and TLB misses over a text of many megabytes). Small
// ranges and other systems: nothing.

#include <cstddef>

void adviseHugePages(void *data, size_t length);
