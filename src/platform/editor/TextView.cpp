/*
 * Implements a scrolling text view over a shared byte document, working in visual rows: a row is a
 * line number plus the offset where the row starts. The wrap model finds rows, the layout cache
 * turns a row or a piece of a long line into x positions, and top holds the first row shown. Edits
 * go to the document, whose listener calls onDocumentChange; that updates both caches first, then
 * moves the caret, selection and top row along with the text. Caret moves funnel through place,
 * which repaints, tells assistive tools and calls the owner. Wrapping of long texts is refined in
 * slices from a timer, and the scroll bar is corrected when it ends.
 */
#include "platform/editor/TextView.h"

#include "platform/Cp1251.h"
#include "platform/editor/TextViewAccessible.h"
#include "platform/editor/TextViewPrivate.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <new>
#include <climits>
#include <cmath>

// ---- text in and out ----------------------------------------------------------

std::string incomingBytes(const QString &text) {
    QString t = text;
    // The pair must go first: replaced after the lone CR, each CR LF would already have become two
    // line feeds.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return cp1251::encode(cp1251::normalize(t));
}

// CR LF and a lone CR both become one line feed, so "a\r\nb\rc" gives "a\nb\nc". The result can be
// shorter than the bytes, and its indexes are then not document positions.
QString outgoingText(std::string_view bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            out += QLatin1Char('\n');
        } else {
            out += QChar(cp1251::toUnicode(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

// ---- construction -------------------------------------------------------------

TextView::Impl::Impl(TextView *view, TextDocument &document)
    : q(view), doc(document), wrap(document), cache(document) {}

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
    d->wrap.setFont(font());
    // Comes after wrap.setFont, since the tab stop is taken from the advances of the font just set
    // there.
    d->cache.setFont(CharAdvances::layoutFont(font()), d->wrap.advances().tabStop());
    d->listener = doc.addListener([this](const TextChange &c) { d->onDocumentChange(c); });

    QScrollBar *bar = verticalScrollBar();
    connect(bar, &QScrollBar::actionTriggered, this, [this, bar](int action) {
        // Steps move by visual rows, not by scroll-bar units.
        int rows = 0;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: rows = 1; break;
        case QAbstractSlider::SliderSingleStepSub: rows = -1; break;
        case QAbstractSlider::SliderPageStepAdd: rows = d->rowsPerPage(); break;
        case QAbstractSlider::SliderPageStepSub: rows = -d->rowsPerPage(); break;
        default: return;
        }
        // The bar has already put its own step into the slider position when this signal arrives,
        // and takes its value from that position afterwards. Writing back the value of the row
        // really reached makes the bar agree with top, also when no scrolling was possible.
        d->scrollRows(rows);
        ++d->settingScroll;
        bar->setSliderPosition(d->scrollValue(d->top));
        --d->settingScroll;
    });
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
        // settingScroll is above zero while the view itself writes to the bar. Without the test,
        // such a write would be turned back into a row, and rounding could move the top. It is a
        // counter, so these sections may nest.
        if (d->settingScroll)
            return;
        d->setTop(d->rowForScrollValue(value));
    });
    d->updateScrollBars();
    d->restartBlink();
}

TextView::~TextView() {
    // The listener uses d, so it must be gone from the document, which outlives the view, before d
    // is deleted.
    doc_.removeListener(d->listener);
    delete d;
}

// ---- geometry -------------------------------------------------------------------

int TextView::Impl::rowsPerPage() const {
    // Counts whole rows only, and at least one, so page steps and the rowsPerPage() - 1 walks stay
    // valid in a tiny viewport.
    return std::max(1, static_cast<int>(q->viewport()->height() / rowHeight()));
}

qreal TextView::Impl::xOrigin() const { return Margin - q->horizontalScrollBar()->value(); }

TextView::Impl::Row TextView::Impl::rowOf(int position) {
    const int line = doc.lineOf(position);
    return {line, wrap.rowStart(line, offsetIn(line, position))};
}

