#include "file/ContentHash.h"

#include <QtEndian>

namespace {

constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15ull;

std::uint64_t finalMix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

} // namespace

void ContentHash::mix(std::uint64_t word) {
    state_ = (state_ ^ word) * Multiplier;
    state_ ^= state_ >> 29;
}

void ContentHash::add(std::string_view bytes) {
    length_ += bytes.size();
    const char *p = bytes.data();
    std::size_t n = bytes.size();
    while (pendingCount_ != 0 && n > 0) { // finish the word a previous piece began
        pending_ |= std::uint64_t(static_cast<unsigned char>(*p++)) << (8 * pendingCount_);
        --n;
        if (++pendingCount_ == 8) {
            mix(pending_);
            pending_ = 0;
            pendingCount_ = 0;
        }
    }
    // The state in a local: kept in the member, it would be written back and
    // read again for every word (the bytes read might be that member), which
    // halves the speed of a pass over a large text.
    std::uint64_t state = state_;
    for (; n >= 8; p += 8, n -= 8) {
        state = (state ^ qFromLittleEndian<quint64>(p)) * Multiplier; // mix(), word as the byte-wise path builds it
        state ^= state >> 29;
    }
    state_ = state;
    for (; n > 0; --n)
        pending_ |= std::uint64_t(static_cast<unsigned char>(*p++)) << (8 * pendingCount_++);
}

std::uint64_t ContentHash::value() const {
    std::uint64_t h = state_;
    if (pendingCount_ != 0)
        h = ((h ^ pending_) * Multiplier) ^ (((h ^ pending_) * Multiplier) >> 29);
    return finalMix(h ^ length_);
}
