// Saves that cannot lose the file: the atomic replace in a writable folder,
// the in-place rewrite with a backup elsewhere, and what failures and kills
// in the middle leave behind.

#include "file/FileError.h"
#include "file/SafeSave.h"

#include "support/FileSizeLimit.h"
#include "support/InPlaceFolder.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::string reason(int error) { return qt_error_string(error).toStdString(); }

// When stat fails the zeroed struct comes back, so a missing file shows up as mode 0 and inode 0
// in a comparison, not as random values.
struct stat statOf(const QString &path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Bytes that differ from one position to the next, so a shifted or cut copy
// never passes for the original.
std::string pattern(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    // The product with 131 alone repeats every 256 bytes, so the shifted index adds one more for
    // every 512. With seed 1, bytes 0 and 256 are both 7, but byte 512 is 8.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + seed * 7 + (i >> 9)) & 0xFF);
    return bytes;
}

// Files named by their bytes, which need not be UTF-8.
void putBytes(const QByteArray &path, std::string_view bytes) {
    if (std::FILE *f = std::fopen(path.constData(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

// A file that cannot be opened gives a marker text, so it is not mistaken for an empty one.
std::string bytesAt(const QByteArray &path) {
    std::FILE *f = std::fopen(path.constData(), "rb");
    if (!f)
        return "<unreadable>";
    std::string bytes;
    char block[4096];
    while (const std::size_t got = std::fread(block, 1, sizeof block, f))
        bytes.append(block, got);
    std::fclose(f);
    return bytes;
}

// Folds a save's outcome into one string, so a test can compare it with reason() in a single
// check. Only EFileError is caught; another exception goes on and fails the test.
std::string saveError(const QString &path, std::initializer_list<std::string_view> chunks) {
    try {
        SafeSave(path, chunks);
    } catch (const EFileError &e) {
        return e.what();
    }
    return "saved";
}

class SafeSaveBeside : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char *name = "doc.txt") const { return dir.filePath(QString::fromLatin1(name)); }
    // Hidden files are listed too, because a temporary file whose name starts with a dot would
    // otherwise be left behind unnoticed.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(SafeSaveBeside, WritesTheChunksInOrderOverWhateverWasThere) {
    struct Case {
        const char *what;
        std::string before; // empty: no file yet
        std::vector<std::string> chunks;
    } cases[] = {
        {"new file", "", {"abc", "def"}},
        {"longer file cut", std::string(5000, 'o'), {"ab", "", "cd"}},
        {"shorter file grown", "xy", {pattern(3 << 20, 1), pattern(1000, 2)}},
        {"emptied", "old", {"", ""}},
        {"no chunks", "old", {}},
    };
    for (const Case &c : cases) {
        // The file of the case before has to go first, or an empty "before" would not mean a save
        // to a new name.
        QFile::remove(path());
        if (!c.before.empty())
            writeBytes(path(), c.before);
        std::string expected;
        for (const std::string &chunk : c.chunks)
            expected += chunk;
        // An initializer list has its length fixed in the source, so a vector's chunks need one
        // call for each count. The last branch reads three chunks; a case with any other count
        // needs a branch of its own.
        if (c.chunks.empty())
            SafeSave(path(), {});
        else if (c.chunks.size() == 2)
            SafeSave(path(), {c.chunks[0], c.chunks[1]});
        else
            SafeSave(path(), {c.chunks[0], c.chunks[1], c.chunks[2]});
        EXPECT_EQ(readBytes(path()), expected) << c.what;
        EXPECT_EQ(files(), QStringList{"doc.txt"}) << c.what;
    }
}

TEST_F(SafeSaveBeside, KeepsTheModeOfTheFileItReplaces) {
    // Some of these modes do not survive plain creation: under a umask of 022 a file made with
    // 0664 comes out as 0644. The check then holds only if the mode is set apart from creating the
    // file.
    for (mode_t mode : {0600, 0640, 0604, 0755, 0664}) {
        writeBytes(path(), "old");
        ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), mode), 0);
        SafeSave(path(), {"new"});
        EXPECT_EQ(statOf(path()).st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(readBytes(path()), "new");
    }
}

TEST_F(SafeSaveBeside, RootSavingAnotherUsersFileLeavesItTheirs) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    writeBytes(path(), "theirs");
    ASSERT_EQ(::chown(QFile::encodeName(path()).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0640), 0);
    SafeSave(path(), {"edited by root"});
    // A file newly made by root would be root's, so owner and group have to be carried over along
    // with the mode.
    const struct stat st = statOf(path());
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(readBytes(path()), "edited by root");
}

