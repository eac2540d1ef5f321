/*
 * Draws line numbers beside a text view by watching the viewport's events instead of being told of
 * edits. A paint of the viewport leads to check(), which compares the needed width and the rows on
 * screen with those last seen and schedules a repaint on a difference. paintEvent() then draws
 * from the stored rows alone.
 */
#include "editor/LineNumberMargin.h"

#include "editor/CharAdvances.h"
#include "text/TextDocument.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr int Padding = 6; // on each side of the numbers

// Starts at 1, so 0 and 9 give one digit; 1000 is divided three times and gives four.
int digitsOf(int n) {
    int digits = 1;
    for (; n >= 10; n /= 10)
        ++digits;
    return digits;
}

} // namespace

LineNumberMargin::LineNumberMargin(TextView &view) : QWidget(&view), view_(view), viewport_(view.viewport()) {
    // paintEvent() fills the whole exposed area itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
    viewport_->installEventFilter(this);
    width_ = neededWidth();
}

// With 1000 lines and a widest digit of 7.2 pixels, 28.8 is rounded up to 29 and the padding makes
// it 41.
int LineNumberMargin::neededWidth() const {
    // Asked at every paint of the text: the digits are measured once a font.
    if (digit_ < 0 || measuredFont_ != view_.font()) {
        measuredFont_ = view_.font();
        const QFontMetricsF metrics(CharAdvances::layoutFont(measuredFont_));
        digit_ = 0;
        for (char c = '0'; c <= '9'; ++c)
            digit_ = std::max(digit_, metrics.horizontalAdvance(QLatin1Char(c)));
    }
    return static_cast<int>(std::ceil(digit_ * digitsOf(view_.document().lineCount()))) + 2 * Padding;
}

void LineNumberMargin::place() {
    const QRect port = viewport_->geometry();
    setGeometry(port.left() - width_, port.top(), width_, port.height());
}

// Only looks on: the events still go to the viewport, which paints after check() has run.
bool LineNumberMargin::eventFilter(QObject *watched, QEvent *event) {
    if (watched == viewport_) {
        switch (event->type()) {
        case QEvent::Paint:
            check();
            break;
        case QEvent::Resize:
        case QEvent::Move:
            place();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LineNumberMargin::check() {
    const int width = neededWidth();
    if (width != width_) {
        // Stored at once, so further paints before the timer fires do not schedule the same change
        // again.
        width_ = width;
        // Not while the viewport paints: the view makes room after it.
        QTimer::singleShot(0, this, [this] {
            if (onWidthChange)
                onWidthChange(width_);
            place();
            update();
        });
    }
    std::vector<TextView::ScreenRow> rows = view_.screenRows();
    if (rows != shown_) {
        shown_ = std::move(rows);
        update();
    }
}

void LineNumberMargin::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    const QPalette &pal = view_.palette();
    painter.fillRect(event->rect(), pal.color(QPalette::Window));
    const QFont font = CharAdvances::layoutFont(view_.font());
    painter.setFont(font);
    painter.setPen(pal.color(QPalette::PlaceholderText));
    const qreal ascent = QFontMetricsF(font).ascent();
    const qreal rowHeight = view_.rowHeight();
    const qreal right = width() - Padding;
    for (size_t i = 0; i < shown_.size(); ++i) {
        const qreal y = static_cast<qreal>(i) * rowHeight;
        if (y > event->rect().bottom())
            break;
        // A row that continues a wrapped line keeps its place in the count but gets no number.
        if (!shown_[i].first || y + rowHeight < event->rect().top())
            continue;
        // Lines count from 0 inside and from 1 on the screen.
        const QString number = QString::number(shown_[i].line + 1);
        const qreal x = right - QFontMetricsF(font).horizontalAdvance(number);
        painter.drawText(QPointF(x, y + ascent), number);
    }
}
