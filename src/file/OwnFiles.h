#pragma once
// Which files and folders of the state folder may be trusted: what a run
// left for the next (recovery journals, the backups of in-place saves) is
// used only when nobody else could have put it there or changed it. The one
// rule for all of them: the user's own, not a symbolic link, not writable by
// the group or others, and a file with one name only, in a folder that is
// all that too.

#include "file/SaveIo.h"

#include <QString>

#include <sys/stat.h>

// The user's own, and nobody else may write it.
bool IsOwnUnshared(const struct stat &st);

// The folder at path, opened, when it is a real folder (not a link) of the
// user's own that nobody else may write. With `narrow`, a folder of ours
// that others may enter is narrowed back to 0700. `open` tells of one of ours
// that others could write when it was found: not trusted this time, even
// when narrowed now.
FileHandle OpenOwnFolder(const QString &path, bool narrow, bool *open = nullptr);

// Whether the open file is a regular file of the user's own, with one name,
// that nobody else may write.
bool IsOwnFile(int fd);

// Makes the folder at path, with each missing folder above it, mode 0700
// from the start; true when it is there as a folder.
bool MakeOwnFolder(const QString &path);
