#pragma once
// Finding the journals that no window holds any more: those of an editor that
// was killed or whose session ended. A running window keeps its journal
// locked, so it is never found here.

#include "file/LockedFile.h"
#include "recovery/JournalFormat.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

struct FoundJournal {
    LockedFile file; // locked: no other window offers it while this one does
    journal::Header header;
    QDateTime written; // the last edit it holds, within a second
};

struct JournalSearch {
    std::vector<FoundJournal> found;
    // Files that are not sound journals, moved to the folder's "damaged"
    // subfolder (their new paths), for the user to be told once.
    QStringList setAside;
    // Journals, or the folder, left alone because they are not plainly the
    // user's own (another's, writable by others, a link, a second name).
    QStringList untrusted;
};

// The unlocked journals of the folder, oldest first: only files of the
// user's own in a folder of the user's own (see OwnFiles.h); a folder of ours
// open to others is narrowed back for the next time, its journals left alone. Files cut before their
// header was whole (they never held an edit) and leftovers of an interrupted
// rewrite are removed.
JournalSearch FindJournals(const QString &folder);

// A journal read whole, with the bytes its reading points into.
struct LoadedJournal {
    std::unique_ptr<std::string> bytes;
    journal::Reading reading;
};
LoadedJournal LoadJournal(const FoundJournal &journal);

// Moves a journal that turned out unsound aside; returns its new path.
QString SetJournalAside(FoundJournal &journal);
