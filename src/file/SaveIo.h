#pragma once
// The small file operations the safe save is built from: an owned
// descriptor, writes and copies that carry on after short writes and
// interruptions, syncing, reserving room. Errors are the system's numbers;
// Fail turns one into the EFileError the callers show.

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <utility>

// The system's reason for an error number, in the system's language.
[[noreturn]] void FailWith(int error);
// The same, naming the place where it happened ("<where>: <reason>").
[[noreturn]] void FailAt(const QString &where, int error);

QByteArray NativePath(const QString &path);

class FileHandle {
public:
    explicit FileHandle(int fd = -1) : fd_(fd) {}
    ~FileHandle();
    FileHandle(FileHandle &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileHandle &operator=(FileHandle &&other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Gives the descriptor up to the caller, who closes it.
    int release() { return std::exchange(fd_, -1); }
    // Closes now: 0, or the error a delayed write reports at close.
    int close();

private:
    int fd_;
};

// 0 or the error.
int WriteAt(int fd, const char *data, std::size_t size, off_t offset);

// Copies `size` bytes from `from` at fromOffset to `to` at toOffset; told the
// bytes copied so far after each block. 0 or the error (EIO when the source
// is shorter than that).
int CopyBytes(int from, off_t fromOffset, int to, off_t toOffset, off_t size,
              const std::function<void(off_t copied)> &copied = {});

// Flushes a file to the disk; a file system that cannot sync is no failure.
int SyncFile(int fd);

// Flushes a folder's entries (a rename in it) to the disk.
void SyncFolder(const QByteArray &folder);

// Reserves `size` bytes for the file so that a full disk fails here, before
// any byte changes. A file system that cannot reserve is let pass.
int Reserve(int fd, off_t size);

// Bytes written in one step: progress reports and hooks run between them.
constexpr std::size_t SaveBlockSize = std::size_t(1) << 20;
