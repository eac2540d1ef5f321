#include "file/StateDir.h"

#include "file/OwnFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

QString StateDir() {
    const QString xdg = qEnvironmentVariable("XDG_STATE_HOME");
    // The base directory specification ignores a relative value.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg) + QStringLiteral("/quillery");
    return QDir::homePath() + QStringLiteral("/.local/state/quillery");
}

QString EnsureStateSubdir(const QString &sub) {
    const QString state = StateDir();
    const QString path = QDir::cleanPath(state + QLatin1Char('/') + sub);
    if (!MakeOwnFolder(path))
        return QString();
    // The state folder and what is below it must be real folders of the
    // user's own: a link to another's folder, or another's folder, would
    // take the text kept there to them, or let them choose what is read back.
    for (QString level = path;; level = QFileInfo(level).path()) {
        struct stat st {};
        if (::lstat(QFile::encodeName(level).constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_uid != ::geteuid()) {
            errno = EACCES;
            return QString();
        }
        if (level.size() <= state.size())
            break;
    }
    return path;
}
