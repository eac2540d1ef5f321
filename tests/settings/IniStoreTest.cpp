#include "settings/IniStore.h"
#include "settings/SettingsRecord.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/stat.h>

namespace {

class IniStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("Quillery.ini")); }
};

} // namespace

TEST_F(IniStoreTest, ValuesComeBackInANewStore) {
    {
        TIniStore store(path());
        store.SetBool(QStringLiteral("View/Auto"), false);
        store.SetInt(QStringLiteral("A/n"), -42);
        store.SetString(QStringLiteral("A/s"), QStringLiteral("/home/я, ты/@file=1;x"));
    }
    TIniStore store(path());
    EXPECT_FALSE(store.Bool(QStringLiteral("View/Auto"), true));
    EXPECT_EQ(store.Int(QStringLiteral("A/n"), 0, -100, 100), -42);
    EXPECT_EQ(store.String(QStringLiteral("A/s")), QStringLiteral("/home/я, ты/@file=1;x"));
    EXPECT_TRUE(store.Bool(QStringLiteral("View/Missing"), true));
    EXPECT_EQ(store.Int(QStringLiteral("A/n"), 7, 0, 100), 7); // out of range
}

// Values of another kind than asked read as absent.
TEST_F(IniStoreTest, ValuesOfTheWrongKindReadAsAbsent) {
    writeBytes(path(), "[V]\n"
                       "yes=yes\n"
                       "one=1\n"
                       "list=a, b\n"
                       "bytes=@ByteArray(abc)\n"
                       "huge=99999999999999999999999\n"
                       "hex=0x10\n"
                       "good=12\n");
    TIniStore store(path());
    EXPECT_TRUE(store.Bool(QStringLiteral("V/yes"), true));
    EXPECT_FALSE(store.Bool(QStringLiteral("V/one"), false));
    EXPECT_EQ(store.String(QStringLiteral("V/list"), QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_EQ(store.String(QStringLiteral("V/bytes"), QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_EQ(store.Int(QStringLiteral("V/huge"), -1, 0, 1000), -1);
    EXPECT_EQ(store.Int(QStringLiteral("V/hex"), -1, 0, 1000), -1);
    EXPECT_EQ(store.Int(QStringLiteral("V/good"), -1, 0, 1000), 12);
}

// A file no run of ours could have written is not read, and the next write
// starts it afresh.
TEST_F(IniStoreTest, OversizedFileIsIgnoredThenReplaced) {
    writeBytes(path(), "[View]\nAuto=false\n" + std::string(TIniStore::ReadLimit, ';'));
    TIniStore store(path());
    EXPECT_TRUE(store.Bool(QStringLiteral("View/Auto"), true));
    store.SetInt(QStringLiteral("View/n"), 3);
    EXPECT_LT(QFileInfo(path()).size(), 100);
    EXPECT_EQ(TIniStore(path()).Int(QStringLiteral("View/n"), 0, 0, 9), 3);
}

// A serialised value (which QSettings would decode, asking for whatever
// memory its bytes claim) is nothing this store writes: a file holding one,
// however spelt, is not read at all, and the next write starts it afresh.
TEST_F(IniStoreTest, AFileHoldingASerialisedValueIsIgnoredThenReplaced) {
    const char *const spellings[] = {
        "v=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x6QImage)\n",
        "v=\"@Variant(\\0\\0\\0\\n\\xff\\xff\\xff\\xff)\"\n",
        "v=a, @DateTime(\\0)\n",
        "v=\\x40Variant(\\0)\n",      // '@' as an escape
        "v=@Vari\\\nant(\\0)\n",      // a continued line
        "v=@\\x44\\x61teTime(\\0)\n",   // hex digits spelt as escapes
        "k\\x41=\\x40Variant(\\0)\n",  // after a key that reads like an escape
        "k\"=\"=\\x40Variant(\\0)\n",  // after a quoted "=" in its key
        "k=\"a\nb\\x40Variant(\\0)=c\"\n", // a quoted line break: the next line is the same value
    };
    for (const char *spelling : spellings) {
        SCOPED_TRACE(spelling);
        writeBytes(path(), std::string("[View]\nAuto=false\n[V]\n") + spelling);
        TIniStore store(path());
        EXPECT_TRUE(store.Bool(QStringLiteral("View/Auto"), true));
        EXPECT_TRUE(store.Groups(QString()).isEmpty());
        store.SetInt(QStringLiteral("View/n"), 3);
        EXPECT_EQ(TIniStore(path()).Int(QStringLiteral("View/n"), 0, 0, 9), 3);
        EXPECT_TRUE(TIniStore(path()).Bool(QStringLiteral("View/Auto"), true));
    }
    // What the store writes itself, backslashes, '@' and control characters
    // (written as escapes) included, is read.
    const QString own = QStringLiteral("C:\\x\\@Variant(\\") + QChar(1) + QStringLiteral("\x1f\x7f") + QChar(2) +
                        QStringLiteral("f-8");
    {
        TIniStore store(path());
        store.SetString(QStringLiteral("A/s"), own);
    }
    EXPECT_EQ(TIniStore(path()).String(QStringLiteral("A/s")), own);
}

// The file is judged by its bytes once for each form it takes: a store that
// read it, and a fresh one, judge it again once another program replaced it
// (as a save does, by a rename), even by bytes of the same length.
TEST_F(IniStoreTest, AFileReplacedAfterItWasJudgedIsJudgedAgain) {
    writeBytes(path(), "[View]\nAuto=false\n[V]\nv=plain-text-val\n");
    TIniStore store(path());
    EXPECT_FALSE(store.Bool(QStringLiteral("View/Auto"), true));
    const std::string damaged = "[View]\nAuto=false\n[V]\nv=@Variant(\\0\\0)\n";
    ASSERT_EQ(damaged.size(), readBytes(path()).size());
    writeBytes(path() + ".new", damaged);
    ASSERT_TRUE(std::rename((path() + ".new").toLocal8Bit().constData(), path().toLocal8Bit().constData()) == 0);
    EXPECT_TRUE(store.Bool(QStringLiteral("View/Auto"), true));
    EXPECT_TRUE(TIniStore(path()).Bool(QStringLiteral("View/Auto"), true));
    writeBytes(path(), "[View]\nAuto=false\n");
    EXPECT_FALSE(TIniStore(path()).Bool(QStringLiteral("View/Auto"), true));
}

// A FIFO in its place would block the read: never opened.
TEST_F(IniStoreTest, NoRegularFileIsNeverOpened) {
    ASSERT_EQ(mkfifo(path().toLocal8Bit().constData(), 0600), 0);
    TIniStore store(path());
    EXPECT_TRUE(store.Bool(QStringLiteral("View/Auto"), true));
    store.SetBool(QStringLiteral("View/Auto"), false);
    EXPECT_TRUE(store.Groups(QString()).isEmpty());
    EXPECT_FALSE(QFileInfo(path()).isFile());
}

// What another window wrote after this store read the file survives this
// store's next write.
TEST_F(IniStoreTest, WritesMergeWithWhatAnotherProgramWrote) {
    TIniStore store(path());
    store.SetString(QStringLiteral("A/mine"), QStringLiteral("1"));
    writeBytes(path(), readBytes(path()) + "\n[B]\ntheirs=2\nmore=3\n");
    store.SetString(QStringLiteral("A/second"), QStringLiteral("4"));
    TIniStore fresh(path());
    EXPECT_EQ(fresh.String(QStringLiteral("A/mine")), QStringLiteral("1"));
    EXPECT_EQ(fresh.String(QStringLiteral("A/second")), QStringLiteral("4"));
    EXPECT_EQ(fresh.String(QStringLiteral("B/theirs")), QStringLiteral("2"));
}

TEST_F(IniStoreTest, BatchWritesOnceAtItsEnd) {
    TIniStore store(path());
    {
        TIniStore::Batch batch(store);
        store.SetInt(QStringLiteral("G/a"), 1);
        store.SetInt(QStringLiteral("G/b"), 2);
        EXPECT_FALSE(QFileInfo::exists(path()));
    }
    EXPECT_EQ(TIniStore(path()).Int(QStringLiteral("G/b"), 0, 0, 9), 2);
}

TEST_F(IniStoreTest, LivesBesideTheSettingsFile) {
    const QString exeDir = dir.path() + QLatin1Char('/');
    EXPECT_EQ(IniFilePath(exeDir), QFileInfo(SettingsFilePath(exeDir)).absolutePath() + QStringLiteral("/Quillery.ini"));
    EXPECT_EQ(IniFilePath(exeDir), exeDir + QStringLiteral("Quillery.ini"));
}

// A file QSettings cannot wholly parse is written again from what it could
// read of it; a key of that garbage that is no key of ours must not go with
// it, or the file written would look damaged and every value, this run's
// included, be lost at the next read. (Found by the recent-files fuzzer: an
// unclosed section header over two lines.)
TEST_F(IniStoreTest, AFileThatCannotBeParsedKeepsWhatThisRunWrites) {
    const std::string garbage[] = {
        std::string("[Recen\x94\xa2\xf5\x85" "b\xff/path=/hom/time=abc\n"
                    "z5+\0\0\0\0\0\0\0\0" "55555555555555555555555]\n"
                    "x55im/Epath:@Ve=", 83),
        // Parsed without an error, yet written back as an escape.
        std::string("[Recen\x94\xa2\xf5\x85" "b\xff/path=/hom/time\xff\xff\xff\xff\xff\xff\xff\x1d"
                    "\0\0\0\0\0\0\0" "5555555555555555555555=5]\n"
                    "x55im/Epath:@Ve=", 84),
    };
    for (const std::string &bytes : garbage) {
        writeBytes(path(), bytes);
        {
            TIniStore store(path());
            store.SetString(QStringLiteral("Recent/0a2d/path"), QStringLiteral("/fuzz/new.txt"));
            store.SetInt(QStringLiteral("View/Zoom"), 150);
            EXPECT_EQ(store.String(QStringLiteral("Recent/0a2d/path")), QStringLiteral("/fuzz/new.txt"));
        }
        TIniStore again(path());
        EXPECT_EQ(again.String(QStringLiteral("Recent/0a2d/path")), QStringLiteral("/fuzz/new.txt"));
        EXPECT_EQ(again.Int(QStringLiteral("View/Zoom"), 0, 0, 1000), 150);
    }
}

// QSettings writes the "/" between a key's groups as a backslash: a group or
// name that starts with "x" and hex digits comes out as what reads like a
// character escape ("a/p/x5e" as "p\x5e" under [a]). Such a key is no
// serialised value and the file stays readable, before this run's write and
// after it: neither what another program kept there nor what this run
// remembers is lost. (Found by the recent-files fuzzer.)
TEST_F(IniStoreTest, KeysThatWriteLikeEscapesKeepTheFileReadable) {
    const struct {
        std::string bytes;
        const char *key; // one of the file's own keys, and its value
        const char *value;
    } cases[] = {
        {"a/p/x5e=", "a/p/x5e", ""},
        {"[Recent.q/r]\nx41=1\n", "Recent.q/r/x41", "1"},
        {"[Recent]\nabc\\X7e\\path=/home/a.txt\n", "Recent/abc/X7e/path", "/home/a.txt"},
        {"[a]\nb\\x40Variant(=c\n", "a/b/x40Variant(", "c"},
        // A first line QSettings cannot parse, then such a key among others.
        {"\\0#\\xc[Recent]\nabc/pac/x5e=eath=/home/user/a.txt\nabc/time=1700000000000\ndef/p=ath=",
         "abc/pac/x5e", "eath=/home/user/a.txt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        writeBytes(path(), c.bytes);
        {
            TIniStore store(path());
            EXPECT_EQ(store.String(QString::fromLatin1(c.key), QStringLiteral("absent")), QString::fromLatin1(c.value));
            store.SetString(QStringLiteral("Recent/0a2d/path"), QStringLiteral("/fuzz/new.txt"));
            store.SetInt(QStringLiteral("View/Zoom"), 150);
        }
        TIniStore again(path());
        EXPECT_EQ(again.String(QStringLiteral("Recent/0a2d/path")), QStringLiteral("/fuzz/new.txt"));
        EXPECT_EQ(again.Int(QStringLiteral("View/Zoom"), 0, 0, 1000), 150);
        EXPECT_EQ(again.String(QString::fromLatin1(c.key), QStringLiteral("absent")), QString::fromLatin1(c.value));
    }
}

// A key is read wherever the file keeps it, by the first read of a store:
// QSettings parses a section only for keys whose first group names it.
TEST_F(IniStoreTest, AKeyIsReadWhicheverSectionHoldsIt) {
    const struct {
        const char *bytes;
        const char *key;
    } cases[] = {
        {"a/b=42\n", "a/b"},                                          // the general section
        {"[Recent]\n0a2d\\caret=42\n[Recent/0]\nx=1\n", "Recent/0a2d/caret"}, // beside a section named by a group
        {"[Recent/0a2d]\ncaret=42\n", "Recent/0a2d/caret"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        writeBytes(path(), c.bytes);
        EXPECT_EQ(TIniStore(path()).Int(QString::fromLatin1(c.key), -1, 0, 100), 42);
        TIniStore store(path());
        store.SetBool(QStringLiteral("View/Auto"), true);
        EXPECT_EQ(store.Int(QString::fromLatin1(c.key), -1, 0, 100), 42);
        EXPECT_EQ(TIniStore(path()).Int(QString::fromLatin1(c.key), -1, 0, 100), 42);
    }
}

// Reads under one look take the file as it was when the look began, and what
// the store writes meanwhile at once: also where its write replaced a file
// that could not be read.
TEST_F(IniStoreTest, ReadsUnderALookTakeTheFileOnceAndTheStoresOwnWrites) {
    writeBytes(path(), "[View]\nAuto=false\n[V]\nv=@Variant(\\0)\n");
    TIniStore store(path());
    {
        const TIniStore::Look look(store);
        EXPECT_TRUE(store.Bool(QStringLiteral("View/Auto"), true));
        store.SetInt(QStringLiteral("View/n"), 3);
        EXPECT_EQ(store.Int(QStringLiteral("View/n"), 0, 0, 9), 3);
        writeBytes(path() + ".new", "[View]\nn=4\n[V]\nv=@Variant(\\0)\n");
        ASSERT_EQ(std::rename((path() + ".new").toLocal8Bit().constData(), path().toLocal8Bit().constData()), 0);
        EXPECT_EQ(store.Int(QStringLiteral("View/n"), 0, 0, 9), 3);
    }
    // Looked at again after it: another program's damaged file is not read.
    EXPECT_EQ(store.Int(QStringLiteral("View/n"), 0, 0, 9), 0);
}
