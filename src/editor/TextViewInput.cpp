// Input methods: the preedit shown at the caret, committed text converted
// like any other incoming text, and answers bounded to a window around the
// caret (never the whole text).
#include "codepage/Cp1251.h"
#include "editor/TextViewPrivate.h"

#include <QInputMethodEvent>

namespace {
// How much text around the caret an input method is told of.
constexpr int SurroundingWindow = 512;
} // namespace

void TextView::inputMethodEvent(QInputMethodEvent *e) {
    const QString commit = e->commitString();
    if (!commit.isEmpty() || e->replacementLength() > 0) {
        d->refusing([&] {
            if (e->replacementLength() > 0 && d->caret.anchor() == d->caret.pos()) {
                // Replace text around the caret, as the method asked.
                const int from = d->doc.clampPosition(d->caret.pos() + e->replacementStart());
                const int to = d->doc.clampPosition(from + e->replacementLength());
                d->setSelection(from, to);
            }
            d->replaceSelection(incomingBytes(commit), EditKind::Typing);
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
    const int from = std::max(lineStart, d->caret.pos() - SurroundingWindow);
    const int to = std::min(lineEnd, d->caret.pos() + SurroundingWindow);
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
        return d->caret.pos() - from;
    case Qt::ImAnchorPosition:
        return std::clamp(d->caret.anchor(), from, to) - from;
    case Qt::ImSurroundingText:
        return cp1251::decode(doc_.text(from, to - from));
    case Qt::ImCurrentSelection: {
        const int a = std::max(selectionStart(), from);
        const int b = std::min(selectionEnd(), to);
        return a < b ? cp1251::decode(doc_.text(a, b - a)) : QString();
    }
    case Qt::ImTextBeforeCursor:
        return cp1251::decode(doc_.text(from, d->caret.pos() - from));
    case Qt::ImTextAfterCursor:
        return cp1251::decode(doc_.text(d->caret.pos(), to - d->caret.pos()));
    case Qt::ImMaximumTextLength:
        return QVariant();
    case Qt::ImHints:
        return static_cast<int>(Qt::ImhMultiLine);
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}
