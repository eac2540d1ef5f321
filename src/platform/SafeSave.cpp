#include "platform/SafeSave.h"

#include "text/FileError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

namespace {

using Chunks = std::initializer_list<std::string_view>;

// Writes go out in blocks of this size (the in-place hook runs after each).
constexpr std::size_t BlockSize = 1 << 20;

std::function<void(std::int64_t)> &inPlaceHook() {
    static std::function<void(std::int64_t)> hook;
    return hook;
}

[[noreturn]] void fail(int error) { throw EFileError(qt_error_string(error).toStdString()); }

class FileHandle {
public:
    explicit FileHandle(int fd = -1) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileHandle(FileHandle &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileHandle &operator=(FileHandle &&other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    // Closes now: 0, or the error a delayed write reports at close.
    int close() {
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
    }

private:
    int fd_;
};

QByteArray native(const QString &path) { return QFile::encodeName(path); }

// A new file named prefix + "." + six random characters, opened for writing.
int createUnique(const QByteArray &prefix, mode_t mode, FileHandle &file, QByteArray &name) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = prefix + '.';
        for (int i = 0; i < 6; ++i)
            name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            file = FileHandle(fd);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

// 0 or the error; short writes and interruptions are carried on.
int writeAt(int fd, const char *data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        data += n;
        size -= std::size_t(n);
        offset += n;
    }
    return 0;
}

// Writes the chunks one after the other from the start of the file, in
// blocks; `written` follows the bytes that reached the file.
void writeChunks(int fd, Chunks chunks, std::int64_t &written, bool withHook) {
    for (std::string_view chunk : chunks) {
        while (!chunk.empty()) {
            const std::size_t n = std::min(chunk.size(), BlockSize);
            if (const int error = writeAt(fd, chunk.data(), n, off_t(written)))
                fail(error);
            written += std::int64_t(n);
            chunk.remove_prefix(n);
            if (withHook && inPlaceHook())
                inPlaceHook()(written);
        }
    }
}

// Copies `size` bytes from the start of one file to the start of another.
int copyBytes(int from, int to, off_t size) {
    std::vector<char> buffer(std::min<off_t>(size, off_t(BlockSize)));
    off_t offset = 0;
    while (offset < size) {
        const ssize_t n = ::pread(from, buffer.data(), std::size_t(std::min<off_t>(size - offset, off_t(buffer.size()))), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO; // the source shrank under us
        if (const int error = writeAt(to, buffer.data(), std::size_t(n), offset))
            return error;
        offset += n;
    }
    return 0;
}

// Flushes a file to the disk; a file system that cannot sync is no failure.
int syncFile(int fd) {
    if (::fsync(fd) == 0 || errno == EINVAL || errno == EROFS)
        return 0;
    return errno;
}

void syncFolder(const QByteArray &folder) {
    FileHandle dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}

// Reserves the size on the disk so that a full disk fails here, before any
// byte of the file changes. A file system that cannot reserve is let pass.
int reserve(int fd, off_t size) {
    if (size <= 0)
        return 0;
    const int error = ::posix_fallocate(fd, 0, size);
    return error == EOPNOTSUPP || error == EINVAL ? 0 : error;
}

// The file a path names: a symbolic link is followed.
QString resolveTarget(const QString &path) {
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

QString backupFolder() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericStateLocation);
#else
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
#endif
    if (base.isEmpty())
        base = QDir::tempPath();
    return base + QStringLiteral("/quillery/backups");
}

// The backup's name: a hash of the file's full path, then its name (cut so
// the whole stays within a file name's limit).
QString backupPathOf(const QString &target) {
    const QFileInfo info(target);
    QString key = info.canonicalFilePath();
    if (key.isEmpty())
        key = info.absoluteFilePath();
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    QString name = info.fileName();
    while (name.toUtf8().size() > 200)
        name.chop(1);
    return backupFolder() + QLatin1Char('/') + QString::fromLatin1(hash) + QLatin1Char('-') + name;
}

// Copies the file's `size` bytes to the backup: a temporary file first,
// renamed to the backup's name once whole, so a backup found later is
// always a whole copy.
void writeBackup(int source, off_t size, const QString &backup) {
    const QString folder = QFileInfo(backup).absolutePath();
    errno = 0;
    if (!QDir().mkpath(folder))
        fail(errno ? errno : EACCES);
    FileHandle file;
    QByteArray temp;
    if (const int error = createUnique(native(backup), 0600, file, temp))
        fail(error);
    int error = copyBytes(source, file.get(), size);
    if (!error)
        error = syncFile(file.get());
    if (!error)
        error = file.close();
    if (!error && ::rename(temp.constData(), native(backup).constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(temp.constData());
        fail(error);
    }
    syncFolder(native(folder));
}

// Puts the backup's bytes back into the file. Returns whether the file is
// whole again.
bool putBack(int fd, const QString &backup, off_t oldSize, bool bytesChanged) noexcept {
    if (bytesChanged) {
        FileHandle source(::open(native(backup).constData(), O_RDONLY | O_CLOEXEC));
        if (source.get() < 0 || copyBytes(source.get(), fd, oldSize) != 0)
            return false;
    }
    return ::ftruncate(fd, oldSize) == 0 && syncFile(fd) == 0;
}

// The file's owner and group where the process may set them (root may; a
// user may at least set a group they belong to), and its mode.
void keepOwnerAndMode(int fd, const struct stat &old) {
    struct stat now {};
    if (::fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd, uid_t(-1), old.st_gid);
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        fail(errno);
}

// The new content in a temporary file beside the target, renamed over it
// once whole. Returns false, having changed nothing, when the folder does
// not let us create a file there.
bool saveBeside(const QByteArray &target, const struct stat *old, Chunks chunks) {
    FileHandle file;
    QByteArray temp;
    if (const int error = createUnique(target, 0666, file, temp)) {
        if ((error == EACCES || error == EPERM) && old)
            return false;
        fail(error);
    }
    try {
        if (old)
            keepOwnerAndMode(file.get(), *old);
        std::int64_t written = 0;
        writeChunks(file.get(), chunks, written, false);
        int error = syncFile(file.get());
        if (!error)
            error = file.close();
        if (!error && ::rename(temp.constData(), target.constData()) != 0)
            error = errno;
        if (error)
            fail(error);
    } catch (...) {
        ::unlink(temp.constData());
        throw;
    }
    return true;
}

// The new content written over the old bytes, with a backup of them kept
// until the new content is whole.
void saveInPlace(const QString &target, Chunks chunks) {
    FileHandle file(::open(native(target).constData(), O_RDWR | O_CLOEXEC));
    if (file.get() < 0)
        fail(errno);
    struct stat st {};
    if (::fstat(file.get(), &st) != 0)
        fail(errno);
    const off_t oldSize = st.st_size;
    off_t newSize = 0;
    for (std::string_view chunk : chunks)
        newSize += off_t(chunk.size());

    const QString backup = backupPathOf(target);
    writeBackup(file.get(), oldSize, backup);
    std::int64_t written = 0;
    try {
        if (newSize > oldSize)
            if (const int error = reserve(file.get(), newSize))
                fail(error);
        writeChunks(file.get(), chunks, written, true);
        if (::ftruncate(file.get(), newSize) != 0)
            fail(errno);
        if (const int error = syncFile(file.get()))
            fail(error);
    } catch (...) {
        // When the old bytes cannot be put back, the backup stays for the
        // next open to offer.
        if (putBack(file.get(), backup, oldSize, written > 0))
            ::unlink(native(backup).constData());
        throw;
    }
    ::unlink(native(backup).constData());
}

} // namespace

void SafeSave(const QString &path, std::initializer_list<std::string_view> chunks) {
    const QString target = resolveTarget(path);
    const QByteArray name = native(target);
    struct stat st {};
    const bool exists = ::stat(name.constData(), &st) == 0;
    if (exists) {
        if (S_ISDIR(st.st_mode))
            fail(EISDIR);
        if (!S_ISREG(st.st_mode)) // a device or a pipe is not replaced by a file
            fail(EINVAL);
        if (::access(name.constData(), W_OK) != 0)
            fail(errno);
    }
    if (!saveBeside(name, exists ? &st : nullptr, chunks))
        saveInPlace(target, chunks);
}

std::optional<QString> PendingBackup(const QString &path) {
    const QString backup = backupPathOf(resolveTarget(path));
    if (QFileInfo(backup).isFile())
        return backup;
    return std::nullopt;
}

void RestoreBackup(const QString &path) {
    const QString target = resolveTarget(path);
    const QString backup = backupPathOf(target);
    FileHandle source(::open(native(backup).constData(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (source.get() < 0 || ::fstat(source.get(), &st) != 0)
        fail(errno);
    FileHandle file(::open(native(target).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
    if (file.get() < 0)
        fail(errno);
    int error = reserve(file.get(), st.st_size);
    if (!error)
        error = copyBytes(source.get(), file.get(), st.st_size);
    if (!error && ::ftruncate(file.get(), st.st_size) != 0)
        error = errno;
    if (!error)
        error = syncFile(file.get());
    if (error)
        fail(error);
    ::unlink(native(backup).constData());
}

void DiscardBackup(const QString &path) { ::unlink(native(backupPathOf(resolveTarget(path))).constData()); }

void SetInPlaceWriteHook(std::function<void(std::int64_t written)> hook) { inPlaceHook() = std::move(hook); }
