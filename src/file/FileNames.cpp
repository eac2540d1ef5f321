/*
 * Takes file names apart and completes them as strings; only the current directory is looked up,
 * to expand a relative name.
 */
#include "file/FileNames.h"

#include <QDir>

namespace {
constexpr QChar Separator = QLatin1Char('/');
}

// Without a '/' lastIndexOf gives -1, so the cut falls at 0: the whole path here, nothing in
// ExtractFilePath.
QString ExtractFileName(const QString &path) {
    return path.mid(path.lastIndexOf(Separator) + 1);
}

QString ExtractFilePath(const QString &path) {
    return path.left(path.lastIndexOf(Separator) + 1);
}

bool SameFileName(const QString &a, const QString &b) { return ExpandFileName(a) == ExpandFileName(b); }

QString ExpandFileName(const QString &path) {
    if (path.isEmpty())
        return path;
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + Separator + path;
    QString cleaned = QDir::cleanPath(absolute);
    // cleanPath drops a trailing '/', so it is put back, except after the root, which still ends
    // in one.
    if (path.endsWith(Separator) && !cleaned.endsWith(Separator))
        cleaned += Separator;
    return cleaned;
}

// For a plain "notes" both searches give -1, and the comparison is false.
bool HasExtension(const QString &name) {
    return name.lastIndexOf(QLatin1Char('.')) > name.lastIndexOf(Separator);
}

QString ApplySaveExtension(const QString &name, int filterIndex) {
    if (HasExtension(name))
        return name;
    if (filterIndex == 1)
        return name + QStringLiteral(".txt");
    if (filterIndex == 2)
        return name + QStringLiteral(".lng");
    return name;
}
