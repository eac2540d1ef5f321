/*
 * Asks the system about a path through stat and lstat, without opening the file. IdentityOf and
 * IsRegularFile follow links, while IsSymbolicLink and the `link` field look at the name itself.
 * Nothing is kept between calls.
 */
#include "file/FileIdentity.h"

#include <sys/stat.h>

FileIdentity IdentityOf(const FilePath &path) {
    FileIdentity id;
    struct stat st {};
    // A link that names nothing fails here too and comes back with `link` false; IsSymbolicLink
    // still reports it.
    if (path.isEmpty() || ::stat(path.native().constData(), &st) != 0)
        return id;
    id.exists = true;
    id.size = st.st_size;
    id.mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    id.ctimeNs = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    struct stat named {};
    id.link = ::lstat(path.native().constData(), &named) == 0 && S_ISLNK(named.st_mode);
    return id;
}

bool IsRegularFile(const FilePath &path) {
    struct stat st {};
    return !path.isEmpty() && ::stat(path.native().constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsSymbolicLink(const FilePath &path) {
    struct stat st {};
    return !path.isEmpty() && ::lstat(path.native().constData(), &st) == 0 && S_ISLNK(st.st_mode);
}
