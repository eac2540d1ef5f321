#pragma once
// Writing a file so that a failed write, a full disk or a killed process
// never loses it.
//
// In a folder the user may write, the new content goes to a temporary file
// beside the old one, which is swapped in by a rename only once it is whole:
// the old file or the new one is there at every moment. The temporary file
// takes the old file's mode and, where the process may set them (root saving
// another user's file), its owner and group.
//
// In a folder the user may not write but with a file they may, the file is
// rewritten in place: its old bytes are first copied to a backup in the
// user's state (or cache) folder, the new size is reserved so that a full
// disk fails before any byte changes, and the backup is removed only once
// the new content is whole on the disk. A failure puts the old bytes back.
// When the process dies in the middle, the backup stays: PendingBackup finds
// it the next time, and RestoreBackup puts it back.
//
// Failures throw EFileError carrying the system's reason ("No space left on
// device", "Permission denied"), in the system's language.

#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

// Replaces the content of the file at `path` (or creates it) with the chunks,
// one after the other. A symbolic link is followed: the file it names is
// written.
void SafeSave(const QString &path, std::initializer_list<std::string_view> chunks);

// The backup left by an in-place save of `path` that did not finish, if any.
std::optional<QString> PendingBackup(const QString &path);

// Puts the content of the pending backup back into the file and removes the
// backup. On failure throws EFileError and the backup stays.
void RestoreBackup(const QString &path);

// Removes the pending backup of `path`, if any.
void DiscardBackup(const QString &path);

// For fault tests: called during an in-place save each time another block of
// the new content has reached the file, with the number of bytes written so
// far. It may throw (the write fails there) or never return (the process is
// killed there). An empty function removes the hook.
void SetInPlaceWriteHook(std::function<void(std::int64_t written)> hook);
