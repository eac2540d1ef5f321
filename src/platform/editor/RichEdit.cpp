#include "platform/editor/RichEdit.h"

#include "platform/Cp1251.h"
#include "platform/ByteSearch.h"
#include "platform/SafeSave.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cstring>

namespace {

// Text that arrives from outside (clipboard, drops, input methods) uses any
// line break; the widget wants '\n', and only characters of the code page.
QString normalizeIncoming(QString text) {
    // The pair has to go first: were the lone '\r' replaced before it, "a\r\nb" would end up with
    // two breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return cp1251::normalize(text);
}

} // namespace

TRichEdit::TRichEdit(QWidget *parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setUndoRedoEnabled(true);
    // Runs before textChanged, so an OnChange handler that asks for the text gets the new one and
    // not the stale cache. Assigning a fresh string drops the old content at once instead of
    // keeping a second copy of the text while the user types.
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (removed || added) {
            modified_ = true;
            textCacheValid_ = false;
            textCache_ = std::string();
        }
    });
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (OnChange)
            OnChange();
    });
    // Connected to two signals, so extending a selection with the caret can call OnSelectionChange
    // twice; the handler has to bear repeats.
    auto selectionChanged = [this] {
        if (OnSelectionChange)
            OnSelectionChange();
    };
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, selectionChanged);
    connect(this, &QPlainTextEdit::selectionChanged, this, selectionChanged);
    updateSelectionPalette();
}

// ---- decoding and encoding -------------------------------------------------

LineBreak TRichEdit::detectLineBreak(std::string_view bytes) {
    // The first break decides for the whole text: "a\nb\r\n" counts as Lf, and a '\r' as the very
    // last byte as Cr. Text without a break gets CrLf.
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            return LineBreak::Lf;
        if (bytes[i] == '\r')
            return (i + 1 < bytes.size() && bytes[i + 1] == '\n') ? LineBreak::CrLf : LineBreak::Cr;
    }
    return LineBreak::CrLf;
}

QString TRichEdit::decodeText(std::string_view bytes) {
    const char16_t *table = cp1251::unicodeTable();
    // Each byte yields at most one character, so the input's size is enough room; each CR LF pair
    // leaves one place over, which truncate cuts off at the end.
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar *dst = out.data();
    const size_t n = bytes.size();
    for (size_t i = 0; i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r') {
            if (i + 1 < n && bytes[i + 1] == '\n')
                ++i;
            *dst++ = QLatin1Char('\n');
        } else {
            *dst++ = QChar(table[b]);
        }
    }
    out.truncate(dst - out.constData());
    return out;
}

const char *TRichEdit::lineBreakBytes() const {
    switch (lineBreak_) {
    case LineBreak::Lf:
        return "\n";
    case LineBreak::Cr:
        return "\r";
    case LineBreak::CrLf:
        break;
    }
    return "\r\n";
}

// The range is in widget positions, not in the byte positions of the public methods. An empty or
// reversed range gives an empty string.
std::string TRichEdit::encodeRange(int from, int to) const {
    if (to <= from)
        return {};
    QString text;
    // characterCount includes the separator that ends the last block, hence the -1. The whole text
    // is taken without a cursor; both ways leave U+2029 between blocks, which the loop below turns
    // into the line break.
    if (from == 0 && to >= document()->characterCount() - 1) {
        text = document()->toRawText();
    } else {
        QTextCursor c(document());
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        text = c.selectedText();
    }
    // One pass with the tables at hand: this runs over whole texts (save,
    // search, conversions).
    const char *br = lineBreakBytes();
    const size_t brLength = std::strlen(br);
    const short *table = cp1251::byteTable();
    // Sized for the worst case, a text made of breaks alone, so the loop writes without bounds
    // checks; resize then cuts the rest.
    std::string out(static_cast<size_t>(text.size()) * brLength, '\0');
    char *dst = out.data();
    for (QChar ch : std::as_const(text)) {
        const char16_t c = ch.unicode();
        if (c == QChar::ParagraphSeparator || c == u'\n') {
            std::memcpy(dst, br, brLength);
            dst += brLength;
        } else {
            // A negative entry marks a character without a byte in the code page; it is written as
            // '?'.
            const short b = table[c];
            *dst++ = static_cast<char>(b >= 0 ? b : '?');
        }
    }
    out.resize(static_cast<size_t>(dst - out.data()));
    return out;
}

// ---- positions --------------------------------------------------------------

int TRichEdit::toDocPos(int widgetPos) const {
    if (!lineBreakExtra())
        return widgetPos;
    // Each block before this one adds the one byte its CR LF has beyond the widget's single
    // separator. In "ab\r\ncd" the 'c' is at widget position 3 in block 1, so at byte 4.
    return widgetPos + document()->findBlock(widgetPos).blockNumber();
}

