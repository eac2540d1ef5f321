#pragma once
// The question asked when a document is opened whose last save rewrote it in
// place and was cut short (the program was killed), leaving a copy of the
// file as it was before that save.

#include "file/FilePath.h"

#include <QString>

class TApplication;
class TUiStrings;

enum class BackupAnswer { NoneFound, PutBack, Deleted, Kept };

// Asks about the copy, if one is pending: Yes puts it back, No keeps the file
// as it is and deletes the copy, and Cancel (also Escape or closing the
// question) leaves both as they are, to be asked again at the next open and
// before any save over the file.
BackupAnswer OfferPendingBackup(TApplication &application, const TUiStrings &strings, const FilePath &path);

// Before a save over path: when a copy from before a cut save is pending,
// asks whether the save may replace the file and delete the copy (No is the
// default); false when the save must not go on. The copy is deleted on yes.
bool ConfirmSaveOverCutFile(TApplication &application, const FilePath &path);

// What the window says while it holds the text of a cut save, undecided.
QString CutSaveNotice(const FilePath &path);
