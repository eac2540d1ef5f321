#pragma once
// How a bar above the editor looks on the screen, measured from what it
// paints: the lines of text its message takes, and whether its buttons stand
// in the message's row. Text is drawn in a font of fixed pixel size, so the
// figures do not depend on the machine's fonts settings.

#include "platform/MessageBar.h"

#include <QAbstractButton>
#include <QFont>
#include <QImage>
#include <QPixmap>

#include <cstdlib>

namespace testsupport {

// The font the measured window is given.
inline QFont BarTestFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

// The rows of the message's area that hold ink, as lines of the label's font:
// the height from the first inked row to the last, in line spacings, rounded
// up. 0 when nothing is drawn.
inline int PaintedLines(TMessageBar &bar) {
    const QImage image = bar.grab().toImage();
    const QRect area = bar.Label->geometry().intersected(image.rect());
    const QColor ground = bar.palette().color(QPalette::ToolTipBase);
    const auto inked = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                   std::abs(c.blue() - ground.blue()) >
               96;
    };
    int first = -1, last = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (inked(x, y)) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    if (first < 0)
        return 0;
    const int spacing = bar.Label->fontMetrics().lineSpacing();
    return (last - first + spacing) / spacing;
}

// Whether every button shown stands to the right of the message, in its row.
inline bool ButtonsBeside(TMessageBar &bar) {
    const QRect label = bar.Label->geometry();
    bool any = false;
    for (QAbstractButton *button : bar.findChildren<QAbstractButton *>()) {
        if (button->isHidden())
            continue;
        any = true;
        const QRect r = button->geometry();
        if (r.left() <= label.right() || r.center().y() < label.top() || r.center().y() > label.bottom())
            return false;
    }
    return any;
}

// Whether every button shown lies whole inside the bar.
inline bool ButtonsWhole(TMessageBar &bar) {
    for (QAbstractButton *button : bar.findChildren<QAbstractButton *>())
        if (!button->isHidden() && !bar.rect().contains(button->geometry()))
            return false;
    return true;
}

} // namespace testsupport
