#pragma once
// A fast 64-bit hash of bytes, to tell whether a document's base is still the
// text a journal was written against, and to check each record of a journal.
// Not cryptographic: it guards against accidents (a cut write, a changed file),
// not against someone forging a journal. About as fast as reading memory, so
// hashing a document at open costs little beside reading it.

#include <cstdint>
#include <string_view>

uint64_t ContentHash(std::string_view bytes, uint64_t seed = 0);
