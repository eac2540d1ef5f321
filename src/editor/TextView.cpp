/*
 * Converts text between the clipboard's form and the document's bytes, and joins the public
 * TextView to its Impl, which holds the wrapping, the layout cache, the caret and the scroll
 * state. Public calls and Qt events mostly pass straight to Impl or ask for a repaint. Edits come
 * back from the document through a listener registered in the constructor and removed in the
 * destructor. Changes of font, encoding or wrapped width lead to a relayout, while changes of
 * colour or decoration just repaint the viewport.
 */
#include "editor/TextView.h"

#include "codepage/Cp1251.h"
#include "codepage/DocumentText.h"
#include "editor/TextViewAccessible.h"
#include "editor/TextViewPrivate.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <climits>
#include <cmath>

// ---- text in and out ----------------------------------------------------------

QString incomingText(const QString &text) {
    // CR LF has to go first: were lone CRs replaced before it, "a\r\nb" would end up with two line
    // breaks.
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return t;
}

std::string incomingBytes(const QString &text, TextEncoding encoding) {
    return EncodeText(encoding, incomingText(text));
}

// Gives every break as '\n', whichever kind the document holds. UTF-8 is decoded whole and its
// breaks replaced afterwards; other bytes go one by one through the Windows-1251 table.
QString outgoingText(std::string_view bytes, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8) {
        QString out = DecodeText(encoding, bytes);
        out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return out;
    }
    QString out;
    // One unit a byte is the upper bound, as a CR LF shrinks to one.
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            // Steps over the LF of a pair, so the four bytes of "a\r\nb" give three characters.
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            out += QLatin1Char('\n');
        } else {
            out += QChar(cp1251::toUnicode(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

// True only for a Windows-1251 document with a handler set and text that the encoding can't hold;
// without a handler the text takes the ordinary way in.
bool TextView::Impl::needsOffer(const QString &text) const {
    return doc.encoding() == TextEncoding::Windows1251 && q->onUnheldText && !HoldsText(doc.encoding(), text);
}

// True means the handler has been given the text, with its breaks as '\n', and the caller must not
// insert it as well.
bool TextView::Impl::offerUnheld(const QString &text) {
    if (!needsOffer(text))
        return false;
    q->onUnheldText(incomingText(text));
    return true;
}

// ---- construction -------------------------------------------------------------

TextView::Impl::Impl(TextView *view, TextDocument &document)
    : q(view), doc(document), wrap(document), cache(document), caret(document) {}

TextView::TextView(TextDocument &doc, QWidget *parent) : QAbstractScrollArea(parent), doc_(doc) {
    d = new Impl(this, doc);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    TextViewAccessible::install();
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The wrapper gets its font first, because the cache takes its tab stop from the wrapper's
    // advances.
    d->wrap.setFont(font());
    d->cache.setFont(CharAdvances::layoutFont(font()), d->wrap.advances().tabStop());
    d->listener = doc.addListener([this](const TextChange &c) { d->onDocumentChange(c); });

    QScrollBar *bar = verticalScrollBar();
    // Qt emits actionTriggered before the bar's value follows the slider, so scrollBarAction runs
    // ahead of scrollBarMoved for the same action.
    connect(bar, &QScrollBar::actionTriggered, this, [this](int action) { d->scrollBarAction(action); });
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) { d->scrollBarMoved(value); });
    d->updateScrollBars();
    d->restartBlink();
}

TextView::~TextView() {
    // The listener calls into d, so it goes before d is deleted. The document has to outlive the
    // view for this call.
    doc_.removeListener(d->listener);
    delete d;
}

// ---- public interface -----------------------------------------------------------------

int TextView::anchor() const { return d->caret.anchor(); }
int TextView::position() const { return d->caret.pos(); }
int TextView::selectionStart() const { return d->caret.from(); }
int TextView::selectionEnd() const { return d->caret.to(); }
void TextView::setSelection(int anchor, int position) { d->setSelection(anchor, position); }
void TextView::ensureCaretVisible() { d->ensureVisible(d->caret.pos()); }
void TextView::selectAll() { d->setSelection(0, doc_.length()); }

void TextView::insertText(std::string_view bytes) { d->replaceSelection(bytes, EditKind::Other); }
void TextView::insertText(std::string_view bytes, EditKind kind) { d->replaceSelection(bytes, kind); }

bool TextView::wordWrap() const { return d->display.wordWrap; }

void TextView::setWordWrap(bool on) {
    if (d->display.wordWrap != on)
        d->switchWrap(on);
}

bool TextView::showBlanks() const { return d->display.showBlanks; }

void TextView::setShowBlanks(bool on) {
    if (d->display.showBlanks == on)
        return;
    d->display.showBlanks = on;
    viewport()->update();
}

bool TextView::hideSelection() const { return d->display.hideSelection; }

void TextView::setHideSelection(bool on) {
    d->display.hideSelection = on;
    viewport()->update();
}

// Setting the palette brings a PaletteChange event to changeEvent, which does the repaint.
void TextView::setTextColor(const QColor &color) {
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

void TextView::scrollLines(int lines) { d->scrollRows(lines); }

QRect TextView::caretRect(int pos) const { return d->caretRect(pos); }
int TextView::positionAt(QPoint point, bool *exact) const { return d->positionAt(point, exact); }

// Walks down from the top row for as many rows as the viewport can show, at least one: a height of
// 100 with rows of 18 gives 6. A long unwrapped line with no piece in view adds no run, so there
// can be fewer runs than rows.
std::vector<TextView::VisibleRun> TextView::visibleRuns() const {
    std::vector<VisibleRun> runs;
    Impl::Row r = d->scroll.top;
    const int rows = static_cast<int>(std::ceil(viewport()->height() / d->rowHeight()));
    for (int i = 0; i < std::max(rows, 1); ++i) {
        const int base = doc_.lineStart(r.line);
        if (!d->wrap.wrapping() && d->wrap.isLong(r.line)) {
            // Text starts Margin to the right of the viewport's edge when unscrolled, so the left
            // edge in the line's own coordinates is the scroll value less Margin.
            const qreal x0 = horizontalScrollBar()->value() - Impl::Margin;
            const auto pieces = d->wrap.piecesIn(r.line, x0, x0 + viewport()->width());
            // From the first piece in view to the last makes one range, which keeps the run short
            // however long the line is.
            if (!pieces.empty())
                runs.push_back({base + pieces.front().start, base + pieces.back().end});
        } else {
            runs.push_back({base + r.start, base + d->rowEnd(r)});
        }
        // nextRow moves r on in place and returns false when there is no row after it.
        if (!d->wrap.nextRow(r.line, r.start))
            break;
    }
    return runs;
}

void TextView::setDecorator(const std::string &name, int context, RowDecorator decorator) {
    d->decorations.set(name, context, std::move(decorator));
    viewport()->update();
}

void TextView::invalidateDecorations() {
    d->decorations.invalidate();
    viewport()->update();
}

void TextView::undo() {
    const UndoResult r = doc_.undo();
    // The selection comes from the undo record; when nothing was undone, selection and scrolling
    // stay as they are.
    if (r.done)
        d->setSelection(r.anchor, r.position), ensureCaretVisible();
}

void TextView::redo() {
    const UndoResult r = doc_.redo();
    if (r.done)
        d->setSelection(r.anchor, r.position), ensureCaretVisible();
}

void TextView::encodingChanged() {
    // Widths measured from the old decoding no longer hold, so the wrapper's measurements and the
    // widest line are dropped before the layout is redone.
    d->wrap.clear();
    d->scroll.widest = 0;
    d->relayout();
}

long long TextView::laidOutCharacters() const { return d->cache.laidOutCharacters(); }
long long TextView::measuredCharacters() const { return d->wrap.measuredBytes(); }

void TextView::finishIdleWork() {
    // Keeps refining until refine reports that nothing is left, all within this call, where
    // idleSlice is driven by a timer.
    while (d->wrap.refine(1 << 20)) {
    }
    d->rowsChanged();
}

// ---- events ------------------------------------------------------------------------------

void TextView::resizeEvent(QResizeEvent *e) {
    QAbstractScrollArea::resizeEvent(e);
    if (d->display.wordWrap)
        d->relayout(); // rows of the new width
    else
        d->rowsChanged(); // as many as the new height shows
}

void TextView::changeEvent(QEvent *e) {
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        const QFont f = font();
        // A font change alters widths and row height alike, so the new font is handed to relayout;
        // a palette change moves nothing and needs just a repaint.
        d->relayout(&f);
    } else if (e->type() == QEvent::PaletteChange) {
        viewport()->update();
    }
}

void TextView::scrollContentsBy(int, int) { viewport()->update(); }

void TextView::timerEvent(QTimerEvent *e) {
    if (e->timerId() == d->blink.timer.timerId()) {
        d->blink.on = !d->blink.on;
        // Only the caret's own rectangle is repainted at each blink, widened by 2 on both sides.
        viewport()->update(d->caretRect(d->caret.pos()).adjusted(-2, 0, 2, 0));
    } else if (e->timerId() == d->idle.timerId()) {
        d->idleSlice();
    } else if (e->timerId() == d->scroll.barsDue.timerId()) {
        d->scrollBarsDue();
    } else if (e->timerId() == d->mouse.autoScroll.timerId()) {
        // Repeats the last mouse position, so the selection goes on growing while the pointer
        // stands still.
        d->extendMouseSelection(d->mouse.lastMouse);
    } else {
        QAbstractScrollArea::timerEvent(e);
    }
}

void TextView::focusInEvent(QFocusEvent *e) {
    QAbstractScrollArea::focusInEvent(e);
    d->restartBlink();
    // The whole viewport is repainted, since with hideSelection on the selection comes and goes
    // with the focus.
    viewport()->update();
}

void TextView::focusOutEvent(QFocusEvent *e) {
    QAbstractScrollArea::focusOutEvent(e);
    d->blink.timer.stop();
    d->blink.on = false;
    viewport()->update();
}

// Returning false makes QWidget hand Tab and Backtab to keyPressEvent instead of moving the focus.
bool TextView::focusNextPrevChild(bool) {
    // Tab belongs to the text.
    return false;
}

// Accepting the event keeps Qt from passing it on to the parent widget.
void TextView::contextMenuEvent(QContextMenuEvent *e) {
    // The owner opens its popup menu on the right button's release; the
    // context-menu key opens nothing.
    e->accept();
}
