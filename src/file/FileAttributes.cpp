#include "file/FileAttributes.h"

#include <QList>

#include <sys/xattr.h>

#include <cerrno>
#include <functional>
#include <vector>

namespace {

// Calls `get` with a buffer until the buffer is large enough; the value, or
// nullopt-like false when the call fails with anything but ERANGE.
bool readGrowing(const std::function<ssize_t(char *, size_t)> &get, QByteArray &out) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0)
            return false;
        out.resize(size);
        const ssize_t got = get(out.data(), size_t(out.size()));
        if (got >= 0) {
            out.resize(got);
            return true;
        }
        if (errno != ERANGE) // ERANGE: it grew between the two calls
            return false;
    }
    return false;
}

std::vector<QByteArray> splitNames(const QByteArray &list) {
    std::vector<QByteArray> names;
    for (const QByteArray &name : list.split('\0'))
        if (!name.isEmpty())
            names.push_back(name);
    return names;
}

bool unsupported(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

} // namespace

bool CopyExtendedAttributes(const QByteArray &from, int to) {
    QByteArray oldList;
    if (!readGrowing([&](char *b, size_t n) { return ::llistxattr(from.constData(), b, n); }, oldList))
        return unsupported(errno); // a file system without them has none to keep
    QByteArray newList;
    if (!readGrowing([&](char *b, size_t n) { return ::flistxattr(to, b, n); }, newList)) {
        if (!unsupported(errno))
            return false;
        newList.clear();
    }
    const std::vector<QByteArray> oldNames = splitNames(oldList);
    for (const QByteArray &name : oldNames) {
        QByteArray value;
        if (!readGrowing([&](char *b, size_t n) { return ::lgetxattr(from.constData(), name.constData(), b, n); },
                         value)) {
            if (errno == ENODATA) // removed meanwhile
                continue;
            return false;
        }
        QByteArray present;
        if (readGrowing([&](char *b, size_t n) { return ::fgetxattr(to, name.constData(), b, n); }, present) &&
            present == value)
            continue; // given at creation (a label, an inherited list) and already the same
        if (::fsetxattr(to, name.constData(), value.constData(), size_t(value.size()), 0) != 0)
            return false;
    }
    // What the new file got at creation that the old did not have (an access
    // list inherited from the folder's default) would change who may read it.
    for (const QByteArray &name : splitNames(newList)) {
        bool kept = false;
        for (const QByteArray &old : oldNames)
            kept = kept || old == name;
        if (!kept && ::fremovexattr(to, name.constData()) != 0 && errno != ENODATA)
            return false;
    }
    return true;
}
