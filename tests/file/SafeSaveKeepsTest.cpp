// What a save keeps besides the content: the new text private while it is
// written, every name of the file, its owner in shared and sticky folders,
// its extended attributes and access list, and progress as it goes.

#include "file/FileError.h"
#include "file/SafeSave.h"

#include "support/InPlaceFolder.h"
#include "support/StateFolders.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace {

QByteArray native(const QString &path) { return QFile::encodeName(path); }

struct stat statOf(const QString &path) {
    struct stat st {};
    ::stat(native(path).constData(), &st);
    return st;
}

// An extended attribute's value; "<none>" when the file has none of that name.
std::string attribute(const QString &path, const char *name) {
    char value[1024];
    const ssize_t n = ::getxattr(native(path).constData(), name, value, sizeof value);
    return n < 0 ? std::string("<none>") : std::string(value, std::size_t(n));
}

// A POSIX access control list as Linux stores it in an extended attribute:
// version 2, then (tag, permissions, id) for each entry.
std::string aclBlob(std::initializer_list<std::array<unsigned, 3>> entries) {
    std::string blob;
    const auto put = [&](unsigned value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            blob += char((value >> (8 * i)) & 0xFF);
    };
    put(2, 4);
    for (const auto &[tag, permissions, id] : entries) {
        put(tag, 2);
        put(permissions, 2);
        put(id, 4);
    }
    return blob;
}
enum : unsigned { UserObj = 1, User = 2, GroupObj = 4, Mask = 0x10, Other = 0x20, Nobody = 0xFFFFFFFF };
constexpr char AccessAcl[] = "system.posix_acl_access";
constexpr char DefaultAcl[] = "system.posix_acl_default";

