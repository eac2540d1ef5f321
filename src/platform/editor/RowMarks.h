#pragma once
// What a row's text alone does not show: a frame around each control byte
// (always), and on request a dot on each blank, an arrow across each tab and
// a mark after each line that tells its line break. Painted over the rows on
// the screen only; nothing here changes a width or a position.

#include "platform/editor/LayoutCache.h"

#include <QColor>
#include <QList>
#include <QTextLayout>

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

// The letters that stand for control bytes, in their colour (put before the
// selection's range, which then wins).
void addControlFormats(QList<QTextLayout::FormatRange> &ranges, const LayoutCache::Marks &marks, int from, int to,
                       const QColor &colour);

// The marks of a layout drawn at `at`, row height `height`; the blanks and
// tabs only when asked.
void paint(QPainter &painter, const QTextLine &line, QPointF at, qreal height, const LayoutCache::Marks &marks,
           bool blanks, const Colours &colours);

// The mark of a line break, its left edge at x.
void paintLineEnd(QPainter &painter, qreal x, qreal y, qreal height, LineEnd end, const QColor &colour);

} // namespace rowmarks
