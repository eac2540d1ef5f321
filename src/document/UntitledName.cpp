/*
 * Tries one candidate name after another on the disk and returns the first that is free at that
 * moment.
 */
#include "document/UntitledName.h"

#include <QFileInfo>

namespace {

bool fileExists(const QString &path) {
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

} // namespace

QString UntitledName(const QString &dir) {
    QString candidate = QStringLiteral("Text");
    // With Text.txt and Text01.txt present, the loop stops at Text02.
    for (int n = 1; fileExists(dir + candidate + QStringLiteral(".txt")); ++n)
        candidate = QStringLiteral("Text") + (n < 10 ? QStringLiteral("0") : QString()) + QString::number(n);
    return candidate + QStringLiteral(".txt");
}
