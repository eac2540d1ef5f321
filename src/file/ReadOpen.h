#pragma once
// Opening a file to read it (a document, a language file) when it is a
// regular file, judged on the descriptor that was opened: a name swapped for
// a FIFO or a device between a look and the open can neither block the
// open (it is made non-blocking) nor feed endless bytes.

#include "file/FilePath.h"

#include <QString>

// The open descriptor, which the caller closes (QFile::AutoCloseHandle).
// Throws EFileError: the system's reason, or "Not a regular file". The
// QString form makes the name's value, for callers that hold it as text only
// (the language files).
int OpenRegularFile(const FilePath &path);
int OpenRegularFile(const QString &path);