class SafeSaveKeeps : public ::testing::Test {
protected:
    StateFolders state;
    QTemporaryDir dir;
    QString path(const char *name = "doc.txt") const { return dir.filePath(QString::fromLatin1(name)); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    QStringList backups() const {
        return QDir(state.state() + QStringLiteral("/quillery/backups")).entryList(QDir::Files | QDir::Hidden);
    }
};

TEST_F(SafeSaveKeeps, TheNewTextOfAPrivateFileIsNeverReadableByOthers) {
    for (mode_t mode : {0600, 0640, 0644}) {
        writeBytes(path(), "old");
        ASSERT_EQ(::chmod(native(path()).constData(), mode), 0);
        int seen = 0;
        SafeSave(path(), {std::string(3 << 20, 'n')}, [&](std::int64_t, std::int64_t) {
            // While the content is written: the old file and one temporary
            // file, which nobody but its owner may open.
            for (const QString &name : files()) {
                if (name == QLatin1String("doc.txt"))
                    continue;
                EXPECT_TRUE(name.startsWith(QStringLiteral(".doc.txt.quillery-tmp-"))) << name.toStdString();
                EXPECT_EQ(statOf(path()).st_mode & 07777, mode);
                EXPECT_EQ(statOf(dir.filePath(name)).st_mode & 077, 0u) << std::oct << mode;
                ++seen;
            }
        });
        EXPECT_GE(seen, 3) << std::oct << mode;
        EXPECT_EQ(statOf(path()).st_mode & 07777, mode) << std::oct << mode; // given once the content is in
        EXPECT_EQ(files(), QStringList{"doc.txt"});
    }
}

TEST_F(SafeSaveKeeps, EveryNameOfAHardLinkedFileShowsTheNewText) {
    writeBytes(path("h1.txt"), "old text");
    ASSERT_EQ(::link(native(path("h1.txt")).constData(), native(path("h2.txt")).constData()), 0);
    const ino_t inode = statOf(path("h1.txt")).st_ino;
    for (const std::string &text : {std::string("new, longer text"), std::string("short")}) {
        SafeSave(path("h1.txt"), {text});
        EXPECT_EQ(readBytes(path("h1.txt")), text);
        EXPECT_EQ(readBytes(path("h2.txt")), text);
        EXPECT_EQ(statOf(path("h1.txt")).st_ino, inode);
        EXPECT_EQ(statOf(path("h2.txt")).st_nlink, 2u);
        EXPECT_EQ(files(), (QStringList{"h1.txt", "h2.txt"}));
        EXPECT_TRUE(backups().isEmpty()); // the in-place save's backup is gone once it is done
    }
}

TEST_F(SafeSaveKeeps, ExtendedAttributesAreKept) {
    writeBytes(path(), "old");
    if (::setxattr(native(path()).constData(), "user.origin", "scanner 7", 9, 0) != 0)
        GTEST_SKIP() << "no user attributes here: " << std::strerror(errno);
    SafeSave(path(), {"new"});
    EXPECT_EQ(readBytes(path()), "new");
    EXPECT_EQ(attribute(path(), "user.origin"), "scanner 7");
}

TEST_F(SafeSaveKeeps, AnAccessListIsKeptAndTheGroupGainsNothing) {
    writeBytes(path(), "old");
    ASSERT_EQ(::chmod(native(path()).constData(), 0600), 0);
    // The owner may read and write, the user "nobody" may read; the mask
    // would let the owning group write were it its own permission.
    const std::string acl = aclBlob({{UserObj, 6, Nobody}, {User, 4, 65534}, {GroupObj, 0, Nobody},
                                     {Mask, 6, Nobody}, {Other, 0, Nobody}});
    if (::setxattr(native(path()).constData(), AccessAcl, acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
    const std::string stored = attribute(path(), AccessAcl);
    const mode_t mode = statOf(path()).st_mode & 07777;
    ASSERT_EQ(mode, 0660u); // the group bits show the mask

    SafeSave(path(), {"new"});
    EXPECT_EQ(readBytes(path()), "new");
    EXPECT_EQ(attribute(path(), AccessAcl), stored);
    EXPECT_EQ(statOf(path()).st_mode & 07777, mode);
}

TEST_F(SafeSaveKeeps, AnAccessListTheFolderWouldGiveNewFilesIsNotAddedToASavedOne) {
    const std::string inherited = aclBlob({{UserObj, 7, Nobody}, {User, 6, 65534}, {GroupObj, 0, Nobody},
                                           {Mask, 6, Nobody}, {Other, 0, Nobody}});
    if (::setxattr(native(dir.path()).constData(), DefaultAcl, inherited.data(), inherited.size(), 0) != 0)
        GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
    writeBytes(path(), "old");
    ::removexattr(native(path()).constData(), AccessAcl); // a file from elsewhere, private
    ASSERT_EQ(::chmod(native(path()).constData(), 0600), 0);

    SafeSave(path(), {"new"});
    EXPECT_EQ(readBytes(path()), "new");
    EXPECT_EQ(attribute(path(), AccessAcl), "<none>"); // "nobody" may not read it now either
    EXPECT_EQ(statOf(path()).st_mode & 07777, 0600u);
}

TEST_F(SafeSaveKeeps, ProgressGoesUpToTheWholeWorkBothWays) {
    // Beside: the new bytes. In place (a hard link): the old bytes copied to
    // the backup, then the new bytes.
    const std::string text(5 << 20, 't');
    for (const bool linked : {false, true}) {
        const std::string old(3 << 20, 'o');
        writeBytes(path(), old);
        if (linked)
            ASSERT_EQ(::link(native(path()).constData(), native(path("other.txt")).constData()), 0);
        std::vector<std::pair<std::int64_t, std::int64_t>> reports;
        SafeSave(path(), {text}, [&](std::int64_t done, std::int64_t total) { reports.emplace_back(done, total); });
        const std::int64_t total = std::int64_t(text.size() + (linked ? old.size() : 0));
        ASSERT_GE(reports.size(), 5u) << linked;
        for (std::size_t i = 0; i < reports.size(); ++i) {
            EXPECT_EQ(reports[i].second, total) << linked;
            EXPECT_LE(reports[i].first, total) << linked;
            if (i > 0)
                EXPECT_GT(reports[i].first, reports[i - 1].first) << linked;
        }
        EXPECT_EQ(reports.back().first, total) << linked;
        EXPECT_EQ(readBytes(path()), text);
        QFile::remove(path("other.txt"));
    }
}

// ---- another user's file ------------------------------------------------------------

TEST(SafeSaveOtherOwner, AnotherUsersFileKeepsItsOwnerAndCanBeSavedInAStickyFolder) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as a second user";
    for (const mode_t folderMode : {mode_t(0777), mode_t(01777)}) { // shared; shared and sticky like /tmp
        InPlaceFolder folder;
        ASSERT_EQ(::chmod(native(folder.folder()).constData(), folderMode), 0);
        writeBytes(folder.path(QStringLiteral("doc.txt")), "root's text"); // root's, writable by all
        ASSERT_EQ(::chmod(native(folder.path(QStringLiteral("doc.txt"))).constData(), 0666), 0);
        const struct stat before = statOf(folder.path(QStringLiteral("doc.txt")));

        // "nobody" saves it.
        const auto outcome = folder.run([&] { SafeSave(folder.path(QStringLiteral("doc.txt")), {"nobody's edit"}); });
        EXPECT_TRUE(outcome.saved) << std::oct << folderMode << ": " << outcome.error;
        const struct stat after = statOf(folder.path(QStringLiteral("doc.txt")));
        EXPECT_EQ(readBytes(folder.path(QStringLiteral("doc.txt"))), "nobody's edit");
        EXPECT_EQ(after.st_uid, 0u) << std::oct << folderMode;
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode & 07777, 0666u);
        EXPECT_EQ(QDir(folder.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.txt"});
        EXPECT_TRUE(folder.backups().isEmpty());
    }
}

} // namespace
