// Input methods: the preedit shown at the caret, committed text converted
// like any other incoming text, and answers bounded to a window around the
// caret (never the whole text).
#include "codepage/DocumentText.h"
#include "editor/TextViewPrivate.h"

#include <QInputMethodEvent>

namespace {
// How much text around the caret an input method is told of.
constexpr int SurroundingWindow = 512;
} // namespace

void TextView::inputMethodEvent(QInputMethodEvent *e) {
    const QString commit = e->commitString();
    if (!commit.isEmpty() && e->replacementLength() == 0 && d->offerUnheld(commit)) {
        d->preedit.text = e->preeditString();
        d->preedit.cursor = static_cast<int>(d->preedit.text.size());
        viewport()->update();
        e->accept();
        return;
    }
    if (!commit.isEmpty() || e->replacementLength() > 0) {
        d->refusing([&] {
            if (e->replacementLength() > 0 && d->caret.anchor() == d->caret.pos()) {
                // Replace text around the caret, as the method asked.
                const int from = d->doc.clampPosition(d->caret.pos() + e->replacementStart());
                const int to = d->doc.clampPosition(from + e->replacementLength());
                d->setSelection(from, to);
            }
            d->replaceSelection(incomingBytes(commit, doc_.encoding()), EditKind::Typing);
        });
    }
    d->preedit.text = e->preeditString();
    d->preedit.cursor = static_cast<int>(d->preedit.text.size());
    for (const QInputMethodEvent::Attribute &a : e->attributes()) {
        if (a.type == QInputMethodEvent::Cursor)
            d->preedit.cursor = a.start;
    }
    viewport()->update();
    e->accept();
}

QVariant TextView::inputMethodQuery(Qt::InputMethodQuery query) const {
    const int line = doc_.lineOf(d->caret.pos());
    const int lineStart = doc_.lineStart(line);
    const int lineEnd = lineStart + doc_.lineLength(line);
    int from = std::max(lineStart, d->caret.pos() - SurroundingWindow);
    int to = std::min(lineEnd, d->caret.pos() + SurroundingWindow);
    const TextEncoding encoding = doc_.encoding();
    if (encoding == TextEncoding::Utf8) {
        // From and to character boundaries; positions count the text's units.
        const auto inside = [&](int p) { return doc_.byteAt(p) >= 0x80 && doc_.byteAt(p) < 0xC0; };
        for (int k = 0; k < 3 && from > lineStart && inside(from); ++k)
            --from;
        for (int k = 0; k < 3 && to < lineEnd && inside(to); ++k)
            ++to;
    }
    const auto decode = [&](int a, int b) { return DecodeText(encoding, doc_.text(a, b - a)); };
    const auto units = [&](int p) { return encoding == TextEncoding::Utf8 ? int(decode(from, p).size()) : p - from; };
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle: {
        QRect r = d->caretRect(d->caret.pos());
        return r.isValid() ? r.translated(viewport()->pos()) : QRect();
    }
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return units(d->caret.pos());
    case Qt::ImAnchorPosition:
        return units(std::clamp(d->caret.anchor(), from, to));
    case Qt::ImSurroundingText:
        return decode(from, to);
    case Qt::ImCurrentSelection: {
        const int a = std::max(selectionStart(), from);
        const int b = std::min(selectionEnd(), to);
        return a < b ? decode(a, b) : QString();
    }
    case Qt::ImTextBeforeCursor:
        return decode(from, d->caret.pos());
    case Qt::ImTextAfterCursor:
        return decode(d->caret.pos(), to);
    case Qt::ImMaximumTextLength:
        return QVariant();
    case Qt::ImHints:
        return static_cast<int>(Qt::ImhMultiLine);
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}
