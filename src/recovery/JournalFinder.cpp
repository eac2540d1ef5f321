#include "recovery/JournalFinder.h"

#include "file/FileIdentity.h"
#include "file/OwnFiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Enough for any header this program writes (a path is at most a few KB).
constexpr long long HeaderLimit = 64 * 1024;

QString moveAside(const QString &path) {
    const QFileInfo info(path);
    QDir folder = info.dir();
    folder.mkdir(QStringLiteral("damaged"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString target = folder.filePath(QStringLiteral("damaged/") + info.fileName());
    QFile::remove(target);
    return QFile::rename(path, target) ? target : QString();
}

// Whether the journal ends with the mark of a save that began while its
// document's file is no longer the base it names: the save finished, and
// the process went before the journal did.
bool savedSince(const QFileInfo &info, const journal::Header &header) {
    if (header.untitled || header.baseFileSize < 0)
        return false; // saved where, is not known: kept
    QFile f(info.filePath());
    if (info.size() < qint64(journal::SaveMarkSize) || !f.open(QIODevice::ReadOnly) ||
        !f.seek(info.size() - qint64(journal::SaveMarkSize)))
        return false;
    const QByteArray tail = f.read(qint64(journal::SaveMarkSize));
    if (!journal::EndsSaving(std::string_view(tail.constData(), size_t(tail.size()))))
        return false;
    const FileIdentity now = IdentityOf(FilePath::FromNative(QByteArray::fromStdString(header.name)));
    return now.exists && (now.size != header.baseFileSize || now.mtimeNs / 1000000 != header.baseMtimeMs);
}

} // namespace

JournalSearch FindJournals(const QString &folder) {
    JournalSearch search;
    const QDir dir(folder);
    if (!dir.exists())
        return search;
    if (!OpenOwnFolder(folder, true).valid()) {
        search.untrusted << folder;
        return search;
    }
    // A rewrite killed before its rename leaves a ".new" beside the journal
    // it was to replace; the old file is still whole.
    for (const QString &name : dir.entryList({QStringLiteral("*.qjl.new")}, QDir::Files)) {
        LockedFile stale = LockedFile::lockExisting(dir.filePath(name));
        if (stale.isOpen())
            stale.remove();
    }
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.qjl")}, QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo &info : files) {
        LockedFile file = LockedFile::lockExisting(info.filePath());
        if (!file.isOpen())
            continue; // a running window's, or a link
        if (!file.isOwn()) {
            search.untrusted << info.filePath();
            continue;
        }
        std::string head;
        if (!file.readAll(head, HeaderLimit)) {
            // Larger than a header: read its first part only.
            QFile f(info.filePath());
            if (f.open(QIODevice::ReadOnly)) {
                const QByteArray part = f.read(HeaderLimit);
                head.assign(part.constData(), static_cast<size_t>(part.size()));
            }
        }
        const bool whole = head.size() < size_t(HeaderLimit) || info.size() <= HeaderLimit;
        const journal::Reading reading = journal::read(head);
        if (reading.status == journal::Reading::Status::Empty) {
            file.remove();
            continue;
        }
        if (reading.status != journal::Reading::Status::Refused && savedSince(info, reading.header)) {
            file.remove(); // its text is in the file
            continue;
        }
        if (whole && reading.status != journal::Reading::Status::Refused && reading.edits.empty() &&
            !reading.snapshot) {
            // It restores nothing: gone when sound, set aside when an edit
            // in it was damaged.
            if (reading.status == journal::Reading::Status::Whole) {
                file.remove();
                continue;
            }
            file.close();
            const QString moved = moveAside(info.filePath());
            if (!moved.isEmpty())
                search.setAside << moved;
            continue;
        }
        if (reading.status == journal::Reading::Status::Refused) {
            file.close();
            const QString moved = moveAside(info.filePath());
            if (!moved.isEmpty())
                search.setAside << moved;
            continue;
        }
        search.found.push_back({std::move(file), reading.header, info.lastModified()});
    }
    return search;
}

LoadedJournal LoadJournal(const FoundJournal &journal) {
    LoadedJournal loaded;
    loaded.bytes = std::make_unique<std::string>();
    // The largest text the editor holds, a snapshot of it, and as many edits again.
    if (journal.file.readAll(*loaded.bytes, 4LL * 0x7FFFFFF0))
        loaded.reading = journal::read(*loaded.bytes);
    return loaded;
}

QString SetJournalAside(FoundJournal &journal) {
    const QString path = journal.file.path();
    journal.file.close();
    return moveAside(path);
}
