#include "file/SaveLeftovers.h"

#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr char Marker[] = ".quillery-tmp-";

// The part of every temporary name of `base` before its process id. The base
// is cut so that a whole name stays within a file name's 255 bytes.
QByteArray prefixOf(const QByteArray &base) { return '.' + base.left(200) + Marker; }

// Whether `rest` (what follows the prefix) is a process id, '-' and six
// letters or digits: the tail CreateSaveTemp gives.
bool isTail(const QByteArray &rest) {
    const qsizetype dash = rest.indexOf('-');
    if (dash <= 0 || rest.size() - dash - 1 != 6)
        return false;
    for (qsizetype i = 0; i < dash; ++i)
        if (rest[i] < '0' || rest[i] > '9')
            return false;
    for (qsizetype i = dash + 1; i < rest.size(); ++i) {
        const char c = rest[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

} // namespace

int CreateSaveTemp(int folder, const QByteArray &base, mode_t mode, FileHandle &file, QByteArray &name) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QByteArray prefix = prefixOf(base) + QByteArray::number(qint64(::getpid())) + '-';
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = prefix;
        for (int i = 0; i < 6; ++i)
            name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        const int fd = ::openat(folder, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            file = FileHandle(fd);
            // Where the file system has no locks the file is never taken
            // for a leftover either: removal needs the lock too.
            (void)::flock(fd, LOCK_EX | LOCK_NB);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

void RemoveSaveLeftovers(int folder, const QByteArray &base) {
    const int listed = ::dup(folder);
    if (listed < 0)
        return;
    DIR *dir = ::fdopendir(listed);
    if (!dir) {
        ::close(listed);
        return;
    }
    const QByteArray prefix = prefixOf(base);
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix) || !isTail(name.mid(prefix.size())))
            continue;
        FileHandle file(::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st {};
        if (!file.valid() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        // Taken only when no save holds it any more.
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        struct stat now {};
        if (::fstatat(folder, entry->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_ino == st.st_ino &&
            now.st_dev == st.st_dev)
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(dir);
}
