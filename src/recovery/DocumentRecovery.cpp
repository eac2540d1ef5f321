#include "recovery/DocumentRecovery.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "file/FileIdentity.h"
#include "file/NativeName.h"
#include "file/StateDir.h"
#include "editor/RichEdit.h"
#include "recovery/JournalReplay.h"
#include "recovery/NoticeBar.h"

#include <QDir>
#include <QLabel>

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QMainWindow>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The bar goes at the top of the area that holds the editor, made here when
// the window has none yet.
void placeAboveEditor(QMainWindow &window, QWidget &bar) {
    QWidget *central = window.centralWidget();
    auto *layout = central && central->objectName() == QLatin1String("EditorArea")
                       ? qobject_cast<QVBoxLayout *>(central->layout())
                       : nullptr;
    if (!layout) {
        auto *area = new QWidget(&window);
        area->setObjectName(QStringLiteral("EditorArea"));
        layout = new QVBoxLayout(area);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        if (central)
            layout->addWidget(window.takeCentralWidget());
        window.setCentralWidget(area);
    }
    bar.setParent(layout->parentWidget());
    layout->insertWidget(0, &bar);
}

// When a journal's last edit was made: the time alone today, else the date
// too, its month named in the user's language.
QString whenText(const QDateTime &written) {
    const QString time = written.toString(QStringLiteral("HH:mm"));
    return written.date() == QDate::currentDate()
               ? time
               : QLocale().toString(written.date(), QStringLiteral("d MMMM yyyy")) + QLatin1Char(' ') + time;
}

// The name as the file system spells it (the same as UTF-8 for most names).
QString nameOf(const journal::Header &header) { return NameFromNative(QByteArray::fromStdString(header.name)); }

// The same as the value the file functions and the messages take, its bytes
// the header's own.
FilePath fileOf(const journal::Header &header) { return FilePath::FromNative(QByteArray::fromStdString(header.name)); }

// Whether two names name the same file, as far as their spelling tells.
bool sameFile(const QString &a, const QString &b) {
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

QString setAsideText(const QStringList &paths) {
    if (paths.isEmpty())
        return QString();
    return TDocumentRecovery::tr("A recovery journal that could not be read was moved to %1.")
        .arg(QFileInfo(paths.front()).absolutePath());
}

} // namespace

TDocumentRecovery::TDocumentRecovery(TApplication &application, QMainWindow &window, TRichEdit &editor,
                                     const QString &folder)
    : QObject(&window), application_(application), editor_(editor) {
    folder_ = folder;
    if (folder_.isEmpty()) {
        folder_ = EnsureStateSubdir(QStringLiteral("recovery"));
        if (folder_.isEmpty()) // not writable: the journal says so by failing
            folder_ = StateDir() + QStringLiteral("/recovery");
    }
    journal_ = std::make_unique<EditorJournal>(editor_, folder_);
    Bar = new TNoticeBar(&window);
    Bar->setObjectName(QStringLiteral("NoticeBar"));
    placeAboveEditor(window, *Bar);
    journal_->Writer().OnHealth = [this](bool healthy) { journalHealth(healthy); };
    watch_.OnChange = [this](DiskWatch::Change change) { diskChanged(change); };
}

TDocumentRecovery::~TDocumentRecovery() = default;

void TDocumentRecovery::DocumentOpened(const FilePath &path, std::optional<uint64_t> fingerprint) {
    path_ = path;
    journal_->Begin(path, false, pageKey(), fingerprint);
    watch_.Watch(path);
    if (offered_)
        return;
    // The newest journal of this file, if a session that ended left one; the
    // others go back for their own files.
    JournalSearch search = FindJournals(folder_);
    const QString absolute = QFileInfo(path.name()).absoluteFilePath();
    for (auto it = search.found.rbegin(); it != search.found.rend(); ++it) {
        if (!it->header.untitled && QFileInfo(nameOf(it->header)).absoluteFilePath() == absolute) {
            offer(std::move(*it), alsoText(search));
            return;
        }
    }
    tell(alsoText(search)); // nothing when there is nothing to tell
}

