#include "settings/CopyLayout.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

const char *const LanguageFileSuffix = ".lng";

// Asked at every load and write of the settings: the folder is walked only
// up to its first language file, and no pattern is compiled for it.
bool holdsLanguageFiles(const QString &dir) {
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return false;
    for (QDirIterator it(dir, QDir::Files | QDir::Readable); it.hasNext();)
        if (it.nextFileInfo().fileName().endsWith(QLatin1String(LanguageFileSuffix), Qt::CaseInsensitive))
            return true;
    return false;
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
    // The installed folder first: a portable copy mostly has none, and then
    // its own folder is never walked.
    return !InstalledLanguageDir(exeDir).isEmpty() && !holdsLanguageFiles(exeDir);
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
