/*
 * Draws a bar message as at most two wrapped lines and supplies the tooltip for what does not fit.
 * The line count, the shown lines, the elision test, the height and the painting all come from one
 * layout routine, so they agree for a given width. Nothing is cached: each request lays the text
 * out again, and a change of text, font or width needs no invalidation here.
 */
#include "platform/BarLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <climits>

TBarLabel::TBarLabel(QWidget *parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // The bar gives the width; the label never asks for the width of its
    // whole text, so a long message cannot widen the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

// Wraps the text line by line until it ends or limit is reached. With limit 2, the second line is
// tested when out holds one entry: if text remains beyond it, everything from its start is elided
// into it and cut becomes true. Empty text gives no lines.
QStringList TBarLabel::lines(int width, int limit, bool *cut) const {
    if (cut)
        *cut = false;
    QString text = QLabel::text();
    // QTextLayout breaks at the line separator character, not at a newline.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QStringList out;
    if (text.isEmpty())
        return out;
    // Callers subtract margins, so the width can arrive as zero or negative.
    width = std::max(width, 1);
    QTextLayout layout(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const int start = line.textStart();
        const int end = start + line.textLength();
        if (out.size() + 1 == limit && end < text.size()) {
            // The last line there is room for takes the rest, cut short.
            if (cut)
                *cut = true;
            // Simplifying turns the remaining line breaks into blanks, so the rest stays on one
            // line.
            QString rest = text.mid(start).simplified();
            out.append(fontMetrics().elidedText(rest, Qt::ElideRight, width));
            break;
        }
        QString piece = text.mid(start, end - start);
        piece.remove(QChar::LineSeparator);
        out.append(piece.trimmed());
    }
    layout.endLayout();
    return out;
}

int TBarLabel::LinesAt(int width) const { return int(lines(width, INT_MAX).size()); }

QStringList TBarLabel::ShownLines(int width) const { return lines(width, MaxLines); }

bool TBarLabel::Elided() const {
    bool cut = false;
    lines(contentsRect().width(), MaxLines, &cut);
    return cut;
}

// No repaint is needed, as the detail is read only when a tooltip is requested.
void TBarLabel::SetDetail(const QString &detail) { detail_ = detail; }

QString TBarLabel::ToolTipText() const {
    QStringList parts;
    if (Elided())
        parts.append(text());
    if (!detail_.isEmpty())
        parts.append(detail_);
    return parts.join(QLatin1Char('\n'));
}

int TBarLabel::lineHeight() const { return fontMetrics().lineSpacing(); }

// An empty text still counts as one line, so the bar keeps its height. Two lines of 15 pixels with
// margins of 2 above and below give 34.
int TBarLabel::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    const int n = std::max(1, int(ShownLines(width - m.left() - m.right()).size()));
    return n * lineHeight() + m.top() + m.bottom();
}

QSize TBarLabel::sizeHint() const {
    const QMargins m = contentsMargins();
    const int oneLine = fontMetrics().horizontalAdvance(text());
    return {oneLine + m.left() + m.right(), heightForWidth(oneLine + m.left() + m.right())};
}

QSize TBarLabel::minimumSizeHint() const {
    const QMargins m = contentsMargins();
    return {m.left() + m.right() + 1, lineHeight() + m.top() + m.bottom()};
}

// Returning true keeps the base class from handling the tooltip itself. The text is escaped before
// newlines become breaks; the other order would show the break tags as text.
bool TBarLabel::event(QEvent *event) {
    if (event->type() == QEvent::ToolTip) {
        const QString tip = ToolTipText();
        auto *help = static_cast<QHelpEvent *>(event);
        if (tip.isEmpty())
            QToolTip::hideText();
        else // tooltips take markup: the text is shown as it is
            QToolTip::showText(help->globalPos(), tip.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")), this);
        return true;
    }
    return QLabel::event(event);
}

void TBarLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    const QStringList shown = ShownLines(area.width());
    const int height = int(shown.size()) * lineHeight();
    // Centres the block, then adds the ascent because drawText takes a baseline. In a 40-pixel
    // area, two 15-pixel lines start 5 down; when the area is too low, the first line stays at the
    // top.
    int y = area.top() + std::max(0, (area.height() - height) / 2) + fontMetrics().ascent();
    for (const QString &line : shown) {
        painter.drawText(area.left(), y, line);
        y += lineHeight();
    }
}
