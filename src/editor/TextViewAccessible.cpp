/*
 * Presents the editor to screen readers through Qt's accessible text interfaces. Offsets on that
 * side count UTF-16 units while the document counts bytes, so they pass through toBytes on the way
 * in and toUnits on the way out; in a Windows-1251 document the two are equal. Queries read the
 * document and the view's geometry, and edits go through the view's selection and insertText. In
 * the other direction, announceSelection and announceChange turn changes into accessibility
 * events, sent to a listener if one is set and to Qt otherwise.
 */
#include "editor/TextViewAccessible.h"

#include "codepage/Cp1251.h"
#include "codepage/DocumentText.h"
#include "editor/TextViewPrivate.h"

#include <QScrollBar>

namespace {

// Qt asks the installed factories by class name; a null answer leaves the object to the others.
QAccessibleInterface *factory(const QString &className, QObject *object) {
    if (className == QLatin1String("TextView") && object && object->isWidgetType())
        if (auto *view = qobject_cast<TextView *>(object))
            return new TextViewAccessible(view);
    return nullptr;
}

} // namespace

TextViewAccessible::TextViewAccessible(TextView *view) : QAccessibleWidget(view, QAccessible::EditableText) {}

void TextViewAccessible::install() {
    // The static's initialiser runs once, so the factory is installed a single time however many
    // views are constructed.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

TextView *TextViewAccessible::view() const { return static_cast<TextView *>(widget()); }

// In UTF-8 a Cyrillic letter is two bytes but one unit, and a character of four bytes is two
// units, so the view's offset index does the conversion.
int TextViewAccessible::toUnits(TextView *view, int bytes) {
    if (view->document().encoding() != TextEncoding::Utf8)
        return bytes;
    return view->d->utf16Offsets().unitsAt(bytes);
}

int TextViewAccessible::toUnits(int bytes) const { return toUnits(view(), bytes); }

int TextViewAccessible::toBytes(int units) const {
    const TextDocument &doc = view()->document();
    // With one byte a unit, clamping is all that is needed; the caller may pass any number.
    if (doc.encoding() != TextEncoding::Utf8)
        return std::clamp(units, 0, doc.length());
    return view()->d->utf16Offsets().bytesAt(units);
}

// Each cast has to name its interface: the result is a void pointer, and with several base classes
// each base may lie at a different address in the object.
void *TextViewAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessible::State TextViewAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

QString TextViewAccessible::text(QAccessible::Text t) const {
    // The value would be the whole text: it is read through the text
    // interface instead.
    if (t == QAccessible::Value)
        return QString();
    return QAccessibleWidget::text(t);
}

// There is at most one selection, at index 0; any other index, or a bare caret, gives the empty
// range 0 to 0.
void TextViewAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && view()->anchor() != view()->position()) {
        *startOffset = toUnits(view()->selectionStart());
        *endOffset = toUnits(view()->selectionEnd());
    }
}

int TextViewAccessible::selectionCount() const { return view()->anchor() != view()->position() ? 1 : 0; }

// As there is a single selection, adding one replaces the present one.
void TextViewAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void TextViewAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        view()->setSelection(view()->position(), view()->position());
}

void TextViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    // The start becomes the anchor and the end the caret.
    if (selectionIndex == 0)
        view()->setSelection(toBytes(startOffset), toBytes(endOffset));
}

int TextViewAccessible::cursorPosition() const { return toUnits(view()->position()); }

void TextViewAccessible::setCursorPosition(int position) {
    const int at = toBytes(position);
    view()->setSelection(at, at);
}

QString TextViewAccessible::text(int startOffset, int endOffset) const {
    const TextDocument &doc = view()->document();
    startOffset = std::max(startOffset, 0);
    // Bounds the answer to MaxAnswer units. A reversed range such as 10 to 5 becomes 10 to 10 and
    // gives no text. The sum is made in long long, as a start near the top of int would overflow.
    endOffset = int(std::clamp<long long>(endOffset, startOffset, (long long)startOffset + MaxAnswer));
    const int from = toBytes(startOffset), to = toBytes(endOffset);
    return DecodeText(doc.encoding(), doc.text(from, to - from));
}

