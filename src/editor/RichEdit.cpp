/*
 * Joins a text document and the view that shows it into one control, and passes most calls on to
 * one or the other. Edits come back through a document listener, which first mends the cached
 * caret columns and then calls the owner's handlers; view events are forwarded likewise. Calls
 * that replace the whole text hand the document the old anchor and position and then set a new
 * selection, since the old offsets need not fit the new text. Offsets are bytes; CharactersIn()
 * and CaretCharPos() turn them into characters.
 */
#include "editor/RichEdit.h"

#include "codepage/DocumentText.h"
#include "codepage/Utf8.h"

#include "text/LineBreaks.h"

#include "codepage/TextMatcher.h"
#include "file/HugePageAdvice.h"
#include "editor/TextView.h"
#include "file/DocumentFile.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

bool isKeyEvent(const QEvent *e) {
    return e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease || e->type() == QEvent::InputMethod;
}

} // namespace

// The document is made before the view that refers to it. The forwarding lambdas test their
// handler at each call, so an owner may set or clear handlers at any time.
TRichEdit::TRichEdit(QWidget *parent)
    : QWidget(parent), doc_(std::make_unique<TextDocument>()), view_(new TextView(*doc_, this)) {
    // Large texts in huge pages (see HugePageAdvice.h), decided once.
    static const bool hugePages = (UseHugePages(true), true);
    (void)hugePages;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    // The view takes the focus for the control: hasFocus() and setFocus()
    // of the control are the view's.
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(view_);
    // The view's own events show which key events it has already had; the filter on the viewport
    // below sees the wheel.
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this); // Ctrl and the wheel zoom

    changeListener_ = doc_->addListener([this](const TextChange &change) {
        // column_ describes one line. An edit that begins above it may renumber or move it, so the
        // cache is dropped; one that begins below leaves it alone.
        if (change.firstLine < column_.line) {
            column_.line = -1;
        } else if (change.firstLine == column_.line) {
            // The checkpoints up to the edit still stand.
            const int keep = (change.position - doc_->lineStart(column_.line)) / ColumnStep + 1;
            // Checkpoint k counts the characters before byte k * ColumnStep. An edit two and a
            // half steps into the line keeps checkpoints 0, 1 and 2. The first, which is 0, stays
            // in any case, as CaretCharPos() builds on the last one present.
            if (int(column_.chars.size()) > keep)
                column_.chars.resize(size_t(std::max(1, keep)));
        }
        // Handlers run after the cache is mended, so one that asks for the caret's column gets an
        // answer for the new text.
        if (OnChange)
            OnChange();
        if (OnTextChange)
            OnTextChange(change);
    });
    view_->onSelectionChanged = [this] {
        if (OnSelectionChange)
            OnSelectionChange();
    };
    view_->onKeyUp = [this](int &key, Qt::KeyboardModifiers mods) {
        if (OnKeyUp)
            OnKeyUp(key, mods);
    };
    view_->onMouseUp = [this](Qt::MouseButton button, QPoint pos) {
        if (OnMouseUp)
            OnMouseUp(button, fromView(pos));
    };
    view_->onFilesDropped = [this](const QStringList &files) {
        if (OnFilesDropped)
            OnFilesDropped(files);
    };
    // Without a handler the text goes into the document in the encoding it already has.
    view_->onUnheldText = [this](const QString &text) {
        if (OnUnheldText)
            OnUnheldText(text);
        else
            InsertIncoming(text);
    };
    view_->onOutOfMemory = [this] {
        if (OnOutOfMemory)
            OnOutOfMemory();
    };
    // The handler answers through the reference; with none set, handled keeps the value the view
    // gave it.
    view_->onWheelNotch = [this](bool down, bool &handled) {
        auto &handler = down ? OnMouseWheelDown : OnMouseWheelUp;
        if (handler)
            handler(handled);
    };
}

TRichEdit::~TRichEdit() {
    // The listener holds a pointer to this control, so it goes before anything is taken down.
    doc_->removeListener(changeListener_);
    // The view's last events, while it is destroyed, are none of ours.
    view_->viewport()->removeEventFilter(this);
    view_->removeEventFilter(this);
    // The view listens to the document: it goes first.
    delete view_;
    view_ = nullptr;
}

