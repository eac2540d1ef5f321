#pragma once
// File-name functions over the platform's separator '/'.

#include <QString>

// The part after the last '/' (the whole path when there is none).
QString ExtractFileName(const QString &path);

// The part up to and including the last '/' (empty when there is none).
QString ExtractFilePath(const QString &path);

// An absolute path: a relative one is resolved against the current
// directory, "." and ".." steps are folded, a trailing '/' is kept.
QString ExpandFileName(const QString &path);

// Whether two names spell the same file once expanded (nothing on the disk
// is looked at).
bool SameFileName(const QString &a, const QString &b);

// Whether the name has an extension: a full stop after its last '/'. So
// "notes." has one and "my.dir/notes" has none.
bool HasExtension(const QString &name);

// The Save As extension rule, by the dialog's filter index: 1 (text files)
// appends ".txt" and 2 (language files) ".lng" to a name without an
// extension; any other index, or a name that has an extension, stays as it is.
QString ApplySaveExtension(const QString &name, int filterIndex);
