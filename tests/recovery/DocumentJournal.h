#pragma once
// A text model with its journal, the way the editor keeps one, without a
// window: for the journal's tests and the helper that is killed while typing.

#include "recovery/JournalBase.h"
#include "recovery/JournalWriter.h"
#include "text/TextDocument.h"

#include <memory>

struct DocumentJournal {
    TextDocument doc;
    std::unique_ptr<JournalWriter> writer;
    int listener = -1;

    explicit DocumentJournal(const QString &folder) {
        writer = std::make_unique<JournalWriter>(
            folder, JournalWriter::Source{[this](int pos, int len) { return doc.text(pos, len); },
                                          [this] { return doc.halves(); }, [this] { return doc.lineBreak(); }});
        listener = doc.addListener(
            [this](const TextChange &c) { writer->noteChange(c.position, c.removed, c.inserted); });
    }
    ~DocumentJournal() {
        doc.removeListener(listener);
        writer.reset();
    }

    // Begins the journal on the text as it stands.
    void begin(const QString &name, bool untitled) {
        writer->start(JournalHeaderFor(FilePath(name), untitled, doc.halves()));
    }
};
