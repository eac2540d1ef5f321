#pragma once
// Keeps the recovery journal of one open document: the base it starts from
// and the edits since, appended to a file in the recovery folder so that a
// killed editor loses at most the last second of typing.
//
// An edit costs a copy of its inserted bytes into memory; a timer appends
// what gathered within appendDelay (0.5 s) with one write, and the file is
// pushed to the disk (fdatasync) at most every syncDelay (15 s) while edits
// come, and once more after they stop. A change of the whole text (load,
// conversion, Replace All over everything) is appended as a snapshot, after
// which nothing earlier is needed. A file grown past a few times the text, or
// holding more than the floor before such a snapshot, is rewritten: a fresh
// file holding the header and the whole text, renamed over the old one once
// it is on the disk, so the journal never needs more than the text and its
// recent edits. The editor's thread never waits for the disk:
// the syncs run on a worker, and until the fresh file is on the disk the edits
// go to both files, so that a kill at any moment leaves one whole journal
// (the fresh one, not yet renamed, is a leftover the finder removes). The
// file is made on the first edit, mode 0600, and stays locked (flock) while
// the writer has it, so other windows leave it alone.

#include "file/LockedFile.h"
#include "recovery/JournalFormat.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class JournalWriter : public QObject {
    Q_OBJECT
public:
    // What the writer reads of the document, never more than it needs: the
    // inserted bytes of an edit, and the whole text only for a snapshot (in
    // the two pieces it lies in, written as they are).
    struct Source {
        std::function<std::string(int pos, int len)> range;
        std::function<SplitText()> whole;
        std::function<LineBreak()> style;
    };

    JournalWriter(QString folder, Source source, QObject *parent = nullptr);
    // Appends what is pending and keeps the file for the next start: a
    // writer destroyed without discard() is a window that went away with
    // unsaved text (the session ended without waiting).
    ~JournalWriter() override;

    // Begins afresh for a document whose text is now the base described by
    // header (its length and hash included); a journal kept so far is
    // removed. Nothing is written until the first edit.
    void start(const journal::Header &header);
    // Removes the journal: the text was saved, or the user chose not to.
    // Until the next start(), a new journal begins with the whole text.
    void discard();
    // The base is no longer to be had (its file changed on disk): the
    // journal goes on as the whole text, so that it no longer needs it.
    void keepWhole();

    // A change of the text, as the model reports it, with the new text in place.
    void noteChange(int position, int removed, int inserted);

    // A save of the text as it stands begins / did not finish: marked in the
    // journal, so that one left by a save that did finish (killed right
    // after it) is known for what it is.
    void markSaving();
    void saveFailed();

    // Appends what is pending now (the timer does this by itself).
    void flush();
    // Pushes the file to the disk now, waiting for it (the session ends).
    void sync();

    // The journal file, empty while there is none.
    QString path() const { return file_.path(); }
    // Whether a rewritten file waits for the disk before it replaces path().
    bool rewriting() const { return next_.isOpen(); }
    // False after the folder or the file could not be written.
    bool healthy() const { return healthy_; }
    // Told when a write fails after the journal was sound (false), and when
    // one succeeds again after failing (true): every later edit tries again.
    std::function<void(bool healthy)> OnHealth;
    const QString &folder() const { return folder_; }

    // Tuning, for tests and benchmarks.
    void setDelays(int appendMs, int syncMs);
    void setRewriteFloor(long long bytes) { rewriteFloor_ = bytes; }

private:
    struct PendingEdit {
        int position;
        int removed;
        std::string inserted;
    };
    // Where a worker's report comes back to; cleared when the writer goes.
    struct Mailbox;
    enum class Synced { File, Rewrite };

    bool merge(int position, int removed, std::string_view inserted);
    void appendMark(bool began);
    void healthy(bool now);
    bool ensureFolder() const;
    std::string headBytes() const;
    bool openNew();
    bool appendSnapshot();
    bool beginRewrite();
    void cancelRewrite();
    void finishRewrite(bool ok);
    void write(bool mayRewrite);
    void failed();
    void scheduleSync();
    void syncInBackground();
    bool launch(const LockedFile &file, Synced what);
    void synced(Synced what, unsigned long long ticket, bool ok);
    QString freshPath() const;

    QString folder_;
    Source source_;
    journal::Header header_;
    LockedFile file_;
    LockedFile next_; // the rewritten file while it waits for the disk
    long long fileBytes_ = 0;
    long long nextBytes_ = 0;
    long long length_ = 0; // the text's length after the edits noted
    std::vector<PendingEdit> pending_;
    bool snapshotPending_ = false;
    bool unsynced_ = false;
    // Each sync asked for has a ticket; a report on one that is no longer
    // awaited (0: none is) is stale.
    unsigned long long tickets_ = 0;
    unsigned long long fileTicket_ = 0;
    unsigned long long rewriteTicket_ = 0;
    std::shared_ptr<Mailbox> mailbox_;
    bool healthy_ = true;
    bool lost_ = false; // a write failed: the next journal starts with a snapshot
    long long rewriteFloor_ = 64 * 1024;
    int syncDelay_ = 15000;
    QTimer appendTimer_;
    QTimer syncTimer_;
    QElapsedTimer sinceSync_;
};
