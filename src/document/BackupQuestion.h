#pragma once
// The question asked when a document is opened whose last save rewrote it in
// place and was cut short (the program was killed), leaving a copy of the
// file as it was before that save.

#include "file/FilePath.h"

class TApplication;
class TUiStrings;

// Asks about the copy, if one is pending: Yes puts it back, No keeps the file
// as it is and deletes the copy, and Cancel (also Escape or closing the
// question) leaves both as they are, to be asked again at the next open.
void OfferPendingBackup(TApplication &application, const TUiStrings &strings, const FilePath &path);
