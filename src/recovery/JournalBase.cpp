#include "recovery/JournalBase.h"

#include <QFileInfo>

journal::Header JournalHeaderFor(const QString &path, bool untitled, std::string_view text,
                                 const std::string &codePage) {
    journal::Header h;
    h.untitled = untitled;
    h.name = path.toStdString();
    h.codePage = codePage;
    h.baseLength = static_cast<int64_t>(text.size());
    h.baseHash = journal::TextHash(text);
    const QFileInfo info(path);
    if (!untitled && info.isFile()) {
        h.baseFileSize = info.size();
        h.baseMtimeMs = info.lastModified().toMSecsSinceEpoch();
    }
    return h;
}
