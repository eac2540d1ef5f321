#pragma once
// The folder where a run leaves what the next run needs: recovery journals
// and the backups of in-place saves. It is $XDG_STATE_HOME/quillery, or
// ~/.local/state/quillery when that is unset or not absolute (Qt 6.4 names
// no state location). Unlike a cache, nobody is expected to wipe it.

#include <QString>

// The folder, without a trailing '/'. Not created.
QString StateDir();

// StateDir() + '/' + sub, created with its parents when missing; the folders
// this creates get mode 0700. Empty when it cannot be created, or when it or
// the state folder is not a real folder of the user's own (a symbolic link,
// another's folder).
QString EnsureStateSubdir(const QString &sub);
