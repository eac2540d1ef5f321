#include "document/RecentFiles.h"
#include "file/NativeName.h"
#include "settings/IniStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class RecentFilesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString iniPath() const { return dir.filePath(QStringLiteral("Quillery.ini")); }
    TIniStore store{iniPath()};
    TRecentFiles recent{store};

    static QString file(int n) { return QStringLiteral("/docs/file%1.txt").arg(n); }
    QStringList paths() {
        QStringList list;
        for (const TRecentFile &f : TRecentFiles(store).List())
            list << f.path;
        return list;
    }
};

} // namespace

TEST_F(RecentFilesTest, KeepsTheLastTenNewestFirst) {
    for (int n = 1; n <= 12; ++n)
        recent.Remember({file(n), QStringLiteral("koi8-r"), n, n * 2, 0});
    QStringList expected;
    for (int n = 12; n >= 3; --n)
        expected << file(n);
    EXPECT_EQ(paths(), expected);
    // The two oldest are gone from the file too.
    EXPECT_EQ(store.Groups(QStringLiteral("Recent")).size(), 10);

    const TRecentFile newest = recent.List().front();
    EXPECT_EQ(newest.page, QStringLiteral("koi8-r"));
    EXPECT_EQ(newest.caret, 12);
    EXPECT_EQ(newest.firstLine, 24);
}

TEST_F(RecentFilesTest, RememberingAgainMovesToTheFrontWithNewValues) {
    recent.Remember({file(1), QStringLiteral("cp866"), 5, 1, 0});
    recent.Remember({file(2), QString(), 0, 0, 0});
    recent.Remember({file(1), QStringLiteral("utf-8"), 7, 3, 0});
    EXPECT_EQ(paths(), (QStringList{file(1), file(2)}));
    const auto found = recent.Find(file(1));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->page, QStringLiteral("utf-8"));
    EXPECT_EQ(found->caret, 7);
    EXPECT_EQ(found->firstLine, 3);
    recent.Forget(file(1));
    EXPECT_EQ(paths(), QStringList{file(2)});
}

// Paths are kept absolute and clean, so a file found by another route is
// the same entry.
TEST_F(RecentFilesTest, PathsAreAbsoluteAndClean) {
    recent.Remember({QStringLiteral("/docs/sub/../a.txt"), QString(), 1, 0, 0});
    EXPECT_EQ(paths(), QStringList{QStringLiteral("/docs/a.txt")});
    EXPECT_TRUE(recent.Find(QStringLiteral("/docs//a.txt")));
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(dir.path());
    recent.Remember({QStringLiteral("rel.txt"), QString(), 0, 0, 0});
    const bool foundRelative = recent.Find(QStringLiteral("./rel.txt")).has_value();
    QDir::setCurrent(cwd);
    EXPECT_TRUE(foundRelative);
    EXPECT_EQ(paths().front(), QDir::cleanPath(dir.path() + QStringLiteral("/rel.txt")));
}

// A damaged or forged file: each entry stands or falls on its own, and the
// next write drops what fell. (A file holding a serialised value is not read
// at all: see the store's own tests.)
TEST_F(RecentFilesTest, DamagedEntriesAreIgnoredOneByOne) {
    writeBytes(iniPath(), "[Recent]\n"
                          "good/path=/a/good.txt\ngood/page=koi8-r\ngood/caret=5\ngood/line=2\ngood/time=100\n"
                          "nopath/page=koi8-r\nnopath/caret=1\nnopath/line=1\nnopath/time=300\n"
                          "relative/path=a/b.txt\nrelative/caret=1\nrelative/line=1\nrelative/time=301\n"
                          "control/path=\"/a/x\\ny.txt\"\ncontrol/caret=1\ncontrol/line=1\ncontrol/time=302\n"
                          "negative/path=/a/neg.txt\nnegative/caret=-1\nnegative/line=0\nnegative/time=303\n"
                          "words/path=/a/words.txt\nwords/caret=five\nwords/line=0\nwords/time=304\n"
                          "far/path=/a/far.txt\nfar/caret=2147483647\nfar/line=0\nfar/time=305\n"
                          "notime/path=/a/notime.txt\nnotime/caret=0\nnotime/line=0\n"
                          "list/path=/a/x, /a/y\nlist/caret=0\nlist/line=0\nlist/time=306\n"
                          "strange/path=/a/strange.txt\nstrange/page=ebcdic\nstrange/caret=9\nstrange/line=0\n"
                          "strange/time=200\n"
                          "older/path=/a/good.txt\nolder/page=cp866\nolder/caret=0\nolder/line=0\nolder/time=50\n"
                          "nested/x/path=/a/nested.txt\n"
                          "garbage line without equals\n"
                          "[Recent/empty]\n");
    const std::vector<TRecentFile> list = recent.List();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].path, QStringLiteral("/a/strange.txt"));
    EXPECT_EQ(list[0].page, QString()); // an unknown page: only the page is dropped
    EXPECT_EQ(list[0].caret, 9);
    EXPECT_EQ(list[1].path, QStringLiteral("/a/good.txt"));
    EXPECT_EQ(list[1].page, QStringLiteral("koi8-r")); // the newer of the two entries of the path
    EXPECT_EQ(list[1].caret, 5);
    EXPECT_EQ(list[1].firstLine, 2);

    recent.Remember({QStringLiteral("/a/new.txt"), QString(), 0, 0, 0});
    EXPECT_EQ(paths(), (QStringList{QStringLiteral("/a/new.txt"), QStringLiteral("/a/strange.txt"),
                                    QStringLiteral("/a/good.txt")}));
    EXPECT_EQ(store.Groups(QStringLiteral("Recent")).size(), 3);
}

