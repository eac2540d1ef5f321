/*
 * Moves bytes between open descriptors and forces them to disk. The write, copy, file sync and
 * reserve steps return 0 or an errno value, so a caller can clean up before FailWith or FailAt
 * throws. CopyBytes hands each block it reads to WriteAt, which finishes short writes. Offsets are
 * passed explicitly, so the descriptors' own file positions are neither used nor moved.
 */
#include "file/SaveIo.h"

#include "file/NativeName.h"

#include "file/FileError.h"


#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

void FailWith(int error) { throw EFileError(qt_error_string(error).toStdString()); }

void FailAt(const QString &where, int error) {
    throw EFileError((where + QStringLiteral(": ") + qt_error_string(error)).toStdString());
}

QByteArray NativePath(const QString &path) { return NativeName(path); }

FileHandle::~FileHandle() {
    if (fd_ >= 0)
        ::close(fd_);
}

int FileHandle::close() {
    const int fd = std::exchange(fd_, -1);
    // EINTR counts as closed: on Linux the number is already free, and a retry could close another
    // thread's file.
    return fd < 0 || ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

int WriteAt(int fd, const char *data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // Without this, a write that makes no progress would loop forever.
        if (n == 0)
            return EIO;
        data += n;
        size -= std::size_t(n);
        offset += n;
    }
    return 0;
}

int CopyBytes(int from, off_t fromOffset, int to, off_t toOffset, off_t size,
              const std::function<void(off_t)> &copied) {
    // At least one byte, at most a block: 2.5 MiB is copied as 1, 1 and 0.5 MiB.
    std::vector<char> buffer(std::size_t(std::clamp<off_t>(size, 1, off_t(SaveBlockSize))));
    off_t done = 0;
    while (done < size) {
        const std::size_t want = std::size_t(std::min<off_t>(size - done, off_t(buffer.size())));
        const ssize_t n = ::pread(from, buffer.data(), want, fromOffset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO; // the source shrank under us
        if (const int error = WriteAt(to, buffer.data(), std::size_t(n), toOffset + done))
            return error;
        done += n;
        if (copied)
            copied(done);
    }
    return 0;
}

int SyncFile(int fd) {
    if (::fsync(fd) == 0 || errno == EINVAL || errno == EROFS)
        return 0;
    return errno;
}

void SyncFolder(const QByteArray &folder) {
    FileHandle dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid())
        ::fsync(dir.get());
}

int Reserve(int fd, off_t size) {
    if (size <= 0)
        return 0;
    // Returns its error instead of setting errno; a shorter file grows to `size`, a longer one
    // keeps its length.
    const int error = ::posix_fallocate(fd, 0, size);
    return error == EOPNOTSUPP || error == EINVAL ? 0 : error;
}
