// The fingerprint that journals and save records keep on disk: the same
// bytes give the same value however they are fed, and the value is the one
// its definition gives (eight bytes at a time, little-endian, then the
// length), so what an earlier run wrote is still recognised.

#include "file/ContentHash.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The definition, a byte at a time.
std::uint64_t plainHash(const std::string &bytes) {
    constexpr std::uint64_t M = 0x9E3779B97F4A7C15ull;
    std::uint64_t state = 0x243F6A8885A308D3ull;
    auto mix = [&](std::uint64_t word) {
        state = (state ^ word) * M;
        state ^= state >> 29;
    };
    std::uint64_t word = 0;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        word = 0;
        for (int k = 7; k >= 0; --k)
            word = (word << 8) | static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
        mix(word);
    }
    if (i < bytes.size()) {
        word = 0;
        for (size_t k = bytes.size(); k-- > i;)
            word = (word << 8) | static_cast<unsigned char>(bytes[k]);
        mix(word);
    }
    std::uint64_t h = state ^ bytes.size();
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

} // namespace

TEST(ContentHash, EqualsItsDefinitionHoweverTheBytesAreCut) {
    std::mt19937 rng(11);
    for (int round = 0; round < 300; ++round) {
        std::string bytes(rng() % 300, '\0');
        for (char &c : bytes)
            c = static_cast<char>(rng());
        const std::uint64_t expected = plainHash(bytes);
        ContentHash whole;
        whole.add(bytes);
        ASSERT_EQ(whole.value(), expected) << bytes.size() << " bytes";
        // In up to four pieces of any size, empty ones included.
        ContentHash cut;
        size_t at = 0;
        for (int piece = 0; piece < 3; ++piece) {
            const size_t n = std::min<size_t>(bytes.size() - at, rng() % 40);
            cut.add(std::string_view(bytes).substr(at, n));
            at += n;
        }
        cut.add(std::string_view(bytes).substr(at));
        ASSERT_EQ(cut.value(), expected) << bytes.size() << " bytes";
    }
    // Bytes that differ, or are longer by a zero byte, differ.
    ContentHash a, b, c;
    a.add("abcdefgh");
    b.add("abcdefgi");
    c.add(std::string("abcdefgh\0", 9));
    EXPECT_NE(a.value(), b.value());
    EXPECT_NE(a.value(), c.value());
}
