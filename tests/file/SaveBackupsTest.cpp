// What saves that were killed leave, and what the next open makes of it: a
// backup is offered only when it is one of ours and its save did harm, and
// temporary files of dead saves are removed.

#include "file/FileError.h"
#include "file/SafeSave.h"

#include "support/InPlaceFolder.h"
#include "support/StateFolders.h"
#include "support/TempDir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray native(const QString &path) { return QFile::encodeName(path); }

std::string pattern(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + seed * 7 + (i >> 9)) & 0xFF);
    return bytes;
}

class SaveBackups : public ::testing::Test {
protected:
    InPlaceFolder folder;
    const QString name = QStringLiteral("doc.txt");
    QString doc() const { return folder.path(name); }
    QStringList files() const { return QDir(folder.folder()).entryList(QDir::Files | QDir::Hidden); }
    QString backups() const { return folder.state() + QStringLiteral("/quillery/backups"); }
};

TEST_F(SaveBackups, ASaveKilledAfterItsLastByteLeavesNothingToOffer) {
    const std::string old = pattern(1 << 20, 1);
    const std::string edited = pattern(2 << 20, 2); // longer: nothing left to cut after the last block
    folder.put(name, old);
    folder.lock();
    ASSERT_TRUE(folder.killSaveMidway(name, edited, std::int64_t(edited.size())));
    ASSERT_EQ(readBytes(doc()), edited);
    EXPECT_EQ(folder.backups().size(), 1);

    EXPECT_FALSE(folder.pendingBackup(name)); // recognised as finished...
    EXPECT_TRUE(folder.backups().isEmpty());  // ...and its backup removed
    EXPECT_EQ(readBytes(doc()), edited);
}

TEST_F(SaveBackups, ASaveCutShortIsOfferedUntilDecided) {
    const std::string old = pattern(2 << 20, 3);
    folder.put(name, old);
    folder.lock();
    ASSERT_TRUE(folder.killSaveMidway(name, pattern(3 << 20, 4), 1 << 20));
    // Asking does not decide: it is offered again and again.
    EXPECT_TRUE(folder.pendingBackup(name));
    EXPECT_TRUE(folder.pendingBackup(name));
    EXPECT_TRUE(folder.run([&] { RestoreBackup(doc()); }).saved);
    EXPECT_EQ(readBytes(doc()), old);
}

TEST_F(SaveBackups, ASecondCutSaveKeepsTheFirstWholeCopy) {
    const std::string first = pattern(2 << 20, 5);
    folder.put(name, first);
    folder.lock();
    ASSERT_TRUE(folder.killSaveMidway(name, pattern(3 << 20, 6), 1 << 20));
    const std::string cut = readBytes(doc());
    // The user keeps the question for later, edits the cut file and saves:
    // cut short too.
    ASSERT_TRUE(folder.killSaveMidway(name, pattern(3 << 20, 7), 2 << 20));
    ASSERT_TRUE(folder.pendingBackup(name));
    EXPECT_TRUE(folder.run([&] { RestoreBackup(doc()); }).saved);
    EXPECT_EQ(readBytes(doc()), first);

    // A save that finishes needs the copy no longer.
    ASSERT_TRUE(folder.killSaveMidway(name, pattern(3 << 20, 8), 1 << 20));
    const std::string whole = pattern(1 << 20, 9);
    EXPECT_TRUE(folder.run([&] { SafeSave(doc(), {whole}); }).saved);
    EXPECT_EQ(readBytes(doc()), whole);
    EXPECT_TRUE(folder.backups().isEmpty());
}

// A backup that is not plainly ours is never offered: anyone who could put
// it there could choose what "putting it back" writes over the file.
TEST_F(SaveBackups, OnlyABackupOfOursInAPrivateFolderIsTrusted) {
    const bool root = ::geteuid() == 0;
    struct Case {
        const char *what;
        bool needsRoot;
        std::function<void(const QString &backup, const QString &folderPath)> plant;
    } cases[] = {
        {"untouched (offered)", false, [](const QString &, const QString &) {}},
        {"writable by others", false, [](const QString &b, const QString &) { ::chmod(native(b).constData(), 0666); }},
        {"writable by the group", false, [](const QString &b, const QString &) { ::chmod(native(b).constData(), 0620); }},
        {"a link to a copy", false,
         [](const QString &b, const QString &f) {
             // The copy outside the folder: one inside is found by the file it names.
             const QString real = f + QStringLiteral(".real");
             QFile::rename(b, real);
             QFile::link(real, b);
         }},
        {"folder open to others", false,
         [](const QString &, const QString &f) { ::chmod(native(f).constData(), 0777); }},
        {"someone else's", true, [](const QString &b, const QString &) { ::chown(native(b).constData(), 0, 0); }},
        {"in someone else's folder", true,
         [](const QString &, const QString &f) { ::chown(native(f).constData(), 0, 0); }},
        {"folder a link to theirs", true,
         [](const QString &, const QString &f) {
             QDir().rename(f, f + QStringLiteral(".theirs"));
             ::chown(native(f + QStringLiteral(".theirs")).constData(), 0, 0);
             QFile::link(f + QStringLiteral(".theirs"), f);
         }},
    };
    const std::string old = pattern(2 << 20, 10);
    for (const Case &c : cases) {
        if (c.needsRoot && !root)
            continue;
        QDir(folder.state()).removeRecursively();
        QDir().mkpath(folder.state());
        ::chmod(native(folder.state()).constData(), 0777);
        ::chmod(native(folder.folder()).constData(), 0755);
        folder.put(name, old);
        folder.lock();
        ASSERT_TRUE(folder.killSaveMidway(name, pattern(3 << 20, 11), 1 << 20)) << c.what;
        const std::string cut = readBytes(doc());
        const QString backup = folder.backupPath();
        ASSERT_FALSE(backup.isEmpty()) << c.what;
        c.plant(backup, backups());
        const bool offered = folder.pendingBackup(name);
        EXPECT_EQ(offered, std::string(c.what) == "untouched (offered)") << c.what;
        if (!offered) { // nor is it written over the file
            folder.run([&] { RestoreBackup(doc()); });
            EXPECT_EQ(readBytes(doc()), cut) << c.what;
        }
    }
}

