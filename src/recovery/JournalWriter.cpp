#include "recovery/JournalWriter.h"

#include "file/OwnFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <mutex>
#include <new>
#include <utility>

struct JournalWriter::Mailbox {
    std::mutex mutex;
    JournalWriter *writer = nullptr;
};

JournalWriter::JournalWriter(QString folder, Source source, QObject *parent)
    : QObject(parent), folder_(std::move(folder)), source_(std::move(source)),
      mailbox_(std::make_shared<Mailbox>()) {
    mailbox_->writer = this;
    appendTimer_.setSingleShot(true);
    appendTimer_.setInterval(500);
    connect(&appendTimer_, &QTimer::timeout, this, &JournalWriter::flush);
    syncTimer_.setSingleShot(true);
    connect(&syncTimer_, &QTimer::timeout, this, &JournalWriter::syncInBackground);
    sinceSync_.start();
}

JournalWriter::~JournalWriter() {
    {
        // A worker that finishes from now on has nobody to tell.
        const std::lock_guard<std::mutex> lock(mailbox_->mutex);
        mailbox_->writer = nullptr;
    }
    write(false);
    // The rewritten file may not be on the disk yet; the old one holds
    // every edit as well.
    cancelRewrite();
    if (unsynced_)
        file_.syncData();
}

void JournalWriter::setDelays(int appendMs, int syncMs) {
    appendTimer_.setInterval(appendMs);
    syncDelay_ = syncMs;
}

bool JournalWriter::ensureFolder() const {
    if (!MakeOwnFolder(folder_))
        return false;
    // Unsaved text goes only to a folder of the user's own that nobody else
    // may read or write; one of ours that was opened up is narrowed back.
    bool open = false;
    return OpenOwnFolder(folder_, true, &open).valid() || (open && OpenOwnFolder(folder_, false).valid());
}

void JournalWriter::start(const journal::Header &header) {
    discard();
    header_ = header;
    header_.startedMs = QDateTime::currentMSecsSinceEpoch();
    length_ = header.baseLength;
    healthy_ = true;
    lost_ = false;
}

void JournalWriter::discard() {
    // Edits after this one are no longer on the base the header names: a
    // journal begun before the next start() begins with the whole text.
    lost_ = true;
    appendTimer_.stop();
    syncTimer_.stop();
    pending_.clear();
    snapshotPending_ = false;
    unsynced_ = false;
    fileTicket_ = 0; // a sync still running is of a file no longer kept
    cancelRewrite();
    file_.remove();
    fileBytes_ = 0;
}

void JournalWriter::keepWhole() {
    if (!file_.isOpen() && pending_.empty()) {
        lost_ = true; // no edit yet: the first one writes the whole text
        return;
    }
    pending_.clear();
    snapshotPending_ = true;
    if (!appendTimer_.isActive())
        appendTimer_.start();
}

void JournalWriter::noteChange(int position, int removed, int inserted) {
    const bool whole = lost_ || (position == 0 && removed > 0 && removed == length_);
    lost_ = false;
    length_ += inserted - removed;
    if (whole) {
        // Everything before is obsolete; the text is read when written.
        pending_.clear();
        snapshotPending_ = true;
    } else if (!snapshotPending_) {
        try {
            std::string bytes = inserted > 0 ? source_.range(position, inserted) : std::string();
            if (!merge(position, removed, bytes))
                pending_.push_back({position, removed, std::move(bytes)});
        } catch (const std::bad_alloc &) {
            // No memory for a copy of the edit: the journal takes the whole
            // text instead, written from where it lies, so that it stays in
            // step with it.
            pending_.clear();
            snapshotPending_ = true;
        }
    }
    try {
        if (!appendTimer_.isActive())
            appendTimer_.start();
    } catch (const std::bad_alloc &) {
        // What is pending goes out with the next edit's timer, or at the
        // next flush: the edit itself is not to fail for it.
    }
}

// Typing, Backspace and Delete in a row become one record.
bool JournalWriter::merge(int position, int removed, std::string_view inserted) {
    if (pending_.empty())
        return false;
    PendingEdit &last = pending_.back();
    const int lastEnd = last.position + static_cast<int>(last.inserted.size());
    if (removed == 0 && position == lastEnd) { // typing on
        last.inserted += inserted;
        return true;
    }
    if (inserted.empty() && last.inserted.empty()) {
        if (position + removed == last.position) { // Backspace on
            last.position = position;
            last.removed += removed;
            return true;
        }
        if (position == last.position) { // Delete on
            last.removed += removed;
            return true;
        }
    }
    if (inserted.empty() && removed > 0 && position >= last.position && position + removed == lastEnd) {
        // Backspace over what was just typed.
        last.inserted.resize(last.inserted.size() - static_cast<size_t>(removed));
        return true;
    }
    return false;
}