// The result is measured from the start of the text; callers add xOrigin for the margin and the
// horizontal scroll. An unwrapped long line is laid out only in the piece that holds offset, and
// piece.x places that piece within the line.
qreal TextView::Impl::xOf(const Row &r, int offset) {
    if (!wrap.wrapping() && wrap.isLong(r.line)) {
        const WrapModel::Piece piece = wrap.pieceAt(r.line, offset);
        QTextLayout *layout = cache.layout(r.line, piece.start, piece.end);
        return piece.x + layout->lineAt(0).cursorToX(offset - piece.start);
    }
    QTextLayout *layout = cache.layout(r.line, r.start, rowEnd(r));
    return layout->lineAt(0).cursorToX(offset - r.start);
}

// Returns an offset in the line, not in the row. x is measured like the result of xOf. With exact
// given, it also tells whether x falls inside a character's own box rather than beside the text.
int TextView::Impl::offsetAtX(const Row &r, qreal x, bool *exact, bool onCharacter) {
    int start = r.start;
    int end = rowEnd(r);
    qreal base = 0;
    if (!wrap.wrapping() && wrap.isLong(r.line)) {
        const WrapModel::Piece piece = wrap.pieceAtX(r.line, x);
        start = piece.start;
        end = piece.end;
        base = piece.x;
    }
    const QTextLine line = cache.layout(r.line, start, end)->lineAt(0);
    int offset = start + line.xToCursor(x - base, onCharacter ? QTextLine::CursorOnCharacter
                                                              : QTextLine::CursorBetweenCharacters);
    if (exact) {
        const int at = start + line.xToCursor(x - base, QTextLine::CursorOnCharacter);
        *exact = at < end && x >= base + line.cursorToX(at - start) && x < base + line.cursorToX(at + 1 - start);
    }
    // The end of a wrapped row is the start of the next one: stay on this row.
    if (wrap.wrapping() && offset == end && end < doc.lineLength(r.line) && end > r.start)
        --offset;
    return offset;
}

// Moves up for a negative count and down for a positive one, and stops quietly at the first or
// last row of the document.
TextView::Impl::Row TextView::Impl::walk(Row r, int rows) {
    for (; rows > 0 && wrap.nextRow(r.line, r.start); --rows) {
    }
    for (; rows < 0 && wrap.prevRow(r.line, r.start); ++rows) {
    }
    return r;
}

// When the text ends before the asked row, the last row is returned and past is set; positionAt
// uses that for points below the text.
TextView::Impl::Row TextView::Impl::rowOnScreen(int index, bool *past) {
    Row r = top;
    int i = 0;
    for (; i < index && wrap.nextRow(r.line, r.start); ++i) {
    }
    if (past)
        *past = i < index;
    return r;
}

// Compares rows by line and start, so r must be a true row start, as rowOf gives. The walk goes
// down from top and ends after maxRows, so a far row costs no more than a near one.
int TextView::Impl::screenIndex(const Row &r, int maxRows) {
    if (r < top)
        return -1;
    Row cur = top;
    for (int i = 0; i < maxRows; ++i) {
        if (cur == r)
            return i;
        if (!wrap.nextRow(cur.line, cur.start))
            return -1;
    }
    return -1;
}

// Kept in lastTop until something changes the rows or the page height; code that does so must
// reset lastTop before the scroll bars are updated.
TextView::Impl::Row TextView::Impl::lastPageTop() {
    if (!lastTop) {
        const int last = doc.lineCount() - 1;
        const Row end{last, wrap.rowStart(last, doc.lineLength(last))};
        lastTop = walk(end, -(rowsPerPage() - 1));
    }
    return *lastTop;
}

void TextView::Impl::setTop(Row r) {
    r.line = std::clamp(r.line, 0, doc.lineCount() - 1);
    r.start = wrap.rowStart(r.line, std::clamp(r.start, 0, doc.lineLength(r.line)));
    // Never scrolled past the page that shows the last row at its bottom:
    // looked for below r, so a long line is not wrapped to its end for it.
    Row probe = r;
    int below = 0;
    while (below < rowsPerPage() - 1 && wrap.nextRow(probe.line, probe.start))
        ++below;
    // With 30 rows to a page and only 10 rows below r, probe stands on the last row and the top
    // becomes the row 29 above it. In a text shorter than a page the walk ends at the first row.
    if (below < rowsPerPage() - 1)
        r = walk(probe, -(rowsPerPage() - 1));
    if (r == top)
        return;
    top = r;
    ++settingScroll;
    q->verticalScrollBar()->setValue(scrollValue(top));
    --settingScroll;
    q->viewport()->update();
}

