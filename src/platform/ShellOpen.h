#pragma once
// Hands a link or an address to the system's handler for its scheme (the web
// browser, the mail program). The result is not looked at: a target that
// cannot be opened simply opens nothing.

#include <QString>

void ShellOpen(const QString &target);
