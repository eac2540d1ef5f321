#include "codepage/Convert.h"

#include "support/Bytes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>


TEST(KoiConvert, WindowsToKoiAndBackKeepsAllButTheListedCharacters) {
    // Bytes that do not come back as they were, and what they come back as.
    const std::map<int, int> changed = {
        {0x00, 0x20}, // NUL becomes a blank
        {0x97, 0x80}, // em dash
        {0xB3, 0xA8}, // Ukrainian i comes back as Yo
        {0xBF, 0xA9}, // Ukrainian yi comes back as (c)
        // Serbian and Macedonian letters KOI8-R lacks stay on their byte,
        // which in KOI8-R is yo or a sign, and come back as that.
        {0x9A, 0xA0}, // lje comes back as the no-break space
        {0x9C, 0xB0}, // nje comes back as the degree sign
        {0x9E, 0xB7}, // tshe comes back as the middle dot
        {0xA3, 0xB8}, // capital je comes back as yo
    };
    const std::string text = allBytes();
    const std::string back = KoiToWin(WinToKoi(text));
    ASSERT_EQ(back.size(), text.size());
    for (int b = 0; b < 256; ++b) {
        const auto it = changed.find(b);
        const int expected = it == changed.end() ? b : it->second;
        EXPECT_EQ(static_cast<unsigned char>(back[b]), expected) << "byte " << b;
    }
}

TEST(KoiConvert, KoiToWindowsAndBackKeepsAllButTheBlankedSeven) {
    const std::string text = allBytes();
    const std::string back = WinToKoi(KoiToWin(text));
    ASSERT_EQ(back.size(), text.size());
    for (int b = 0; b < 256; ++b) {
        const bool blanked = b == 0x00 || b == 0x97 || b == 0xA0 || b == 0xA8 || b == 0xA9
                             || b == 0xB0 || b == 0xB7 || b == 0xB8;
        EXPECT_EQ(static_cast<unsigned char>(back[b]), blanked ? 0x20 : b) << "byte " << b;
    }
}

TEST(KoiConvert, LineBreaksAndAsciiPassUnchanged) {
    const std::string text = "Line one\r\nline two\rthree\n\t~!@#$%^&*()_+{}|:\"<>?`-=[]\\;',./\x7F";
    EXPECT_EQ(KoiToWin(text), text);
    EXPECT_EQ(WinToKoi(text), text);
}

TEST(KoiConvert, RussianWordBothWays) {
    // "Привет, Ёж" in KOI8-R and in Windows-1251.
    const std::string koi = "\xF0\xD2\xC9\xD7\xC5\xD4, \xB3\xD6";
    const std::string win = "\xCF\xF0\xE8\xE2\xE5\xF2, \xA8\xE6";
    EXPECT_EQ(KoiToWin(koi), win);
    EXPECT_EQ(WinToKoi(win), koi);
}

TEST(KoiConvert, SmallYoAndSignsComeOverFromKoi) {
    // "ещё 20° · x" with a no-break space, in KOI8-R and in Windows-1251.
    const std::string koi = "\xC5\xDD\xA3 20\x9C \x9E\x9Ax";
    const std::string win = "\xE5\xF9\xB8 20\xB0 \xB7\xA0x";
    EXPECT_EQ(KoiToWin(koi), win);
    EXPECT_EQ(WinToKoi(win), koi);
}

TEST(KoiConvert, ConvertingTwiceIsNotConvertingOnce) {
    const std::string koi = "\xC1\xC2\xD7"; // "абв"
    EXPECT_NE(KoiToWin(KoiToWin(koi)), KoiToWin(koi));
    EXPECT_NE(WinToKoi(WinToKoi("\xE0\xE1\xE2")), WinToKoi("\xE0\xE1\xE2"));
}

TEST(DosConvert, RussianTextAndFrameBothWays) {
    // "Привет, мир! Ёё" and a framed cell, in CP866.
    const std::string dos = "\x8F\xE0\xA8\xA2\xA5\xE2, \xAC\xA8\xE0! \xF0\xF1\r\n\xC9\xCD\xBB\r\n\xBA\xAE\xBA";
    const std::string win = "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0! \xA8\xB8\r\n";
    const std::string converted = DosToWin(dos);
    ASSERT_EQ(converted.size(), dos.size());
    EXPECT_EQ(converted.substr(0, win.size()), win);
    EXPECT_EQ(WinToDos(converted), dos);
}

TEST(DosConvert, EveryByteSurvivesTheRoundTrip) {
    const std::string text = allBytes();
    EXPECT_EQ(WinToDos(DosToWin(text)), text);
    EXPECT_EQ(DosToWin(WinToDos(text)), text);
}

TEST(Convert, NulInTheMiddleDoesNotCutTheText) {
    using Fn = std::string (*)(std::string_view);
    // Letters in all three code pages on both sides of the NUL.
    const std::string text("ab\0\xE0\xEF z", 7);
    const struct {
        const char *name;
        Fn fn;
        std::string expected;
    } cases[] = {
        {"KoiToWin", KoiToWin, std::string("ab\0\xDE\xCE z", 7)},
        {"WinToKoi", WinToKoi, std::string("ab \xC1\xD0 z", 7)}, // NUL itself becomes a blank
        {"DosToWin", DosToWin, std::string("ab\0\xF0\xFF z", 7)},
        {"WinToDos", WinToDos, std::string("ab\0\xA0\xAF z", 7)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.fn(text), c.expected) << c.name;
}

TEST(Convert, EmptyTextStaysEmpty) {
    EXPECT_EQ(KoiToWin(""), "");
    EXPECT_EQ(WinToKoi(""), "");
    EXPECT_EQ(DosToWin(""), "");
    EXPECT_EQ(WinToDos(""), "");
}
