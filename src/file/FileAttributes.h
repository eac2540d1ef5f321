#pragma once
// The extended attributes of a file, its access control list among them
// (Linux keeps that in "system.posix_acl_access"), carried over to the file
// that replaces it.

#include <QByteArray>

// Gives the file open at `to` exactly the extended attributes of the file at
// `from` (a path; not followed when it is a link): those it lacks are set,
// those the old file had not are removed. False when one could not be
// copied or removed; then the new file must not replace the old one.
bool CopyExtendedAttributes(const QByteArray &from, int to);
