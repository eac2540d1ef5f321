#include "text/ByteBuffer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::string joined(const ByteBuffer &b) {
    const auto [first, second] = b.halves();
    return std::string(first) + std::string(second);
}

// Inserts and erases at random places, the gap moving both ways and
// growing, against a plain string; every read path agrees with it.
TEST(ByteBuffer, EditsAgreeWithAPlainString) {
    std::mt19937 rng(7);
    ByteBuffer buffer;
    std::string ref;
    for (int step = 0; step < 2000; ++step) {
        const size_t pos = rng() % (ref.size() + 1);
        if (rng() % 3 == 0 && !ref.empty()) {
            const size_t n = std::min<size_t>(rng() % 40, ref.size() - pos);
            buffer.erase(pos, n);
            ref.erase(pos, n);
        } else {
            const std::string bytes(rng() % 300, char('a' + step % 26));
            buffer.insert(pos, bytes);
            ref.insert(pos, bytes);
        }
        ASSERT_EQ(buffer.size(), ref.size());
        ASSERT_EQ(joined(buffer), ref);
        const size_t from = rng() % (ref.size() + 1);
        const size_t len = rng() % (ref.size() - from + 1);
        ASSERT_EQ(buffer.copy(from, len), ref.substr(from, len));
        if (!ref.empty()) {
            const size_t i = rng() % ref.size();
            ASSERT_EQ(buffer.at(i), static_cast<unsigned char>(ref[i]));
        }
    }
    EXPECT_EQ(buffer.contiguous(), ref);
    EXPECT_EQ(buffer.gapStart(), ref.size());
}

TEST(ByteBuffer, AdoptsAndReleasesTheStorageWithoutCopying) {
    std::string text(100000, 'x');
    text.reserve(150000);
    const char *storage = text.data();
    ByteBuffer buffer;
    buffer.adopt(std::move(text));
    EXPECT_EQ(buffer.size(), 100000u);
    EXPECT_EQ(buffer.contiguous().data(), storage);
    // The spare capacity is the gap: an insertion at the end fits in it.
    buffer.insert(100000, "yz");
    EXPECT_EQ(buffer.contiguous().data(), storage);
    buffer.insert(5, "ab"); // moves the gap, still the same storage
    const std::string out = buffer.release();
    EXPECT_EQ(out.data(), storage);
    EXPECT_EQ(out.size(), 100004u);
    EXPECT_EQ(out.substr(0, 9), "xxxxxabxx");
    EXPECT_EQ(out.substr(out.size() - 3), "xyz");
    EXPECT_EQ(buffer.size(), 0u);
}

// A document closed or replaced by a short text gives its storage back: a
// short string moved over it would have kept the whole capacity as its gap
// (and written zeros over all of it).
TEST(ByteBuffer, AShortTextAdoptedAfterALongOneLetsTheLongStorageGo) {
    for (const std::string &shortText : {std::string(), std::string("abc"), std::string(40, 'q')}) {
        ByteBuffer buffer;
        buffer.adopt(std::string(8 << 20, 'x'));
        ASSERT_GE(buffer.bytesHeld(), size_t(8) << 20);
        buffer.adopt(shortText);
        EXPECT_EQ(joined(buffer), shortText);
        EXPECT_LT(buffer.bytesHeld(), 4096u) << shortText.size() << " bytes";
        EXPECT_LT(buffer.gapLength(), 4096u);
        buffer.insert(buffer.size(), "tail");
        EXPECT_EQ(joined(buffer), shortText + "tail");
    }
}

TEST(ByteBuffer, ContiguousAfterAMiddleEditJoinsTheHalves) {
    ByteBuffer buffer;
    buffer.adopt("0123456789");
    buffer.erase(3, 2);
    buffer.insert(3, "ab");
    const auto [first, second] = buffer.halves();
    EXPECT_EQ(first, "012ab");
    EXPECT_EQ(second, "56789");
    EXPECT_EQ(buffer.contiguous(), "012ab56789");
}

} // namespace