void TextView::Impl::scrollRows(int rows) { setTop(walk(top, rows)); }

int TextView::Impl::scrollValue(const Row &r) const {
    if (scrollUnit == 1)
        return r.line;
    const long long length = std::max(1, doc.lineLength(r.line));
    return static_cast<int>(static_cast<long long>(r.line) * scrollUnit + static_cast<long long>(r.start) * scrollUnit / length);
}

TextView::Impl::Row TextView::Impl::rowForScrollValue(int value) {
    const int line = std::clamp(value / scrollUnit, 0, doc.lineCount() - 1);
    const long long part = value - static_cast<long long>(line) * scrollUnit;
    const int offset = static_cast<int>(part * doc.lineLength(line) / scrollUnit);
    return {line, wrap.rowStart(line, offset)};
}

void TextView::Impl::updateScrollBars() {
    ++settingScroll;
    const int lines = doc.lineCount();
    QScrollBar *v = q->verticalScrollBar();
    if (!wrap.wrapping()) {
        scrollUnit = 1;
        v->setRange(0, std::max(0, lines - rowsPerPage()));
        v->setPageStep(rowsPerPage());
        v->setSingleStep(1);
    } else {
        // A line counts as scrollUnit steps, its part shown by the offset of
        // the top row; a long line scrolls smoothly this way.
        scrollUnit = static_cast<int>(std::clamp<long long>(INT_MAX / (lines + 1LL), 1, 1 << 16));
        // The exact end when the last line's rows are known; otherwise the
        // end of the last line, corrected once its rows are known.
        const int max = wrap.isCheap(lines - 1) ? scrollValue(lastPageTop())
                                                 : static_cast<int>((lines - 1LL) * scrollUnit + scrollUnit - 1);
        v->setRange(0, max);
        // Only an estimate from averages, as counting the rows would wrap the whole text. 200000
        // characters in 1000 lines at 80 per row make 2.5 rows a line, so a page of 30 rows is 30
        // * 65536 / 2.5 = 786432 steps.
        const qreal charsPerRow = std::max<qreal>(1, wrap.width() / wrap.advances().averageAdvance());
        const qreal rowsPerLine = std::max<qreal>(1, doc.length() / qreal(lines) / charsPerRow);
        v->setPageStep(std::max(1, static_cast<int>(rowsPerPage() * scrollUnit / rowsPerLine)));
        v->setSingleStep(std::max(1, static_cast<int>(scrollUnit / rowsPerLine)));
    }
    v->setValue(scrollValue(top));

    QScrollBar *h = q->horizontalScrollBar();
    if (wrap.wrapping()) {
        h->setRange(0, 0);
    } else {
        const int width = q->viewport()->width();
        // widest is the furthest extent met so far, not that of the whole text, so the range grows
        // as longer lines are reached.
        h->setRange(0, std::max(0, static_cast<int>(widest + 2 * Margin + 2) - width));
        h->setPageStep(width);
        h->setSingleStep(20);
    }
    --settingScroll;
}

// A row above the view becomes the top one, a row below it the last whole one, and a row already
// shown causes no vertical scrolling.
void TextView::Impl::ensureVisible(int position) {
    const Row r = rowOf(position);
    if (r < top)
        setTop(r);
    else if (screenIndex(r, rowsPerPage()) < 0)
        setTop(walk(r, -(rowsPerPage() - 1)));
    if (wrap.wrapping())
        return;
    const qreal x = xOf(r, offsetIn(r.line, position));
    QScrollBar *h = q->horizontalScrollBar();
    const int width = q->viewport()->width();
    // The range has to grow before the value is set below, or the bar would cut the value to its
    // old maximum.
    if (x + 2 * Margin > widest) {
        widest = x + 2 * Margin;
        updateScrollBars();
    }
    // Scrolls a quarter of the width further than needed, so that typing or moving on does not
    // scroll at each character. At width 800, a caret at x 1000 left of the view puts the scroll
    // value at 800.
    if (x < h->value())
        h->setValue(static_cast<int>(std::max<qreal>(0, x - width / 4.0)));
    else if (x + 2 * Margin > h->value() + width)
        h->setValue(static_cast<int>(x + 2 * Margin - width + width / 4.0));
}

