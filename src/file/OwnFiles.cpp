#include "file/OwnFiles.h"

#include "file/SaveIo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

bool IsOwnUnshared(const struct stat &st) { return st.st_uid == ::geteuid() && (st.st_mode & 022) == 0; }

FileHandle OpenOwnFolder(const QString &path, bool narrow, bool *open) {
    if (open)
        *open = false;
    if (path.isEmpty())
        return FileHandle();
    FileHandle dir(::open(NativePath(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!dir.valid() || ::fstat(dir.get(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return FileHandle();
    // What is kept here is the user's alone: not even to be read by others.
    if (narrow && (st.st_mode & 077) != 0)
        (void)::fchmod(dir.get(), 0700);
    if ((st.st_mode & 022) != 0) { // as it was found: anyone could have put anything there
        if (open)
            *open = true;
        return FileHandle();
    }
    return dir;
}

bool IsOwnFile(int fd) {
    struct stat st {};
    return fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && IsOwnUnshared(st) && st.st_nlink == 1;
}

bool MakeOwnFolder(const QString &path) {
    // One level at a time, so that each folder made here is private from
    // the start rather than narrowed afterwards.
    QString built;
    for (const QString &part : QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        built += QLatin1Char('/') + part;
        if (QFileInfo(built).isDir())
            continue;
        if (!QDir().mkdir(built, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
    }
    return QFileInfo(path).isDir();
}
