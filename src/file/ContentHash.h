#pragma once
// A fast 64-bit fingerprint of a run of bytes, fed in pieces of any size:
// the same bytes give the same value however they are cut. It tells whether
// a file holds what a save meant to write; it is no defence against someone
// who crafts bytes to match.

#include <cstdint>
#include <string_view>

class ContentHash {
public:
    void add(std::string_view bytes);
    std::uint64_t value() const;

private:
    void mix(std::uint64_t word);

    std::uint64_t state_ = 0x243F6A8885A308D3ull;
    std::uint64_t length_ = 0;
    std::uint64_t pending_ = 0; // bytes of a word not yet whole
    int pendingCount_ = 0;
};