// A save through a link writes the file at its end and leaves every link a
// link, looked up by the names' own bytes: a link whose name is no UTF-8 too.
TEST_F(SafeSaveBeside, ASymbolicLinkStaysALinkToTheSavedFile) {
    const struct {
        const char *what;
        QByteArray saved;                                     // the name saved to
        std::vector<std::pair<QByteArray, QByteArray>> links; // name, target ('@': in the folder, absolute)
        QByteArray written;                                   // the file that gets the text
        bool existed;
    } cases[] = {
        {"absolute target", "link.txt", {{"link.txt", "@real.txt"}}, "real.txt", true},
        {"names that are no UTF-8", "l\xe9.txt", {{"l\xe9.txt", "r\xe9\xcd.txt"}}, "r\xe9\xcd.txt", true},
        {"a chain", "outer", {{"outer", "inner"}, {"inner", "real.txt"}}, "real.txt", true},
        {"no file there yet", "sub/link", {{"sub/link", "made.txt"}}, "sub/made.txt", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir tmp;
        const QByteArray root = QFile::encodeName(tmp.path()) + '/';
        ASSERT_EQ(::mkdir((root + "sub").constData(), 0700), 0);
        if (c.existed)
            putBytes(root + c.written, "old");
        for (const auto &[name, target] : c.links) {
            // A target without '@' is stored as it stands and is looked up from the link's own
            // folder: "sub/link" pointing to "made.txt" leads to "sub/made.txt".
            const QByteArray to = target.startsWith('@') ? root + target.mid(1) : target;
            ASSERT_EQ(::symlink(to.constData(), (root + name).constData()), 0);
        }
        // The name goes in as bytes, so the lone \xe9 reaches the save unchanged.
        SafeSave(FilePath::FromNative(root + c.saved), {"new"});
        for (const auto &link : c.links) {
            struct stat st {};
            // lstat looks at the link itself; stat would follow it and report the file at its end,
            // and the link check below could not pass.
            EXPECT_EQ(::lstat((root + link.first).constData(), &st), 0);
            EXPECT_TRUE(S_ISLNK(st.st_mode)) << link.first.toStdString();
            ::unlink((root + link.first).constData()); // the folder's removal cannot name them all
        }
        EXPECT_EQ(bytesAt(root + c.written), "new");
        ::unlink((root + c.written).constData());
    }
}

TEST_F(SafeSaveBeside, FailuresSayWhyAndLeaveTheOldFileWhole) {
    writeBytes(path(), "precious");
    {
        FileSizeLimit full(64); // the disk is full after 64 bytes
        // The 4096 bytes run over the limit of 64. A size limit reports EFBIG, where a disk that
        // is really full reports ENOSPC.
        EXPECT_EQ(saveError(path(), {std::string(4096, 'n')}), reason(EFBIG));
    }
    EXPECT_EQ(readBytes(path()), "precious");
    EXPECT_EQ(files(), QStringList{"doc.txt"}); // no temporary file left

    EXPECT_EQ(saveError(path("absent/doc.txt"), {"x"}), reason(ENOENT));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // A folder under the saved name is refused with its own reason and must still be a folder
    // afterwards.
    EXPECT_EQ(saveError(path("folder"), {"x"}), reason(EISDIR));
    EXPECT_TRUE(QFileInfo(path("folder")).isDir());
}

TEST_F(SafeSaveBeside, AFileOthersMayNotWriteIsRefused) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    writeBytes(path(), "read only");
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0444), 0);
    // The folder is writable, so replacing the file by a rename would be allowed even at mode
    // 0444. The save must therefore heed the file's own permissions, not just the folder's.
    EXPECT_EQ(saveError(path(), {"x"}), reason(EACCES));
    EXPECT_EQ(readBytes(path()), "read only");
}

// ---- in place ----------------------------------------------------------------------

