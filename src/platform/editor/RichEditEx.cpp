/*
 * Adds link display, link clicks, range printing and keyboard-language notices to the base text
 * editor. Links are not stored in the text: a paint calls refreshLinks, which compares a key of
 * the view's state with the last one used and, when they differ, searches the blocks on the screen
 * and hands the hits over as extra selections. Presses and hovers search around the pointer
 * themselves through linkAtViewportPoint, so they do not depend on that cached list. Counters
 * raised by edits and font changes feed the key.
 */
#include "platform/editor/RichEditEx.h"

#include "platform/Cp1251.h"
#include "platform/Printer.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>

TRichEditEx::TRichEditEx(QWidget *parent) : TRichEdit(parent) {
    // Without tracking, moves arrive only while a button is held, and mouseMoveEvent needs the
    // others to show the hand over a link.
    viewport()->setMouseTracking(true);
    // The counter stands for the text in linkViewKey: a key taken after an edit differs from one
    // taken before, with no text compared.
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (removed || added)
            ++edits_;
    });
    // The platform tells of a new keyboard language here. Nothing else
    // follows from it: the editor's font is the user's choice.
    QInputMethod *im = QGuiApplication::inputMethod();
    connect(im, &QInputMethod::localeChanged, this, [this, im] {
        if (OnLangChange)
            OnLangChange(*this, im->locale());
    });
}

// ---- printing -------------------------------------------------------------------

PrintResult TRichEditEx::PrintRange(Printer &printer, const QString &title) {
    // Decoded byte for byte, a CR LF stays two characters, so indexes of the
    // printed text are the document's positions.
    const QString text = cp1251::decode(Text());
    return printRange(printer, title, text, font(), PrintStart, PrintLength, PageRect);
}

// ---- links ------------------------------------------------------------------------

void TRichEditEx::SetUrlDetection(bool on) {
    if (urlDetection_ == on)
        return;
    urlDetection_ = on;
    // mouseMoveEvent leaves the cursor alone once detection is off, so a hand shown at this moment
    // would stay.
    if (!on)
        setLinkCursor(false);
    // Only the view changes: the next paint shows or drops the links.
    viewport()->update();
}

// The window reaches MaxLinkLength beyond both ends, so a link that starts before from or ends
// after to is still seen. With a limit of 100, say, a request for [500, 580) in a long line reads
// [400, 680).
std::vector<LinkSpan> TRichEditEx::linksInBlock(const QTextBlock &block, int from, int to) const {
    const int length = block.length() - 1; // without the line break
    const int windowStart = std::max(0, from - MaxLinkLength);
    const int windowEnd = std::min(length, std::max(from, to) + MaxLinkLength);
    if (windowEnd <= windowStart)
        return {};
    // Read only the window, not the whole line: a file may be one huge line.
    QTextCursor c(block);
    c.setPosition(block.position() + windowStart);
    c.setPosition(block.position() + windowEnd, QTextCursor::KeepAnchor);
    const std::string bytes = cp1251::encode(c.selectedText());
    std::vector<LinkSpan> out;
    // Spans come back relative to the window and are shifted to block offsets before the overlap
    // test. Byte offsets serve as character offsets because cp1251 has one byte per character.
    for (LinkSpan link : findLinks(bytes, windowStart == 0)) {
        link.start += windowStart;
        if (link.start < to && link.start + link.length > from)
            out.push_back(link);
    }
    return out;
}

// With detection off the other fields keep their defaults, so scrolling and editing leave the key
// equal and refreshLinks returns at once. It also equals the initial shownKey_, so nothing is
// built before detection is first switched on.
TRichEditEx::LinkViewKey TRichEditEx::linkViewKey() const {
    LinkViewKey key;
    key.on = urlDetection_;
    if (!urlDetection_)
        return key;
    key.firstBlock = firstVisibleBlock().blockNumber();
    key.offsetY = contentOffset().y();
    key.viewport = viewport()->size();
    key.wrapMode = int(lineWrapMode());
    key.edits = edits_;
    key.fonts = fonts_;
    return key;
}

