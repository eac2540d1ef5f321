/*
 * Finds the marks for control bytes, blanks, tabs and line breaks and paints them over text that
 * is already laid out. For each layout, MarkBatch::add walks the marks with an XWalk, turns
 * offsets into x positions and gathers shapes; flush then draws the gathered shapes kind by kind
 * and empties the lists. Line-end labels take a side path: LineEnds::place positions one,
 * addLineEnd stores it and flush hands the lot to LineEnds::paint. Marks must come in increasing
 * offset and rows from the top down, since both the walk and the merging of dots rely on that
 * order.
 */
#include "editor/RowMarks.h"

#include "editor/ScreenChars.h"
#include "text/TextDocument.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QRegion>

#include <algorithm>

namespace rowmarks {

// The last line is settled first, as no break follows it. For the others lineEnd is the offset of
// the break's first byte, so anything but '\n' there is a CR, and the byte after it tells CR LF
// from a lone CR.
LineEnd lineEndOf(const TextDocument &doc, int line) {
    if (line + 1 >= doc.lineCount())
        return LineEnd::None;
    const int at = doc.lineEnd(line);
    if (doc.byteAt(at) == '\n')
        return LineEnd::Lf;
    return doc.byteAt(at + 1) == '\n' ? LineEnd::CrLf : LineEnd::Cr;
}

namespace {
// Mixes each channel in whole numbers, rounding down, and drops alpha. With 80 percent of 0xC0
// over black, red is 192 * 80 / 100 = 153.
QColor blend(const QColor &a, const QColor &b, int percentOfA) {
    auto mix = [&](int x, int y) { return (x * percentOfA + y * (100 - percentOfA)) / 100; };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}
} // namespace

Colours::Colours(const QPalette &palette)
    : control(blend(QColor(0xC0, 0x20, 0xA0), palette.color(QPalette::Text), 80)),
      faint(blend(palette.color(QPalette::Text), palette.color(QPalette::Base), 35)) {}

// The range [from, to) is in the same offsets as the marks; the formats keep those offsets and are
// not shifted by from.
void addControlFormats(QList<QTextLayout::FormatRange> &ranges, const LayoutCache::Marks &marks, int from, int to,
                       const QColor &colour) {
    QTextCharFormat format;
    format.setForeground(colour);
    for (const LayoutCache::Mark &m : marks)
        if (screenchars::isControl(m.byte) && m.offset >= from && m.offset < to)
            ranges.append({m.offset, 1, format});
}

// The walk goes forward only: x_ belongs to offset_, so a smaller offset than the last one asked
// would get the later x. An offset past the bytes gets the x of their end.
qreal XWalk::at(int offset) {
    if (bytes_.empty())
        return x0_ + line_.cursorToX(offset);
    for (; offset_ < offset && offset_ < int(bytes_.size()); ++offset_) {
        const auto b = static_cast<unsigned char>(bytes_[size_t(offset_)]);
        // Tab stops are measured from the start of the layout, so x0_ is taken off before asking
        // for the stop and put back afterwards.
        x_ = b == '\t' ? x0_ + advances_.afterTab(x_ - x0_) : x_ + advances_.advance(b);
    }
    return x_;
}

void MarkBatch::add(XWalk &xs, qreal y, qreal height, qreal left, qreal right, const LayoutCache::Marks &marks,
                    bool blanks) {
    const qreal mid = y + height / 2;
    for (const LayoutCache::Mark &m : marks) {
        const bool control = screenchars::isControl(m.byte);
        if (!control && !blanks)
            continue;
        // Marks are in order, so the first one beyond the right edge ends the loop; the bytes
        // after it are not measured.
        const qreal x1 = xs.at(m.offset);
        if (x1 > right)
            break;
        const qreal x2 = xs.at(m.offset + 1);
        if (x2 < left)
            continue;
        if (control) {
            // The half pixel puts a pen of width 1 on whole pixels, inside the character's cell: a
            // cell from 0 to 8 gets a frame from 0.5 to 7.5.
            frames_.append(QRectF(x1 + 0.5, y + 1.5, std::max<qreal>(1, x2 - x1 - 1), height - 3));
        } else if (m.byte == ' ') {
            const qreal dot = std::max<qreal>(2, height / 9);
            addDot(QRectF((x1 + x2 - dot) / 2, mid - dot / 2, dot, dot));
        } else if (m.byte == '\t') {
            // In a row 16 high, a tab from 0 to 32 gets a shaft from 2 to 30 and a head 4 long.
            // For a very narrow tab the tip is kept at least 1 to the right of the shaft's start.
            const qreal head = std::min<qreal>(height / 4, (x2 - x1) / 2);
            const qreal left = x1 + 2, tip = std::max(left + 1, x2 - 2);
            arrows_.append(QLineF(left, mid, tip, mid));
            arrows_.append(QLineF(tip - head, mid - head, tip, mid));
            arrows_.append(QLineF(tip - head, mid + head, tip, mid));
        }
    }
}

// QRect's right and bottom are inclusive, hence the - 1 on both.
void MarkBatch::addDot(const QRectF &dot) {
    // The pixels a fill of the rectangle covers (its edges rounded).
    const QRect r(QPoint(qRound(dot.left()), qRound(dot.top())), QPoint(qRound(dot.right()) - 1, qRound(dot.bottom()) - 1));
    if (r.isEmpty())
        return;
    // A region takes its rectangles banded: those of a row side by side,
    // never touching (a dot that touches the last one joins it).
    if (!dots_.isEmpty()) {
        QRect &last = dots_.last();
        // Touching counts as joined: a dot starting at pixel 12 extends one that covers 10 to 11.
        // QRegion::setRects takes the list as it is, so an overlap left here would break its
        // rules.
        if (last.top() == r.top() && last.height() == r.height() && r.left() <= last.right() + 1 && r.left() >= last.left()) {
            last.setRight(std::max(last.right(), r.right()));
            return;
        }
    }
    dots_.append(r);
}

void MarkBatch::flush(QPainter &painter, const Colours &colours, const LineEnds *labels) {
    if (labels && !lineEnds_.isEmpty())
        labels->paint(painter, lineEnds_, colours.faint);
    // Without labels the gathered line ends are dropped, so they can't turn up in a later flush.
    lineEnds_.clear();
    if (frames_.isEmpty() && dots_.isEmpty() && arrows_.isEmpty())
        return;
    const QPen pen = painter.pen();
    const QBrush brush = painter.brush();
    if (!frames_.isEmpty()) {
        painter.setPen(QPen(colours.control, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRects(frames_.constData(), int(frames_.size()));
    }
    if (!dots_.isEmpty()) {
        // Many small squares of one colour: one fill through a clip of all
        // of them costs a fraction of a fill each.
        QRegion region;
        region.setRects(dots_.constData(), int(dots_.size()));
        painter.save();
        // Intersecting keeps the painter's present clip in force, so dots outside the area being
        // painted stay out.
        painter.setClipRegion(region, Qt::IntersectClip);
        painter.fillRect(region.boundingRect(), colours.faint);
        painter.restore();
    }
    if (!arrows_.isEmpty()) {
        painter.setPen(QPen(colours.faint, 1));
        painter.drawLines(arrows_.constData(), int(arrows_.size()));
    }
    painter.setPen(pen);
    painter.setBrush(brush);
    frames_.clear();
    dots_.clear();
    arrows_.clear();
}

namespace {
// A 10 point font gives 6.5; below about 7.7 points the floor of 5 applies.
QFont smallFont(QFont font) {
    font.setPointSizeF(std::max<qreal>(5, font.pointSizeF() * 0.65));
    return font;
}
// Preparing with the font lays the text out now; drawing with another font would lay it out again.
QStaticText label(const char *text, const QFont &font) {
    QStaticText out(QString::fromLatin1(text));
    out.setTextFormat(Qt::PlainText);
    out.prepare(QTransform(), font);
    return out;
}
} // namespace

// The members are built in the order of their declaration: small_ has to come first, as the height
// and the three labels are made from it.
LineEnds::LineEnds(const QFont &font)
    : small_(smallFont(font)), textHeight_(QFontMetricsF(small_).height()), crLf_(label("CRLF", small_)),
      lf_(label("LF", small_)), cr_(label("CR", small_)) {}

// Leaves a gap of 2 after the text and centres the label: 12 high in a row of 20, it starts 4
// below the row's top.
LineEnds::Label LineEnds::place(qreal x, qreal y, qreal height, LineEnd end) const {
    return {QPointF(x + 2, y + (height - textHeight_) / 2), end};
}

void LineEnds::paint(QPainter &painter, const QList<Label> &labels, const QColor &colour) const {
    const QFont font = painter.font();
    const QPen pen = painter.pen();
    painter.setFont(small_);
    painter.setPen(colour);
    for (const Label &label : labels) {
        if (label.end != LineEnd::None)
            painter.drawStaticText(label.at, label.end == LineEnd::CrLf ? crLf_ : label.end == LineEnd::Lf ? lf_ : cr_);
    }
    painter.setFont(font);
    painter.setPen(pen);
}

} // namespace rowmarks