class SafeSaveInPlace : public ::testing::Test {
protected:
    // The order matters: the file is put there first, then lock() leaves the save only the
    // in-place way, and run() does the save and returns its result as "saved" and "error" instead
    // of throwing.
    InPlaceFolder folder;
    QString doc() const { return folder.path(QStringLiteral("doc.txt")); }
};

TEST_F(SafeSaveInPlace, RewritesTheFileItselfAndLeavesNoBackup) {
    folder.put(QStringLiteral("doc.txt"), std::string(5000, 'o'));
    const struct stat before = statOf(doc());
    folder.lock();
    // The sizes make the file grow from 5000 bytes to 3 MiB, shrink to 5 and end empty, so a
    // rewrite that forgot to cut the old tail would show.
    for (const std::string &content : {pattern(3 << 20, 3), std::string("short"), std::string()}) {
        // The text is split after 7 bytes to pass two chunks. For "short" the second start is
        // min(7, 5) = 5, which gives an empty chunk; substr(7) on five characters would throw.
        const auto outcome = folder.run([&] { SafeSave(doc(), {content.substr(0, 7), content.substr(std::min<std::size_t>(7, content.size()))}); });
        EXPECT_TRUE(outcome.saved) << outcome.error;
        EXPECT_EQ(readBytes(doc()), content);
        EXPECT_EQ(statOf(doc()).st_ino, before.st_ino); // the same file, not a new one
        EXPECT_EQ(statOf(doc()).st_uid, before.st_uid);
        EXPECT_EQ(QDir(folder.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.txt"});
        EXPECT_TRUE(folder.backups().isEmpty());
        EXPECT_FALSE(folder.pendingBackup(QStringLiteral("doc.txt")));
    }
}

TEST_F(SafeSaveInPlace, AFullDiskFailsBeforeAnyByteChanges) {
    const std::string old = pattern(1000, 4);
    folder.put(QStringLiteral("doc.txt"), old);
    folder.lock();
    const auto outcome = folder.run([&] {
        // The 1000 old bytes fit under 4096 even with the backup's record before them, while the
        // 8192 new ones do not. The failure thus comes from the document and not from its backup.
        FileSizeLimit full(4096); // room for the backup, not for the new text
        SafeSave(doc(), {pattern(8192, 5)});
    });
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.error, reason(EFBIG));
    EXPECT_EQ(readBytes(doc()), old);
    EXPECT_TRUE(folder.backups().isEmpty());
}

TEST_F(SafeSaveInPlace, OnAFullDiskBothWaysFailWithTheSystemsReasonAndKeepTheFile) {
    if (!folder.onTinyDisk(1024))
        GTEST_SKIP() << "needs root to mount a small file system";
    // The size is exactly 90 times 4096, so with blocks of 4096 bytes the five added by "typed"
    // need a 91st block, and fill() has left no room for it.
    const std::string old = pattern(368640, 12);
    const std::string edited = "typed" + old;
    folder.put(QStringLiteral("doc.txt"), old);
    folder.fill();

    // Beside: the new file cannot be written whole.
    EXPECT_EQ(saveError(doc(), {edited}), reason(ENOSPC));
    EXPECT_EQ(readBytes(doc()), old);
    EXPECT_EQ(QDir(folder.folder()).entryList(QDir::Files | QDir::Hidden), (QStringList{"doc.txt", "filler"}));

    // In place: the room is not there, so not a byte changes.
    folder.lock();
    const auto outcome = folder.run([&] { SafeSave(doc(), {edited}); });
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.error, reason(ENOSPC));
    EXPECT_EQ(readBytes(doc()), old);
    // Nothing was overwritten, so no backup may be left waiting to be restored.
    EXPECT_FALSE(folder.pendingBackup(QStringLiteral("doc.txt")));
}

