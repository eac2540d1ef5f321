#pragma once
// Writing a file so that a failed write, a full disk or a killed process
// never loses it, and so that everything about the file but its content
// stays as it was.
//
// Where it can, the new content goes to a temporary file beside the old one,
// which is swapped in by a rename only once it is whole, and the folder is
// synced after: the old file or the new one is there at every moment, also
// after a power cut. The temporary file is private (0600) until the content
// is in place; then it gets the old file's owner and group, extended
// attributes and access control list, and mode. It is named after the file
// (".name.quillery-tmp-<pid>-XXXXXX") and locked while the save runs, so that
// one left by a killed save is recognised and removed at the next open.
//
// The file is rewritten in place instead when the replacement could not be
// the same file to everyone: it has another name (a hard link), the process
// cannot give the new file the old owner, group, attributes or mode, the
// folder is sticky and the file someone else's, or no file may be created in
// the folder. Its old bytes are first copied to a backup in the user's state
// folder (see SaveBackups.h), the new size is reserved so that a full disk
// fails before any byte changes, and the backup is removed only once the new
// content is whole on the disk. A failure puts the old bytes back. When the
// process dies in the middle, the backup stays: PendingBackup finds it the
// next time, and RestoreBackup puts it back.
//
// A permission is never widened: where the new file would differ, the save
// goes in place. Failures throw EFileError carrying the system's reason ("No
// space left on device", "Permission denied"), in the system's language,
// after the backup folder's path when it is that folder that failed.
//
// Each function takes the file's name as the value the document session
// hands along; its form with a QString makes that value, for callers that
// hold a name as text only (the settings file).

#include "file/FilePath.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

// Told the work done so far and the whole of it while a save runs.
using SaveProgress = std::function<void(std::int64_t done, std::int64_t total)>;

// Replaces the content of the file at `path` (or creates it) with the chunks,
// one after the other. A symbolic link is followed: the file it names is
// written.
void SafeSave(const FilePath &path, std::initializer_list<std::string_view> chunks, const SaveProgress &progress = {});
void SafeSave(const QString &path, std::initializer_list<std::string_view> chunks, const SaveProgress &progress = {});

// The backup left by an in-place save of `path` that did not finish, if any,
// and if it is one this user's saves made (see SaveBackups.h). Looking also
// tidies: the temporary files of killed saves of `path` go, and a backup
// whose save did finish (the file holds what it was writing, or still what it
// held before) is removed instead of offered.
std::optional<QString> PendingBackup(const FilePath &path);
std::optional<QString> PendingBackup(const QString &path);

// Puts the content of the pending backup back into the file and removes the
// backup. On failure throws EFileError and the backup stays.
void RestoreBackup(const FilePath &path);
void RestoreBackup(const QString &path);

// Removes the pending backup of `path`, if any.
void DiscardBackup(const FilePath &path);
void DiscardBackup(const QString &path);

// For fault tests: called during an in-place save each time another block of
// the new content has reached the file, with the number of bytes written so
// far. It may throw (the write fails there) or never return (the process is
// killed there). An empty function removes the hook.
void SetInPlaceWriteHook(std::function<void(std::int64_t written)> hook);
