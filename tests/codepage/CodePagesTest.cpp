#include "codepage/CaseMap.h"
#include "codepage/CodePages.h"
#include "support/Iconv.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

using codepages::ByteTable;
using testsupport::iconvEachByte;
using testsupport::runIconv;

namespace {

// The upper halves (0x80-0xFF) of the two KOI8-R tables, one row per high
// digit, typed from the conversion's reference tables.
const char *const kKoiToWinUpper[8] = {
    "80 81 82 83 84 85 86 87 88 89 8A 8B 8C 8D 8E 8F",
    "90 91 92 93 94 95 96 20 98 99 A0 9B B0 9D B7 9F",
    "20 A1 A2 B8 A4 A5 A6 A7 20 20 AA AB AC AD AE AF",
    "20 B1 B2 A8 B4 B5 B6 20 20 B9 BA BB BC BD BE A9",
    "FE E0 E1 F6 E4 E5 F4 E3 F5 E8 E9 EA EB EC ED EE",
    "EF FF F0 F1 F2 F3 E6 E2 FC FB E7 F8 FD F9 F7 FA",
    "DE C0 C1 D6 C4 C5 D4 C3 D5 C8 C9 CA CB CC CD CE",
    "CF DF D0 D1 D2 D3 C6 C2 DC DB C7 D8 DD D9 D7 DA",
};
const char *const kWinToKoiUpper[8] = {
    "80 81 82 83 84 85 86 87 88 89 8A 8B 8C 8D 8E 8F",
    "90 91 92 93 94 95 96 80 98 99 9A 9B 9C 9D 9E 9F",
    "9A A1 A2 A3 A4 A5 A6 A7 B3 BF AA AB AC AD AE AF",
    "9C B1 B2 B3 B4 B5 B6 9E A3 B9 BA BB BC BD BE BF",
    "E1 E2 F7 E7 E4 E5 F6 FA E9 EA EB EC ED EE EF F0",
    "F2 F3 F4 F5 E6 E8 E3 FE FB FD FF F9 F8 FC E0 F1",
    "C1 C2 D7 C7 C4 C5 D6 DA C9 CA CB CC CD CE CF D0",
    "D2 D3 D4 D5 C6 C8 C3 DE DB DD DF D9 D8 DC C0 D1",
};

// The whole expected table: identity below 0x80 (with the given image of
// NUL), the typed rows above.
std::array<int, 256> expectedKoiTable(const char *const (&upper)[8], int nulImage) {
    std::array<int, 256> t{};
    for (int b = 0; b < 128; ++b)
        t[b] = b;
    t[0] = nulImage;
    for (int row = 0; row < 8; ++row) {
        std::istringstream in(upper[row]);
        for (int col = 0; col < 16; ++col) {
            int v = -1;
            in >> std::hex >> v;
            t[128 + row * 16 + col] = v;
        }
    }
    return t;
}

std::string byteString(int b) { return std::string(1, static_cast<char>(b)); }

std::vector<int> upperHalf() {
    std::vector<int> bytes;
    for (int b = 0x80; b < 256; ++b)
        bytes.push_back(b);
    return bytes;
}

bool isPermutation(const ByteTable &t) {
    std::array<bool, 256> hit{};
    for (unsigned char v : t)
        hit[v] = true;
    for (bool h : hit)
        if (!h)
            return false;
    return true;
}

} // namespace

TEST(KoiTables, MatchTheReferenceForEveryByte) {
    const auto koiToWin = expectedKoiTable(kKoiToWinUpper, 0x00);
    const auto winToKoi = expectedKoiTable(kWinToKoiUpper, 0x20);
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(codepages::KoiToWinTable[b], koiToWin[b]) << "KoiToWin byte " << b;
        EXPECT_EQ(codepages::WinToKoiTable[b], winToKoi[b]) << "WinToKoi byte " << b;
    }
}

TEST(KoiTables, LettersAndTheSignsBothHaveAgreeWithIconv) {
    // All 64 letters of each code page, plus Yo, yo, (c), the no-break space,
    // the degree sign and the middle dot, which both tables move where the
    // published code pages put them.
    std::vector<int> koi = {0xB3, 0xA3, 0xBF, 0x9A, 0x9C, 0x9E};
    for (int k = 0xC0; k <= 0xFF; ++k)
        koi.push_back(k);
    const auto win = iconvEachByte("KOI8-R", "CP1251", koi);
    for (std::size_t i = 0; i < koi.size(); ++i) {
        ASSERT_EQ(win[i].size(), 1u) << "KOI8-R byte " << koi[i];
        const auto w = static_cast<unsigned char>(win[i][0]);
        EXPECT_EQ(codepages::KoiToWinTable[koi[i]], w) << "KOI8-R byte " << koi[i];
        EXPECT_EQ(codepages::WinToKoiTable[w], koi[i]) << "Windows byte " << int(w);
    }
}