int TRichEdit::toWidgetPos(int docPos) const {
    const int len = GetTextLen();
    docPos = std::clamp(docPos, 0, len);
    if (!lineBreakExtra())
        return docPos;
    // Find the last block whose first position (in document bytes) is at or
    // before docPos: block k starts at its widget position plus k.
    int lo = 0, hi = document()->blockCount() - 1;
    while (lo < hi) {
        // Rounded up so that lo = mid always moves forward; rounded down, the loop would never end
        // once hi is lo + 1.
        const int mid = lo + (hi - lo + 1) / 2;
        if (document()->findBlockByNumber(mid).position() + mid <= docPos)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock block = document()->findBlockByNumber(lo);
    // In "ab\r\ncd", byte 3 lies between CR and LF: block 0 is found, the offset is 3, and the
    // limit of length 3 - 1 gives widget position 2.
    const int offset = docPos - (block.position() + lo);
    // A position between the CR and the LF of a line break stands before it.
    return block.position() + std::min(offset, block.length() - 1);
}

// ---- whole text -------------------------------------------------------------

std::string TRichEdit::Text() const { return encodeRange(0, document()->characterCount() - 1); }

// The reference shows the text only until the next edit, which empties the string behind it; a
// caller that edits while reading needs a copy.
const std::string &TRichEdit::TextRef() const {
    if (!textCacheValid_) {
        textCache_ = Text();
        textCacheValid_ = true;
    }
    return textCache_;
}

int TRichEdit::FindText(std::string_view what, int start, int length, unsigned options) const {
    return ::FindText(TextRef(), what, start, length, options);
}

// The bytes may use any line break, but lineBreak_ stays as it is, so Text() returns them with the
// present one. setPlainText also clears the undo history.
void TRichEdit::SetText(std::string_view bytes) { setPlainText(decodeText(bytes)); }

int TRichEdit::GetTextLen() const {
    const QTextDocument *doc = document();
    // For "ab\r\ncd" characterCount is 6 with the final separator, so 5 widget characters, plus 1
    // for the single break: 6 bytes.
    return doc->characterCount() - 1 + lineBreakExtra() * (doc->blockCount() - 1);
}

void TRichEdit::Clear() { clear(); }

// ---- selection -----------------------------------------------------------------

int TRichEdit::SelStart() const { return toDocPos(textCursor().selectionStart()); }

// Drops any selection, so the start is set before SetSelLength, which extends from it.
void TRichEdit::SetSelStart(int pos) {
    QTextCursor c = textCursor();
    c.setPosition(toWidgetPos(pos));
    setTextCursor(c);
}

int TRichEdit::SelLength() const {
    const QTextCursor c = textCursor();
    // Both ends are converted before subtracting, so a selected CR LF counts as two.
    return toDocPos(c.selectionEnd()) - toDocPos(c.selectionStart());
}

void TRichEdit::SetSelLength(int length) {
    const int start = SelStart();
    QTextCursor c = textCursor();
    c.setPosition(toWidgetPos(start));
    // The sum is made in 64 bits because a caller may pass a huge length to mean "to the end"; it
    // is then capped at MaxTextLimit and by toWidgetPos at the end of the text. A negative length
    // selects nothing.
    const long long end = static_cast<long long>(start) + std::max(length, 0);
    c.setPosition(toWidgetPos(static_cast<int>(std::min<long long>(end, MaxTextLimit))),
                  QTextCursor::KeepAnchor);
    setTextCursor(c);
    ensureCursorVisible();
}

std::string TRichEdit::SelText() const {
    const QTextCursor c = textCursor();
    return encodeRange(c.selectionStart(), c.selectionEnd());
}

int TRichEdit::ByteAt(int pos) const {
    if (pos < 0 || pos >= GetTextLen())
        return -1;
    const QTextBlock block = document()->findBlock(toWidgetPos(pos));
    // The offset counts bytes from the block's start, and from textLength on it falls in the line
    // break. In "ab\r\ncd", position 2 has offset 2 and gives the CR, position 3 has offset 3 and
    // gives the LF.
    const int offset = pos - (block.position() + lineBreakExtra() * block.blockNumber());
    const int textLength = block.length() - 1;
    if (offset < textLength)
        return cp1251::fromUnicode(document()->characterAt(block.position() + offset).unicode());
    return static_cast<unsigned char>(lineBreakBytes()[offset - textLength]);
}

void TRichEdit::SetSelText(std::string_view bytes) {
    QTextCursor c = textCursor();
    // Removing the selection and inserting the new text form one undo step.
    c.beginEditBlock();
    c.insertText(decodeText(bytes));
    c.endEditBlock();
    // textCursor() returned a copy, so the widget's own caret moves only when it is handed back.
    setTextCursor(c);
}

void TRichEdit::SelectAll() { selectAll(); }

QPoint TRichEdit::CaretPos() const {
    const QTextCursor c = textCursor();
    // The end of the selection is reported even when the caret stands at its start. The result has
    // the column as x and the line as y, both from 0.
    const int q = c.selectionEnd();
    const QTextBlock block = document()->findBlock(q);
    return QPoint(q - block.position(), block.blockNumber());
}

// ---- undo ------------------------------------------------------------------------

bool TRichEdit::CanUndo() const { return document()->isUndoAvailable(); }

void TRichEdit::ClearUndo() { document()->clearUndoRedoStacks(); }

void TRichEdit::Undo() { undo(); }

bool TRichEdit::CanRedo() const { return document()->isRedoAvailable(); }

void TRichEdit::Redo() { redo(); }

// ---- lines -------------------------------------------------------------------------

int TRichEdit::LineCount() const { return document()->blockCount(); }

std::string TRichEdit::Line(int line) const {
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid())
        return {};
    // The line comes without its break and is cut at MaxLineChars, so it can be shorter than
    // LineLength says.
    const QString text = block.text().left(MaxLineChars);
    return cp1251::encode(text);
}

