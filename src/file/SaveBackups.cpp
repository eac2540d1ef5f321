#include "file/SaveBackups.h"

#include "file/OwnFiles.h"
#include "file/SaveLeftovers.h"
#include "file/StateDir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

constexpr char Magic[] = "QUILLERY BACKUP ";
// Numbers of fixed width, so that the record can be rewritten in place. The
// second version also names the file by its device and inode, so that the
// backup is found by any of the file's names.
constexpr char RecordFormat1[] =
    "QUILLERY BACKUP 1\nold-size %020" PRId64 "\nnew-size %020" PRId64 "\nnew-hash %016" PRIx64 "\n\n";
constexpr char RecordFormat[] = "QUILLERY BACKUP 2\nold-size %020" PRId64 "\nnew-size %020" PRId64
                                "\nnew-hash %016" PRIx64 "\ndevice %020" PRIu64 "\ninode %020" PRIu64 "\n\n";

QByteArray recordText(const BackupRecord &r) {
    char text[256];
    const int n = r.version == 1 ? std::snprintf(text, sizeof text, RecordFormat1, std::int64_t(r.oldSize),
                                                 std::int64_t(r.newSize), r.newHash)
                                 : std::snprintf(text, sizeof text, RecordFormat, std::int64_t(r.oldSize),
                                                 std::int64_t(r.newSize), r.newHash, r.device, r.inode);
    return QByteArray(text, n);
}

std::optional<BackupRecord> readRecord(int fd, off_t fileSize) {
    for (const int version : {2, 1}) {
        BackupRecord wanted;
        wanted.version = version;
        const qsizetype length = recordText(wanted).size();
        QByteArray text(length, '\0');
        if (::pread(fd, text.data(), std::size_t(length), 0) != length || !text.startsWith(Magic) ||
            !text.endsWith("\n\n"))
            continue;
        std::int64_t oldSize = -1, newSize = -1;
        std::uint64_t newHash = 0, device = 0, inode = 0;
        const int fields = version == 1 ? std::sscanf(text.constData(), RecordFormat1, &oldSize, &newSize, &newHash)
                                        : std::sscanf(text.constData(), RecordFormat, &oldSize, &newSize, &newHash,
                                                      &device, &inode);
        BackupRecord record{off_t(oldSize), off_t(newSize), newHash, off_t(length), version, device, inode};
        if (fields == (version == 1 ? 3 : 5) && recordText(record) == text && oldSize == fileSize - length)
            return record;
    }
    return std::nullopt;
}

// Where versions before this one kept their backups, a plain copy of the old
// bytes. Empty when that is the new place too.
QString legacyFolder() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return {};
    const QString folder = QDir::cleanPath(cache + QStringLiteral("/quillery/backups"));
    return folder == QDir::cleanPath(BackupFolder()) ? QString() : folder;
}

// The backup's name: a hash of the file's full path, then its name (cut so
// the whole stays within a file name's limit).
QByteArray nameOf(const FilePath &target) {
    const QFileInfo info(target.name());
    QString key = info.canonicalFilePath();
    if (key.isEmpty())
        key = info.absoluteFilePath();
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    const QByteArray &native = target.native();
    QByteArray base = native.mid(native.lastIndexOf('/') + 1);
    if (base.size() > 200) { // cut as it always was, so that the backups of earlier runs are found
        QString name = info.fileName();
        while (NativePath(name).size() > 200)
            name.chop(1);
        base = NativePath(name);
    }
    return hash + '-' + base;
}

// The folder, when it is a folder of ours (not a link) that nobody else may write.
FileHandle openPrivateFolder(const QString &path) { return OpenOwnFolder(path, false); }

// The file in the folder when it is a regular file of ours, with one name,
// that nobody else may write; locked, so no save is running on it. `busy`
// tells a file that is all that but locked.
FileHandle openTrusted(int folder, const QByteArray &name, int access, bool &busy) {
    busy = false;
    FileHandle file(::openat(folder, name.constData(), access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid() || !IsOwnFile(file.get()))
        return FileHandle();
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
        busy = errno == EWOULDBLOCK;
        return FileHandle();
    }
    return file;
}

