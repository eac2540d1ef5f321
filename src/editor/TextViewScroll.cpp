// Scrolling: the top row, the scroll bars and the widest line seen. The
// functions here are the only ones that write the view's scroll state.
#include "editor/TextViewPrivate.h"

#include <QScrollBar>

#include <algorithm>
#include <climits>

TextView::Impl::Row TextView::Impl::lastPageTop() {
    if (!scroll.lastTop) {
        const int last = doc.lineCount() - 1;
        const Row end{last, wrap.rowStart(last, doc.lineLength(last))};
        scroll.lastTop = walk(end, -(rowsPerPage() - 1));
    }
    return *scroll.lastTop;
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
    if (below < rowsPerPage() - 1)
        r = walk(probe, -(rowsPerPage() - 1));
    if (r == scroll.top)
        return;
    scroll.top = r;
    ++scroll.settingBars;
    q->verticalScrollBar()->setValue(scrollValue(scroll.top));
    --scroll.settingBars;
    q->viewport()->update();
}

void TextView::Impl::scrollRows(int rows) { setTop(walk(scroll.top, rows)); }

void TextView::Impl::scrollSideways(int pixels) {
    QScrollBar *h = q->horizontalScrollBar();
    h->setValue(h->value() + pixels);
}

int TextView::Impl::scrollValue(const Row &r) const {
    if (scroll.unit == 1)
        return r.line;
    const long long length = std::max(1, doc.lineLength(r.line));
    return static_cast<int>(static_cast<long long>(r.line) * scroll.unit + static_cast<long long>(r.start) * scroll.unit / length);
}

TextView::Impl::Row TextView::Impl::rowForScrollValue(int value) {
    const int line = std::clamp(value / scroll.unit, 0, doc.lineCount() - 1);
    const long long part = value - static_cast<long long>(line) * scroll.unit;
    const int offset = static_cast<int>(part * doc.lineLength(line) / scroll.unit);
    return {line, wrap.rowStart(line, offset)};
}

void TextView::Impl::updateScrollBars() {
    ++scroll.settingBars;
    const int lines = doc.lineCount();
    QScrollBar *v = q->verticalScrollBar();
    if (!wrap.wrapping()) {
        scroll.unit = 1;
        v->setRange(0, std::max(0, lines - rowsPerPage()));
        v->setPageStep(rowsPerPage());
        v->setSingleStep(1);
    } else {
        // A line counts as scroll.unit steps, its part shown by the offset of
        // the scroll.top row; a long line scrolls smoothly this way.
        scroll.unit = static_cast<int>(std::clamp<long long>(INT_MAX / (lines + 1LL), 1, 1 << 16));
        // The exact end when the last line's rows are known; otherwise the
        // end of the last line, corrected once its rows are known.
        const int max = wrap.isCheap(lines - 1) ? scrollValue(lastPageTop())
                                                 : static_cast<int>((lines - 1LL) * scroll.unit + scroll.unit - 1);
        v->setRange(0, max);
        const qreal charsPerRow = std::max<qreal>(1, wrap.width() / wrap.advances().averageAdvance());
        const qreal rowsPerLine = std::max<qreal>(1, doc.length() / qreal(lines) / charsPerRow);
        v->setPageStep(std::max(1, static_cast<int>(rowsPerPage() * scroll.unit / rowsPerLine)));
        v->setSingleStep(std::max(1, static_cast<int>(scroll.unit / rowsPerLine)));
    }
    v->setValue(scrollValue(scroll.top));

    QScrollBar *h = q->horizontalScrollBar();
    if (wrap.wrapping()) {
        h->setRange(0, 0);
    } else {
        const int width = q->viewport()->width();
        h->setRange(0, std::max(0, static_cast<int>(scroll.widest + 2 * Margin + 2) - width));
        h->setPageStep(width);
        h->setSingleStep(20);
    }
    --scroll.settingBars;
}