int TRichEdit::LineIndex(int line) const {
    const QTextBlock block = document()->findBlockByNumber(line);
    if (line < 0 || !block.isValid())
        return -1;
    return block.position() + lineBreakExtra() * line;
}

int TRichEdit::LineLength(int line) const {
    const QTextBlock block = document()->findBlockByNumber(line);
    if (line < 0 || !block.isValid())
        return 0;
    return block.length() - 1;
}

void TRichEdit::SetTextLimit(int limit) {
    // Zero, a negative limit or one that is too high all mean MaxTextLimit. LoadFromFile refuses
    // files above the limit.
    textLimit_ = (limit <= 0 || limit > MaxTextLimit) ? MaxTextLimit : limit;
}

// ---- files -----------------------------------------------------------------------------

void TRichEdit::LoadFromFile(const QString &path) {
    // Each check throws before lineBreak_ or the text is touched, so a failed load leaves the
    // editor as it was.
    const QFileInfo info(path);
    if (info.isDir())
        throw EFileError("is a directory");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(file.errorString().toStdString());
    if (file.size() > textLimit_)
        throw EFileError("file too large");
    const QByteArray data = file.readAll();
    // readAll returns what it got even when reading fails midway; without this test a part would
    // pass for the whole file.
    if (file.error() != QFileDevice::NoError)
        throw EFileError(file.errorString().toStdString());
    const std::string_view bytes(data.constData(), static_cast<size_t>(data.size()));
    // Set before setPlainText, whose change signals may lead handlers to ask for positions or text
    // that depend on it.
    lineBreak_ = detectLineBreak(bytes);
    setPlainText(decodeText(bytes));
}

// The temporary string lives until SafeSave returns, which keeps the view passed to it valid.
void TRichEdit::SaveToFile(const QString &path) const { SafeSave(path, {Text()}); }

// ---- view --------------------------------------------------------------------------------

bool TRichEdit::WordWrap() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }

void TRichEdit::SetWordWrap(bool on) {
    setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TRichEdit::SetHideSelection(bool on) {
    hideSelection_ = on;
    updateSelectionPalette();
}

void TRichEdit::SetTextColor(const QColor &color) {
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
    // A hidden selection is painted in the text colour, so it has to follow the new one.
    updateSelectionPalette();
}

void TRichEdit::updateSelectionPalette() {
    // With HideSelection on, the selection is not shown while the focus is
    // elsewhere: paint it in the plain colours.
    QPalette p = palette();
    // Taken from the application's palette, because the widget's own may still carry the hidden
    // colours of an earlier call and could not give the normal ones back.
    const QPalette standard = QPalette();
    const bool hidden = hideSelection_ && !hasFocus();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight,
                   hidden ? p.color(group, QPalette::Base) : standard.color(group, QPalette::Highlight));
        p.setColor(group, QPalette::HighlightedText,
                   hidden ? p.color(group, QPalette::Text) : standard.color(group, QPalette::HighlightedText));
    }
    setPalette(p);
}

void TRichEdit::ScrollLines(int lines) {
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(bar->value() + lines);
}

// The bar counts lines as laid out, so with word wrap a long paragraph counts several times and
// the value is no index for Line().
int TRichEdit::FirstVisibleLine() const { return verticalScrollBar()->value(); }

QRect TRichEdit::CaretRectAt(int pos) const {
    QTextCursor c(document());
    c.setPosition(toWidgetPos(pos));
    // cursorRect is relative to the viewport; the shift makes it relative to the whole widget.
    return cursorRect(c).translated(viewport()->pos());
}