// The search for boundaries works in bytes; only the offset going in and the two ends coming out
// are converted.
void TextViewAccessible::unitAt(int offset, QAccessible::TextBoundaryType type, int &start, int &end) const {
    byteUnitAt(toBytes(offset), type, start, end);
    start = toUnits(start);
    end = toUnits(end);
}

void TextViewAccessible::byteUnitAt(int offset, QAccessible::TextBoundaryType type, int &start, int &end) const {
    TextDocument &doc = view()->document();
    offset = std::clamp(offset, 0, doc.length());
    switch (type) {
    case QAccessible::CharBoundary:
        start = offset;
        // At the end of the text start and end are both the length, so the unit is empty.
        end = std::min(doc.length(), view()->d->nextChar(offset));
        return;
    case QAccessible::WordBoundary:
        view()->d->wordAt(offset, start, end);
        return;
    default: {
        // Sentences, paragraphs, lines and "everything": the line with its
        // break, bounded.
        const int line = doc.lineOf(offset);
        start = doc.lineStart(line);
        end = line + 1 < doc.lineCount() ? doc.lineStart(line + 1) : doc.length();
        if (end - start > MaxAnswer) {
            // Puts the window around the offset, so the answer still holds the place asked about.
            // For a line of 10 times MaxAnswer asked at its middle, it runs from half a MaxAnswer
            // before the offset to half a MaxAnswer after it.
            start = std::max(start, offset - MaxAnswer / 2);
            end = std::min(end, start + MaxAnswer);
        }
        return;
    }
    }
}

QString TextViewAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                                         int *endOffset) const {
    unitAt(offset, type, *startOffset, *endOffset);
    return text(*startOffset, *endOffset);
}

// Finds the unit holding the offset, then the unit holding the position just before its start. In
// "one\ntwo", offset 5 by lines is in 4 to 7, so position 3 is asked next and the answer is
// "one\n". Nothing comes before a unit that starts at 0.
QString TextViewAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                                             int *endOffset) const {
    int start = 0, end = 0;
    unitAt(offset, type, start, end);
    if (start == 0) {
        *startOffset = *endOffset = 0;
        return QString();
    }
    unitAt(start - 1, type, *startOffset, *endOffset);
    return text(*startOffset, *endOffset);
}

QString TextViewAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                                            int *endOffset) const {
    int start = 0, end = 0;
    unitAt(offset, type, start, end);
    // The end of a unit is the first offset of the next one, unless it is the end of the text;
    // then the answer is empty and lies there.
    if (end >= characterCount()) {
        *startOffset = *endOffset = characterCount();
        return QString();
    }
    unitAt(end, type, *startOffset, *endOffset);
    return text(*startOffset, *endOffset);
}

int TextViewAccessible::characterCount() const { return toUnits(view()->document().length()); }

// Gives screen coordinates, and an empty rectangle for a character that is not laid out on the
// screen.
QRect TextViewAccessible::characterRect(int offset) const {
    offset = toBytes(offset);
    const QRect caret = view()->caretRect(offset);
    if (!caret.isValid())
        return {};
    const QRect next = view()->caretRect(view()->d->nextChar(offset));
    // The width is the distance to the next caret position: carets at 40 and 48 make it 8. Where
    // the next one is off the screen, on another row or not further right, the width is 1.
    const int width = next.isValid() && next.top() == caret.top() && next.x() > caret.x() ? next.x() - caret.x() : 1;
    const QPoint global = view()->viewport()->mapToGlobal(caret.topLeft());
    return QRect(global, QSize(width, caret.height()));
}