void TextView::Impl::ensureVisible(int position) {
    const Row r = rowOf(position);
    if (r < scroll.top)
        setTop(r);
    else if (screenIndex(r, rowsPerPage()) < 0)
        setTop(walk(r, -(rowsPerPage() - 1)));
    if (wrap.wrapping())
        return;
    const qreal x = xOf(r, offsetIn(r.line, position));
    QScrollBar *h = q->horizontalScrollBar();
    const int width = q->viewport()->width();
    if (x + 2 * Margin > scroll.widest) {
        scroll.widest = x + 2 * Margin;
        updateScrollBars();
    }
    if (x < h->value())
        h->setValue(static_cast<int>(std::max<qreal>(0, x - width / 4.0)));
    else if (x + 2 * Margin > h->value() + width)
        h->setValue(static_cast<int>(x + 2 * Margin - width + width / 4.0));
}

void TextView::Impl::scheduleIdle() {
    if (wrap.wrapping())
        idle.start(0, q);
}

void TextView::Impl::rowsChanged() {
    scroll.lastTop.reset();
    updateScrollBars();
}

void TextView::Impl::keepTopThrough(const TextChange &c, bool everything) {
    Row &top = scroll.top;
    const int delta = c.inserted - c.removed;
    const int lineDelta = c.linesAdded - c.linesRemoved;
    if (everything) {
        top = {};
        scroll.widest = 0;
        q->horizontalScrollBar()->setValue(0);
    } else if (top.line > c.firstLine + c.linesRemoved) {
        top.line += lineDelta;
    } else if (top.line > c.firstLine) {
        top = {c.firstLine, 0};
    } else if (top.line == c.firstLine) {
        const int topPos = doc.lineStart(top.line) + top.start;
        const int offset = c.position < topPos ? std::max(c.position, topPos + delta) : topPos;
        top.start = offset - doc.lineStart(top.line);
    }
    top.line = std::clamp(top.line, 0, doc.lineCount() - 1);
    top.start = wrap.rowStart(top.line, std::clamp(top.start, 0, doc.lineLength(top.line)));
}

qreal TextView::Impl::wrapWidth() const {
    return display.wordWrap ? std::max<qreal>(1, q->viewport()->width() - 2 * Margin) : 0;
}

void TextView::Impl::relayout(const QFont *newFont) {
    const int topPos = doc.lineStart(scroll.top.line) + scroll.top.start;
    if (newFont) {
        wrap.setFont(*newFont);
        cache.setFont(CharAdvances::layoutFont(*newFont), wrap.advances().tabStop());
        scroll.widest = 0; // measured in the old font
        lineEndLabels.reset();
    }
    wrap.setWidth(wrapWidth());
    cache.clear();
    // The decorations stay: they follow the text, and rows that now cover
    // other text are asked about again by themselves.
    scroll.top = rowOf(topPos);
    scheduleIdle();
    rowsChanged();
    q->viewport()->update();
}

void TextView::Impl::switchWrap(bool on) {
    display.wordWrap = on;
    // The caret's row keeps its place on the screen when it is shown there.
    const int caretIndex = screenIndex(rowOf(caret.pos()), rowsPerPage());
    q->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    q->horizontalScrollBar()->setValue(0);
    relayout();
    if (caretIndex >= 0)
        setTop(walk(rowOf(caret.pos()), -caretIndex));
    ensureVisible(caret.pos());
}

void TextView::Impl::noteWidth(qreal width) {
    if (width <= scroll.widest)
        return;
    scroll.widest = width;
    if (!wrap.wrapping())
        scroll.barsDue.start(0, q);
}

void TextView::Impl::scrollBarAction(int action) {
    // Steps move by visual rows, not by scroll-bar units.
    int rows = 0;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: rows = 1; break;
    case QAbstractSlider::SliderSingleStepSub: rows = -1; break;
    case QAbstractSlider::SliderPageStepAdd: rows = rowsPerPage(); break;
    case QAbstractSlider::SliderPageStepSub: rows = -rowsPerPage(); break;
    default: return;
    }
    scrollRows(rows);
    ++scroll.settingBars;
    q->verticalScrollBar()->setSliderPosition(scrollValue(scroll.top));
    --scroll.settingBars;
}

void TextView::Impl::scrollBarMoved(int value) {
    if (!scroll.settingBars)
        setTop(rowForScrollValue(value));
}

void TextView::Impl::idleSlice() {
    // A slice of wrapping at a time, so the window stays responsive.
    if (!wrap.refine(64 * 1024)) {
        idle.stop();
        rowsChanged();
    }
}

void TextView::Impl::scrollBarsDue() {
    scroll.barsDue.stop();
    updateScrollBars();
}