TEST(DosTables, SharedCharactersAgreeWithIconv) {
    // Below 0x80 both code pages are ASCII, control bytes included.
    std::string low;
    for (int b = 0; b < 128; ++b)
        low += byteString(b);
    bool ok = false;
    ASSERT_EQ(runIconv("CP866", "CP1251", low, &ok), low);
    ASSERT_TRUE(ok);
    for (int b = 0; b < 128; ++b) {
        EXPECT_EQ(codepages::DosToWinTable[b], b);
        EXPECT_EQ(codepages::WinToDosTable[b], b);
    }

    // Above, byte by byte: iconv converts exactly the characters the other
    // code page has, and those must go where it puts them.
    const auto toWin = iconvEachByte("CP866", "CP1251", upperHalf());
    const auto toDos = iconvEachByte("CP1251", "CP866", upperHalf());
    int shared = 0;
    for (int b = 0x80; b < 256; ++b) {
        const std::string &w = toWin[b - 0x80];
        if (!w.empty()) {
            ASSERT_EQ(w.size(), 1u) << "DOS byte " << b;
            EXPECT_EQ(codepages::DosToWinTable[b], static_cast<unsigned char>(w[0])) << "DOS byte " << b;
            ++shared;
        }
        const std::string &d = toDos[b - 0x80];
        if (!d.empty()) {
            ASSERT_EQ(d.size(), 1u) << "Windows byte " << b;
            EXPECT_EQ(codepages::WinToDosTable[b], static_cast<unsigned char>(d[0])) << "Windows byte " << b;
        }
    }
    // The 66 Russian letters are among them.
    EXPECT_GE(shared, 66);
}

TEST(DosTables, CharactersOneSideLacksGetCharactersTheOtherSideLacks) {
    // A DOS character Windows-1251 lacks must not take the byte of a character
    // both have, or two DOS characters would look the same in Windows.
    const auto toWin = iconvEachByte("CP866", "CP1251", upperHalf());
    const auto toDos = iconvEachByte("CP1251", "CP866", upperHalf());
    int lacking = 0;
    for (int b = 0x80; b < 256; ++b) {
        if (!toWin[b - 0x80].empty())
            continue;
        ++lacking;
        const int image = codepages::DosToWinTable[b];
        ASSERT_GE(image, 0x80) << "DOS byte " << b;
        EXPECT_TRUE(toDos[image - 0x80].empty())
            << "DOS byte " << b << " took Windows byte " << image << ", which has a DOS character of its own";
    }
    EXPECT_GT(lacking, 0); // box drawing at least
}

TEST(DosTables, AreInversePermutations) {
    EXPECT_TRUE(isPermutation(codepages::DosToWinTable));
    EXPECT_TRUE(isPermutation(codepages::WinToDosTable));
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(codepages::WinToDosTable[codepages::DosToWinTable[b]], b) << "DOS byte " << b;
        EXPECT_EQ(codepages::DosToWinTable[codepages::WinToDosTable[b]], b) << "Windows byte " << b;
    }
}

TEST(DosTables, CommonFramePiecesBecomeCaselessSigns) {
    // Single and double lines, corners, junctions, shades, blocks and the
    // bullet: a case change of converted text must leave them alone.
    const std::string common = "\xB3\xC4\xDA\xBF\xC0\xD9\xC3\xB4\xC2\xC1\xC5"
                               "\xBA\xCD\xC9\xBB\xC8\xBC\xCC\xB9\xCB\xCA\xCE"
                               "\xB0\xB1\xB2\xDB\xDC\xDF\xF9";
    for (char c : common) {
        const unsigned char w = codepages::DosToWinTable[static_cast<unsigned char>(c)];
        EXPECT_EQ(casemap::toUpper(w), w) << "DOS byte " << int(static_cast<unsigned char>(c));
        EXPECT_EQ(casemap::toLower(w), w) << "DOS byte " << int(static_cast<unsigned char>(c));
        EXPECT_GE(w, 0x80);
    }
}