void TextView::Impl::updateRows(int position, bool toBottom) {
    // One row more than a page, to include the partly visible row at the bottom. A position off
    // the screen repaints the whole viewport.
    const int index = screenIndex(rowOf(doc.clampPosition(position)), rowsPerPage() + 1);
    if (index < 0) {
        q->viewport()->update();
        return;
    }
    const int y = static_cast<int>(index * rowHeight());
    const int height = toBottom ? q->viewport()->height() - y : static_cast<int>(std::ceil(rowHeight())) + 1;
    q->viewport()->update(QRect(0, y, q->viewport()->width(), height));
}

// In viewport coordinates; an empty rectangle means the position's row is not on the screen.
QRect TextView::Impl::caretRect(int position) {
    position = doc.clampPosition(position);
    const Row r = rowOf(position);
    const int index = screenIndex(r, rowsPerPage() + 1);
    if (index < 0)
        return {};
    const qreal x = xOrigin() + xOf(r, offsetIn(r.line, position));
    const qreal y = index * rowHeight();
    return QRectF(x, y, 1, rowHeight()).toAlignedRect();
}

int TextView::Impl::positionAt(QPointF p, bool *exact, bool onCharacter) {
    bool past = false;
    // floor matters above the viewport: with rows 20 high, y = -5 gives -1, where a plain cast
    // would give 0. Index -1 takes the row just above the top one, and a point below the text
    // gives the end of the last line.
    const int index = static_cast<int>(std::floor(p.y() / rowHeight()));
    const Row r = index < 0 ? walk(top, -1) : rowOnScreen(index, &past);
    const int offset = offsetAtX(r, p.x() - xOrigin(), exact, onCharacter);
    if (exact && (past || index < 0))
        *exact = false;
    return doc.lineStart(r.line) + (past ? doc.lineLength(r.line) : offset);
}

// ---- caret and selection ----------------------------------------------------------

bool TextView::Impl::selectionShown() const { return anchor != pos && !(hideSelection && !q->hasFocus()); }

// Sets the anchor and caret together, both cut to the text. The undo merge is broken even when
// nothing moves, so placing the caret where it already is still separates two runs of typing. The
// owner's callback comes last and sees the new state, and it is not called when both ends stay
// equal.
void TextView::Impl::place(int newAnchor, int newPos, bool afterOwnEdit) {
    newAnchor = doc.clampPosition(newAnchor);
    newPos = doc.clampPosition(newPos);
    if (!afterOwnEdit)
        doc.breakUndoMerge();
    if (newAnchor == anchor && newPos == pos)
        return;
    const bool wasSelection = anchor != pos;
    const int oldPos = pos;
    anchor = newAnchor;
    pos = newPos;
    restartBlink();
    // A selection that appears, changes or goes may cover many rows, so the whole viewport is
    // repainted.
    if (wasSelection || anchor != pos) {
        q->viewport()->update();
    } else {
        // A caret move: only the rows it leaves and enters.
        updateRows(oldPos, false);
        updateRows(pos, false);
    }
    TextViewAccessible::announceSelection(q, anchor, pos, wasSelection);
    if (q->onSelectionChanged)
        q->onSelectionChanged();
}

void TextView::Impl::setSelection(int newAnchor, int newPos, bool keepGoal) {
    // Setting goalX to -1 drops the remembered value; a caller that passes keepGoal carries it
    // over to the next move.
    if (!keepGoal)
        goalX = -1;
    place(newAnchor, newPos, false);
}

void TextView::Impl::moveTo(int newPos, bool keepAnchor, bool keepGoal) {
    setSelection(keepAnchor ? anchor : newPos, newPos, keepGoal);
    ensureVisible(pos);
}

std::string TextView::Impl::selectedBytes() const {
    const int from = std::min(anchor, pos);
    return doc.text(from, std::max(anchor, pos) - from);
}

