/*
 * Opens first and judges afterwards with fstat on that same descriptor, handing it on only when it
 * is a regular file.
 */
#include "file/ReadOpen.h"

#include "file/SaveIo.h"
#include "file/FileError.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

int OpenRegularFile(const FilePath &path) {
    // O_NOCTTY keeps a terminal of this name from becoming the controlling one before fstat turns
    // it away.
    FileHandle file(::open(path.native().constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid())
        FailWith(errno);
    struct stat st {};
    if (::fstat(file.get(), &st) != 0)
        FailWith(errno);
    if (S_ISDIR(st.st_mode))
        FailWith(EISDIR);
    if (!S_ISREG(st.st_mode))
        throw EFileError(QCoreApplication::translate("EFileError", "Not a regular file").toStdString());
    // Reads of a regular file never wait anyway; the flag only guarded the open.
    ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
    return file.release();
}

int OpenRegularFile(const QString &path) { return OpenRegularFile(FilePath(path)); }
