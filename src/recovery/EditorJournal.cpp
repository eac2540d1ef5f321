#include "recovery/EditorJournal.h"

#include "editor/RichEdit.h"
#include "recovery/JournalBase.h"

EditorJournal::EditorJournal(TRichEdit &editor, const QString &folder, QObject *parent)
    : QObject(parent), editor_(editor) {
    writer_ = std::make_unique<JournalWriter>(
        folder,
        JournalWriter::Source{[this](int pos, int len) { return editor_.TextRange(pos, len); },
                              [this] { return editor_.TextHalves(); }, [this] { return editor_.lineBreakStyle(); }});
    editor_.OnTextChange = [this](const TextChange &c) {
        if (active_)
            writer_->noteChange(c.position, c.removed, c.inserted);
    };
}

EditorJournal::~EditorJournal() {
    editor_.OnTextChange = nullptr;
    // The writer keeps what it holds for the next start (a window gone with
    // unsaved text): End() was called when the text was not wanted.
}

void EditorJournal::Begin(const FilePath &path, bool untitled, const std::string &codePage,
                          std::optional<uint64_t> fingerprint) {
    writer_->start(JournalHeaderFor(path, untitled, editor_.TextHalves(), codePage, fingerprint));
    active_ = true;
}

void EditorJournal::End() {
    writer_->discard();
    active_ = false;
}

void EditorJournal::Flush() {
    writer_->flush();
    writer_->sync();
}
