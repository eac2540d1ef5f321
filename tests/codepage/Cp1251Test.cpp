/*
 * Checks the Windows-1251 character mapping, then the letter-case functions that work on the same
 * bytes. The mapping is tried against itself in both directions, against iconv for the upper half,
 * and with characters it cannot hold. The case test takes iconv's character for a byte, changes
 * its case with Qt and brings the result back through cp1251::fromUnicode, so a fault in that
 * mapping would show up there too.
 */
#include "codepage/CaseMap.h"
#include "codepage/Cp1251.h"
#include "support/Iconv.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using testsupport::runIconv;

TEST(Cp1251, EveryByteHasItsOwnCharacterAndRoundTrips) {
    std::set<char16_t> seen;
    for (int b = 0; b < 256; ++b) {
        const char16_t c = cp1251::toUnicode(static_cast<unsigned char>(b));
        // insert gives false for a character an earlier byte already had; two such bytes could not
        // both come back through fromUnicode.
        EXPECT_TRUE(seen.insert(c).second) << "byte " << b;
        bool ok = false;
        EXPECT_EQ(cp1251::fromUnicode(c, &ok), b);
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(cp1251::toUnicode(0x98), u'\u0098');
    EXPECT_EQ(cp1251::toUnicode(0xA0), u'\u00A0');
}

TEST(Cp1251, AssignedBytesAgreeWithIconv) {
    for (int b = 0x80; b < 256; ++b) {
        if (b == 0x98)
            continue; // unassigned in the published table
        const std::string utf8 = runIconv("CP1251", "UTF-8", std::string(1, char(b)));
        const QString expected = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        ASSERT_EQ(expected.size(), 1) << "byte " << b;
        EXPECT_EQ(cp1251::toUnicode(static_cast<unsigned char>(b)), expected[0].unicode()) << "byte " << b;
    }
}

TEST(Cp1251, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    bool ok = true;
    EXPECT_EQ(cp1251::fromUnicode(u'\u00E9', &ok), '?'); // e acute
    EXPECT_FALSE(ok);
    EXPECT_EQ(cp1251::encode(u"\u041C\u0438\u0440 \u00E9\u4E2D"), std::string("\xCC\xE8\xF0 ??"));
    // A character outside the BMP counts once.
    EXPECT_EQ(cp1251::normalize(QString::fromUtf8("a\xF0\x9F\x98\x80" "b")), QStringLiteral("a?b"));
}

TEST(CaseMap, PairsAgreeWithIconvAndUnicode) {
    // Each byte's upper and lower case, as the Unicode mapping of the
    // character iconv gives for it, mapped back to the code page.
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98 || b < 0x20)
            continue;
        const std::string utf8 = runIconv("CP1251", "UTF-8", std::string(1, char(b)));
        const QString ch = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        ASSERT_EQ(ch.size(), 1);
        const QString up = ch.toUpper(), lo = ch.toLower();
        bool okUp = false, okLo = false;
        const unsigned char upByte = cp1251::fromUnicode(up[0].unicode(), &okUp);
        const unsigned char loByte = cp1251::fromUnicode(lo[0].unicode(), &okLo);
        // A byte stays as it is when its other case has no place in the code page: 0xB5, the micro
        // sign, uppercases to Greek capital mu, which Windows-1251 lacks, so 0xB5 is expected.
        EXPECT_EQ(casemap::toUpper(b), (up.size() == 1 && okUp) ? upByte : b) << "byte " << b;
        EXPECT_EQ(casemap::toLower(b), (lo.size() == 1 && okLo) ? loByte : b) << "byte " << b;
    }
}

TEST(CaseMap, CyrillicPairsOfTheCodePage) {
    // Upper, lower
    const char *pairs[] = {"\xC0\xE0", "\xDF\xFF", "\xA8\xB8", "\xA5\xB4", "\xAA\xBA", "\xB2\xB3",
                           "\xAF\xBF", "\xA1\xA2", "\xA3\xBC", "\xBD\xBE", "\x8A\x9A", "\x8C\x9C",
                           "\x8E\x9E", "\x80\x90", "\x8F\x9F", "\x81\x83", "\x8D\x9D"};
    for (const char *p : pairs) {
        // Plain char may be signed; as unsigned char, 0xC0 is 192 and not -64.
        const unsigned char u = p[0], l = p[1];
        EXPECT_EQ(casemap::toLower(u), l) << int(u);
        EXPECT_EQ(casemap::toUpper(l), u) << int(l);
    }
    EXPECT_EQ(casemap::upper("hello, \xEC\xE8\xF0"), "HELLO, \xCC\xC8\xD0");
    EXPECT_EQ(casemap::lower("\xB9 \xA9 1"), "\xB9 \xA9 1"); // No. sign and (c) have no case
}