void TRichEditEx::refreshLinks() {
    const LinkViewKey key = linkViewKey();
    if (key == shownKey_)
        return;
    // Stored before the work: setExtraSelections below asks for another paint, and that paint must
    // find an equal key or the view would repaint without end.
    shownKey_ = key;
    shownLinks_.clear();

    QList<QTextEdit::ExtraSelection> selections;
    if (urlDetection_) {
        QTextCharFormat format;
        format.setForeground(palette().color(QPalette::Link));
        format.setFontUnderline(true);
        format.setUnderlineColor(palette().color(QPalette::Link));

        const qreal height = viewport()->height();
        const QPointF offset = contentOffset();
        for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
            if (!block.isVisible())
                continue;
            const QRectF geometry = blockBoundingGeometry(block).translated(offset);
            // Blocks come in top-to-bottom order, so the first one below the viewport ends the
            // search.
            if (geometry.top() > height)
                break;
            // Only the lines of the block that are on the screen.
            int from = 0;
            int to = block.length() - 1;
            const QTextLayout *layout = block.layout();
            const int lines = layout ? layout->lineCount() : 0;
            // With rows 20 high, the block's top at -50 and a viewport of 100, top is 50 and
            // bottom 150: the first line is number 2 (40 to 60), the last number 7 (starting at
            // 140).
            if (lines > 1) {
                // First line whose bottom is below the viewport's top, last
                // line whose top is above its bottom: both by halving.
                const qreal top = -geometry.top();
                const qreal bottom = height - geometry.top();
                int lo = 0, hi = lines - 1;
                while (lo < hi) {
                    const int mid = (lo + hi) / 2;
                    const QTextLine line = layout->lineAt(mid);
                    if (line.y() + line.height() <= top)
                        lo = mid + 1;
                    else
                        hi = mid;
                }
                const int first = lo;
                hi = lines - 1;
                while (lo < hi) {
                    // Rounded up, because lo = mid must make progress: with hi = lo + 1 a
                    // rounded-down mid would equal lo and the loop would not end.
                    const int mid = (lo + hi + 1) / 2;
                    if (layout->lineAt(mid).y() < bottom)
                        lo = mid;
                    else
                        hi = mid - 1;
                }
                const QTextLine firstLine = layout->lineAt(first);
                const QTextLine lastLine = layout->lineAt(lo);
                from = firstLine.textStart();
                to = lastLine.textStart() + lastLine.textLength();
            }
            const int base = block.position();
            // Cursors need the QTextDocument position in base; the spans kept for VisibleLinks
            // need the converted one.
            const int docBase = toDocPos(base);
            for (const LinkSpan &link : linksInBlock(block, from, to)) {
                QTextEdit::ExtraSelection selection;
                selection.cursor = QTextCursor(document());
                selection.cursor.setPosition(base + link.start);
                selection.cursor.setPosition(base + link.start + link.length, QTextCursor::KeepAnchor);
                selection.format = format;
                selections.append(selection);
                shownLinks_.push_back({docBase + link.start, link.length});
            }
        }
    }
    // Extra selections are drawn over the text without entering the
    // document: no change signal, no undo step, no modified flag.
    setExtraSelections(selections);
}

std::vector<LinkSpan> TRichEditEx::VisibleLinks() {
    refreshLinks();
    return shownLinks_;
}

std::optional<LinkSpan> TRichEditEx::LinkAt(QPoint point) const {
    return linkAtViewportPoint(viewport()->mapFrom(this, point));
}

std::optional<LinkSpan> TRichEditEx::linkAtViewportPoint(QPoint viewportPos) const {
    if (!urlDetection_)
        return std::nullopt;
    const QTextCursor c = cursorForPosition(viewportPos);
    const QTextBlock block = c.block();
    const QTextLayout *layout = block.layout();
    if (!block.isValid() || !layout)
        return std::nullopt;
    const int offset = c.position() - block.position();
    const QTextLine line = layout->lineForTextPosition(offset);
    if (!line.isValid())
        return std::nullopt;
    // cursorForPosition answers the nearest position even beside the text;
    // the point must lie on the link's own characters.
    const QPointF local = QPointF(viewportPos) - blockBoundingGeometry(block).translated(contentOffset()).topLeft();
    if (local.y() < line.y() || local.y() >= line.y() + line.height())
        return std::nullopt;
    const int lineStart = line.textStart();
    const int lineEnd = lineStart + line.textLength();
    // A caret offset lies between two characters and the point may be on either. For offset 10
    // inside a line this asks for links touching characters 9 and 10.
    for (const LinkSpan &link : linksInBlock(block, std::max(lineStart, offset - 1), std::min(lineEnd, offset + 1))) {
        // A link may run over several wrapped lines, so its ends are cut to this line before they
        // become x values. The min and max below accept the two in either order.
        const qreal x1 = line.cursorToX(std::max(link.start, lineStart));
        const qreal x2 = line.cursorToX(std::min(link.start + link.length, lineEnd));
        if (local.x() >= std::min(x1, x2) && local.x() < std::max(x1, x2))
            return LinkSpan{toDocPos(block.position() + link.start),
                            toDocPos(block.position() + link.start + link.length) -
                                toDocPos(block.position() + link.start)};
    }
    return std::nullopt;
}

void TRichEditEx::setLinkCursor(bool overLink) {
    if (overLink == handCursor_)
        return;
    handCursor_ = overLink;
    viewport()->setCursor(overLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

// ---- events -------------------------------------------------------------------------

void TRichEditEx::paintEvent(QPaintEvent *e) {
    // Done before the base class paints, so this paint already shows the current links.
    refreshLinks();
    TRichEdit::paintEvent(e);
}

void TRichEditEx::mousePressEvent(QMouseEvent *e) {
    // With no handler set, a press on a link places the caret like any other.
    if (e->button() == Qt::LeftButton && OnLinkClick) {
        if (const std::optional<LinkSpan> link = linkAtViewportPoint(e->position().toPoint())) {
            // The press selects the link instead of placing the caret, so
            // it is not passed on.
            OnLinkClick(link->start, link->length);
            e->accept();
            return;
        }
    }
    TRichEdit::mousePressEvent(e);
}

void TRichEditEx::mouseMoveEvent(QMouseEvent *e) {
    TRichEdit::mouseMoveEvent(e);
    // While a button is held, as in a drag selection, the cursor shape stays as it is.
    if (urlDetection_ && e->buttons() == Qt::NoButton)
        setLinkCursor(linkAtViewportPoint(e->position().toPoint()).has_value());
}

void TRichEditEx::changeEvent(QEvent *e) {
    TRichEdit::changeEvent(e);
    // A new font can change the line layout while the first block, the offset and the viewport
    // size stay equal, so the key needs its own sign of it.
    if (e->type() == QEvent::FontChange)
        ++fonts_;
}
