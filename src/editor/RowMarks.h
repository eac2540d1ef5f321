#pragma once
// What a row's text alone does not show: a frame around each control byte
// (always), and on request a dot on each blank, an arrow across each tab and
// a mark after each line that tells its line break. Painted over the rows on
// the screen only; nothing here changes a width or a position.

#include "editor/CharAdvances.h"
#include "editor/LayoutCache.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPointF>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QStaticText>
#include <QTextLayout>

#include <string_view>

class QPainter;
class QPalette;
class TextDocument;

namespace rowmarks {

enum class LineEnd { None, CrLf, Lf, Cr };
// The break that ends a line (none for the last line).
LineEnd lineEndOf(const TextDocument &doc, int line);

struct Colours {
    QColor control; // control bytes: apart from the text
    QColor faint;   // blanks, tabs and line ends
    explicit Colours(const QPalette &palette);
};

// The x of offsets in a layout, asked in increasing order. Given the
// layout's bytes, it adds up their advances as it goes (a layout is as wide
// as the sum of its characters' advances); without them it asks the layout,
// which walks its text from the start for each offset asked.
class XWalk {
public:
    XWalk(const QTextLine &line, qreal x0, std::string_view bytes, const CharAdvances &advances)
        : line_(line), x0_(x0), x_(x0), bytes_(bytes), advances_(advances) {}
    qreal at(int offset);

private:
    const QTextLine &line_;
    qreal x0_, x_;
    int offset_ = 0;
    std::string_view bytes_;
    const CharAdvances &advances_;
};

// The letters that stand for control bytes, in their colour (put before the
// selection's range, which then wins).
void addControlFormats(QList<QTextLayout::FormatRange> &ranges, const LayoutCache::Marks &marks, int from, int to,
                       const QColor &colour);

// The three line-end labels in a small font, laid out once for a font.
class LineEnds {
public:
    explicit LineEnds(const QFont &font);
    struct Label {
        QPointF at; // the text's top left
        LineEnd end;
    };
    // The label of a line break whose left edge is at x, in a row at y.
    Label place(qreal x, qreal y, qreal height, LineEnd end) const;
    // Labels in the small font and the colour given; the painter's font
    // and pen are as they were.
    void paint(QPainter &painter, const QList<Label> &labels, const QColor &colour) const;

private:
    QFont small_;
    qreal textHeight_;
    QStaticText crLf_, lf_, cr_;
};

// The marks of the rows painted, gathered row by row and drawn in one call
// for each kind (frames, dots, arrows) when flushed: one call a mark cost
// more than drawing the marks. Flushed before anything that is drawn over
// them (the caret) and at the end of the paint.
class MarkBatch {
public:
    // Gathers the marks of a layout that xs walks; row top y and height;
    // the blanks and tabs only when asked. Marks outside [left, right] are
    // left out.
    void add(XWalk &xs, qreal y, qreal height, qreal left, qreal right, const LayoutCache::Marks &marks, bool blanks);
    void addLineEnd(const LineEnds::Label &label) { lineEnds_.append(label); }
    // Draws what was gathered (the line ends with labels) and forgets it;
    // the painter's pen and brush are as they were.
    void flush(QPainter &painter, const Colours &colours, const LineEnds *labels);

private:
    void addDot(const QRectF &dot);
    QList<QRectF> frames_; // control bytes
    QList<QRect> dots_;    // blanks, in rows top down, each row left to right
    QList<QLineF> arrows_; // tabs: three lines each
    QList<LineEnds::Label> lineEnds_;
};

} // namespace rowmarks
