#pragma once
// The editor control of the main window: the byte-text editor plus range
// printing, the input-language event and links.

#include "printer/EdgeRect.h"
#include "printer/PrintRange.h"
#include "editor/LinkDetect.h"
#include "editor/RichEdit.h"
#include "editor/RowDecorations.h"

#include <QLocale>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class Printer;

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
    // links and a left-button press on one places the caret there and
    // reports the link through OnLinkClick. Switching never touches the text, the
    // selection, the modified flag or the undo history.
    bool UrlDetection() const { return urlDetection_; }
    void SetUrlDetection(bool on);
    // start and length are document positions of the link's text.
    std::function<void(int start, int length)> OnLinkClick;

    // Further decorations of the rows on the screen (misspelt words), set
    // under a name of their own; see RowDecorations. Whoever sets one calls
    // InvalidateDecorations when its own rules change.
    void SetDecorator(const std::string &name, int context, RowDecorator decorator);
    void InvalidateDecorations();

    // The document's bytes around the range [from, to), at most margin
    // beyond it on each side and never past the line of from: what a
    // decoration reads instead of a whole, perhaps huge, line.
    struct TextWindow {
        int start = 0; // document position of bytes[0]
        std::string bytes;
        bool startsLine = true;
        bool endsLine = true;
    };
    TextWindow WindowAround(int from, int to, int margin) const;
    // The document position under a point of the control; exact tells
    // whether the point lies on the character that starts there.
    int CharFromPoint(QPoint point, bool *exact = nullptr) const;

    // The link under a point of the control, in document positions; none
    // when detection is off or the point is not over link text.
    std::optional<LinkSpan> LinkAt(QPoint point) const;
    // The links shown now, in document positions: those on the visible
    // lines, brought up to date first.
    std::vector<LinkSpan> VisibleLinks();

private:
    // Links that overlap the document range [from, to), all within one
    // line; only a bounded window around the range is read.
    std::vector<LinkSpan> linksAround(int from, int to) const;
    std::optional<LinkSpan> linkAtViewportPoint(QPoint viewportPos) const;
    void setLinkCursor(bool overLink);

    bool urlDetection_ = false;
    bool handCursor_ = false;
};
