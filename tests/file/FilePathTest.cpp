// A file's name as one value: its bytes and its shown form made once, and
// shared by every copy.

#include "file/FilePath.h"
#include "file/NativeName.h"

#include <gtest/gtest.h>

TEST(FilePath, TheBytesAndTheShownFormAreTheNamesWhetherItCameAsTextOrAsBytes) {
    const struct {
        QByteArray bytes;
        QString shown;
    } cases[] = {
        {"/home/ann/notes.txt", QStringLiteral("/home/ann/notes.txt")},
        {"/home/\xd0\xbf\xd0\xb8\xd1\x81\xd1\x8c\xd0\xbc\xd0\xbe.txt", QStringLiteral("/home/\u043f\u0438\u0441\u044c\u043c\u043e.txt")},
        {"/docs/caf\xe9 \xcd\xc9\xd2.txt", QStringLiteral("/docs/caf\uFFFD \uFFFD\uFFFD\uFFFD.txt")}, // Latin-1, KOI8-R
        {"\xf0\x9f\x93\x84 page", QString::fromUtf8("\xf0\x9f\x93\x84 page")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        const FilePath fromBytes = FilePath::FromNative(c.bytes);
        const FilePath fromText(fromBytes.name());
        for (const FilePath &path : {fromBytes, fromText}) {
            EXPECT_EQ(path.native(), c.bytes);
            EXPECT_EQ(path.shown(), c.shown);
            EXPECT_EQ(path.name(), NameFromNative(c.bytes));
            EXPECT_FALSE(path.isEmpty());
        }
    }
    EXPECT_TRUE(FilePath().isEmpty());
    EXPECT_TRUE(FilePath().name().isEmpty() && FilePath().shown().isEmpty());
}

// Made once: a copy, and every look at it, turns nothing into bytes again.
TEST(FilePath, ACopyConvertsNothingAndSharesWhatWasMade) {
    const NameConversions before = NameConversionsSoFar();
    const FilePath made(NameFromNative("/docs/caf\xe9.txt"));
    FilePath copy = made;
    const FilePath again = copy;
    EXPECT_EQ(again.native(), QByteArray("/docs/caf\xe9.txt"));
    EXPECT_EQ(again.shown(), QStringLiteral("/docs/caf\uFFFD.txt"));
    const NameConversions counted = NameConversionsSoFar() - before;
    EXPECT_EQ(counted.native, 1);
    EXPECT_EQ(counted.shown, 1);
    EXPECT_EQ(again.native().constData(), made.native().constData());
    copy = FilePath(); // a copy given another name leaves the others as they were
    EXPECT_EQ(again.native(), QByteArray("/docs/caf\xe9.txt"));
}
