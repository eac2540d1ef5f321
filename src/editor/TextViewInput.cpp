// Input methods: the preedit shown at the caret, committed text converted
// like any other incoming text, and answers bounded to a window around the
// caret (never the whole text).
#include "codepage/DocumentText.h"
#include "editor/TextViewPrivate.h"

#include <QInputMethodEvent>

#include "codepage/Utf8Sequence.h"

namespace {
// How much text around the caret an input method is told of.
constexpr int SurroundingWindow = 512;

// The text an input method is told of: part of the caret's line around it,
// from and to character boundaries. Its positions count UTF-16 units from
// its start, as the method's do.
struct Surrounding {
    const TextDocument &doc;
    int from = 0, to = 0;

    Surrounding(const TextDocument &document, int caret) : doc(document) {
        const int line = doc.lineOf(caret);
        const int lineStart = doc.lineStart(line);
        const int lineEnd = lineStart + doc.lineLength(line);
        from = std::max(lineStart, caret - SurroundingWindow);
        to = std::min(lineEnd, caret + SurroundingWindow);
        if (doc.encoding() == TextEncoding::Utf8) {
            const auto inside = [&](int p) { return doc.byteAt(p) >= 0x80 && doc.byteAt(p) < 0xC0; };
            for (int k = 0; k < 3 && from > lineStart && inside(from); ++k)
                --from;
            for (int k = 0; k < 3 && to < lineEnd && inside(to); ++k)
                ++to;
        }
    }
    QString text(int a, int b) const { return DecodeText(doc.encoding(), doc.text(a, b - a)); }
    // The units before a byte offset of the window.
    int units(int p) const {
        p = std::clamp(p, from, to);
        return doc.encoding() == TextEncoding::Utf8 ? int(text(from, p).size()) : p - from;
    }
    // The byte offset of a unit position (clamped to the window), at the
    // start of the character that holds it.
    int bytes(int units) const {
        if (doc.encoding() != TextEncoding::Utf8)
            return std::clamp(from + units, from, to);
        const std::string window = doc.text(from, to - from);
        int at = 0;
        size_t i = 0;
        while (i < window.size()) {
            char32_t cp = 0;
            bool cut = false;
            const size_t step = static_cast<unsigned char>(window[i]) < 0x80
                                    ? 1
                                    : std::max<size_t>(1, utf8::sequenceAt(window, i, cp, cut));
            const int stepUnits = step == 4 ? 2 : 1;
            if (at + stepUnits > units)
                break;
            at += stepUnits;
            i += step;
        }
        return from + int(i);
    }
};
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
                // Replace text around the caret, as the method asked, in
                // units of the text it was told of.
                const Surrounding around(doc_, d->caret.pos());
                const int start = around.units(d->caret.pos()) + e->replacementStart();
                const int from = d->doc.clampPosition(around.bytes(start));
                const int to = d->doc.clampPosition(around.bytes(start + e->replacementLength()));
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
    const Surrounding around(doc_, d->caret.pos());
    const int from = around.from, to = around.to;
    const auto decode = [&](int a, int b) { return around.text(a, b); };
    const auto units = [&](int p) { return around.units(p); };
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
