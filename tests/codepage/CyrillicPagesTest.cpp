// The ISO-8859-5, Mac Cyrillic and IBM855 tables against the system's iconv.

#include "codepage/CodePages.h"
#include "support/Iconv.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using codepages::ByteTable;
using testsupport::iconvEachByte;

namespace {

// The tables are held by reference, so the copies GoogleTest makes of a parameter still read the
// codepages tables themselves.
struct PagePair {
    const char *iconvName;
    const ByteTable &toWin;
    const ByteTable &fromWin;
};

const PagePair kPairs[] = {
    {"ISO-8859-5", codepages::IsoToWinTable, codepages::WinToIsoTable},
    {"MAC-CYRILLIC", codepages::MacToWinTable, codepages::WinToMacTable},
    {"IBM855", codepages::Ibm855ToWinTable, codepages::WinToIbm855Table},
};

// Byte b sits at index b - 0x80, and the tests look up iconvEachByte's results by that index.
std::vector<int> upperHalf() {
    std::vector<int> bytes;
    for (int b = 0x80; b < 256; ++b)
        bytes.push_back(b);
    return bytes;
}

class CyrillicPages : public ::testing::TestWithParam<PagePair> {};

TEST_P(CyrillicPages, SharedCharactersGoWhereIconvPutsThem) {
    const PagePair &p = GetParam();
    for (int b = 0; b < 0x80; ++b) {
        EXPECT_EQ(p.toWin[b], b);
        EXPECT_EQ(p.fromWin[b], b);
    }
    const auto toWin = iconvEachByte(p.iconvName, "CP1251", upperHalf());
    const auto fromWin = iconvEachByte("CP1251", p.iconvName, upperHalf());
    int letters = 0;
    for (int b = 0x80; b < 256; ++b) {
        // An empty result means Windows-1251 lacks the character. For ISO-8859-5, byte 0xB0 is the
        // capital A, found at toWin[0x30], and must map to 0xC0.
        if (const std::string &w = toWin[b - 0x80]; !w.empty()) {
            ASSERT_EQ(w.size(), 1u) << p.iconvName << " byte " << b;
            const auto image = static_cast<unsigned char>(w[0]);
            EXPECT_EQ(p.toWin[b], image) << p.iconvName << " byte " << b;
            // Windows bytes 0xC0-0xFF are 64 letters; 0xA8 and 0xB8 add Yo and yo, which makes the
            // 66 expected below.
            letters += image >= 0xC0 || image == 0xA8 || image == 0xB8;
        }
        if (const std::string &c = fromWin[b - 0x80]; !c.empty()) {
            ASSERT_EQ(c.size(), 1u) << "Windows byte " << b;
            EXPECT_EQ(p.fromWin[b], static_cast<unsigned char>(c[0])) << "Windows byte " << b << " to " << p.iconvName;
        }
    }
    EXPECT_EQ(letters, 66) << p.iconvName; // every Russian letter, Ё and ё included
}

// A byte without a counterpart still needs an image, and that image must not be the byte of a
// shared character, or the two would collide.
TEST_P(CyrillicPages, CharactersOneSideLacksTakeBytesTheOtherSideLacks) {
    const PagePair &p = GetParam();
    const auto toWin = iconvEachByte(p.iconvName, "CP1251", upperHalf());
    const auto fromWin = iconvEachByte("CP1251", p.iconvName, upperHalf());
    int lacking = 0;
    for (int b = 0x80; b < 256; ++b) {
        if (!toWin[b - 0x80].empty())
            continue;
        ++lacking;
        const int image = p.toWin[b];
        // This has to stop the test: an image below 0x80 would make the index image - 0x80
        // negative.
        ASSERT_GE(image, 0x80) << p.iconvName << " byte " << b;
        EXPECT_TRUE(fromWin[image - 0x80].empty())
            << p.iconvName << " byte " << b << " took Windows byte " << image << ", which it has a character for";
    }
    EXPECT_GT(lacking, 0);
}

TEST_P(CyrillicPages, AreInversePermutations) {
    const PagePair &p = GetParam();
    std::vector<bool> hit(256);
    for (int b = 0; b < 256; ++b) {
        // If two bytes shared an image, some other byte would stay unmarked and the count below
        // would fall short of 256.
        hit[p.toWin[b]] = true;
        EXPECT_EQ(p.fromWin[p.toWin[b]], b) << p.iconvName << " byte " << b;
        EXPECT_EQ(p.toWin[p.fromWin[b]], b) << "Windows byte " << b;
    }
    EXPECT_EQ(std::count(hit.begin(), hit.end(), true), 256);
}

// GoogleTest does not accept hyphens in parameter names, so ISO-8859-5 becomes ISO88595.
INSTANTIATE_TEST_SUITE_P(Tables, CyrillicPages, ::testing::ValuesIn(kPairs), [](const auto &info) {
    std::string name = info.param.iconvName;
    std::erase_if(name, [](char c) { return c == '-'; });
    return name;
});

} // namespace
