#include "platform/ShellOpen.h"

#include <QDesktopServices>
#include <QUrl>

bool ShellOpen(const QString &target) {
    const QUrl url(target);
    return url.isValid() && QDesktopServices::openUrl(url);
}
