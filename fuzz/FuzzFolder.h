#pragma once
// The folder a fuzz target writes its files in, made once a run: in memory
// (/dev/shm) where the system has it, so that the syncs a save makes cost
// nothing and every input runs at the speed of the code, not of the disk.

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

inline QString FuzzFolderTemplate() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return base + QStringLiteral("/quillery-fuzz-XXXXXX");
}

// QTemporaryDir in that place.
struct FuzzFolder : QTemporaryDir {
    FuzzFolder() : QTemporaryDir(FuzzFolderTemplate()) {}
};
