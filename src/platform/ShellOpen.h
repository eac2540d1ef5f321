#pragma once
// Hands a link or an address to the system's handler for its scheme (the web
// browser, the mail program). False when the system has no handler for it or
// the target is no valid address; the caller tells the user.

#include <QString>

bool ShellOpen(const QString &target);

// Whether target is an address the system could be asked to open: valid,
// with a scheme.
bool IsAddress(const QString &target);
