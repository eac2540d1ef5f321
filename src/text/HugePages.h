#pragma once
// Large texts and line lists are backed by huge pages where the system
// offers them: one fault per 2 MB instead of one per 4 KB, which is most of
// the cost of taking fresh memory for a big file.

#include <cstddef>

// The number of bytes to ask for so that an allocation of at least `bytes`
// fills whole huge pages (the system then places it on a huge-page
// boundary). Small sizes come back unchanged.
size_t hugeFriendlySize(size_t bytes);

// Asks for huge pages over the allocation [data, data + length); nothing for
// small ranges or where the system has no such request.
void adviseHugePages(void *data, size_t length);