// The folder for new backups, made when missing and narrowed when ours but
// open to others; throws naming it when it cannot be used.
FileHandle backupFolderForWriting() {
    const QString wanted = BackupFolder();
    errno = 0;
    const QString path = EnsureStateSubdir(QStringLiteral("backups"));
    if (path.isEmpty())
        FailAt(wanted, errno ? errno : EACCES);
    FileHandle dir(::open(NativePath(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!dir.valid() || ::fstat(dir.get(), &st) != 0)
        FailAt(path, errno);
    if (st.st_uid != ::geteuid())
        FailAt(path, EPERM); // never put the old bytes where another may read or replace them
    if ((st.st_mode & 077) != 0 && ::fchmod(dir.get(), 0700) != 0)
        FailAt(path, errno);
    return dir;
}

} // namespace

QString BackupFolder() { return StateDir() + QStringLiteral("/backups"); }

static std::optional<FoundBackup> findBackupNamed(const FilePath &target, const QByteArray &name);

HeldBackup WriteBackup(const FilePath &target, int source, off_t oldSize, off_t newSize, std::uint64_t newHash,
                       const std::function<void(off_t)> &copied) {
    HeldBackup held;
    held.folder = backupFolderForWriting();
    held.name = nameOf(target);
    const QString where = BackupFolder();

    // A backup kept from an earlier save that was cut short (the user chose
    // to decide later) is the older whole copy: keep it and let it stand for
    // this save too, rather than replace it with the cut file.
    bool busy = false;
    FileHandle earlier = openTrusted(held.folder.get(), held.name, O_RDWR, busy);
    if (busy)
        FailAt(where, EBUSY); // another window is saving this file in place right now
    if (earlier.valid()) {
        struct stat st {};
        if (::fstat(earlier.get(), &st) == 0)
            if (std::optional<BackupRecord> record = readRecord(earlier.get(), st.st_size)) {
                record->newSize = newSize;
                record->newHash = newHash;
                const QByteArray text = recordText(*record);
                int error = WriteAt(earlier.get(), text.constData(), std::size_t(text.size()), 0);
                if (!error)
                    error = SyncFile(earlier.get());
                if (error)
                    FailAt(where, error);
                held.file = std::move(earlier);
                held.oldSize = record->oldSize;
                held.dataOffset = record->dataOffset;
                held.earlier = true;
                return held;
            }
    }

    FileHandle temp;
    QByteArray tempName;
    if (const int error = CreateSaveTemp(held.folder.get(), held.name, 0600, temp, tempName))
        FailAt(where, error);
    struct stat source_st {};
    if (::fstat(source, &source_st) != 0)
        FailAt(where, errno);
    BackupRecord fields{oldSize, newSize, newHash, 0, 2, std::uint64_t(source_st.st_dev), std::uint64_t(source_st.st_ino)};
    const QByteArray record = recordText(fields);
    held.oldSize = oldSize;
    held.dataOffset = record.size();
    int error = WriteAt(temp.get(), record.constData(), std::size_t(record.size()), 0);
    if (!error)
        error = CopyBytes(source, 0, temp.get(), held.dataOffset, oldSize, copied);
    if (!error)
        error = SyncFile(temp.get());
    if (!error && ::renameat(held.folder.get(), tempName.constData(), held.folder.get(), held.name.constData()) != 0)
        error = errno;
    if (error) {
        ::unlinkat(held.folder.get(), tempName.constData(), 0);
        FailAt(where, error);
    }
    ::fsync(held.folder.get());
    held.file = std::move(temp); // still locked: no other window offers it while this save runs
    return held;
}

void DropBackup(HeldBackup &backup) {
    ::unlinkat(backup.folder.get(), backup.name.constData(), 0);
    backup.file.close();
}

namespace {

// The name of a backup of the new place whose record names the file the
// target is now, by its device and inode: a backup made through another of
// its names. Empty when there is none.
QByteArray nameByIdentity(const FilePath &target) {
    struct stat file {};
    if (::stat(target.native().constData(), &file) != 0 || !S_ISREG(file.st_mode))
        return {};
    FileHandle folder = openPrivateFolder(BackupFolder());
    if (!folder.valid())
        return {};
    const QDir dir(BackupFolder());
    for (const QString &entry : dir.entryList(QDir::Files | QDir::NoDotAndDotDot)) {
        const QByteArray name = QFile::encodeName(entry);
        bool busy = false;
        FileHandle backup = openTrusted(folder.get(), name, O_RDONLY, busy);
        struct stat st {};
        if (!backup.valid() || ::fstat(backup.get(), &st) != 0)
            continue;
        const std::optional<BackupRecord> record = readRecord(backup.get(), st.st_size);
        if (record && record->version >= 2 && record->device == std::uint64_t(file.st_dev) &&
            record->inode == std::uint64_t(file.st_ino))
            return name;
    }
    return {};
}

} // namespace

std::optional<FoundBackup> FindBackup(const FilePath &target) {
    if (std::optional<FoundBackup> found = findBackupNamed(target, nameOf(target)))
        return found;
    const QByteArray other = nameByIdentity(target);
    return other.isEmpty() ? std::nullopt : findBackupNamed(target, other);
}

static std::optional<FoundBackup> findBackupNamed(const FilePath &, const QByteArray &name) {
    for (const QString &path : {BackupFolder(), legacyFolder()}) {
        FileHandle folder = openPrivateFolder(path);
        if (!folder.valid())
            continue;
        bool busy = false;
        FileHandle file = openTrusted(folder.get(), name, O_RDONLY, busy);
        if (busy)
            return std::nullopt; // a save is running: nothing to offer
        struct stat st {};
        if (!file.valid() || ::fstat(file.get(), &st) != 0)
            continue;
        std::optional<BackupRecord> record;
        if (path == BackupFolder())
            record = readRecord(file.get(), st.st_size);
        else
            record = BackupRecord{st.st_size, -1, 0, 0};
        if (!record)
            continue; // not a backup this program wrote
        FoundBackup found;
        found.folder = std::move(folder);
        found.file = std::move(file);
        found.name = name;
        found.path = path + QLatin1Char('/') + QFile::decodeName(name);
        found.record = *record;
        return found;
    }
    return std::nullopt;
}

void RemoveBackupLeftovers(const FilePath &target) {
    const FileHandle folder = openPrivateFolder(BackupFolder());
    if (folder.valid())
        RemoveSaveLeftovers(folder.get(), nameOf(target));
}