QString JournalWriter::freshPath() const {
    const quint64 id = QRandomGenerator::system()->generate64();
    return folder_ + QStringLiteral("/%1.qjl").arg(id, 16, 16, QLatin1Char('0'));
}

std::string JournalWriter::headBytes() const {
    std::string head;
    journal::appendMagic(head);
    journal::appendHeader(head, header_);
    return head;
}

// The first file of a journal is written in place: until its header is
// whole the finder takes it for empty, and a record cut by a kill is a tail
// the reader leaves out.
bool JournalWriter::openNew() {
    if (!ensureFolder())
        return false;
    for (int attempt = 0; attempt < 4 && !file_.isOpen(); ++attempt)
        file_ = LockedFile::create(freshPath());
    if (!file_.isOpen())
        return false;
    const std::string head = headBytes();
    fileBytes_ = static_cast<long long>(head.size());
    return file_.append(head);
}

// The whole text, after which nothing earlier in the file is needed.
bool JournalWriter::appendSnapshot() {
    cancelRewrite(); // it holds the text as it was: the file it would replace is as short now
    if (!file_.isOpen() && !openNew())
        return false;
    const SplitText text = source_.whole();
    const journal::SnapshotFrame frame = journal::snapshotFrame(source_.style(), text);
    fileBytes_ += static_cast<long long>(frame.lead.size() + text.size() + frame.check.size());
    return file_.append(frame.lead) && file_.append(text.first) && file_.append(text.second) &&
           file_.append(frame.check);
}

// A fresh file holding the header and the whole text, to be renamed over the
// old one once a worker has pushed it to the disk: until then a kill leaves
// the old one, which goes on taking every edit.
bool JournalWriter::beginRewrite() {
    const QString temp = file_.path() + QStringLiteral(".new");
    QFile::remove(temp); // a leftover of this journal's own rewrite
    LockedFile next = LockedFile::create(temp);
    const SplitText text = source_.whole();
    std::string head = headBytes();
    const journal::SnapshotFrame frame = journal::snapshotFrame(source_.style(), text);
    head += frame.lead;
    if (!next.isOpen() || !next.append(head) || !next.append(text.first) || !next.append(text.second) ||
        !next.append(frame.check)) {
        next.remove();
        return false;
    }
    next_ = std::move(next);
    nextBytes_ = static_cast<long long>(head.size() + text.size() + frame.check.size());
    if (!launch(next_, Synced::Rewrite))
        finishRewrite(next_.syncData()); // no worker to be had: the disk is waited for here
    return true;
}

void JournalWriter::cancelRewrite() {
    rewriteTicket_ = 0;
    next_.remove();
    nextBytes_ = 0;
}

void JournalWriter::finishRewrite(bool ok) {
    rewriteTicket_ = 0;
    if (!ok || !next_.renameTo(file_.path())) {
        // The old file still holds every edit; the rewrite is tried again
        // as the journal grows on.
        cancelRewrite();
        return;
    }
    file_ = std::move(next_); // closes the old one, now unnamed
    fileBytes_ = nextBytes_;
    nextBytes_ = 0;
    // What the old file had on the disk the new one has too (nothing synced
    // it meanwhile); the edits appended while it waited are pushed next.
    unsynced_ = true;
    sinceSync_.restart();
    scheduleSync();
}

void JournalWriter::flush() { write(true); }

void JournalWriter::healthy(bool now) {
    const bool was = healthy_;
    healthy_ = now;
    if (was != now && OnHealth)
        OnHealth(now);
}

void JournalWriter::markSaving() { appendMark(true); }

void JournalWriter::saveFailed() { appendMark(false); }

void JournalWriter::appendMark(bool began) {
    write(false); // the edits before the mark
    if (!file_.isOpen())
        return; // no journal: nothing to mark
    std::string mark;
    journal::appendSaveMark(mark, began);
    if (!file_.append(mark)) {
        failed();
        return;
    }
    fileBytes_ += static_cast<long long>(mark.size());
    if (next_.isOpen()) {
        if (next_.append(mark))
            nextBytes_ += static_cast<long long>(mark.size());
        else
            cancelRewrite();
    }
}

