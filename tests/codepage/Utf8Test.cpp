/*
 * Checks the conversion between Windows-1251 and UTF-8 in both directions and the counts ScanUtf8
 * takes of a text. The conversion is held against fixed bytes and against the system's iconv, and
 * the broken input must come through byte for byte. Each scan case is run on the whole text and
 * again on two halves parted at each possible place, with the same counts expected.
 */
#include "codepage/Utf8.h"

#include "support/Bytes.h"
#include "support/Iconv.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Convert, EveryWindowsByteComesBackThroughUtf8) {
    const std::string text = allBytes();
    const std::string utf8 = WinToUtf8(text);
    EXPECT_EQ(Utf8ToWin(utf8), text);
    // The system's converter agrees byte for byte, the unassigned 0x98 aside.
    std::string assigned = text;
    // Erases by position, which relies on allBytes() holding each value at the index equal to it.
    assigned.erase(0x98, 1);
    std::string expected = utf8;
    // Byte 0x98 is expected as U+0098, which is C2 98 in UTF-8. If that pair were absent, find
    // would give npos and erase would throw.
    expected.erase(expected.find("\xC2\x98"), 2);
    EXPECT_EQ(testsupport::runIconv("CP1251", "UTF-8", assigned), expected);
}

TEST(Utf8Convert, RussianTextBothWays) {
    const std::string utf8 = "\xD0\x81\xD0\xB6 \xE2\x80\x94 \xC2\xAB\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\xC2\xBB"
                             "\r\n\xE2\x84\x96 1";                      // Ёж — «Привет»\r\n№ 1
    // The dash of three bytes, E2 80 94, is the single byte 97 here, and № is B9.
    const std::string win = "\xA8\xE6 \x97 \xAB\xCF\xF0\xE8\xE2\xE5\xF2\xBB\r\n\xB9 1";
    EXPECT_EQ(Utf8ToWin(utf8), win);
    EXPECT_EQ(WinToUtf8(win), utf8);
}

TEST(Utf8Convert, WhatWindows1251LacksBecomesAQuestionMarkAndBrokenBytesStay) {
    const struct {
        const char *name;
        // Some literals below are split because a hex escape takes in all the hex digits that
        // follow: "\x82b" would be one escape. Each character Windows-1251 lacks gives one
        // question mark, whatever its length, so the four bytes of the emoji become a single "?".
        std::string utf8, win;
    } cases[] = {
        {"Polish l, CJK, emoji", "a\xC5\x82" "b\xE4\xB8\xAD" "c\xF0\x9F\x98\x80" "d", "a?b?c?d"},
        {"byte-order mark at the start is dropped", "\xEF\xBB\xBF\xD0\xAF", "\xDF"},
        {"byte-order mark inside is a character", "\xD0\xAF\xEF\xBB\xBF", "\xDF?"},
        {"stray continuation bytes", "\x80x\xBF", "\x80x\xBF"},
        {"lead byte without its continuation", "\xD0" "a\xD0\xAF", "\xD0" "a\xDF"},
        {"overlong slash", "\xC0\xAF", "\xC0\xAF"},
        {"overlong three bytes", "\xE0\x80\xAF", "\xE0\x80\xAF"},
        {"surrogate", "\xED\xA0\x80", "\xED\xA0\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},
        {"bytes that are never UTF-8", "\xF5\xFF\xFE", "\xF5\xFF\xFE"},
        {"cut at the end", "\xD0\xAF\xE2\x80", "\xDF\xE2\x80"},
        {"Windows-1251 text stays as it is", "\xCF\xF0\xE8\xE2\xE5\xF2", "\xCF\xF0\xE8\xE2\xE5\xF2"},
        {"NUL and controls pass", std::string("a\0\x01\x7F", 4), std::string("a\0\x01\x7F", 4)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Utf8ToWin(c.utf8), c.win) << c.name;
}

TEST(Utf8Scan, CountsWhatTheBarAndTheDetectorNeed) {
    const struct {
        const char *name;
        std::string bytes;
        // ASCII is in none of these counts. "При —" has three Cyrillic letters and a dash, so
        // valid is 4 and cyrillic 3, and unmappable is 0 as Windows-1251 holds them all.
        std::size_t valid, invalid, cyrillic, unmappable;
        // A sequence the end cuts short sets this and is not counted as invalid: CF F0 E8 gives 2
        // invalid bytes and a cut, but with "!" after it E8 is invalid too, making 3.
        bool cut;
    } cases[] = {
        {"ASCII", "plain text", 0, 0, 0, 0, false},
        {"Russian", "\xD0\x9F\xD1\x80\xD0\xB8 \xE2\x80\x94", 4, 0, 3, 0, false},
        {"what Windows-1251 lacks", "\xD0\xAF \xC5\x82 \xE4\xB8\xAD \xF0\x9F\x98\x80", 4, 0, 1, 3, false},
        {"Windows-1251 bytes", "\xCF\xF0\xE8!", 0, 3, 0, 0, false},
        {"ending in a lead byte", "\xCF\xF0\xE8", 0, 2, 0, 0, true},
        {"a leading byte-order mark is not counted", "\xEF\xBB\xBF" "abc", 0, 0, 0, 0, false},
        {"cut at the end", "\xD0\xAF\xD0", 1, 0, 1, 0, true},
    };
    for (const auto &c : cases) {
        const TUtf8Scan scan = ScanUtf8(c.bytes);
        EXPECT_EQ(scan.valid, c.valid) << c.name;
        EXPECT_EQ(scan.invalid, c.invalid) << c.name;
        EXPECT_EQ(scan.cyrillic, c.cyrillic) << c.name;
        EXPECT_EQ(scan.unmappable, c.unmappable) << c.name;
        EXPECT_EQ(scan.cutAtEnd, c.cut) << c.name;
        // Read in two pieces (the editor's halves), wherever they part: the
        // same counts, a character across the join counted once.
        for (std::size_t split = 0; split <= c.bytes.size(); ++split) {
            const std::string_view all = c.bytes;
            const TUtf8Scan two = ScanUtf8(SplitText(all.substr(0, split), all.substr(split)));
            EXPECT_EQ(two.valid, c.valid) << c.name << " split at " << split;
            EXPECT_EQ(two.invalid, c.invalid) << c.name << " split at " << split;
            EXPECT_EQ(two.cyrillic, c.cyrillic) << c.name << " split at " << split;
            EXPECT_EQ(two.unmappable, c.unmappable) << c.name << " split at " << split;
            EXPECT_EQ(two.cutAtEnd, c.cut) << c.name << " split at " << split;
        }
    }
}

} // namespace
