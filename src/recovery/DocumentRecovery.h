#pragma once
// What keeps the open document's unsaved text safe and tells the user what
// became of it: the document's recovery journal, the watch on its file, and
// the bar above the editor that offers back the text of a session that ended
// unexpectedly and tells of a file changed by another program.
//
// The document session tells it of each step of the document's life
// (opened, new, saved, closed) and asks it before overwriting the file; it
// asks the session back, through the hooks, to open a file or begin a new
// document when the user restores or reloads.

#include "file/FilePath.h"
#include "recovery/DiskWatch.h"
#include "recovery/EditorJournal.h"
#include "recovery/JournalFinder.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string_view>

class QMainWindow;
class TApplication;
class TNoticeBar;
class TRichEdit;

class TDocumentRecovery : public QObject {
    Q_OBJECT
public:
    // The bar goes above the window's central widget. folder: where journals
    // are kept; empty for the recovery folder of the user's state folder.
    TDocumentRecovery(TApplication &application, QMainWindow &window, TRichEdit &editor,
                      const QString &folder = QString());
    ~TDocumentRecovery() override;

    // ---- what the document session tells --------------------------------------
    // The editor holds the file at path as just loaded: its journal begins,
    // its file is watched, and a journal of it left by a session that ended
    // is offered. fingerprint: the text's, when the load took it as it read.
    void DocumentOpened(const FilePath &path, std::optional<uint64_t> fingerprint = std::nullopt);
    // The editor holds a new untitled document of that name.
    void DocumentNew(const FilePath &name);
    // The text about to be saved, fingerprinted for the journal's base on a
    // thread of its own while the save writes it and waits for the disk
    // (a large text only; otherwise no future, and DocumentSaved does it).
    // The text must not change until the future is done: a save takes no
    // input, and the future waits for the thread when it goes.
    std::future<uint64_t> FingerprintAside() const;
    // A save of the text begins, or did not finish: the journal marks it, so
    // that a journal left by a save that finished is not offered.
    void SaveBegins() { journal_->SaveBegins(); }
    void SaveFailed() { journal_->SaveFailed(); }
    // The text was written to path: the journal begins afresh there, on the
    // fingerprint FingerprintAside gave when there is one.
    void DocumentSaved(const FilePath &path, std::future<uint64_t> fingerprint = {});
    // The text goes, its changes saved or not wanted: the journal is
    // removed and the watch and the bar end.
    void DocumentClosed();
    // Before the text is written to path: when the open document's file
    // changed on disk since it was opened or saved, asks whether to write
    // over it; false when the user said no.
    bool ConfirmSave(const FilePath &path);
    // At start, once the command line's document is open (or the window is
    // empty): offers a journal no window holds any more, if there is one the
    // document opened did not claim. One at a time: each answered offer
    // brings the next.
    void OfferLeftJournals();
    // Tells the user something about the document on the bar, with no answer
    // to give.
    void Tell(const QString &message) { tell(message); }
    // The session ends without waiting: what is pending goes to the disk.
    void Flush();

    // ---- hooks the document session sets ---------------------------------------
    // Opens the file as File > Open does, in the code page of that key when
    // one is given; true when it opened.
    std::function<bool(const FilePath &path, const std::string &pageKey)> OnOpenFile;
    // Begins a new untitled document as File > New does; true when the
    // editor now holds an empty untitled document.
    std::function<bool()> OnNewDocument;
    // The text or its modified flag changed here.
    std::function<void()> OnChange;
    // The key of the code page the document's file is read and saved in;
    // journals record it, so that restored text is saved in it again.
    std::function<std::string()> OnPageKey;
    // Restored text is to be saved in the code page of that key.
    std::function<void(const std::string &pageKey)> OnRestoredPage;

    TNoticeBar *Bar = nullptr;
    const QString &Folder() const { return folder_; }
    // The journal of the open document (tests and benchmarks).
    EditorJournal &Journal() { return *journal_; }

private:
    void offer(FoundJournal found, const QString &also);
    void restore(FoundJournal found);
    void discard(FoundJournal found);
    // After an answer: the next journal left behind, if any.
    void offerNext();
    // The journal's text put in the editor as one undoable edit.
    void applyText(std::string_view text);
    std::string pageKey() const;
    void diskChanged(DiskWatch::Change change);
    void reload();
    void tell(const QString &message);
    // What else the search found to tell: journals set aside, and those left
    // alone as not the user's own (told once a run).
    QString alsoText(const JournalSearch &search);

    TApplication &application_;
    TRichEdit &editor_;
    QString folder_;
    std::unique_ptr<EditorJournal> journal_;
    DiskWatch watch_;
    // The open document's file; empty for an untitled one.
    FilePath path_;
    FilePath untitledName_;
    // The journal the bar offers, held locked while it does.
    std::optional<FoundJournal> offered_;
    bool untrustedTold_ = false;
    // The journal could not be written, and the bar said so.
    struct JournalTold {
        QString text;
    };
    std::optional<JournalTold> journalTold_;
    void journalHealth(bool healthy);
};
