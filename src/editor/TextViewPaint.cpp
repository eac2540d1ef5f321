// Painting: only the rows on the screen, each through its cached layout.
#include "editor/RowMarks.h"
#include "editor/ScreenChars.h"
#include "editor/TextViewPrivate.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPolygonF>
#include <QScrollBar>
#include <QStyle>
#include <QtMath>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Formats {
    QTextCharFormat selection;
    QTextCharFormat link;
    QTextCharFormat match;
};

// The parts of [from, to) inside layout text [start, end) as format ranges.
void addRange(QList<QTextLayout::FormatRange> &out, int from, int to, int start, int end,
              const QTextCharFormat &format, const LayoutCache::OffsetMap &map) {
    const int a = std::max(from, start);
    const int b = std::min(to, end);
    if (a < b) {
        const int ua = map.unit(a - start), ub = map.unit(b - start);
        out.append({ua, ub - ua, format});
    }
}

// A wavy underline from x1 to x2 whose middle is at y, in the painter's
// pen. Drawn over the text rather than given to the layout as a format: a
// layout draws itself once more for every range that changes its underline,
// which would make each misspelt word cost as much as its whole row. A strip
// of the wave is drawn once and its pixels copied under each word: stroking
// a polyline for each made a screenful of misspelt words cost a repaint a
// fifth more.
void paintWave(QPainter &painter, qreal x1, qreal x2, qreal y) {
    constexpr int step = 2;
    constexpr int amplitude = 1;
    constexpr int stripWidth = 512;
    constexpr int stripHeight = 2 * amplitude + 2;
    // The strip is drawn where the wave's top falls within its first pixel,
    // so that it shows as a polyline drawn at y would.
    const int top = qFloor(y - amplitude);
    const int quarter = std::clamp(static_cast<int>((y - amplitude - top) * 4), 0, 3);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QColor colour = painter.pen().color();
    // One strip for each quarter of a pixel the rows' baselines fall on.
    static QPixmapCache::Key keys[4];
    static QColor keyColour;
    static qreal keyRatio = 0;
    if (keyColour != colour || keyRatio != ratio) {
        for (QPixmapCache::Key &key : keys)
            QPixmapCache::remove(key);
        keyColour = colour;
        keyRatio = ratio;
    }
    QPixmap strip;
    if (!QPixmapCache::find(keys[quarter], &strip)) {
        strip = QPixmap(QSize(stripWidth, stripHeight) * ratio);
        strip.setDevicePixelRatio(ratio);
        strip.fill(Qt::transparent);
        QPainter p(&strip);
        p.setPen(QPen(colour, 1));
        QPolygonF wave;
        for (int x = 0; x <= stripWidth; x += step)
            wave << QPointF(x, quarter / 4.0 + ((x / step) % 2 ? 2 * amplitude : 0));
        p.drawPolyline(wave);
        p.end();
        keys[quarter] = QPixmapCache::insert(strip);
    }
    // Whole pixels: the raster engine copies the strip's pixels there, and
    // would blend a strip placed between pixels.
    const int right = qRound(x2);
    for (int left = qRound(x1); left < right; left += stripWidth) {
        const int width = std::min(stripWidth, right - left);
        painter.drawPixmap(QPointF(left, top), strip, QRectF(0, 0, width * ratio, stripHeight * ratio));
    }
}

} // namespace