QString TDocumentRecovery::alsoText(const JournalSearch &search) {
    QString text = setAsideText(search.setAside);
    if (!search.untrusted.isEmpty() && !untrustedTold_) {
        untrustedTold_ = true; // once a run
        const QString left =
            tr("Recovery journals that are not plainly yours (another user's, open to others, or a link) were left "
               "alone: %1.")
                .arg(search.untrusted.join(QStringLiteral(", ")));
        text = text.isEmpty() ? left : text + QLatin1Char(' ') + left;
    }
    return text;
}

void TDocumentRecovery::journalHealth(bool healthy) {
    if (healthy) {
        if (journalTold_ && Bar->isVisible() && Bar->Label->text() == journalTold_->text)
            Bar->hide();
        journalTold_.reset(); // a new failure is told again
        return;
    }
    if (journalTold_)
        return; // once
    const QString message =
        tr("Unsaved changes are not being kept for recovery: %1 cannot be written. If the editor ends "
           "unexpectedly, what was typed since the last save is lost. Saving keeps it.")
            .arg(QDir::toNativeSeparators(folder_));
    journalTold_ = JournalTold{message};
    if (!offered_) // an offer waits for its answer; the failure is told at the next one
        tell(message);
}

void TDocumentRecovery::DocumentNew(const FilePath &name) {
    path_ = FilePath();
    untitledName_ = name;
    journal_->Begin(name, true, pageKey());
    watch_.Stop();
}

std::future<uint64_t> TDocumentRecovery::FingerprintAside() const {
    const SplitText text = editor_.TextHalves();
    if (text.size() < (size_t(4) << 20))
        return {};
    try {
        return std::async(std::launch::async, [text] { return journal::TextHash(text); });
    } catch (const std::exception &) { // no thread or no memory for one: DocumentSaved does it
        return {};
    }
}

void TDocumentRecovery::DocumentSaved(const FilePath &path, std::future<uint64_t> fingerprint) {
    path_ = path;
    journal_->Begin(path, false, pageKey(), fingerprint.valid() ? std::optional(fingerprint.get()) : std::nullopt);
    watch_.Watch(path);
}

void TDocumentRecovery::DocumentClosed() {
    journal_->End();
    watch_.Stop();
    path_ = FilePath();
    offered_.reset(); // left for later
    Bar->hide();
}

void TDocumentRecovery::Flush() { journal_->Flush(); }

bool TDocumentRecovery::ConfirmSave(const FilePath &path) {
    if (path_.isEmpty() || !sameFile(path.name(), path_.name()))
        return true;
    const DiskWatch::Change change = watch_.Changed();
    if (change == DiskWatch::Change::None)
        return true;
    if (change == DiskWatch::Change::Relinked) {
        // Written through, the text would land in whatever file the link
        // names: never without the user choosing that name.
        application_.MessageBox(tr("%1 is no longer the file that was opened here: a link to another file has "
                                   "taken its place. Nothing was saved; use Save As to choose where the text goes.")
                                    .arg(path.shown()),
                                tr("Possible data loss"), mb::Ok | mb::IconError);
        return false;
    }
    const QString question =
        change == DiskWatch::Change::Deleted
            ? tr("%1 was deleted or moved by another program after it was opened or last saved here.\n\n"
                 "Save the text here as %1 again?")
            : tr("%1 was changed by another program after it was opened or last saved here. Saving now "
                 "replaces those changes with the text here, and they are lost.\n\nSave anyway?");
    return application_.MessageBox(question.arg(path.shown()), tr("Possible data loss"),
                                   mb::YesNo | mb::IconQuestion) == mb::IdYes;
}

