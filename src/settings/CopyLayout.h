#pragma once
// Where a copy of the editor keeps its files. A portable copy (the build
// folder, an unpacked archive) has its language files beside the executable
// and keeps everything there. An installed copy has its executable in
// <prefix>/bin and its language files in <prefix>/share/quillery; it keeps
// the settings in the user's configuration folder and starts the file
// dialogs in the user's home.
//
// The rule goes by the language files, not by whether the folder is
// writable: an installed copy run by root has a writable bin folder, and a
// portable copy on a read-only medium still has its language files beside it.
//
// Every directory here ends in '/'.

#include <QString>

// The installed language folder that belongs to exeDir (exeDir/../share/quillery/),
// or empty when that folder holds no language file.
QString InstalledLanguageDir(const QString &exeDir);

// An installed copy: no language file beside the executable, but some in the
// installed language folder.
bool IsInstalledCopy(const QString &exeDir);

// The first folder View > Language shows: the installed language folder for
// an installed copy, the executable's folder otherwise.
QString DefaultLanguageDir(const QString &exeDir);

// The first folder of the open and save dialogs and of untitled documents:
// the user's home for an installed copy, the executable's folder otherwise.
QString DefaultDocumentDir(const QString &exeDir);
