/*
 * Turns a drop's URLs into local paths, all or nothing.
 */
#include "platform/DroppedFiles.h"

#include <QMimeData>
#include <QUrl>

QStringList DroppedFiles(const QMimeData &data) {
    if (!data.hasUrls())
        return {};
    QStringList files;
    for (const QUrl &url : data.urls()) {
        // Two files followed by a web address give an empty list, not two paths.
        if (!url.isLocalFile() || url.toLocalFile().isEmpty())
            return {};
        files << url.toLocalFile();
    }
    return files;
}
