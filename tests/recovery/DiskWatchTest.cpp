// Changes of the open file by another program are noticed, whichever way
// they are made; the state accepted as the document's (its own save) is not.

#include "recovery/DiskWatch.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct WatchCase {
    const char *name;
    std::function<void(const QString &path)> change;
    DiskWatch::Change expected;
};

} // namespace

TEST(DiskWatch, NoticesWritesReplacementsDeletionsAndMoves) {
    const std::vector<WatchCase> cases = {
        {"written in place", [](const QString &p) { writeBytes(p, "changed by another program"); },
         DiskWatch::Change::Written},
        {"replaced by a rename",
         [](const QString &p) {
             writeBytes(p + ".tmp", "new");
             QFile::remove(p);
             QFile::rename(p + ".tmp", p);
         },
         DiskWatch::Change::Written},
        {"deleted", [](const QString &p) { QFile::remove(p); }, DiskWatch::Change::Deleted},
        {"moved away", [](const QString &p) { QFile::rename(p, p + ".moved"); }, DiskWatch::Change::Deleted},
    };
    for (const WatchCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        const QString path = tmp.filePath("doc.txt");
        writeBytes(path, "original");
        DiskWatch watch;
        std::vector<DiskWatch::Change> told;
        watch.OnChange = [&](DiskWatch::Change change) { told.push_back(change); };
        watch.Watch(FilePath(path));
        EXPECT_EQ(watch.Changed(), DiskWatch::Change::None);
        c.change(path);
        EXPECT_EQ(watch.Changed(), c.expected);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !told.empty(); }, 5000));
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.front(), c.expected);
    }
}

TEST(DiskWatch, AnAcceptedStateIsNotAChangeAndLaterChangesAreStillSeen) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath("doc.txt");
    writeBytes(path, "original");
    DiskWatch watch;
    int told = 0;
    watch.OnChange = [&](DiskWatch::Change) { ++told; };
    watch.Watch(FilePath(path));
    // A save of our own: replaced by a rename, then accepted before the
    // event loop runs, as the document session does.
    writeBytes(path + ".tmp", "saved by the editor");
    QFile::remove(path);
    QFile::rename(path + ".tmp", path);
    watch.Accept();
    QTest::qWait(300); // let the watcher report what it saw
    EXPECT_EQ(told, 0);
    EXPECT_EQ(watch.Changed(), DiskWatch::Change::None);
    // Another program writes the file saved: noticed on the new file too.
    writeBytes(path, "another program");
    EXPECT_TRUE(QTest::qWaitFor([&] { return told == 1; }, 5000));
    // Kept in the editor (not accepted): still a change for a save.
    EXPECT_EQ(watch.Changed(), DiskWatch::Change::Written);
    watch.Stop();
    writeBytes(path, "again");
    QTest::qWait(200);
    EXPECT_EQ(told, 1);
}
