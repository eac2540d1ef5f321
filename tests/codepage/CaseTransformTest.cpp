/*
 * Checks case changes on Windows-1251 bytes, comparing whole strings so that line breaks, digits
 * and punctuation must survive along with the letters. Title case depends on what precedes the
 * selection, so its cases pass the preceding byte or NoPrevByte; the last test takes that byte
 * from ByteBefore and feeds it to ChangeCase. Sweeps over allBytes cover values the hand-written
 * strings leave out.
 */
#include "codepage/CaseTransform.h"

#include "support/Bytes.h"

#include <gtest/gtest.h>

#include <string>


// A letter is capitalised only where no word is already running. Digits, apostrophes, no-break
// spaces and guillemets keep a word running, hyphens and control bytes end it: "x-ray" gives
// "X-Ray", but "9TH" gives "9th".
TEST(TitleCase, Cases) {
    const struct {
        const char *name;
        std::string selected;
        int prev;
        std::string expected;
    } cases[] = {
        {"start of the document", "hello world", NoPrevByte, "Hello World"},
        {"inside a word", "llo world", 'e', "llo World"},
        {"after a blank, apostrophe inside", "dON'T", ' ', "Don'T"},
        {"line starts after CR LF, LF and CR", "one\r\ntwo\nthree\rfour", '\n', "One\r\nTwo\nThree\rFour"},
        {"after a digit", "9TH", ' ', "9th"},
        {"after a digit before the selection", "TH", '9', "th"},
        {"after a Cyrillic letter", "ABC", 0xE0, "abc"},
        {"after small ya, the last byte", "Z", 0xFF, "z"},
        {"after a no-break space", "Word", 0xA0, "word"},
        {"after a guillemet", "\xABQUOTE\xBB end", ' ', "\xABquote\xBB End"},
        {"Cyrillic words", "\xCC\xC8\xD0 \xEC\xE8\xF0", NoPrevByte, "\xCC\xE8\xF0 \xCC\xE8\xF0"},
        {"after punctuation", "x-ray (tEST)", '.', "X-Ray (Test)"},
        {"after a control byte", "abc", 0x01, "Abc"},
        {"no letters", "12, 34!\r\n", NoPrevByte, "12, 34!\r\n"},
        {"empty selection", "", 'a', ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChangeCase(CaseKind::Title, c.selected, c.prev), c.expected) << c.name;
}

TEST(ToggleCase, SwapsLatinAndCyrillicAndKeepsTheRest) {
    // "Hello, МИР" -> "hELLO, мир"
    EXPECT_EQ(ChangeCase(CaseKind::Toggle, "Hello, \xCC\xC8\xD0"), "hELLO, \xEC\xE8\xF0");
    // "Ёё 1-2?" -> "ёЁ 1-2?"
    EXPECT_EQ(ChangeCase(CaseKind::Toggle, "\xA8\xB8 1-2?"), "\xB8\xA8 1-2?");
}

// Fails if any two bytes toggle to the same one, since the second pass could not restore both.
TEST(ToggleCase, TogglingTwiceRestoresEveryByte) {
    const std::string text = allBytes();
    EXPECT_EQ(ChangeCase(CaseKind::Toggle, ChangeCase(CaseKind::Toggle, text)), text);
}

TEST(UpperLowerCase, ChangeCyrillicAndLatin) {
    // "привет, World! ё 42" <-> "ПРИВЕТ, WORLD! Ё 42" / "привет, world! ё 42"
    const std::string mixed = "\xEF\xF0\xE8\xE2\xE5\xF2, World! \xB8 42";
    // The Cyrillic offset is not uniform: 0xEF becomes 0xCF, 0x20 lower, but 0xB8 becomes 0xA8,
    // only 0x10 lower.
    EXPECT_EQ(ChangeCase(CaseKind::Upper, mixed), "\xCF\xD0\xC8\xC2\xC5\xD2, WORLD! \xA8 42");
    EXPECT_EQ(ChangeCase(CaseKind::Lower, "\xCF\xD0\xC8\xC2\xC5\xD2, WORLD! \xA8 42"),
              "\xEF\xF0\xE8\xE2\xE5\xF2, world! \xB8 42");
}

TEST(ChangeCase, EveryTransformKeepsTheLengthThroughNul) {
    const std::string text = allBytes();
    for (CaseKind kind : {CaseKind::Upper, CaseKind::Lower, CaseKind::Title, CaseKind::Toggle}) {
        const std::string out = ChangeCase(kind, text, 'x');
        // Stops the test on a wrong length, because the checks below index into the result.
        ASSERT_EQ(out.size(), text.size()) << int(kind);
        EXPECT_EQ(out[0], '\0') << int(kind);
        EXPECT_EQ(out.substr(1, 10), text.substr(1, 10)) << int(kind); // control bytes have no case
    }
}

// Where char is signed, 0xFF would widen to -1, so the byte must pass through an unsigned type to
// compare equal.
TEST(ByteBefore, GivesUnsignedBytesAndNoneAtTheStart) {
    const std::string text = "a\xFF\xE0";
    EXPECT_EQ(ByteBefore(text, 0), NoPrevByte);
    EXPECT_EQ(ByteBefore(text, 1), 'a');
    EXPECT_EQ(ByteBefore(text, 2), 0xFF);
    EXPECT_EQ(ByteBefore(text, 3), 0xE0);
    EXPECT_EQ(ByteBefore("", 0), NoPrevByte);
    // Title Case right after small ya keeps the next letter small.
    EXPECT_EQ(ChangeCase(CaseKind::Title, "W", ByteBefore(text, 2)), "w");
}
