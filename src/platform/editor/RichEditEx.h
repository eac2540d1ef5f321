#pragma once
// The editor control of the main window: the byte-text editor plus range
// printing, the input-language event and links.

#include "platform/EdgeRect.h"
#include "platform/editor/RichEdit.h"
#include "platform/editor/LinkDetect.h"
#include "platform/PrintRange.h"

#include <QLocale>
#include <QSize>

#include <functional>
#include <optional>
#include <vector>

class Printer;
class QTextBlock;

class TRichEditEx : public TRichEdit {
    Q_OBJECT
public:
    explicit TRichEditEx(QWidget *parent = nullptr);

    // Called when the input language changes; never assigned by the program.
    // The editor itself does nothing on such a change: its font stays.
    std::function<void(TRichEditEx &sender, const QLocale &lang)> OnLangChange;

    int PrintStart = 0;  // first position PrintRange prints
    int PrintLength = 0; // how many characters it prints
    EdgeRect PageRect;   // printer device pixels; empty: the whole printable area

    // Prints Text()[PrintStart, PrintStart + PrintLength) on printer as one
    // job named title, each page inside PageRect, with the editor's font.
    PrintResult PrintRange(Printer &printer, const QString &title);

    // Links: while detection is on, addresses (see findLinks) are shown as
    // links and a left-button press on one reports it through OnLinkClick
    // instead of moving the caret. Switching never touches the text, the
    // selection, the modified flag or the undo history.
    bool UrlDetection() const { return urlDetection_; }
    void SetUrlDetection(bool on);
    // start and length are document positions of the link's text.
    std::function<void(int start, int length)> OnLinkClick;

    // The link under a point of the control, in document positions; none
    // when detection is off or the point is not over link text.
    std::optional<LinkSpan> LinkAt(QPoint point) const;
    // The links shown now, in document positions: those on the visible
    // lines, brought up to date first.
    std::vector<LinkSpan> VisibleLinks();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    // What the visible links depend on; they are looked for again only
    // when it changes, so the work per paint is bounded by the screen.
    struct LinkViewKey {
        bool on = false;
        int firstBlock = -1;
        qreal offsetY = 0;
        QSize viewport;
        int wrapMode = 0;
        quint64 edits = 0;
        quint64 fonts = 0;
        bool operator==(const LinkViewKey &) const = default;
    };

    LinkViewKey linkViewKey() const;
    void refreshLinks();
    // Links of block that overlap its characters [from, to), in offsets of
    // the block; only a bounded window around that range is read.
    std::vector<LinkSpan> linksInBlock(const QTextBlock &block, int from, int to) const;
    void setLinkCursor(bool overLink);
    std::optional<LinkSpan> linkAtViewportPoint(QPoint viewportPos) const;

    bool urlDetection_ = false;
    bool handCursor_ = false;
    quint64 edits_ = 0;
    quint64 fonts_ = 0;
    LinkViewKey shownKey_;
    std::vector<LinkSpan> shownLinks_; // document positions
};