bool TRichEdit::eventFilter(QObject *watched, QEvent *e) {
    // The last key event the view was given: one that comes on to the
    // control is the view's, going up to the window, not one for the view.
    if (watched == view_ && isKeyEvent(e))
        viewKeyEvent_ = e;
    // Returning true stops the event here, so a wheel turn used for zooming does not scroll the
    // text too.
    if (watched == view_->viewport() && zoomWheel(e))
        return true;
    return QWidget::eventFilter(watched, e);
}

bool TRichEdit::event(QEvent *e) {
    // Keys sent to the control itself (rather than to the focused view)
    // reach the view as they would from the keyboard; ones the view leaves
    // alone go on up from there.
    if (isKeyEvent(e)) {
        // The same event object coming back means that the view ignored it and Qt passed it to its
        // parent. Sending it to the view again would loop, so it takes the ordinary way up.
        if (e == viewKeyEvent_) {
            viewKeyEvent_ = nullptr;
            return QWidget::event(e);
        }
        // The filter notes this event as it reaches the view. If the view ignores it, it comes
        // back into this method during the call and travels on from there.
        QCoreApplication::sendEvent(view_, e);
        viewKeyEvent_ = nullptr;
        // By now the event has had its whole way up inside sendEvent(); left unaccepted, it would
        // be offered to the parents a second time.
        e->accept();
        return true;
    }
    if (e->type() == QEvent::FontChange)
        applyZoom();
    return QWidget::event(e);
}

QPoint TRichEdit::fromView(QPoint viewportPoint) const { return view_->viewport()->mapTo(this, viewportPoint); }

QPoint TRichEdit::toView(QPoint point) const { return view_->viewport()->mapFrom(this, point); }

// ---- whole text -------------------------------------------------------------

std::string TRichEdit::Text() const { return doc_->text(); }

SplitText TRichEdit::TextHalves() const { return doc_->halves(); }

std::string_view TRichEdit::TextRef() const { return doc_->contiguous(); }

int TRichEdit::FindText(std::string_view what, int start, int length, unsigned options) const {
    return static_cast<int>(FindMatch(Encoding(), doc_->halves(), what, start, length, options).pos);
}

void TRichEdit::SetText(std::string_view bytes) {
    // The text of a file read elsewhere: no undo step, the document's style
    // kept, the caret at the start.
    const LineBreak style = doc_->lineBreak();
    // Asked before the old text is gone: putting nothing into an empty document is no change and
    // does not mark it modified.
    const bool changes = doc_->length() > 0 || !bytes.empty();
    doc_->adopt(std::string(bytes));
    doc_->setLineBreak(style);
    view_->setSelection(0, 0);
    if (changes)
        doc_->setModified(true);
}

std::string TRichEdit::TextRange(int pos, int len) const { return doc_->text(pos, len); }

int TRichEdit::GetTextLen() const { return doc_->length(); }

void TRichEdit::Clear() { SetText({}); }

// ---- selection -----------------------------------------------------------------

int TRichEdit::SelStart() const { return view_->selectionStart(); }

// Collapses the selection to pos, so a caller that wants a range sets the start first and the
// length after it.
void TRichEdit::SetSelStart(int pos) {
    view_->setSelection(pos, pos);
    view_->ensureCaretVisible();
}

int TRichEdit::SelLength() const { return view_->selectionEnd() - view_->selectionStart(); }

// A negative length selects nothing. The sum is taken in 64 bits because a start and a length that
// each fit an int may overflow together; the end is then held to MaxTextLimit.
void TRichEdit::SetSelLength(int length) {
    const int start = SelStart();
    const long long end = static_cast<long long>(start) + std::max(length, 0);
    view_->setSelection(start, static_cast<int>(std::min<long long>(end, MaxTextLimit)));
    view_->ensureCaretVisible();
}