// Replaces [from, to) and leaves the caret after the new text with nothing selected. While ownEdit
// is set, onDocumentChange shifts the anchor and caret without telling anyone, and place reports
// the whole move afterwards.
void TextView::Impl::replaceRange(int from, int to, std::string_view bytes, EditKind kind) {
    if (from == to && bytes.empty())
        return;
    // The undo step keeps the selection as it was before the edit. The
    // move is told once, from where it was to after the new text.
    const int oldAnchor = anchor, oldPos = pos;
    ownEdit = true;
    int inserted = 0;
    try {
        inserted = doc.replace(from, to - from, bytes, kind, anchor, pos);
    } catch (...) {
        // The flag must not outlive a failed edit, or later changes made elsewhere would move the
        // caret without an announcement.
        ownEdit = false;
        throw;
    }
    ownEdit = false;
    anchor = oldAnchor;
    pos = oldPos;
    goalX = -1;
    // Uses the count the document returns as inserted. Passing true keeps the undo merge open, so
    // that following edits can join this step.
    place(from + inserted, from + inserted, true);
    // Needed besides the call in place, which returns early when the caret did not move, as after
    // deleting the character to its right.
    restartBlink();
    ensureVisible(pos);
}

void TextView::Impl::replaceSelection(std::string_view bytes, EditKind kind) {
    replaceRange(std::min(anchor, pos), std::max(anchor, pos), bytes, kind);
}

void TextView::Impl::onDocumentChange(const TextChange &c) {
    // The text has changed whatever memory is left: the view follows it.
    // What it keeps of the rows and layouts is only a cache, dropped whole
    // when it cannot be brought up to date.
    try {
        // Must run before anything below asks for rows, since rowStart and the scroll bars rely on
        // the wrap model matching the new text.
        wrap.onChange(c);
        cache.onChange(c);
    } catch (const std::bad_alloc &) {
        wrap.clear();
        cache.clear();
    }
    const int delta = c.inserted - c.removed;
    const bool everything = c.position == 0 && doc.length() == c.inserted;
    // For 5 bytes at 10 replaced by 2, position 8 stays, 12 falls to 10 and 20 becomes 17. A
    // position exactly at the change stays before the inserted text.
    auto moved = [&](int p) {
        if (p <= c.position)
            return p;
        if (p >= c.position + c.removed)
            return p + delta;
        return c.position;
    };
    try {
        TextViewAccessible::announceChange(q, c);
    } catch (const std::bad_alloc &) {
        // An assistive tool misses this change; it reads the text again.
    }
    const int newAnchor = moved(anchor), newPos = moved(pos);

    // The top row stays on the text it showed.
    const int lineDelta = c.linesAdded - c.linesRemoved;
    if (everything) {
        top = {};
        widest = 0;
        q->horizontalScrollBar()->setValue(0);
    } else if (top.line > c.firstLine + c.linesRemoved) {
        top.line += lineDelta;
    } else if (top.line > c.firstLine) {
        top = {c.firstLine, 0};
    } else if (top.line == c.firstLine) {
        const int topPos = doc.lineStart(top.line) + top.start;
        // With the top row at 180 and the change at 120, inserting 10 bytes gives 190, while
        // deleting 80 gives max(120, 100) = 120. The result is taken back to a true row start
        // below.
        const int offset = c.position < topPos ? std::max(c.position, topPos + delta) : topPos;
        top.start = offset - doc.lineStart(top.line);
    }
    top.line = std::clamp(top.line, 0, doc.lineCount() - 1);
    top.start = wrap.rowStart(top.line, std::clamp(top.start, 0, doc.lineLength(top.line)));
    // Reset before updateScrollBars, which may ask for the last page and would otherwise get the
    // one of the old text.
    lastTop.reset();
    decorations.invalidate();
    const Row oldTop = top;
    updateScrollBars();
    // An edit inside one line repaints from that line's row (to the bottom
    // when rows may flow on), not the whole view.
    if (!everything && c.linesAdded == 0 && c.linesRemoved == 0 && top == oldTop)
        updateRows(c.position, wrap.wrapping());
    else
        q->viewport()->update();
    scheduleIdle();
    // Kept on the text they were on. An edit is no move of the user's: the
    // undo step it belongs to goes on.
    if (ownEdit) {
        anchor = doc.clampPosition(newAnchor); // placed by the edit itself
        pos = doc.clampPosition(newPos);
    } else {
        place(newAnchor, newPos, true);
    }
}

void TextView::Impl::restartBlink() {
    caretOn = true;
    // The flash time covers a full on-and-off cycle, so the timer runs at half of it. With a time
    // of zero or without focus the timer is stopped.
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0 && q->hasFocus())
        blink.start(flash / 2, q);
    else
        blink.stop();
}