int TextViewAccessible::offsetAtPoint(const QPoint &point) const {
    bool exact = false;
    const int pos = view()->positionAt(view()->viewport()->mapFromGlobal(point), &exact);
    // A point beside the text still has a nearest position, but no character lies under it, which
    // is reported as -1.
    return exact ? toUnits(pos) : -1;
}

void TextViewAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // The end is brought into view first and the start last, so when both don't fit the start is
    // what stays visible.
    view()->d->ensureVisible(view()->document().clampPosition(toBytes(endIndex)));
    view()->d->ensureVisible(view()->document().clampPosition(toBytes(startIndex)));
}

QString TextViewAccessible::attributes(int offset, int *startOffset, int *endOffset) const {
    *startOffset = *endOffset = offset;
    return QString();
}

void TextViewAccessible::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, {}); }

void TextViewAccessible::insertText(int offset, const QString &text) { replaceText(offset, offset, text); }

void TextViewAccessible::replaceText(int startOffset, int endOffset, const QString &text) {
    // Both offsets are converted before anything changes, as they refer to the text before the
    // edit.
    const int from = toBytes(startOffset), to = toBytes(endOffset);
    // insertText may throw when memory is short, so the edit runs inside refusing.
    view()->d->refusing([&] {
        view()->setSelection(from, to);
        view()->insertText(incomingBytes(text, view()->document().encoding()));
    });
}

// ---- announcements ----------------------------------------------------------------

namespace {
TextViewAccessible::Listener listener = nullptr;
// Checked before any event is built, so that typing costs no decoding or conversion when nobody
// listens.
bool announcing() { return listener || QAccessible::isActive(); }
// The events live on the caller's stack, so a listener must not keep the pointer.
void send(QAccessibleEvent *e) {
    if (listener)
        listener(e);
    else
        QAccessible::updateAccessibility(e);
}
} // namespace

void TextViewAccessible::setListener(Listener l) { listener = l; }

void TextViewAccessible::announceSelection(TextView *view, int anchor, int position, bool hadSelection) {
    if (!announcing())
        return;
    // hadSelection covers a selection that has just been cleared: it is announced as an empty one,
    // where a plain cursor event would not tell that it went.
    if (anchor != position || hadSelection) {
        QAccessibleTextSelectionEvent e(view, toUnits(view, std::min(anchor, position)),
                                        toUnits(view, std::max(anchor, position)));
        // The event takes its cursor from the end of the range, which is wrong for a selection
        // made backwards: with anchor 9 and caret 4 the range is 4 to 9 and the cursor must be 4.
        e.setCursorPosition(toUnits(view, position));
        send(&e);
    } else {
        QAccessibleTextCursorEvent e(view, toUnits(view, position));
        send(&e);
    }
}

// Has to be called once the document holds the change, because the inserted text is read back from
// it.
void TextViewAccessible::announceChange(TextView *view, const TextChange &c) {
    if (!announcing())
        return;
    // What went in, bounded like the answers (a paste of a whole file is
    // announced by its beginning). What went out is no longer in the text:
    // as Qt's own editors do, blanks of its length stand for it.
    const TextDocument &doc = view->document();
    const QString inserted = DecodeText(doc.encoding(), doc.text(c.position, std::min(c.inserted, MaxAnswer)));
    const QString removed(std::min(c.removed, MaxAnswer), QLatin1Char(' '));
    const int at = toUnits(view, c.position);
    // Qt has an event for each case: an insertion, a removal, and an update when text was
    // replaced, so a replacement is announced once and not as two changes.
    if (c.removed == 0) {
        QAccessibleTextInsertEvent e(view, at, inserted);
        send(&e);
    } else if (c.inserted == 0) {
        QAccessibleTextRemoveEvent e(view, at, removed);
        send(&e);
    } else {
        QAccessibleTextUpdateEvent e(view, at, removed, inserted);
        send(&e);
    }
}