TEST_F(SaveBackups, TemporaryFilesOfKilledSavesGoAtTheNextOpen) {
    const std::string old = pattern(3 << 20, 12);
    folder.put(name, old);
    folder.put(QStringLiteral("other.txt"), "other");
    // Look-alikes that are not leftovers of doc.txt stay.
    const QStringList strangers = {".doc.txt.quillery-tmp-12-abc", ".other.txt.quillery-tmp-1-abcdef",
                                   ".doc.txt.quillery-tmp-x1-abcdef", "doc.txt.bak"};
    for (const QString &stranger : strangers)
        folder.put(stranger, "keep me");

    // A save beside the file, killed in the middle: while it runs, its
    // temporary file is left alone; once it is dead, it goes.
    const auto killBeside = [&] {
        return folder.killMidway(
            [&](const std::function<void()> &stop) {
                SafeSave(doc(), {pattern(4 << 20, 13)}, [&](std::int64_t done, std::int64_t) {
                    if (done >= (2 << 20))
                        stop();
                });
            },
            [&] {
                EXPECT_EQ(files().size(), 2 + strangers.size() + 1); // its temporary file
                folder.pendingBackup(name);
                EXPECT_EQ(files().size(), 2 + strangers.size() + 1) << "a running save's file was taken";
            });
    };
    if (::geteuid() == 0) {
        ::chmod(native(folder.folder()).constData(), 0777); // "nobody" may create files there
        ASSERT_TRUE(killBeside());
        EXPECT_EQ(files().size(), 2 + strangers.size() + 1);
        EXPECT_FALSE(folder.pendingBackup(name));
        EXPECT_EQ(files().size(), 2 + strangers.size());
        EXPECT_EQ(readBytes(doc()), old);
        ::chmod(native(folder.folder()).constData(), 0755);
    } else {
        ASSERT_TRUE(killBeside());
        EXPECT_FALSE(folder.pendingBackup(name));
        EXPECT_EQ(files().size(), 2 + strangers.size());
    }
    for (const QString &stranger : strangers)
        EXPECT_EQ(readBytes(folder.path(stranger)), "keep me") << stranger.toStdString();

    // An in-place save killed while it copies the old bytes to the backup.
    folder.lock();
    ASSERT_TRUE(folder.killMidway([&](const std::function<void()> &stop) {
        SafeSave(doc(), {pattern(2 << 20, 14)}, [&](std::int64_t done, std::int64_t) {
            if (done >= (512 << 10) && done < std::int64_t(old.size()))
                stop();
        });
    }));
    const QStringList left = folder.backups();
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left.front().contains(QStringLiteral(".quillery-tmp-"))) << left.front().toStdString();
    EXPECT_FALSE(folder.pendingBackup(name)); // a copy never made whole is nothing to offer
    EXPECT_TRUE(folder.backups().isEmpty());
    EXPECT_EQ(readBytes(doc()), old);
}

// Versions before this one kept a plain copy of the old bytes in the cache
// folder; one left there by a cut save is still offered and put back.
TEST(SaveBackupsLegacy, ABackupInTheOldCachePlaceIsStillOffered) {
    StateFolders folders;
    QTemporaryDir docs;
    const QString doc = docs.filePath(QStringLiteral("doc.txt"));
    writeBytes(doc, "half-written");
    const QString old = folders.cache() + QStringLiteral("/quillery/backups");
    ASSERT_TRUE(QDir().mkpath(old));
    ASSERT_EQ(::chmod(native(old).constData(), 0700), 0);
    const QByteArray hash =
        QCryptographicHash::hash(QFileInfo(doc).canonicalFilePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    const QString backup = old + QLatin1Char('/') + QString::fromLatin1(hash) + QStringLiteral("-doc.txt");
    writeBytes(backup, "the old text");
    ASSERT_EQ(::chmod(native(backup).constData(), 0600), 0);

    const std::optional<QString> pending = PendingBackup(doc);
    ASSERT_TRUE(pending);
    EXPECT_EQ(*pending, backup);
    RestoreBackup(doc);
    EXPECT_EQ(readBytes(doc), "the old text");
    EXPECT_FALSE(QFileInfo::exists(backup));
    EXPECT_FALSE(PendingBackup(doc));
}

} // namespace
