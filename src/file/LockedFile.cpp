/*
 * Wraps a file descriptor and its flock lock in one movable object. create() and lockExisting()
 * store the descriptor before they try the lock, so a failure can end in close(), which leaves the
 * object closed. Appends, reads and syncs go through the descriptor, while rename and remove go by
 * the stored native name. Background syncs of all objects share one counter and one hook, the hook
 * guarded by a mutex.
 */
#include "file/LockedFile.h"

#include "file/NativeName.h"
#include "file/OwnFiles.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

int openPath(const QByteArray &name, int flags, mode_t mode = 0) {
    int fd;
    do
        fd = ::open(name.constData(), flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// A lock held elsewhere gives false at once; only a call broken off by a signal is repeated.
bool lockNow(int fd) {
    int r;
    do
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r < 0 && errno == EINTR);
    return r == 0;
}

std::atomic<int> running{0};
std::mutex hookMutex;
std::function<void()> &syncHook() {
    static std::function<void()> hook;
    return hook;
}

} // namespace

LockedFile::~LockedFile() { close(); }

LockedFile::LockedFile(LockedFile &&other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), native_(std::move(other.native_)) {}

LockedFile &LockedFile::operator=(LockedFile &&other) noexcept {
    if (this != &other) {
        // Without this close the descriptor held so far would leak, and its lock would stay.
        close();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        native_ = std::move(other.native_);
    }
    return *this;
}

LockedFile LockedFile::create(const QString &path) {
    LockedFile f;
    QByteArray native = NativeName(path);
    const int fd = openPath(native, O_RDWR | O_CREAT | O_EXCL | O_APPEND, 0600);
    if (fd < 0)
        return f;
    f.fd_ = fd;
    f.path_ = path;
    f.native_ = std::move(native);
    // Nobody else can have opened a file this call made, but a finder in
    // another window may open it before the lock is taken: it then fails to
    // lock it, or finds it empty and leaves it alone.
    if (!lockNow(fd))
        f.close();
    return f;
}

LockedFile LockedFile::lockExisting(const QString &path) {
    LockedFile f;
    QByteArray native = NativeName(path);
    const int fd = openPath(native, O_RDWR | O_APPEND | O_NOFOLLOW);
    if (fd < 0)
        return f;
    f.fd_ = fd;
    f.path_ = path;
    f.native_ = std::move(native);
    struct stat held {}, named {};
    // The lock comes first and the comparison after it. If inode 10 was opened and another file,
    // inode 11, was renamed over the path before the lock, the lock on 10 succeeds but lstat finds
    // 11, so the handle is closed.
    if (!lockNow(fd) || ::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) ||
        ::lstat(f.native_.constData(), &named) != 0 || held.st_dev != named.st_dev ||
        held.st_ino != named.st_ino)
        f.close();
    return f;
}

bool LockedFile::isOwn() const { return IsOwnFile(fd_); }

bool LockedFile::append(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    // An empty append makes no system call, so a closed object has to be noticed here.
    return fd_ >= 0;
}

bool LockedFile::syncData() { return fd_ >= 0 && ::fdatasync(fd_) == 0; }

bool LockedFile::syncInBackground(std::function<void(bool ok)> done) const {
    if (fd_ < 0)
        return false;
    int copy;
    // The duplicate shares the open file description and with it the flock: after close() the lock
    // lasts until the worker has closed its copy too.
    do
        copy = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    while (copy < 0 && errno == EINTR);
    if (copy < 0)
        return false;
    // Raised before the thread exists, since the worker may finish at once, and lowered only after
    // done has returned.
    ++running;
    try {
        std::thread([copy, done = std::move(done)] {
            std::function<void()> hook;
            {
                // Copied under the mutex but called outside it, so a hook that holds the worker
                // does not block setBackgroundSyncHook().
                const std::lock_guard<std::mutex> lock(hookMutex);
                hook = syncHook();
            }
            if (hook)
                hook();
            const bool ok = ::fdatasync(copy) == 0;
            ::close(copy);
            done(ok);
            --running;
        }).detach();
    } catch (const std::system_error &) {
        ::close(copy);
        --running;
        return false;
    }
    return true;
}

int LockedFile::backgroundSyncs() { return running.load(); }

void LockedFile::setBackgroundSyncHook(std::function<void()> hook) {
    const std::lock_guard<std::mutex> lock(hookMutex);
    syncHook() = std::move(hook);
}

bool LockedFile::readAll(std::string &out, long long limit) const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || st.st_size > limit)
        return false;
    out.assign(static_cast<size_t>(st.st_size), '\0');
    size_t done = 0;
    while (done < out.size()) {
        // pread takes its own offset and leaves the descriptor's alone; bytes appended after the
        // fstat are not read.
        const ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    // If the file ends sooner than fstat said, at 60 of 100 bytes, the 40 filler zeros are cut
    // off.
    out.resize(done);
    return true;
}

bool LockedFile::renameTo(const QString &target) {
    if (fd_ < 0)
        return false;
    QByteArray native = NativeName(target);
    if (std::rename(native_.constData(), native.constData()) != 0)
        return false;
    // Set only after the rename succeeded, so a failed one leaves remove() with the old name.
    path_ = target;
    native_ = std::move(native);
    return true;
}

void LockedFile::remove() {
    // Unlinked while the lock is still held, so no other run can lock the file in between.
    if (fd_ >= 0)
        ::unlink(native_.constData());
    close();
}

void LockedFile::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}
