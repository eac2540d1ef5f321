// The line-number margin and the caret's line highlighted: what the view
// shows beside and behind the text, at no cost that grows with the text.
#include "editor/LineNumberMargin.h"
#include "editor/TextViewPrivate.h"

#include <algorithm>
#include <cmath>

bool TextView::lineNumbers() const { return d->lineNumbers != nullptr; }

void TextView::setLineNumbers(bool on) {
    if (on == lineNumbers())
        return;
    if (on) {
        d->lineNumbers = new LineNumberMargin(*this);
        d->lineNumbers->onWidthChange = [this](int width) { setViewportMargins(width, 0, 0, 0); };
        setViewportMargins(d->lineNumbers->neededWidth(), 0, 0, 0);
        d->lineNumbers->place();
        d->lineNumbers->show();
    } else {
        delete d->lineNumbers;
        d->lineNumbers = nullptr;
        setViewportMargins(0, 0, 0, 0);
    }
    viewport()->update();
}

bool TextView::highlightCurrentLine() const { return d->display.highlightCurrentLine; }

void TextView::setHighlightCurrentLine(bool on) {
    if (d->display.highlightCurrentLine == on)
        return;
    d->display.highlightCurrentLine = on;
    viewport()->update();
}

void TextView::Impl::updateCurrentLines(int from, int to) {
    const int a = doc.lineOf(from), b = doc.lineOf(to);
    if (a == b)
        return;
    // One walk over the rows shown: those of either line are repainted
    // (the rows the caret left and entered are already).
    Row r = scroll.top;
    const int count = rowsPerPage() + 1;
    const int height = static_cast<int>(std::ceil(rowHeight())) + 1;
    for (int i = 0; i < count; ++i) {
        if (r.line == a || r.line == b)
            q->viewport()->update(QRect(0, static_cast<int>(i * rowHeight()), q->viewport()->width(), height));
        if (r.line > std::max(a, b) || !wrap.nextRow(r.line, r.start))
            break;
    }
}

std::vector<TextView::ScreenRow> TextView::screenRows() const {
    std::vector<ScreenRow> rows;
    Impl::Row r = d->scroll.top;
    const int count = d->rowsPerPage() + 1;
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        rows.push_back({r.line, r.start == 0});
        if (!d->wrap.nextRow(r.line, r.start))
            break;
    }
    return rows;
}

qreal TextView::rowHeight() const { return d->rowHeight(); }
