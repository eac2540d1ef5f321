#pragma once
// The temporary files of a save: the new text beside the file, a backup
// being copied. Each is named after what it belongs to, so that the next
// open of that document recognises it, and locked (flock) for as long as its
// save runs, so that only those of a save that died are removed. A lock
// outlives a rename, and goes with the process however it ends.

#include "file/SaveIo.h"

#include <QByteArray>

#include <sys/types.h>

// Creates a new file in the folder open at `folder`, named
// "." + base + ".quillery-tmp-" + process id + "-" + six random letters,
// with `mode` (less the umask), opened for reading and writing and locked.
// 0 or the error; `name` is its name in the folder.
int CreateSaveTemp(int folder, const QByteArray &base, mode_t mode, FileHandle &file, QByteArray &name);

// Removes from the folder the temporary files of `base` that are ours and
// whose save is no longer running.
void RemoveSaveLeftovers(int folder, const QByteArray &base);
