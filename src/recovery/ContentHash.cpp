/*
 * Hashes the bytes in one pass, front to back: whole 32-byte blocks feed the lanes, the remainder
 * goes through in steps of 8, 4 and 1, and shifts and multiplies then mix the sum. Input under 32
 * bytes skips the lanes and starts from the seed and P5.
 */
#include "recovery/ContentHash.h"

#include <cstring>

// Four independent lanes of multiply-rotate rounds over 8-byte words, then a
// tail and a final avalanche (the structure of the well-known xxHash64).
namespace {

constexpr uint64_t P1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t P2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t P3 = 0x165667B19E3779F9ull;
constexpr uint64_t P4 = 0x85EBCA77C2B2AE63ull;
constexpr uint64_t P5 = 0x27D4EB2F165667C5ull;

// r must stay within 1 to 63, because a shift by 64 is undefined.
inline uint64_t rotl(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

inline uint64_t read64(const unsigned char *p) {
    uint64_t v;
    // Copied, since p may not be aligned for a direct 8-byte load.
    std::memcpy(&v, p, 8);
    return v; // little-endian machines; the hash is only compared on one machine
}

inline uint32_t read32(const unsigned char *p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline uint64_t round(uint64_t acc, uint64_t input) {
    acc += input * P2;
    acc = rotl(acc, 31);
    return acc * P1;
}

inline uint64_t merge(uint64_t acc, uint64_t lane) {
    acc ^= round(0, lane);
    return acc * P1 + P4;
}

} // namespace

uint64_t ContentHash(std::string_view bytes, uint64_t seed) {
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    uint64_t h;
    if (bytes.size() >= 32) {
        uint64_t v1 = seed + P1 + P2, v2 = seed + P2, v3 = seed, v4 = seed - P1;
        // The last place a whole block can start; with under 32 bytes it would lie before the
        // buffer.
        const auto *limit = end - 32;
        do {
            v1 = round(v1, read64(p));
            v2 = round(v2, read64(p + 8));
            v3 = round(v3, read64(p + 16));
            v4 = round(v4, read64(p + 24));
            p += 32;
        } while (p <= limit);
        h = rotl(v1, 1) + rotl(v2, 7) + rotl(v3, 12) + rotl(v4, 18);
        h = merge(merge(merge(merge(h, v1), v2), v3), v4);
    } else {
        h = seed + P5;
    }
    h += bytes.size();
    // 45 bytes leave 13 after one block: one word here, one 4-byte step, one single byte.
    for (; p + 8 <= end; p += 8)
        h = rotl(h ^ round(0, read64(p)), 27) * P1 + P4;
    if (p + 4 <= end) {
        h = rotl(h ^ (uint64_t{read32(p)} * P1), 23) * P2 + P3;
        p += 4;
    }
    for (; p < end; ++p)
        h = rotl(h ^ (*p * P5), 11) * P1;
    h ^= h >> 33;
    h *= P2;
    h ^= h >> 29;
    h *= P3;
    h ^= h >> 32;
    return h;
}
