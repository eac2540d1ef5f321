#include "editor/RichEditEx.h"

#include "codepage/DocumentText.h"

#include "codepage/Cp1251.h"
#include "printer/Printer.h"
#include "editor/TextView.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QMouseEvent>

#include <algorithm>

TRichEditEx::TRichEditEx(QWidget *parent) : TRichEdit(parent) {
    view().viewport()->setMouseTracking(true);
    view().onMousePress = [this](QMouseEvent *e) {
        if (e->button() != Qt::LeftButton || !OnLinkClick)
            return false;
        const QPoint at = e->position().toPoint();
        const std::optional<LinkSpan> link = linkAtViewportPoint(at);
        if (!link)
            return false;
        // The caret goes where the press was, as anywhere else, and the link
        // opens; no drag starts from it.
        SetSelStart(view().positionAt(at));
        OnLinkClick(link->start, link->length);
        return true;
    };
    view().onMouseMove = [this](QMouseEvent *e) {
        if (urlDetection_ && e->buttons() == Qt::NoButton)
            setLinkCursor(linkAtViewportPoint(e->position().toPoint()).has_value());
    };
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
    if (Encoding() == TextEncoding::Utf8) {
        // The range alone is decoded (a byte of no sequence prints as a
        // replacement mark) and printed from its start: the job needs no
        // document positions.
        const QString text = DecodeText(TextEncoding::Utf8, TextRange(PrintStart, PrintLength));
        return printRange(printer, title, text, font(), 0, int(text.size()), PageRect);
    }
    // Decoded byte for byte, a CR LF stays two characters, so indexes of the
    // printed text are the document's positions.
    const SplitText halves = TextHalves();
    const QString text = cp1251::decode(halves.first) + cp1251::decode(halves.second);
    return printRange(printer, title, text, font(), PrintStart, PrintLength, PageRect);
}

// ---- links ------------------------------------------------------------------------

namespace {

// Links in text (whose first byte is at document position textStart) that
// overlap the document range [from, to), in document positions.
std::vector<LinkSpan> linksIn(std::string_view text, int textStart, bool startsLine, int from, int to,
                              TextEncoding encoding) {
    std::vector<LinkSpan> out;
    for (LinkSpan link : findLinks(text, startsLine, encoding)) {
        link.start += textStart;
        if (link.start < to && link.start + link.length > from)
            out.push_back(link);
    }
    return out;
}

} // namespace

void TRichEditEx::SetUrlDetection(bool on) {
    if (urlDetection_ == on)
        return;
    urlDetection_ = on;
    // Only the view changes: the next paint shows or drops the links.
    if (on) {
        view().setDecorator("links", MaxLinkLength, [this](const DecoratedRow &row, std::vector<Decoration> &out) {
            for (const LinkSpan &link :
                 linksIn(row.text, row.textStart, row.textStartsLine, row.start, row.end, Encoding()))
                out.push_back({link.start, link.length, DecorationStyle::Link});
        });
    } else {
        view().setDecorator("links", 0, {});
        setLinkCursor(false);
    }
}

void TRichEditEx::SetDecorator(const std::string &name, int context, RowDecorator decorator) {
    view().setDecorator(name, context, std::move(decorator));
}

void TRichEditEx::InvalidateDecorations() { view().invalidateDecorations(); }

TRichEditEx::TextWindow TRichEditEx::WindowAround(int from, int to, int margin) const {
    const TextDocument &doc = document();
    const int line = doc.lineOf(from);
    const int lineStart = doc.lineStart(line);
    const int lineEnd = lineStart + doc.lineLength(line);
    TextWindow window;
    window.start = std::max(lineStart, from - margin);
    const int end = std::min(lineEnd, std::max(from, to) + margin);
    window.startsLine = window.start == lineStart;
    window.endsLine = end == lineEnd;
    // Read only the window, not the whole line: a file may be one huge line.
    if (end > window.start)
        window.bytes = doc.text(window.start, end - window.start);
    return window;
}

int TRichEditEx::CharFromPoint(QPoint point, bool *exact) const { return view().positionAt(toView(point), exact); }

std::vector<LinkSpan> TRichEditEx::linksAround(int from, int to) const {
    const TextWindow window = WindowAround(from, to, MaxLinkLength);
    if (window.bytes.empty())
        return {};
    return linksIn(window.bytes, window.start, window.startsLine, from, to, Encoding());
}

std::vector<LinkSpan> TRichEditEx::VisibleLinks() {
    std::vector<LinkSpan> out;
    if (!urlDetection_)
        return out;
    for (const TextView::VisibleRun &run : view().visibleRuns())
        for (const LinkSpan &link : linksAround(run.start, run.end))
            if (out.empty() || !(out.back() == link))
                out.push_back(link);
    return out;
}

std::optional<LinkSpan> TRichEditEx::LinkAt(QPoint point) const { return linkAtViewportPoint(toView(point)); }

std::optional<LinkSpan> TRichEditEx::linkAtViewportPoint(QPoint viewportPos) const {
    if (!urlDetection_)
        return std::nullopt;
    bool exact = false;
    const int pos = view().positionAt(viewportPos, &exact);
    // The point must lie on a character, not beside the text.
    if (!exact)
        return std::nullopt;
    for (const LinkSpan &link : linksAround(pos, pos + 1))
        if (pos >= link.start && pos < link.start + link.length)
            return link;
    return std::nullopt;
}

void TRichEditEx::setLinkCursor(bool overLink) {
    if (overLink == handCursor_)
        return;
    handCursor_ = overLink;
    view().viewport()->setCursor(overLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
}