void TDocumentRecovery::OfferLeftJournals() {
    if (offered_ || !path_.isEmpty() || editor_.Modified() || editor_.GetTextLen() > 0)
        return; // the window holds a document of its own
    // What the window did to its empty document while it came up is no edit.
    journal_->Begin(untitledName_, true, pageKey());
    JournalSearch search = FindJournals(folder_);
    if (search.found.empty()) {
        tell(alsoText(search));
        return;
    }
    // The newest first.
    offer(std::move(search.found.back()), alsoText(search));
}

void TDocumentRecovery::offer(FoundJournal found, const QString &also) {
    const QString when = whenText(found.written);
    QString message;
    if (found.header.untitled)
        message = tr("An untitled document has unsaved changes from a session that ended unexpectedly, at %1.")
                      .arg(when);
    else if (sameFile(nameOf(found.header), path_.name()))
        message = tr("This document has unsaved changes from a session that ended unexpectedly, at %1.").arg(when);
    else
        message = tr("%1 has unsaved changes from a session that ended unexpectedly, at %2.")
                      .arg(fileOf(found.header).shown(), when);
    if (!also.isEmpty())
        message += QLatin1Char(' ') + also;
    offered_.emplace(std::move(found));
    // What an answer does may replace the bar's handlers, this one among
    // them: nothing of it is used after the answer but a copy on the stack.
    Bar->OnFirst = [this] {
        TDocumentRecovery *const self = this;
        if (self->offered_) {
            FoundJournal f = std::move(*self->offered_);
            self->offered_.reset();
            self->restore(std::move(f));
            self->offerNext();
        }
    };
    Bar->OnSecond = [this] {
        TDocumentRecovery *const self = this;
        if (self->offered_) {
            FoundJournal f = std::move(*self->offered_);
            self->offered_.reset();
            self->discard(std::move(f));
            self->offerNext();
        }
    };
    Bar->OnClose = [this] { offered_.reset(); }; // the journal waits for another time
    Bar->ShowMessage(message, tr("&Restore"), tr("&Discard"));
}

void TDocumentRecovery::discard(FoundJournal found) { found.file.remove(); }

void TDocumentRecovery::offerNext() {
    if (offered_ || Bar->isVisible())
        return; // a question or a message of the last answer stands
    JournalSearch search = FindJournals(folder_);
    if (!search.found.empty())
        offer(std::move(search.found.back()), alsoText(search));
}

void TDocumentRecovery::restore(FoundJournal found) {
    const LoadedJournal loaded = LoadJournal(found);
    if (loaded.reading.status == journal::Reading::Status::Refused) {
        const QString moved = SetJournalAside(found);
        tell(tr("The unsaved changes could not be read; their journal was moved to %1.").arg(moved));
        return;
    }
    const journal::Header &header = loaded.reading.header;
    const FilePath name = fileOf(header);
    bool onBase;
    if (header.untitled) {
        onBase = OnNewDocument && OnNewDocument() && journal::BaseMatches(header, std::string_view());
    } else {
        const bool open = !path_.isEmpty() && sameFile(path_.name(), name.name());
        // The edits were made on the file as read in the journal's code page.
        const bool samePage = open && pageKey() == header.codePage;
        // The file opens as it is now (after the save question, when the
        // window's text was changed in the meantime), in that page; the found
        // journal stays locked, so the open does not offer it again.
        onBase = ((samePage && !editor_.Modified()) ||
                  (IsRegularFile(name) && OnOpenFile && OnOpenFile(name, header.codePage))) &&
                 !editor_.Modified() && journal::BaseMatches(header, editor_.TextHalves());
    }
    if (!onBase && journal::NeedsBase(loaded.reading)) {
        // Nothing is applied to a text the edits were not made on.
        const QString message =
            tr("The unsaved changes to %1 from %2 cannot be restored: the file changed on disk after they were "
               "made.")
                .arg(name.shown(), whenText(found.written));
        offered_.emplace(std::move(found));
        Bar->OnFirst = nullptr;
        Bar->ShowMessage(message, QString(), tr("&Discard"));
        return;
    }
    if (!onBase && !(OnNewDocument && OnNewDocument()))
        return; // the user kept the document in the window; the journal waits
    const SplitText base = onBase && !header.untitled ? editor_.TextHalves() : SplitText();
    const journal::Replayed replayed = journal::Replay(loaded.reading, base);
    if (!replayed.ok) {
        const QString moved = SetJournalAside(found);
        tell(tr("The unsaved changes could not be restored: their journal does not fit the text. It was moved "
                "to %1.")
                 .arg(moved));
        return;
    }
    applyText(replayed.text);
    if (replayed.style)
        editor_.SetLineBreakStyle(*replayed.style);
    if (OnRestoredPage && !header.codePage.empty())
        OnRestoredPage(header.codePage);
    // The text is in this window's journal before the old one goes.
    journal_->Flush();
    found.file.remove();
    if (OnChange)
        OnChange();
    if (!onBase)
        tell(tr("%1 changed on disk after the session that ended, so its unsaved text was restored here as a new "
                "untitled document.")
                 .arg(name.shown()));
    else if (loaded.reading.status == journal::Reading::Status::CutTail)
        tell(tr("The end of the unsaved changes to %1 was damaged and could not be read: what came before it was "
                "restored, the last changes made are lost.")
                 .arg(name.shown()));
}