TEST_F(SafeSaveInPlace, AWriteFailingHalfwayPutsTheOldBytesBack) {
    const std::string old = pattern((5 << 20) / 2, 6); // 2.5 MB
    folder.put(QStringLiteral("doc.txt"), old);
    folder.lock();
    // Against 2.5 MiB of old text, 3 MiB may leave the file longer than it was and 2 MiB may leave
    // it shorter. Putting the old bytes back must restore the length in both cases.
    for (const std::size_t newSize : {std::size_t(3) << 20, std::size_t(2) << 20}) { // longer, shorter
        const auto outcome = folder.run([&] {
            // The hook is set inside run(), next to the save it has to break. It throws once 1 MiB
            // is written, when part of the old text is already gone.
            SetInPlaceWriteHook([](std::int64_t written) {
                if (written >= (1 << 20))
                    throw EFileError("Input/output error (injected)");
            });
            SafeSave(doc(), {pattern(newSize, 7)});
        });
        EXPECT_FALSE(outcome.saved) << newSize;
        // The caller gets the error that stopped the write, even though the old bytes were put
        // back in between.
        EXPECT_EQ(outcome.error, "Input/output error (injected)");
        EXPECT_EQ(readBytes(doc()), old) << newSize;
        EXPECT_TRUE(folder.backups().isEmpty()) << newSize;
    }
}

TEST_F(SafeSaveInPlace, NoBackupPlaceMeansNoWriteAtAll) {
    const std::string old = "precious";
    folder.put(QStringLiteral("doc.txt"), old);
    folder.lock();
    // The state folder is taken by a plain file: no backup can be made.
    ASSERT_TRUE(QDir(folder.state()).removeRecursively());
    // A plain file in the folder's place stops root as well, which taking away permissions would
    // not.
    writeBytes(folder.state(), "not a folder");
    const auto outcome = folder.run([&] { SafeSave(doc(), {"new"}); });
    EXPECT_FALSE(outcome.saved);
    // The message names the folder the backup could not go to.
    EXPECT_NE(outcome.error.find(QFile::encodeName(folder.state()).toStdString() + "/quillery"), std::string::npos)
        << outcome.error;
    EXPECT_EQ(readBytes(doc()), old);
}

TEST_F(SafeSaveInPlace, AKillInTheMiddleLeavesTheOldBytesInAPendingBackup) {
    const std::string old = pattern(3 << 20, 8);
    const std::string edited = pattern(4 << 20, 9);
    folder.put(QStringLiteral("doc.txt"), old);
    folder.lock();
    ASSERT_TRUE(folder.killSaveMidway(QStringLiteral("doc.txt"), edited, 1 << 20));

    const std::string cut = readBytes(doc());
    EXPECT_NE(cut, old); // the file itself was half written
    // The kill comes after at least 1 MiB, so that much of the new text must be in the file; what
    // follows it is left open.
    EXPECT_EQ(cut.substr(0, 1 << 20), edited.substr(0, 1 << 20));
    ASSERT_TRUE(folder.pendingBackup(QStringLiteral("doc.txt")));
    EXPECT_EQ(folder.backups().size(), 1); // no half-made copies beside it
    const std::string backup = readBytes(folder.backupPath());
    // The backup must be longer than the old text because a record comes before it. Stopping here
    // also keeps the unsigned subtraction below from wrapping around on a short backup.
    ASSERT_GT(backup.size(), old.size());
    EXPECT_EQ(backup.substr(backup.size() - old.size()), old); // the old bytes after the record

    const auto outcome = folder.run([&] { RestoreBackup(doc()); });
    // For a restore, "saved" says only that the call ended without an error; the file is compared
    // separately.
    EXPECT_TRUE(outcome.saved) << outcome.error;
    EXPECT_EQ(readBytes(doc()), old);
    EXPECT_FALSE(folder.pendingBackup(QStringLiteral("doc.txt")));
}

TEST_F(SafeSaveInPlace, DiscardingAPendingBackupLeavesTheFileAsItIs) {
    folder.put(QStringLiteral("doc.txt"), pattern(2 << 20, 10));
    folder.lock();
    ASSERT_TRUE(folder.killSaveMidway(QStringLiteral("doc.txt"), pattern(2 << 20, 11), 1 << 20));
    // The half-written content is kept as the reference, since discarding must bring back neither
    // the old text nor the rest of the new one.
    const std::string cut = readBytes(doc());
    ASSERT_TRUE(folder.pendingBackup(QStringLiteral("doc.txt")));
    EXPECT_TRUE(folder.run([&] { DiscardBackup(doc()); }).saved);
    EXPECT_FALSE(folder.pendingBackup(QStringLiteral("doc.txt")));
    EXPECT_TRUE(folder.backups().isEmpty());
    EXPECT_EQ(readBytes(doc()), cut);
}

} // namespace
