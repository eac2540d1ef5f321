#pragma once
// A file held open under an exclusive advisory lock (flock) for as long as
// the object lives, for files that one window owns and another run may find
// later: the recovery journals. The lock goes with the process, so a window
// that is killed leaves its files unlocked for the next start.

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>
#include <string_view>

class LockedFile {
public:
    LockedFile() = default;
    ~LockedFile();
    LockedFile(LockedFile &&other) noexcept;
    LockedFile &operator=(LockedFile &&other) noexcept;
    LockedFile(const LockedFile &) = delete;
    LockedFile &operator=(const LockedFile &) = delete;

    // A new file (it must not exist yet), mode 0600, opened for appending
    // and locked. Closed (isOpen() false) on failure.
    static LockedFile create(const QString &path);
    // An existing file, locked without waiting. Closed when another process
    // (or another handle of this one) holds the lock, or when the path no
    // longer names the file that was locked (replaced in the meantime).
    static LockedFile lockExisting(const QString &path);

    bool isOpen() const { return fd_ >= 0; }
    // Whether the file is the user's own, with one name, and nobody else may
    // write it (see OwnFiles.h).
    bool isOwn() const;
    const QString &path() const { return path_; }

    // Appends all the bytes (a short write is retried); false on failure.
    bool append(std::string_view bytes);
    // Pushes what was written to the disk (fdatasync).
    bool syncData();
    // The same on a worker thread, through a duplicate of the descriptor, so
    // that the caller goes on while the disk is slow: done(ok) is called on
    // that thread when it has finished. Closing, removing or renaming this
    // file meanwhile is safe; the duplicate is the worker's own. False (and
    // done never called) when it could not be begun.
    bool syncInBackground(std::function<void(bool ok)> done) const;
    // How many of those are still running.
    static int backgroundSyncs();
    // For tests: a function every background sync calls on its thread before
    // it begins, to hold it; empty for none.
    static void setBackgroundSyncHook(std::function<void()> hook);
    // The whole file, read from its start; false when it cannot be read or
    // is larger than limit bytes.
    bool readAll(std::string &out, long long limit) const;
    // Renames the file over target (same folder) and goes on under that name.
    bool renameTo(const QString &target);
    // Deletes the file, then closes it.
    void remove();
    void close();

private:
    int fd_ = -1;
    QString path_;
    QByteArray native_; // path_'s bytes, made once for every call that names the file
};
