#pragma once
// The recovery journal of the document in an editor control: every change of
// the editor's text goes to the journal writer, from the base the document
// session names (the file as opened or saved, or an untitled document).

#include "file/FilePath.h"
#include "recovery/JournalWriter.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class TRichEdit;

class EditorJournal : public QObject {
    Q_OBJECT
public:
    EditorJournal(TRichEdit &editor, const QString &folder, QObject *parent = nullptr);
    ~EditorJournal() override;

    // The editor's text as it stands is the document's base from now on: it
    // was opened from path or saved there, or it is the untitled document of
    // that name. A journal kept so far is removed; the next edit begins one.
    // One pass over the text (its fingerprint), none when it is given.
    void Begin(const FilePath &path, bool untitled, const std::string &codePage = {},
               std::optional<uint64_t> fingerprint = std::nullopt);
    // The document is closed without its changes (or they were saved
    // elsewhere): the journal is removed and edits are not kept until the
    // next Begin.
    void End();
    // Writes what is pending and pushes it to the disk (the session ends).
    void Flush();
    // The base's file changed on disk: the journal no longer leans on it.
    void KeepWhole() {
        if (active_)
            writer_->keepWhole();
    }

    // A save of the text begins / did not finish (see JournalWriter).
    void SaveBegins() {
        if (active_)
            writer_->markSaving();
    }
    void SaveFailed() {
        if (active_)
            writer_->saveFailed();
    }

    JournalWriter &Writer() { return *writer_; }

private:
    TRichEdit &editor_;
    std::unique_ptr<JournalWriter> writer_;
    bool active_ = false;
};
