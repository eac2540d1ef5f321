#pragma once
// Notices when another program changes the open document's file: written,
// replaced, deleted or moved away. It watches the file and its folder (a
// file replaced by a rename is a new file the watch on the old one misses)
// and compares the file's identity with the one recorded when the document
// was opened or last saved, so the editor's own saves, recorded right after
// they finish, never count as a change.

#include "file/FileIdentity.h"
#include "file/FilePath.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

#include <functional>

class DiskWatch : public QObject {
    Q_OBJECT
public:
    // Relinked: the name is now a symbolic link to another file than the
    // one the document was read from (a different file, not a new state).
    enum class Change { None, Written, Deleted, Relinked };

    explicit DiskWatch(QObject *parent = nullptr);

    // Watches path from its state now (the document was just opened or
    // saved there). An empty path watches nothing.
    void Watch(const FilePath &path);
    void Stop();
    // Takes the file's present state as the document's (after a save of our
    // own, or when the user keeps the text in the editor).
    void Accept();

    // What became of the file since it was watched or accepted.
    Change Changed() const;

    // Called for each new state of the file that differs from the
    // document's (a file written twice in a row is told twice).
    std::function<void(Change)> OnChange;

private:
    void check();

    QFileSystemWatcher watcher_;
    FilePath path_;      // looked at by its bytes
    QString watched_;    // the same, absolute, for the watcher
    FileIdentity known_; // the document's: as opened or last saved
    FileIdentity told_;  // the state last looked at
};
