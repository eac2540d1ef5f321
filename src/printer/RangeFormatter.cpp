#include "printer/RangeFormatter.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <vector>

namespace {

// A paragraph is laid out at most this many characters at a time, so that a
// page taken from a huge unbroken paragraph does not lay out all of the rest
// of it again for every page.
constexpr int LayoutChunk = 4096;

bool isBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

int paragraphEnd(const QString &text, int from, int end) {
    for (int i = from; i < end; ++i)
        if (isBreak(text[i]))
            return i;
    return end;
}

int skipBreak(const QString &text, int at) {
    if (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
        return at + 2;
    return at + 1;
}

} // namespace

int formatTextRange(QPainter *painter, const QPaintDevice *device, const QString &text,
                    const QFont &font, int start, int end, const EdgeRect &rect) {
    const int length = int(text.size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    if (start == end)
        return end;
    if (rect.isEmpty())
        return start;

    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Half an inch between tab stops, as on paper, whatever the resolution.
    if (device && device->logicalDpiX() > 0)
        option.setTabStopDistance(device->logicalDpiX() / 2.0);

    const qreal width = rect.width();
    qreal y = rect.top;
    int pos = start;
    while (pos < end) {
        // Lay out up to the next line break, but never more than one chunk:
        // looking further ahead would make each page cost the whole rest of
        // a long paragraph.
        const int limit = end - pos > LayoutChunk ? pos + LayoutChunk : end;
        const int stop = paragraphEnd(text, pos, limit);
        const bool cutShort = stop == limit && limit < end;

        QTextLayout layout(text.mid(pos, stop - pos), font, device);
        layout.setTextOption(option);
        std::vector<QTextLine> fitted;
        int resumeAt = stop;
        int overflowAt = -1;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // The last line of a chunk cut short may end in the middle of a
            // word: it is laid out again as the start of the next chunk.
            if (cutShort && !fitted.empty() && line.textStart() + line.textLength() >= stop - pos) {
                resumeAt = pos + line.textStart();
                break;
            }
            if (y + line.height() > rect.bottom) {
                overflowAt = pos + line.textStart();
                break;
            }
            line.setPosition(QPointF(rect.left, y));
            y += line.height();
            fitted.push_back(line);
        }
        layout.endLayout();
        if (painter)
            for (const QTextLine &line : fitted)
                line.draw(painter, QPointF(0, 0));
        if (overflowAt >= 0)
            return overflowAt;

        if (cutShort)
            pos = resumeAt;
        else if (stop < end)
            pos = skipBreak(text, stop);
        else
            pos = end;
    }
    return end;
}
