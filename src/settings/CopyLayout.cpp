/*
 * Classifies a copy by listing its folders for language files on every call, with nothing cached,
 * and picks both default folders from that one answer.
 */
#include "settings/CopyLayout.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char *const LanguageFilePattern = "*.lng";

bool holdsLanguageFiles(const QString &dir) {
    // An empty path would make QDir list the working directory.
    if (dir.isEmpty())
        return false;
    return !QDir(dir).entryList({QLatin1String(LanguageFilePattern)}, QDir::Files | QDir::Readable).isEmpty();
}

QString withSlash(QString dir) {
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

} // namespace

QString InstalledLanguageDir(const QString &exeDir) {
    if (exeDir.isEmpty())
        return {};
    // exeDir must end in '/': "/usr/bin/" gives "/usr/share/quillery/". cleanPath drops any
    // trailing slash, so it is put back.
    const QString dir = withSlash(QDir::cleanPath(exeDir + QLatin1String("../share/quillery")));
    return holdsLanguageFiles(dir) ? dir : QString();
}

bool IsInstalledCopy(const QString &exeDir) {
    return !holdsLanguageFiles(exeDir) && !InstalledLanguageDir(exeDir).isEmpty();
}

QString DefaultLanguageDir(const QString &exeDir) {
    return IsInstalledCopy(exeDir) ? InstalledLanguageDir(exeDir) : exeDir;
}

QString DefaultDocumentDir(const QString &exeDir) {
    if (!IsInstalledCopy(exeDir))
        return exeDir;
    const QString home = QDir::homePath();
    // A home that is no existing folder falls back to exeDir.
    return QFileInfo(home).isDir() ? withSlash(home) : exeDir;
}