void JournalWriter::write(bool mayRewrite) {
    appendTimer_.stop();
    if (pending_.empty() && !snapshotPending_)
        return;
    bool ok;
    bool superseded = false; // the file holds a text no longer needed before the new snapshot
    if (snapshotPending_) {
        const long long before = fileBytes_;
        ok = appendSnapshot();
        superseded = before > rewriteFloor_;
    } else {
        long long pendingBytes = 0;
        for (const PendingEdit &e : pending_)
            pendingBytes += static_cast<long long>(e.inserted.size()) + 8 + journal::RecordOverhead;
        std::string records;
        try {
            records.reserve(static_cast<size_t>(pendingBytes));
            for (const PendingEdit &e : pending_)
                journal::appendEdit(records, static_cast<uint32_t>(e.position), static_cast<uint32_t>(e.removed),
                                    e.inserted);
        } catch (const std::bad_alloc &) {
            records = std::string();
        }
        if (records.empty()) {
            // No memory to gather the edits in: the whole text, from where
            // it lies.
            ok = appendSnapshot();
        } else {
            ok = (file_.isOpen() || openNew()) && file_.append(records);
            fileBytes_ += static_cast<long long>(records.size());
            if (ok && next_.isOpen()) {
                // Both files stay whole journals of the text until the rename.
                if (next_.append(records))
                    nextBytes_ += static_cast<long long>(records.size());
                else
                    cancelRewrite();
            }
        }
    }
    pending_.clear();
    snapshotPending_ = false;
    unsynced_ = true;
    // A whole text appended makes all before it obsolete: a fresh file of the
    // header and that text replaces the file once it is on the disk, so the
    // journal holds about one text and the edits since, not one per change.
    if (ok && mayRewrite && !next_.isOpen() && (superseded || fileBytes_ > 3 * length_ + rewriteFloor_))
        ok = beginRewrite();
    if (!ok) {
        failed();
        return;
    }
    healthy(true);
    scheduleSync();
}

// The journal no longer matches the text: drop it, and begin again with a
// snapshot at the next edit.
void JournalWriter::failed() {
    healthy(false);
    lost_ = true;
    unsynced_ = false;
    fileTicket_ = 0;
    cancelRewrite();
    file_.remove();
    fileBytes_ = 0;
}

void JournalWriter::scheduleSync() {
    // While a rewrite waits, the old file is left as it is on the disk: the
    // new one, once there, holds all of that and more.
    if (!unsynced_ || syncTimer_.isActive() || fileTicket_ != 0 || next_.isOpen())
        return;
    syncTimer_.start(static_cast<int>(std::max<qint64>(0, syncDelay_ - sinceSync_.elapsed())));
}

void JournalWriter::syncInBackground() {
    syncTimer_.stop();
    if (!unsynced_ || fileTicket_ != 0 || next_.isOpen() || !file_.isOpen())
        return;
    unsynced_ = false; // what is appended from now on waits for the next one
    sinceSync_.restart();
    if (!launch(file_, Synced::File)) {
        fileTicket_ = 0;
        unsynced_ = !file_.syncData(); // no worker to be had
    }
}

bool JournalWriter::launch(const LockedFile &file, Synced what) {
    const unsigned long long ticket = ++tickets_;
    (what == Synced::File ? fileTicket_ : rewriteTicket_) = ticket;
    return file.syncInBackground([box = mailbox_, what, ticket](bool ok) {
        const std::lock_guard<std::mutex> lock(box->mutex);
        if (JournalWriter *writer = box->writer)
            QMetaObject::invokeMethod(
                writer, [writer, what, ticket, ok] { writer->synced(what, ticket, ok); }, Qt::QueuedConnection);
    });
}

void JournalWriter::synced(Synced what, unsigned long long ticket, bool ok) {
    if (what == Synced::Rewrite) {
        if (ticket == rewriteTicket_ && next_.isOpen())
            finishRewrite(ok);
        return;
    }
    if (ticket != fileTicket_)
        return;
    fileTicket_ = 0;
    if (!ok)
        unsynced_ = true;
    scheduleSync();
}

void JournalWriter::sync() {
    syncTimer_.stop();
    // A rewrite waiting for its worker may rename at any moment: its file
    // must be on the disk as well as the old one.
    if (next_.isOpen())
        next_.syncData();
    if (unsynced_ && file_.syncData()) {
        unsynced_ = false;
        sinceSync_.restart();
    }
}