void TextView::Impl::scheduleIdle() {
    // A timer of zero fires once the event loop has no other events waiting. Unwrapped text needs
    // no refining, so none is started for it.
    if (wrap.wrapping())
        idle.start(0, q);
}

// ---- public interface -----------------------------------------------------------------

int TextView::anchor() const { return d->anchor; }
int TextView::position() const { return d->pos; }
int TextView::selectionStart() const { return std::min(d->anchor, d->pos); }
int TextView::selectionEnd() const { return std::max(d->anchor, d->pos); }
// Does not scroll; call ensureCaretVisible afterwards when the caret should be shown.
void TextView::setSelection(int anchor, int position) { d->setSelection(anchor, position); }
void TextView::ensureCaretVisible() { d->ensureVisible(d->pos); }
void TextView::selectAll() { d->setSelection(0, doc_.length()); }

// Replaces the selection, if there is one. The bytes are passed on as given; line breaks from a
// QString are converted by incomingBytes, not here.
void TextView::insertText(std::string_view bytes) { d->replaceSelection(bytes, EditKind::Other); }
void TextView::insertText(std::string_view bytes, EditKind kind) { d->replaceSelection(bytes, kind); }

bool TextView::wordWrap() const { return d->wordWrap; }

void TextView::setWordWrap(bool on) {
    if (d->wordWrap == on)
        return;
    d->wordWrap = on;
    // The caret's row keeps its place on the screen when it is shown there.
    const int caretIndex = d->screenIndex(d->rowOf(d->pos), d->rowsPerPage());
    const int topPos = doc_.lineStart(d->top.line) + d->top.start;
    setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    // A width of 0 switches wrapping off, hence the lower bound of 1 when it is on in a very
    // narrow window.
    d->wrap.setWidth(on ? std::max<qreal>(1, viewport()->width() - 2 * Impl::Margin) : 0);
    d->cache.clear();
    d->lastTop.reset();
    horizontalScrollBar()->setValue(0);
    d->top = d->rowOf(topPos);
    d->updateScrollBars();
    if (caretIndex >= 0)
        d->setTop(d->walk(d->rowOf(d->pos), -caretIndex));
    d->ensureVisible(d->pos);
    d->scheduleIdle();
    viewport()->update();
}

bool TextView::showBlanks() const { return d->showBlanks; }

void TextView::setShowBlanks(bool on) {
    if (d->showBlanks == on)
        return;
    d->showBlanks = on;
    viewport()->update();
}

bool TextView::hideSelection() const { return d->hideSelection; }

void TextView::setHideSelection(bool on) {
    d->hideSelection = on;
    viewport()->update();
}

void TextView::setTextColor(const QColor &color) {
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    // The palette change comes back through changeEvent, which asks for the repaint.
    setPalette(p);
}

void TextView::scrollLines(int lines) { d->scrollRows(lines); }

QRect TextView::caretRect(int pos) const { return d->caretRect(pos); }
int TextView::positionAt(QPoint point, bool *exact) const { return d->positionAt(point, exact); }