// Two windows, each with its own store, remember their files in turn; both
// files stay, whichever writes last.
TEST_F(RecentFilesTest, TwoWindowsBothLeaveTheirEntries) {
    TIniStore otherStore(iniPath());
    TRecentFiles other(otherStore);
    recent.List();
    other.List(); // both have read the file before either writes
    other.Remember({file(1), QStringLiteral("koi8-r"), 1, 0, 0});
    recent.Remember({file(2), QStringLiteral("cp866"), 2, 0, 0});
    EXPECT_EQ(paths(), (QStringList{file(2), file(1)}));
    // And what another process wrote meanwhile, too.
    writeBytes(iniPath(), readBytes(iniPath()) +
                              "\n[Recent]\nthird/path=/docs/third.txt\nthird/caret=0\nthird/line=0\nthird/time=1\n");
    other.Remember({file(1), QStringLiteral("utf-8"), 3, 0, 0});
    EXPECT_EQ(paths(), (QStringList{file(1), file(2), QStringLiteral("/docs/third.txt")}));
}

// A name that is no UTF-8 (written under a KOI8-R or Latin-1 system) is
// remembered by its own bytes: read back from the file it is the same name,
// and two names that differ only in such bytes are two entries.
TEST_F(RecentFilesTest, ANameThatIsNoUtf8IsRememberedByItsOwnBytes) {
    const QString koi = NameFromNative(QByteArray("/docs/\xf0\xd2\xc9\xd7\xc5\xd4.txt")); // "Привет" in KOI8-R
    const QString latin = NameFromNative(QByteArray("/docs/caf\xe9.txt"));
    const QString other = NameFromNative(QByteArray("/docs/caf\xe8.txt"));
    recent.Remember({koi, QStringLiteral("koi8-r"), 3, 0, 0});
    recent.Remember({latin, QString(), 0, 0, 0});
    recent.Remember({other, QString(), 0, 0, 0});
    recent.Remember({file(1), QString(), 0, 0, 0});

    TIniStore again(iniPath());
    const std::vector<TRecentFile> list = TRecentFiles(again).List();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(NativeName(list[1].path), QByteArray("/docs/caf\xe8.txt"));
    EXPECT_EQ(NativeName(list[2].path), QByteArray("/docs/caf\xe9.txt"));
    EXPECT_EQ(NativeName(list[3].path), QByteArray("/docs/\xf0\xd2\xc9\xd7\xc5\xd4.txt"));
    EXPECT_EQ(list[0].path, file(1));
    const auto found = TRecentFiles(again).Find(koi);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->page, QStringLiteral("koi8-r"));
    EXPECT_EQ(found->caret, 3);
    TRecentFiles(again).Forget(latin);
    EXPECT_EQ(TRecentFiles(again).List().size(), 3u);
}

// The bytes stand beside the name; a forged value that is no bytes of a name
// leaves the entry to its readable path alone.
TEST_F(RecentFilesTest, ForgedBytesOfANameAreIgnored) {
    recent.Remember({NameFromNative(QByteArray("/docs/caf\xe9.txt")), QString(), 0, 0, 0});
    const QString group = store.Groups(QStringLiteral("Recent")).front();
    const QString path = store.String(QStringLiteral("Recent/%1/path").arg(group));
    for (const char *forged : {"zz", "2f646f6", "", "2f00"}) {
        SCOPED_TRACE(forged);
        store.SetString(QStringLiteral("Recent/%1/bytes").arg(group), QString::fromLatin1(forged));
        const std::vector<TRecentFile> list = TRecentFiles(store).List();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].path, QDir::cleanPath(path));
    }
}

// A file grown past what a run writes (many thousand entries, over 1 MB) is
// still read: the newest ten are kept, and the next write leaves only them.
TEST_F(RecentFilesTest, AnOversizedFileKeepsItsNewestEntries) {
    std::string ini = "[Recent]\n";
    const int count = 16000;
    for (int n = 0; n < count; ++n)
        ini += QStringLiteral("g%1\\path=/docs/file%1.txt\ng%1\\page=\ng%1\\caret=0\ng%1\\line=0\ng%1\\time=%2\n")
                   .arg(n)
                   .arg(1000000 + n)
                   .toStdString();
    ASSERT_GT(qint64(ini.size()), TIniStore::MaxFileSize);
    {
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini.data(), qint64(ini.size()));
    }
    store.Reload();
    QStringList expected;
    for (int n = count - 1; n >= count - 10; --n)
        expected << file(n);
    EXPECT_EQ(paths(), expected);
    recent.Remember({file(count), QString(), 0, 0, 0});
    EXPECT_EQ(paths().size(), 10);
    EXPECT_EQ(paths().front(), file(count));
    EXPECT_LT(QFileInfo(iniPath()).size(), TIniStore::MaxFileSize);
}
