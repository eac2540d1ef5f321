#include "file/StateDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString StateDir() {
    const QString xdg = qEnvironmentVariable("XDG_STATE_HOME");
    // The base directory specification ignores a relative value.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg) + QStringLiteral("/quillery");
    return QDir::homePath() + QStringLiteral("/.local/state/quillery");
}

QString EnsureStateSubdir(const QString &sub) {
    const QString path = QDir::cleanPath(StateDir() + QLatin1Char('/') + sub);
    // One level at a time, so that each folder made here is private from
    // the start rather than narrowed afterwards.
    QString built;
    for (const QString &part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        built += QLatin1Char('/') + part;
        if (QFileInfo(built).isDir())
            continue;
        if (!QDir().mkdir(built, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return QString();
    }
    return path;
}
