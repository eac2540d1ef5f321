/*
 * Opens a target through QDesktopServices only if it has a scheme, so "notes.txt" is refused.
 */
#include "platform/ShellOpen.h"

#include <QDesktopServices>
#include <QUrl>

bool IsAddress(const QString &target) {
    const QUrl url(target);
    return url.isValid() && !url.scheme().isEmpty();
}

bool ShellOpen(const QString &target) { return IsAddress(target) && QDesktopServices::openUrl(QUrl(target)); }
