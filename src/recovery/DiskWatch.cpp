/*
 * Both watcher signals lead to check, which reads the file's identity afresh whichever path was
 * signalled. known_ is the state the document stands for, told_ the last one seen, so repeated
 * signals for one state stay silent. Until Watch names a file, the other calls find no change.
 */
#include "recovery/DiskWatch.h"

#include <QFileInfo>

DiskWatch::DiskWatch(QObject *parent) : QObject(parent) {
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &DiskWatch::check);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &DiskWatch::check);
}

void DiskWatch::Watch(const FilePath &path) {
    // Accept only adds a folder, so the old one must go here.
    Stop();
    if (path.isEmpty())
        return;
    path_ = path;
    watched_ = QFileInfo(path.name()).absoluteFilePath();
    Accept();
}

void DiskWatch::Stop() {
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    path_ = FilePath();
    watched_.clear();
    known_ = {};
    told_ = {};
}

void DiskWatch::Accept() {
    if (path_.isEmpty())
        return;
    known_ = IdentityOf(path_);
    told_ = known_;
    // A watch on a file ends when it is replaced or deleted: set it again.
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    // A missing file is left to the folder's watch, which signals when it appears.
    if (known_.exists)
        watcher_.addPath(watched_);
    const QString folder = QFileInfo(watched_).absolutePath();
    if (!watcher_.directories().contains(folder))
        watcher_.addPath(folder);
}

namespace {

DiskWatch::Change changeBetween(const FileIdentity &known, const FileIdentity &now) {
    if (now == known)
        return DiskWatch::Change::None;
    if (!now.exists)
        return DiskWatch::Change::Deleted;
    // A plain file turned link, or a link now leading to another file, counts here; a plain file
    // replaced by another plain one is Written.
    if (now.link && !(known.link && known.sameFile(now)))
        return DiskWatch::Change::Relinked;
    return DiskWatch::Change::Written;
}

} // namespace

DiskWatch::Change DiskWatch::Changed() const {
    if (path_.isEmpty())
        return Change::None;
    return changeBetween(known_, IdentityOf(path_));
}

void DiskWatch::check() {
    if (path_.isEmpty())
        return;
    const FileIdentity now = IdentityOf(path_);
    if (now == told_)
        return;
    // Set before OnChange runs, since the handler may call Accept or Watch. With known_ A, states
    // B, A, B call it twice: the return to A is silent.
    told_ = now;
    // A file written anew may have been replaced: watch what the path names now.
    if (now.exists) {
        watcher_.removePath(watched_);
        watcher_.addPath(watched_);
    }
    if (now != known_ && OnChange)
        OnChange(changeBetween(known_, now));
}