QPoint TRichEdit::PointAt(int pos) const {
    const QRect caret = CaretRectAt(pos);
    return QPoint(caret.left() + 2, caret.center().y());
}

// ---- events --------------------------------------------------------------------------------

void TRichEdit::keyPressEvent(QKeyEvent *e) {
    // Tab inserts nothing when pressed; the owner inserts it on release.
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
        e->accept();
        return;
    }
    const QString text = e->text();
    if (!text.isEmpty()) {
        const QString mapped = cp1251::normalize(text);
        if (mapped != text) {
            // An event's text cannot be changed, so a copy carries the mapped one, and its
            // accepted state goes back to the original for Qt to see.
            QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                           e->nativeModifiers(), mapped, e->isAutoRepeat(), e->count());
            QPlainTextEdit::keyPressEvent(&copy);
            e->setAccepted(copy.isAccepted());
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TRichEdit::keyReleaseEvent(QKeyEvent *e) {
    QPlainTextEdit::keyReleaseEvent(e);
    // While a key is held down its repeats are skipped, so OnKeyUp runs once, at the real release.
    if (e->isAutoRepeat() || !OnKeyUp)
        return;
    int key = e->key();
    OnKeyUp(key, e->modifiers());
}

void TRichEdit::inputMethodEvent(QInputMethodEvent *e) {
    const QString commit = e->commitString();
    const QString mapped = normalizeIncoming(commit);
    if (mapped == commit) {
        QPlainTextEdit::inputMethodEvent(e);
        return;
    }
    // Only the committed text is mapped. The unfinished composition and the range to replace pass
    // through unchanged, as the input method still relies on them.
    QInputMethodEvent copy(e->preeditString(), e->attributes());
    copy.setCommitString(mapped, e->replacementStart(), e->replacementLength());
    QPlainTextEdit::inputMethodEvent(&copy);
    e->setAccepted(copy.isAccepted());
}

void TRichEdit::mouseReleaseEvent(QMouseEvent *e) {
    QPlainTextEdit::mouseReleaseEvent(e);
    // The event's position is relative to the viewport, while OnMouseUp gets it relative to the
    // widget.
    if (OnMouseUp)
        OnMouseUp(e->button(), viewport()->mapTo(this, e->position().toPoint()));
}

void TRichEdit::wheelEvent(QWheelEvent *e) {
    const int dy = e->angleDelta().y();
    auto &handler = dy < 0 ? OnMouseWheelDown : OnMouseWheelUp;
    if (dy == 0 || !handler) {
        QPlainTextEdit::wheelEvent(e);
        return;
    }
    // One call per notch of 120; fine-grained wheels add up to notches.
    wheelRemainder_ += dy;
    bool handled = false;
    while (std::abs(wheelRemainder_) >= 120) {
        const bool down = wheelRemainder_ < 0;
        // Takes one notch off and keeps the rest for later events: three steps of -50 reach -150,
        // which makes one call downwards and leaves -30.
        wheelRemainder_ += down ? 120 : -120;
        auto &notchHandler = down ? OnMouseWheelDown : OnMouseWheelUp;
        bool handledOne = false;
        if (notchHandler)
            notchHandler(handledOne);
        handled = handled || handledOne;
    }
    // An unfinished notch is swallowed too, or the view would scroll by itself between calls. The
    // base class scrolls only when no handler took the notch and nothing is left over.
    if (handled || wheelRemainder_ != 0) {
        e->accept();
        return;
    }
    QPlainTextEdit::wheelEvent(e);
}

void TRichEdit::contextMenuEvent(QContextMenuEvent *e) {
    // The owner opens its popup menu on the right button's release; the
    // context-menu key opens nothing.
    e->accept();
}

void TRichEdit::focusInEvent(QFocusEvent *e) {
    QPlainTextEdit::focusInEvent(e);
    updateSelectionPalette();
}

void TRichEdit::focusOutEvent(QFocusEvent *e) {
    QPlainTextEdit::focusOutEvent(e);
    updateSelectionPalette();
}

bool TRichEdit::canInsertFromMimeData(const QMimeData *source) const { return source->hasText(); }

void TRichEdit::insertFromMimeData(const QMimeData *source) {
    if (!source->hasText())
        return;
    QTextCursor c = textCursor();
    // A paste or drop replaces the selection as a single undo step.
    c.beginEditBlock();
    c.insertText(normalizeIncoming(source->text()));
    c.endEditBlock();
    setTextCursor(c);
    ensureCursorVisible();
}

QMimeData *TRichEdit::createMimeDataFromSelection() const {
    auto *data = new QMimeData;
    QString text = textCursor().selectedText();
    // selectedText separates lines with U+2029, which other programs would not take for a line
    // break. Only plain text is offered.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    data->setText(text);
    return data;
}