void TextView::paintEvent(QPaintEvent *e) {
    QPainter painter(viewport());
    const QPalette &pal = palette();
    painter.setPen(pal.color(QPalette::Text));
    painter.setClipRect(e->rect());

    if (!d->decorations.empty())
        d->decorations.update(doc_, visibleRuns());

    Formats formats;
    formats.selection.setBackground(pal.brush(QPalette::Highlight));
    formats.selection.setForeground(pal.brush(QPalette::HighlightedText));
    formats.link.setForeground(pal.color(QPalette::Link));
    formats.link.setFontUnderline(true);
    formats.link.setUnderlineColor(pal.color(QPalette::Link));
    formats.match.setBackground(QColor(255, 225, 120));
    const QPen wavePen(Qt::red, 1);
    QColor currentLine = pal.color(QPalette::Highlight);
    currentLine.setAlpha(32); // faint, over the base colour
    // The underline's middle below the baseline.
    const qreal waveBelow = std::max<qreal>(2, QFontMetricsF(font()).underlinePos() + 1);
    struct Wave {
        int from, to; // offsets in the layout
        auto operator<=>(const Wave &) const = default;
    };
    std::vector<Wave> waves;

    const bool showSelection = d->selectionShown();
    const int selFrom = d->caret.from();
    const int selTo = d->caret.to();
    const bool showCaret = (hasFocus() && d->blink.on) || !d->preedit.text.isEmpty();
    const Impl::Row caretRow = d->rowOf(d->caret.pos());
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    const qreal rowHeight = d->rowHeight();
    const qreal x0 = d->xOrigin();
    const qreal viewWidth = viewport()->width();
    const qreal scrollX = horizontalScrollBar()->value() - Impl::Margin;
    const bool unwrapped = !d->wrap.wrapping();
    qreal widest = 0; // of the lines painted, for the horizontal scroll bar
    const rowmarks::Colours markColours(pal);
    const rowmarks::LineEnds *lineEnds = nullptr;
    if (d->display.showBlanks) {
        if (!d->lineEndLabels)
            d->lineEndLabels.emplace(font());
        lineEnds = &*d->lineEndLabels;
    }
    const qreal clipLeft = e->rect().left();
    const qreal clipRight = e->rect().right() + 1;
    rowmarks::MarkBatch markBatch;
    std::string rowBytes; // of the row being marked, read once for all its marks

    Impl::Row r = d->scroll.top;
    const qreal bottom = std::min<qreal>(viewport()->height(), e->rect().bottom() + 1);
    for (qreal y = 0; y < bottom; y += rowHeight) {
        const int base = doc_.lineStart(r.line);
        const int lineLength = doc_.lineLength(r.line);
        const int rowEnd = d->rowEnd(r);
        const bool lastRowOfLine = rowEnd == lineLength;
        // The layouts that make up this row: itself, or the visible pieces
        // of a long unwrapped line.
        std::vector<WrapModel::Piece> pieces;
        if (unwrapped && d->wrap.isLong(r.line)) {
            pieces = d->wrap.piecesIn(r.line, scrollX, scrollX + viewWidth);
            widest = std::max(widest, d->wrap.longLineWidth(r.line));
        } else {
            pieces.push_back({r.start, rowEnd, 0});
        }
        if (y + rowHeight > e->rect().top()) {
            if (d->display.highlightCurrentLine && r.line == caretRow.line)
                painter.fillRect(QRectF(0, y, viewWidth, rowHeight), currentLine);
            for (const WrapModel::Piece &piece : pieces) {
                const bool preeditHere = !d->preedit.text.isEmpty() && r == caretRow && d->caret.pos() - base >= piece.start &&
                                         d->caret.pos() - base <= piece.end;
                std::unique_ptr<QTextLayout> own;
                QTextLayout *layout;
                static const LayoutCache::Marks noMarks;
                const LayoutCache::Marks *marks = &noMarks;
                LayoutCache::OffsetMap ownMap;
                const LayoutCache::OffsetMap *map = &ownMap;
                if (preeditHere) {
                    own = d->cache.makeLayout(r.line, piece.start, piece.end, nullptr, &ownMap);
                    own->setPreeditArea(ownMap.unit(d->caret.pos() - base - piece.start), d->preedit.text);
                    own->beginLayout();
                    QTextLine line = own->createLine();
                    line.setLineWidth(1e7);
                    own->endLayout();
                    layout = own.get();
                } else {
                    layout = d->cache.layout(r.line, piece.start, piece.end, &marks, &map);
                }
                QList<QTextLayout::FormatRange> ranges;
                rowmarks::addControlFormats(ranges, *marks, 0, map->unit(piece.end - piece.start), markColours.control);
                waves.clear();
                for (const Decoration &deco : d->decorations.found()) {
                    if (deco.style != DecorationStyle::Wavy) {
                        addRange(ranges, deco.start - base, deco.start + deco.length - base, piece.start, piece.end,
                                 deco.style == DecorationStyle::Match ? formats.match : formats.link, *map);
                        continue;
                    }
                    const int a = std::max(deco.start - base, piece.start);
                    const int b = std::min(deco.start + deco.length - base, piece.end);
                    if (a < b)
                        waves.push_back({a - piece.start, b - piece.start});
                }
                if (showSelection)
                    addRange(ranges, selFrom - base, selTo - base, piece.start, piece.end, formats.selection, *map);
                const QPointF at(x0 + piece.x, y);
                layout->draw(&painter, at, ranges);
                if (!waves.empty()) {
                    // A layout's width is the sum of its characters' advances
                    // (see CharAdvances): the waves are placed by one walk over
                    // the bytes instead of asking the layout, which walks all
                    // its items for each place asked. Only the waves within
                    // the painted area are drawn.
                    const QTextLine line = layout->lineAt(0);
                    const qreal waveY = at.y() + line.y() + line.ascent() + waveBelow;
                    const CharAdvances &advances = d->wrap.advances();
                    std::sort(waves.begin(), waves.end());
                    // (A UTF-8 row asks its layout: its bytes are no characters.)
                    const std::string bytes = preeditHere || !map->unitOf.empty()
                                                  ? std::string()
                                                  : doc_.text(base + piece.start, waves.back().to);
                    qreal x = at.x();
                    int offset = 0;
                    auto xAt = [&](int to) {
                        if (bytes.empty())
                            return at.x() + line.cursorToX(map->unit(to));
                        for (; offset < to; ++offset) {
                            const auto b = static_cast<unsigned char>(bytes[size_t(offset)]);
                            x = b == '\t' ? at.x() + advances.afterTab(x - at.x()) : x + advances.advance(b);
                        }
                        return x;
                    };
                    painter.save();
                    painter.setPen(wavePen);
                    for (const Wave &wave : waves) {
                        if (wave.from < offset)
                            continue; // the same word again, from the next row
                        const qreal from = xAt(wave.from);
                        const qreal to = xAt(wave.to);
                        if (from > e->rect().right() + 1)
                            break;
                        if (to >= e->rect().left())
                            paintWave(painter, from, to, waveY);
                    }
                    painter.restore();
                }
                const QTextLine textLine = layout->lineAt(0);
                const bool lineEndHere = lineEnds && lastRowOfLine && piece.end == lineLength;
                // The marks are placed by one walk over the row's bytes.
                std::string_view rowView;
                if (!preeditHere && map->unitOf.empty() && (lineEndHere || (!marks->empty() && d->display.showBlanks) ||
                                     std::any_of(marks->begin(), marks->end(), [](const LayoutCache::Mark &m) {
                                         return screenchars::isControl(m.byte);
                                     }))) {
                    rowBytes.resize(size_t(piece.end - piece.start));
                    doc_.copyTo(base + piece.start, piece.end - piece.start, rowBytes.data());
                    rowView = rowBytes;
                }
                rowmarks::XWalk xs(textLine, at.x(), rowView, d->wrap.advances());
                if (!marks->empty())
                    markBatch.add(xs, y, rowHeight, clipLeft, clipRight, *marks, d->display.showBlanks);
                if (unwrapped && pieces.size() == 1 && !d->wrap.isLong(r.line))
                    widest = std::max(widest, layout->lineAt(0).naturalTextWidth());
                if (showSelection && lastRowOfLine && piece.end == lineLength && selFrom <= base + lineLength &&
                    selTo > base + lineLength) {
                    // The selected line break, as a space's width.
                    const qreal x = at.x() + layout->lineAt(0).naturalTextWidth();
                    painter.fillRect(QRectF(x, y, d->wrap.advances().advance(' '), rowHeight), pal.brush(QPalette::Highlight));
                }
                if (lineEndHere)
                    markBatch.addLineEnd(
                        lineEnds->place(xs.at(map->unit(piece.end - piece.start)), y, rowHeight, rowmarks::lineEndOf(doc_, r.line)));
                if (showCaret && r == caretRow) {
                    const int offset = d->caret.pos() - base - piece.start;
                    const bool inPiece = offset >= 0 && (offset < piece.end - piece.start ||
                                                          (offset == piece.end - piece.start && piece.end == rowEnd));
                    if (inPiece) {
                        const int cursor = map->unit(offset) + (preeditHere ? d->preedit.cursor : 0);
                        markBatch.flush(painter, markColours, lineEnds); // the caret over the marks
                        layout->drawCursor(&painter, at, cursor, cursorWidth);
                    }
                }
                if (d->mouse.dropPos >= base + piece.start && d->mouse.dropPos <= base + piece.end &&
                    d->rowOf(d->mouse.dropPos) == r) {
                    markBatch.flush(painter, markColours, lineEnds);
                    layout->drawCursor(&painter, at, map->unit(d->mouse.dropPos - base - piece.start), cursorWidth);
                }
            }
        }
        if (!d->wrap.nextRow(r.line, r.start))
            break;
    }
    markBatch.flush(painter, markColours, lineEnds);
    d->cache.trim();
    // The scroll bars change after painting, never during it.
    if (unwrapped)
        d->noteWidth(widest);
}
