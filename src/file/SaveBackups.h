#pragma once
// The backups of in-place saves: where they live, what they record, and
// which of them may be trusted.
//
// A backup is "<16 hex of a hash of the file's path>-<file name>" in
// StateDir()/backups. It begins with a short record (the old and new sizes
// and a fingerprint of the new bytes, so that a save that finished but was
// killed before removing its backup is recognised) followed by the file's
// old bytes. Backups of earlier versions, a plain copy of the old bytes in
// ~/.cache/quillery/backups, are still found.
//
// A backup is used only when it is a regular file of ours (never a link)
// that nobody else may write, in a folder of ours that nobody else may
// write, and when no save is running on it (it is locked meanwhile).

#include "file/FilePath.h"
#include "file/SaveIo.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

struct BackupRecord {
    off_t oldSize = 0;
    off_t newSize = -1;     // -1: not known (an old backup)
    std::uint64_t newHash = 0;
    off_t dataOffset = 0;   // where the old bytes begin
    int version = 2;
    // The file the save wrote, by the file system's numbers (version 2).
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

// A backup found for a file, open and locked.
struct FoundBackup {
    FileHandle folder;
    FileHandle file;
    QByteArray name; // in the folder
    QString path;
    BackupRecord record;
};

// A backup being made by a running save, open and locked.
struct HeldBackup {
    FileHandle folder;
    FileHandle file;
    QByteArray name;
    off_t oldSize = 0;    // of the copy it holds
    off_t dataOffset = 0;
    bool earlier = false; // kept from an earlier save that was cut short
};

// The folder new backups go to.
QString BackupFolder();

// Copies `oldSize` bytes of `source` into a new backup of `target`, after
// the record; it gets its name only once whole. Throws EFileError naming
// the backup folder when it cannot be made.
HeldBackup WriteBackup(const FilePath &target, int source, off_t oldSize, off_t newSize, std::uint64_t newHash,
                       const std::function<void(off_t copied)> &copied);

// Removes the backup a finished save no longer needs.
void DropBackup(HeldBackup &backup);

// The trusted backup of `target` nobody is saving with, new place first.
std::optional<FoundBackup> FindBackup(const FilePath &target);

// Removes the temporary files of backups of `target` that killed saves left.
void RemoveBackupLeftovers(const FilePath &target);
