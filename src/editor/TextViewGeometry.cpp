// Geometry: visual rows, x within a row, and where rows and positions are
// on the screen.
#include "editor/TextViewPrivate.h"

#include <QScrollBar>

#include <algorithm>
#include <cmath>

// Counts only whole rows: a viewport 100 pixels high with rows of 16 holds 6. A row cut off at the
// bottom is left out, which is why updateRows() and caretRect() look one row further. Never below
// 1, so a page move still goes somewhere in a tiny view.
int TextView::Impl::rowsPerPage() const {
    return std::max(1, static_cast<int>(q->viewport()->height() / rowHeight()));
}

qreal TextView::Impl::xOrigin() const { return Margin - q->horizontalScrollBar()->value(); }

TextView::Impl::Row TextView::Impl::rowOf(int position) {
    const int line = doc.lineOf(position);
    return {line, wrap.rowStart(line, offsetIn(line, position))};
}

// The result counts from the row's left edge, without margin or scrolling; caretRect() adds
// xOrigin(). A long line that is not wrapped is laid out in pieces, so only the piece holding the
// offset is laid out and its own x is added.
qreal TextView::Impl::xOf(const Row &r, int offset) {
    const LayoutCache::OffsetMap *map = nullptr;
    if (!wrap.wrapping() && wrap.isLong(r.line)) {
        const WrapModel::Piece piece = wrap.pieceAt(r.line, offset);
        QTextLayout *layout = cache.layout(r.line, piece.start, piece.end, nullptr, &map);
        return piece.x + layout->lineAt(0).cursorToX(map->unit(offset - piece.start));
    }
    QTextLayout *layout = cache.layout(r.line, r.start, rowEnd(r), nullptr, &map);
    return layout->lineAt(0).cursorToX(map->unit(offset - r.start));
}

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
    const LayoutCache::OffsetMap *map = nullptr;
    const QTextLine line = cache.layout(r.line, start, end, nullptr, &map)->lineAt(0);
    int offset = start + map->byte(line.xToCursor(x - base, onCharacter ? QTextLine::CursorOnCharacter
                                                                        : QTextLine::CursorBetweenCharacters));
    if (exact) {
        // Asked again by character, because the offset above may be rounded to the gap after the
        // character under x.
        const int unit = line.xToCursor(x - base, QTextLine::CursorOnCharacter);
        const int at = start + map->byte(unit);
        // The character's end: the next index that starts another byte.
        int next = unit + 1;
        // The bound keeps next inside the map. When byteOf is empty, the next unit is taken as the
        // next character.
        while (!map->byteOf.empty() && next < int(map->byteOf.size()) - 1 && map->byte(next) == map->byte(unit))
            ++next;
        *exact = at < end && x >= base + line.cursorToX(unit) && x < base + line.cursorToX(next);
    }
    // The end of a wrapped row is the start of the next one: stay on this row.
    if (wrap.wrapping() && offset == end && end < doc.lineLength(r.line) && end > r.start)
        offset = start + map->byte(map->unit(offset - start) - 1);
    return offset;
}

// Positive rows go down, negative ones up. The walk ends early at the first or last row of the
// text, so the result may be nearer than asked.
TextView::Impl::Row TextView::Impl::walk(Row r, int rows) {
    for (; rows > 0 && wrap.nextRow(r.line, r.start); --rows) {
    }
    for (; rows < 0 && wrap.prevRow(r.line, r.start); ++rows) {
    }
    return r;
}

TextView::Impl::Row TextView::Impl::rowOnScreen(int index, bool *past) {
    Row r = scroll.top;
    int i = 0;
    for (; i < index && wrap.nextRow(r.line, r.start); ++i) {
    }
    if (past)
        *past = i < index;
    return r;
}

// Gives -1 for a row above the top, below the last one looked at, or past the end of the text. The
// search costs at most maxRows steps, however far away r is.
int TextView::Impl::screenIndex(const Row &r, int maxRows) {
    if (r < scroll.top)
        return -1;
    Row cur = scroll.top;
    for (int i = 0; i < maxRows; ++i) {
        if (cur == r)
            return i;
        if (!wrap.nextRow(cur.line, cur.start))
            return -1;
    }
    return -1;
}

void TextView::Impl::updateRows(int position, bool toBottom) {
    const int index = screenIndex(rowOf(doc.clampPosition(position)), rowsPerPage() + 1);
    if (index < 0) {
        q->viewport()->update();
        return;
    }
    const int y = static_cast<int>(index * rowHeight());
    // The extra pixel makes up for y being cut to a whole number. With rows of 16.3 pixels, row 3
    // runs from 48.9 to 65.2; y is 48, and a height of 17 would end at 65, short of the row.
    const int height = toBottom ? q->viewport()->height() - y : static_cast<int>(std::ceil(rowHeight())) + 1;
    q->viewport()->update(QRect(0, y, q->viewport()->width(), height));
}

// In viewport coordinates, and empty when the position's row is not on the screen;
// inputMethodQuery() tests for that.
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
    // Rounded down, not toward zero: a point just above the viewport must give -1, not row 0.
    const int index = static_cast<int>(std::floor(p.y() / rowHeight()));
    const Row r = index < 0 ? walk(scroll.top, -1) : rowOnScreen(index, &past);
    const int offset = offsetAtX(r, p.x() - xOrigin(), exact, onCharacter);
    if (exact && (past || index < 0))
        *exact = false;
    // Below the last row the answer is the end of the text, whatever the point's x.
    return doc.lineStart(r.line) + (past ? doc.lineLength(r.line) : offset);
}