std::string TRichEdit::SelText() const {
    const int start = view_->selectionStart();
    return doc_->text(start, view_->selectionEnd() - start);
}

int TRichEdit::ByteAt(int pos) const { return doc_->byteAt(pos); }

void TRichEdit::SetSelText(std::string_view bytes) {
    const int start = view_->selectionStart();
    const int end = view_->selectionEnd();
    // An empty document would also count as wholly selected; end > 0 sends it through the plain
    // insertion below.
    if (start == 0 && end == doc_->length() && end > 0) {
        // The whole text gives way (a conversion of it, a Replace All over
        // it): the undo history takes the old bytes over as they stand
        // instead of copying them.
        doc_->replaceAll(TextDocument::storageFor(bytes), view_->anchor(), view_->position());
        // The caret goes behind the new text, whose length is known to the document only after the
        // replacement.
        view_->setSelection(doc_->length(), doc_->length());
    } else {
        view_->insertText(bytes);
    }
    view_->ensureCaretVisible();
}

void TRichEdit::SelectAll() { view_->selectAll(); }

void TRichEdit::MapText(const TextDocument::ByteTable &table, const TextDocument::Progress &progress) {
    doc_->mapBytes(table, view_->anchor(), view_->position(), progress);
    view_->setSelection(0, 0);
    view_->ensureCaretVisible();
}

void TRichEdit::RewriteText(const TextDocument::Rewrite &write) {
    doc_->rewrite(write, view_->anchor(), view_->position());
    view_->setSelection(0, 0);
    view_->ensureCaretVisible();
}

// The caller supplies the line table along with the bytes, so the two must describe the same text.
// caret is an offset in the new bytes, not the old ones.
void TRichEdit::ReplaceWholeText(std::string bytes, TextLines lines, int caret) {
    doc_->replaceAll(std::move(bytes), std::move(lines), view_->anchor(), view_->position());
    view_->setSelection(caret, caret);
    view_->ensureCaretVisible();
}

// Goes in as typing, in place of the selection, after conversion to the document's encoding.
void TRichEdit::InsertIncoming(const QString &text) {
    view_->insertText(EncodeText(doc_->encoding(), text), EditKind::Typing);
}

void TRichEdit::ConvertToUtf8() {
    if (doc_->encoding() == TextEncoding::Utf8)
        return;
    // Read before the text is replaced: they are needed in old offsets for the document and,
    // converted, for the new selection.
    const int anchor = view_->anchor(), position = view_->position();
    // The selection's ends where their characters went.
    const auto converted = [&](int pos) { return int(WinToUtf8(doc_->text(0, pos)).size()); };
    // The new offset is the UTF-8 length of all the text before the old one: after one Cyrillic
    // letter, position 1 becomes 2. This encodes the whole prefix, so a bare caret is converted
    // once and not twice.
    const int newAnchor = converted(anchor);
    const int newPosition = anchor == position ? newAnchor : converted(position);
    // The halves can be converted apart because one byte is one character here, so the gap between
    // them cannot split one.
    const SplitText halves = doc_->halves();
    std::string bytes = WinToUtf8(halves.first);
    bytes += WinToUtf8(halves.second);
    doc_->replaceAllIn(TextEncoding::Utf8, TextDocument::storageFor(bytes), anchor, position);
    view_->encodingChanged();
    view_->setSelection(newAnchor, newPosition);
    view_->ensureCaretVisible();
}