std::string TDocumentRecovery::pageKey() const { return OnPageKey ? OnPageKey() : std::string(); }

void TDocumentRecovery::applyText(std::string_view text) {
    // Only what differs is replaced: one pass over each text, and undo takes
    // the whole restore back in one step.
    const SplitText now = editor_.TextHalves();
    const size_t shorter = std::min(now.size(), text.size());
    size_t head = 0;
    while (head < shorter && now.at(head) == text[head])
        ++head;
    size_t tail = 0;
    while (tail < shorter - head && now.at(now.size() - 1 - tail) == text[text.size() - 1 - tail])
        ++tail;
    const std::string middle(text.substr(head, text.size() - head - tail));
    editor_.SetSelStart(static_cast<int>(head));
    editor_.SetSelLength(static_cast<int>(now.size() - head - tail));
    editor_.SetSelText(middle);
    editor_.SetModified(true);
}

void TDocumentRecovery::diskChanged(DiskWatch::Change change) {
    // The file the journal's edits were made on is gone: the text typed here
    // must come back without it.
    journal_->KeepWhole();
    if (offered_)
        return; // the offer stays; Save asks all the same
    Bar->OnClose = nullptr;
    if (change == DiskWatch::Change::Deleted) {
        Bar->OnFirst = nullptr;
        Bar->ShowMessage(tr("%1 was deleted or moved by another program; Save writes the text there again.")
                             .arg(path_.shown()),
                         QString(), tr("&Keep this text"));
        Bar->OnSecond = nullptr;
        return;
    }
    Bar->OnFirst = [this] { reload(); };
    Bar->OnSecond = nullptr; // the text stays; Save asks before writing over the file
    Bar->ShowMessage(tr("%1 was changed by another program.").arg(path_.shown()), tr("&Reload"), tr("&Keep this text"));
}

void TDocumentRecovery::reload() {
    if (path_.isEmpty())
        return;
    if (editor_.Modified() &&
        application_.MessageBox(tr("Reload %1 from the disk? The changes made here are lost.").arg(path_.shown()),
                                tr("Reload"), mb::YesNo | mb::IconQuestion) != mb::IdYes)
        return;
    const FilePath path = path_;
    const std::string page = pageKey(); // read again as it was read
    editor_.SetModified(false);         // the user chose to let them go
    if (OnOpenFile)
        OnOpenFile(path, page);
}

void TDocumentRecovery::tell(const QString &message) {
    if (message.isEmpty())
        return;
    Bar->OnFirst = Bar->OnSecond = Bar->OnClose = nullptr;
    Bar->ShowMessage(message, QString(), QString());
}
