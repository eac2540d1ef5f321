#include "recovery/JournalWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <new>
#include <utility>

JournalWriter::JournalWriter(QString folder, Source source, QObject *parent)
    : QObject(parent), folder_(std::move(folder)), source_(std::move(source)) {
    appendTimer_.setSingleShot(true);
    appendTimer_.setInterval(500);
    connect(&appendTimer_, &QTimer::timeout, this, &JournalWriter::flush);
    syncTimer_.setSingleShot(true);
    connect(&syncTimer_, &QTimer::timeout, this, &JournalWriter::sync);
    sinceSync_.start();
}

JournalWriter::~JournalWriter() {
    flush();
    if (unsynced_)
        file_.syncData();
}

void JournalWriter::setDelays(int appendMs, int syncMs) {
    appendTimer_.setInterval(appendMs);
    syncDelay_ = syncMs;
}

bool JournalWriter::ensureFolder() const {
    return QDir(folder_).exists() ||
           QDir().mkdir(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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

bool JournalWriter::openNew() {
    if (!ensureFolder())
        return false;
    for (int attempt = 0; attempt < 4 && !file_.isOpen(); ++attempt)
        file_ = LockedFile::create(freshPath());
    if (!file_.isOpen())
        return false;
    std::string head;
    journal::appendMagic(head);
    journal::appendHeader(head, header_);
    fileBytes_ = static_cast<long long>(head.size());
    return file_.append(head);
}

// A fresh file holding the header and the whole text, renamed over the old
// one: a kill at any moment leaves one of the two whole.
bool JournalWriter::writeSnapshot() {
    const std::string_view text = source_.whole();
    const QString target = file_.isOpen() ? file_.path() : freshPath();
    const QString temp = target + QStringLiteral(".new");
    QFile::remove(temp);
    ensureFolder();
    LockedFile next = LockedFile::create(temp);
    std::string head;
    journal::appendMagic(head);
    journal::appendHeader(head, header_);
    const journal::SnapshotFrame frame = journal::snapshotFrame(source_.style(), text);
    head += frame.lead;
    if (!next.isOpen() || !next.append(head) || !next.append(text) || !next.append(frame.check) ||
        !next.syncData() || !next.renameTo(target)) {
        next.remove();
        return false;
    }
    file_ = std::move(next);
    fileBytes_ = static_cast<long long>(head.size() + text.size() + frame.check.size());
    sinceSync_.restart();
    return true;
}

void JournalWriter::flush() {
    appendTimer_.stop();
    if (pending_.empty() && !snapshotPending_)
        return;
    long long pendingBytes = 0;
    for (const PendingEdit &e : pending_)
        pendingBytes += static_cast<long long>(e.inserted.size()) + 8 + journal::RecordOverhead;
    bool ok;
    if (snapshotPending_ || fileBytes_ + pendingBytes > 3 * length_ + rewriteFloor_) {
        ok = writeSnapshot();
    } else {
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
            ok = writeSnapshot();
        } else {
            ok = (file_.isOpen() || openNew()) && file_.append(records);
            fileBytes_ += static_cast<long long>(records.size());
            unsynced_ = true;
        }
    }
    pending_.clear();
    snapshotPending_ = false;
    if (!ok) {
        // The journal no longer matches the text: drop it, and begin again
        // with a snapshot at the next edit.
        healthy_ = false;
        lost_ = true;
        file_.remove();
        fileBytes_ = 0;
        return;
    }
    healthy_ = true;
    scheduleSync();
}

void JournalWriter::scheduleSync() {
    if (!unsynced_ || syncTimer_.isActive())
        return;
    syncTimer_.start(static_cast<int>(std::max<qint64>(0, syncDelay_ - sinceSync_.elapsed())));
}

void JournalWriter::sync() {
    syncTimer_.stop();
    if (unsynced_ && file_.syncData()) {
        unsynced_ = false;
        sinceSync_.restart();
    }
}