// Gives one range of document positions for each row shown, counting a partly visible last row:
// 610 pixels at 20 a row make 31. For an unwrapped long line the range covers just the pieces
// between the left and right edges of the viewport.
std::vector<TextView::VisibleRun> TextView::visibleRuns() const {
    std::vector<VisibleRun> runs;
    Impl::Row r = d->top;
    const int rows = static_cast<int>(std::ceil(viewport()->height() / d->rowHeight()));
    for (int i = 0; i < std::max(rows, 1); ++i) {
        const int base = doc_.lineStart(r.line);
        if (!d->wrap.wrapping() && d->wrap.isLong(r.line)) {
            // Turns the viewport's left edge into the x measure of the wrap model, the reverse of
            // xOrigin.
            const qreal x0 = horizontalScrollBar()->value() - Impl::Margin;
            const auto pieces = d->wrap.piecesIn(r.line, x0, x0 + viewport()->width());
            if (!pieces.empty())
                runs.push_back({base + pieces.front().start, base + pieces.back().end});
        } else {
            runs.push_back({base + r.start, base + d->rowEnd(r)});
        }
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
    // Puts back the selection kept with the undo step, which replaceRange stored as it was before
    // the edit. When there was nothing to undo, the caret and the scroll position stay.
    if (r.done)
        d->setSelection(r.anchor, r.position), ensureCaretVisible();
}

void TextView::redo() {
    const UndoResult r = doc_.redo();
    if (r.done)
        d->setSelection(r.anchor, r.position), ensureCaretVisible();
}

long long TextView::laidOutCharacters() const { return d->cache.laidOutCharacters(); }
long long TextView::measuredCharacters() const { return d->wrap.measuredBytes(); }

// Does in one blocking run what timerEvent does in slices. An idle timer still running finds
// nothing left at its next tick and stops itself.
void TextView::finishIdleWork() {
    while (d->wrap.refine(1 << 20)) {
    }
    d->lastTop.reset();
    d->updateScrollBars();
}

// ---- events ------------------------------------------------------------------------------

void TextView::resizeEvent(QResizeEvent *e) {
    QAbstractScrollArea::resizeEvent(e);
    if (d->wordWrap) {
        // The top row is remembered as a document position, since a new width moves the row
        // starts. Without wrapping the width does not affect the rows, and the layouts are kept.
        const int topPos = doc_.lineStart(d->top.line) + d->top.start;
        d->wrap.setWidth(std::max<qreal>(1, viewport()->width() - 2 * Impl::Margin));
        d->cache.clear();
        d->top = d->rowOf(topPos);
        d->scheduleIdle();
    }
    // Needed in both modes, because the height decides how many rows make a page.
    d->lastTop.reset();
    d->updateScrollBars();
}

void TextView::changeEvent(QEvent *e) {
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        // Same order as for a resize: note the position, change the measures, then find its row
        // again. widest was measured in the old font, so it starts from zero.
        const int topPos = doc_.lineStart(d->top.line) + d->top.start;
        d->wrap.setFont(font());
        d->cache.setFont(CharAdvances::layoutFont(font()), d->wrap.advances().tabStop());
        d->widest = 0;
        d->lastTop.reset();
        d->top = d->rowOf(topPos);
        d->decorations.invalidate();
        d->updateScrollBars();
        viewport()->update();
    } else if (e->type() == QEvent::PaletteChange) {
        viewport()->update();
    }
}

// Repaints instead of shifting pixels. xOrigin reads the horizontal bar directly, so there is no
// offset to update here.
void TextView::scrollContentsBy(int, int) { viewport()->update(); }

void TextView::timerEvent(QTimerEvent *e) {
    if (e->timerId() == d->blink.timerId()) {
        d->caretOn = !d->caretOn;
        // Two pixels are added on each side, so that parts of the caret drawn beside its one-pixel
        // rectangle are repainted too.
        viewport()->update(d->caretRect(d->pos).adjusted(-2, 0, 2, 0));
    } else if (e->timerId() == d->idle.timerId()) {
        // A slice of wrapping at a time, so the window stays responsive.
        if (!d->wrap.refine(64 * 1024)) {
            d->idle.stop();
            d->lastTop.reset();
            d->updateScrollBars();
        }
    } else if (e->timerId() == d->scrollBarsDue.timerId()) {
        // Stopped at its first tick, so the repeating timer acts once for each start.
        d->scrollBarsDue.stop();
        d->updateScrollBars();
    } else if (e->timerId() == d->autoScroll.timerId()) {
        // Repeats with the last mouse point, so the selection can go on growing while the pointer
        // is held still.
        d->extendMouseSelection(d->lastMouse);
    } else {
        QAbstractScrollArea::timerEvent(e);
    }
}

void TextView::focusInEvent(QFocusEvent *e) {
    QAbstractScrollArea::focusInEvent(e);
    d->restartBlink();
    // The whole viewport, not just the caret, since selectionShown depends on the focus when
    // hideSelection is set.
    viewport()->update();
}

void TextView::focusOutEvent(QFocusEvent *e) {
    QAbstractScrollArea::focusOutEvent(e);
    d->blink.stop();
    d->caretOn = false;
    viewport()->update();
}

// Returning false makes QWidget deliver Tab and Shift+Tab as ordinary key presses instead of
// moving the focus.
bool TextView::focusNextPrevChild(bool) {
    // Tab belongs to the text.
    return false;
}

void TextView::contextMenuEvent(QContextMenuEvent *e) {
    // The owner opens its popup menu on the right button's release; the
    // context-menu key opens nothing.
    e->accept();
}
