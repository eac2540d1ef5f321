// File names keep every byte on the way into the program and back.

#include "file/NativeName.h"

#include <gtest/gtest.h>

TEST(NativeName, EveryNameComesBackAsItsBytesAndUtf8ReadsAsQtReadsIt) {
    struct Case {
        QByteArray bytes;
        bool utf8; // a valid UTF-8 name: read as Qt reads it
    };
    const Case cases[] = {
        {"notes.txt", true},
        {"/home/\xd0\xbf\xd0\xb8\xd1\x81\xd1\x8c\xd0\xbc\xd0\xbe.txt", true}, // "письмо"
        {"\xf0\x9f\x93\x84 page", true},                                         // outside the BMP
        {"caf\xe9.txt", false},                                                  // Latin-1
        {"\xcd\xc9\xd2", false},                                                 // KOI8-R
        {"\xe9", false},
        {"end\xd0", false},               // a character cut short
        {"\xc0\xaf", false},              // an overlong '/'
        {"\xed\xa0\x80", false},          // a surrogate written as UTF-8
        {"\xf4\x90\x80\x80", false},      // past U+10FFFF
        {"\xff\xfe\x80\xbf", false},
        {QByteArray("a\0b", 3), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        const QString name = NameFromNative(c.bytes);
        EXPECT_EQ(NativeName(name), c.bytes);
        if (c.utf8)
            EXPECT_EQ(name, QString::fromUtf8(c.bytes));
        else
            EXPECT_FALSE(name.contains(QChar(0xFFFD)));
    }
}

TEST(NativeName, ABrokenSurrogateWithNoByteBehindItBecomesTheReplacementCharacter) {
    // Strings from elsewhere (a dialog, the clipboard) may hold a lone high
    // surrogate or a low one outside the escapes; neither names a byte.
    const QString odd = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xDC10);
    EXPECT_EQ(NativeName(odd), QByteArray("a\xef\xbf\xbd" "b\xef\xbf\xbd"));
}

// What a title or a menu shows: a byte that is no UTF-8 is one replacement
// character; every real character, outside the BMP too, stays as it is.
TEST(NativeName, TheDisplayNameShowsEachOddByteAsOneReplacementCharacter) {
    const struct {
        QByteArray bytes;
        QString shown;
    } cases[] = {
        {"plain.txt", QStringLiteral("plain.txt")},
        {"\xd0\x9f\xd1\x80\xd0\xb8.txt", QStringLiteral("\u041f\u0440\u0438.txt")},
        {"caf\xe9 \xcd\xc9\xd2.txt", QStringLiteral("caf\uFFFD \uFFFD\uFFFD\uFFFD.txt")},
        {"\xf0\x9f\x98\x80\xff", QString::fromUtf8("\xf0\x9f\x98\x80") + QChar(QChar::ReplacementCharacter)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        EXPECT_EQ(DisplayName(NameFromNative(c.bytes)), c.shown);
    }
}