// Counts the characters whose first byte lies in the range, so counts of adjoining ranges add up
// even when a border falls inside a character. Both ends are clamped to the text, and a range that
// ends before it starts gives 0.
int TRichEdit::CharactersIn(int from, int to) const {
    from = std::clamp(from, 0, doc_->length());
    to = std::clamp(to, from, doc_->length());
    if (doc_->encoding() != TextEncoding::Utf8)
        return to - from;
    const SplitText halves = doc_->halves();
    // Bytes that start a character: all but 10xxxxxx, eight at a time.
    const auto count = [](std::string_view bytes) {
        std::size_t i = 0, continuations = 0;
        for (; i + 8 <= bytes.size(); i += 8) {
            std::uint64_t w;
            std::memcpy(&w, bytes.data() + i, 8);
            // Shifting left by one puts bit 6 of each byte in the place of bit 7, so the mask
            // keeps a bit just where bit 7 is set and bit 6 is not. Of D0 B9, D0 has both set and
            // drops out, B9 is counted: two bytes less one continuation is one character. The bit
            // carried into the next byte lands in its bit 0, which the mask removes.
            continuations += size_t(__builtin_popcountll(w & ~(w << 1) & 0x8080808080808080ULL));
        }
        // The last bytes, at most seven, are tested one by one by the same rule.
        for (; i < bytes.size(); ++i)
            continuations += (static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80;
        return int(bytes.size() - continuations);
    };
    // Offsets from split on lie in the second half, counted from its own start. With split 10, the
    // range 6 to 14 takes four bytes from each half.
    const int split = int(halves.first.size());
    int n = 0;
    if (from < split)
        n += count(halves.first.substr(size_t(from), size_t(std::min(to, split) - from)));
    if (to > split)
        n += count(halves.second.substr(size_t(std::max(from, split) - split), size_t(to - std::max(from, split))));
    return n;
}

// Gives the column in x and the line in y, both from 0, for the end of the selection. In UTF-8 a
// long line is not counted from its start each time: checkpoints every ColumnStep bytes hold the
// characters before them, and only the rest is counted.
QPoint TRichEdit::CaretCharPos() const {
    const int q = view_->selectionEnd();
    const int line = doc_->lineOf(q);
    const int start = doc_->lineStart(line);
    if (doc_->encoding() != TextEncoding::Utf8)
        return QPoint(q - start, line);
    if (column_.line != line) {
        column_.line = line;
        column_.chars.assign(1, 0);
    }
    const size_t k = size_t((q - start) / ColumnStep);
    // Adds just the missing checkpoints, each from the one before. For a caret two and a half
    // steps in, k is 2: checkpoints 1 and 2 are filled, and the last half step is counted below.
    while (column_.chars.size() <= k) {
        const int from = start + int(column_.chars.size() - 1) * ColumnStep;
        column_.chars.push_back(column_.chars.back() + CharactersIn(from, from + ColumnStep));
    }
    return QPoint(column_.chars[k] + CharactersIn(start + int(k) * ColumnStep, q), line);
}

QPoint TRichEdit::CaretPos() const { return CaretCharPos(); }

// ---- state and undo ---------------------------------------------------------------

bool TRichEdit::Modified() const { return doc_->modified(); }

void TRichEdit::SetModified(bool on) { doc_->setModified(on); }

bool TRichEdit::CanUndo() const { return doc_->canUndo(); }

bool TRichEdit::CanRedo() const { return doc_->canRedo(); }

void TRichEdit::ClearUndo() { doc_->clearUndo(); }

void TRichEdit::Undo() { view_->undo(); }

void TRichEdit::Redo() { view_->redo(); }

// ---- lines ---------------------------------------------------------------------------

int TRichEdit::LineCount() const { return doc_->lineCount(); }

// A line number out of range gives an empty string, and a long line is cut at MaxLineChars bytes.
std::string TRichEdit::Line(int line) const {
    if (line < 0 || line >= doc_->lineCount())
        return {};
    return doc_->text(doc_->lineStart(line), std::min(doc_->lineLength(line), MaxLineChars));
}

int TRichEdit::LineIndex(int line) const { return doc_->lineStart(line); }

int TRichEdit::LineLength(int line) const { return doc_->lineLength(line); }

LineBreak TRichEdit::lineBreakStyle() const { return doc_->lineBreak(); }

TextEncoding TRichEdit::Encoding() const { return doc_->encoding(); }

void TRichEdit::SetEncoding(TextEncoding encoding) {
    if (encoding == doc_->encoding())
        return;
    doc_->setEncoding(encoding);
    // The checkpoints count characters, and the same bytes may make a different number of them in
    // another encoding.
    column_.line = -1;
    view_->encodingChanged();
}

void TRichEdit::SetLineBreakStyle(LineBreak style) { doc_->setLineBreak(style); }

bool TRichEdit::MixedLineBreaks() const { return doc_->mixedLineBreaks(); }

void TRichEdit::ConvertLineBreaks(LineBreak style) {
    // The caret goes to the start only when the document reports a conversion; otherwise the
    // selection stays.
    if (doc_->convertLineBreaks(style, view_->anchor(), view_->position()))
        view_->setSelection(0, 0);
}

// Zero, a negative value or one too large means the maximum. The limit is only stored here: text
// already held is not cut.
void TRichEdit::SetTextLimit(int limit) {
    textLimit_ = (limit <= 0 || limit > MaxTextLimit) ? MaxTextLimit : limit;
}

// The number returned is what RemoveTextListener() takes; a listener that refers to an object must
// be removed before that object goes.
int TRichEdit::AddTextListener(std::function<void(const TextChange &)> listener) const {
    return doc_->addListener(std::move(listener));
}

void TRichEdit::RemoveTextListener(int id) const { doc_->removeListener(id); }

int TRichEdit::AddBeforeChangeListener(TextDocument::BeforeChange listener) const {
    return doc_->addBeforeChangeListener(std::move(listener));
}

// ---- files -----------------------------------------------------------------------------

std::optional<uint64_t> TRichEdit::LoadFromFile(const FilePath &path, const LoadFilter &filter) {
    // Noted before the load replaces the text. The document ends up marked modified unless it was
    // empty and stays so, therefore a caller that wants a freshly loaded file to count as
    // unchanged calls SetModified(false) afterwards.
    const bool hadText = doc_->length() > 0;
    const std::optional<uint64_t> fingerprint = loadDocument(*doc_, path, textLimit_, OnProgress, filter);
    view_->setSelection(0, 0);
    if (hadText || doc_->length() > 0)
        doc_->setModified(true);
    return fingerprint;
}

std::optional<uint64_t> TRichEdit::LoadFromFile(const QString &path, const LoadFilter &filter) {
    return LoadFromFile(FilePath(path), filter);
}

// ---- view --------------------------------------------------------------------------------

bool TRichEdit::WordWrap() const { return view_->wordWrap(); }

void TRichEdit::SetWordWrap(bool on) { view_->setWordWrap(on); }

bool TRichEdit::ShowBlanks() const { return view_->showBlanks(); }

void TRichEdit::SetShowBlanks(bool on) { view_->setShowBlanks(on); }

bool TRichEdit::HideSelection() const { return view_->hideSelection(); }

void TRichEdit::SetHideSelection(bool on) { view_->setHideSelection(on); }

// The colour is set in the control's own palette as well as in the view, so both report the same
// one.
void TRichEdit::SetTextColor(const QColor &color) {
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
    view_->setTextColor(color);
}

void TRichEdit::ScrollLines(int lines) { view_->scrollLines(lines); }

// Gives a line of the document, not a row on the screen: when the top row is the continuation of a
// wrapped line, that line is the answer. With nothing visible it is 0.
int TRichEdit::FirstVisibleLine() const {
    const std::vector<TextView::VisibleRun> runs = view_->visibleRuns();
    return runs.empty() ? 0 : doc_->lineOf(runs.front().start);
}

QRect TRichEdit::CaretRectAt(int pos) const {
    const QRect r = view_->caretRect(pos);
    // An invalid rectangle goes back as it is, so the caller can still test for it; a valid one
    // moves from the viewport's coordinates to the control's.
    return r.isValid() ? r.translated(fromView(QPoint(0, 0))) : r;
}

QPoint TRichEdit::PointAt(int pos) const {
    const QRect caret = CaretRectAt(pos);
    // Two pixels right of the caret's left edge and halfway down it, so the point lies within the
    // row and not on its border.
    return QPoint(caret.left() + 2, caret.center().y());
}

void TRichEdit::CutToClipboard() { view_->cut(); }

void TRichEdit::CopyToClipboard() { view_->copy(); }

void TRichEdit::PasteFromClipboard() { view_->paste(); }
