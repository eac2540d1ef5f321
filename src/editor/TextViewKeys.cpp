// Keys: moves with and without Shift, editing keys, typing, and the
// clipboard and undo shortcuts.
#include "codepage/Cp1251.h"
#include "editor/TextViewPrivate.h"

#include <QKeyEvent>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Word boundaries are looked for in this much text on either side of a
// position, so a huge line is never decoded whole.
constexpr int WordWindow = 1024;

// A decoded stretch of one line, in which the boundary finders work. Indexes into text count
// UTF-16 units while the document counts bytes, so every index a finder gives must go through
// pos() before it is used as a position.
struct LineWindow {
    int base = 0;   // document position of text[0]
    int offset = 0; // the position's index in text
    bool atLineStart = false;
    bool atLineEnd = false;
    QString text;
    LayoutCache::OffsetMap map; // of a UTF-8 window
    int pos(int index) const { return base + map.byte(index); }
};

// Means something only in UTF-8, where the bytes 0x80 to 0xBF carry on a character. In
// Windows-1251 the same values are characters of their own, so windowAround() asks only when the
// document is UTF-8.
bool isContinuation(int byte) { return byte >= 0x80 && byte < 0xC0; }

// The text of a line around a position, from and to character boundaries
// (a UTF-8 window stops before a continuation byte, at most three back).
LineWindow windowAround(const TextDocument &doc, int position, int before = WordWindow, int after = WordWindow) {
    LineWindow w;
    const int line = doc.lineOf(position);
    const int start = doc.lineStart(line);
    const int end = start + doc.lineLength(line);
    // Cut to the line, so a window never reaches across a line break. With the default sizes,
    // position 5000 in a line of 10000 bytes that starts at 0 gives 3976 to 6024.
    int from = std::max(start, position - before);
    int to = std::min(end, position + after);
    const bool utf8 = doc.encoding() == TextEncoding::Utf8;
    if (utf8) {
        // Three steps are enough for a character of four bytes, and they keep a malformed run of
        // continuation bytes from stretching the window. The start moves back and the end moves
        // on, so both edge characters are taken in whole.
        for (int k = 0; k < 3 && from > start && isContinuation(doc.byteAt(from)); ++k)
            --from;
        for (int k = 0; k < 3 && to < end && isContinuation(doc.byteAt(to)); ++k)
            ++to;
    }
    w.base = from;
    // Compared with the ends of the line, not of the window: callers use these flags to decide
    // whether to cross a line break, and the edge of a window is no reason to.
    w.atLineStart = position == start;
    w.atLineEnd = position == end;
    const std::string bytes = doc.text(from, to - from);
    if (utf8) {
        w.text = LayoutCache::decodeUtf8(bytes, nullptr, w.map);
        w.offset = w.map.unit(position - from);
    } else {
        w.text = cp1251::decode(bytes);
        w.offset = position - from;
    }
    return w;
}

// How far the grapheme boundaries of a UTF-8 line are looked for around a
// position: longer than any character as the user sees it.
constexpr int GraphemeWindow = 128;

} // namespace

// A CR LF pair is one step in either encoding: in "a\r\nb" position 1 goes to 3. Otherwise a
// Windows-1251 character is one byte, and UTF-8 text goes by grapheme, so a letter and its
// combining accent are passed together.
int TextView::Impl::nextChar(int position) const {
    if (position >= doc.length())
        return position;
    const bool crlf = doc.byteAt(position) == '\r' && doc.byteAt(position + 1) == '\n';
    if (doc.encoding() != TextEncoding::Utf8 || crlf)
        return position + (crlf ? 2 : 1);
    const LineWindow w = windowAround(doc, position, 0, GraphemeWindow);
    // CR LF was dealt with above, so what follows here is a break of a single byte.
    if (w.atLineEnd)
        return position + 1;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, w.text);
    finder.setPosition(w.offset);
    const qsizetype next = finder.toNextBoundary();
    // Going at least one byte on means that the caret cannot stick, even when no boundary is found
    // or the boundary maps back to the same byte.
    return next < 0 ? position + 1 : std::max(position + 1, w.pos(int(next)));
}

// The mirror of nextChar(), with the window wholly before the position. The result is always less
// than position unless that is already 0 or clampPosition() decides otherwise.
int TextView::Impl::previousChar(int position) const {
    if (position <= 0)
        return 0;
    if (doc.encoding() != TextEncoding::Utf8)
        return doc.clampPosition(position - 1);
    const LineWindow w = windowAround(doc, position, GraphemeWindow, 0);
    // The window holds nothing before the start of the line, so the step over the break is made in
    // bytes and clampPosition() settles where it lands.
    if (w.atLineStart)
        return doc.clampPosition(position - 1);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, w.text);
    finder.setPosition(w.offset);
    const qsizetype prev = finder.toPreviousBoundary();
    return prev < 0 ? position - 1 : std::min(position - 1, w.pos(int(prev)));
}

// From 1 in "foo  bar" the finder gives 3 and the blanks lead on to 5. Blanks are skipped only as
// far as the window goes, so the move stops at the end of the line; the next one crosses the
// break. A word longer than the window takes several moves.
int TextView::Impl::nextWord(int position) {
    const LineWindow w = windowAround(doc, position);
    if (w.atLineEnd)
        return nextChar(position);
    // To the start of the next word: past the rest of this one and the
    // blanks after it.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, w.text);
    finder.setPosition(w.offset);
    int b = static_cast<int>(finder.toNextBoundary());
    if (b < 0)
        b = static_cast<int>(w.text.size());
    while (b < w.text.size() && w.text.at(b).isSpace())
        ++b;
    return w.pos(b);
}

// Skips the blanks first, then goes to the start of the word before them: from the end of "foo
// bar  " that is 10 to 8, then to 5.
int TextView::Impl::previousWord(int position) {
    const LineWindow w = windowAround(doc, position);
    if (w.atLineStart)
        return previousChar(position);
    int b = w.offset;
    while (b > 0 && w.text.at(b - 1).isSpace())
        --b;
    // Nothing but blanks back to the window's start, so there is no word to look for.
    if (b == 0)
        return w.pos(0);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, w.text);
    finder.setPosition(b);
    const int prev = static_cast<int>(finder.toPreviousBoundary());
    return w.pos(std::max(0, prev));
}

// Gives the stretch between two word boundaries that holds the position, which may be blanks: at 3
// in "foo bar" it is 3 to 4. An empty line gives an empty range at the position.
void TextView::Impl::wordAt(int position, int &start, int &end) {
    const LineWindow w = windowAround(doc, position);
    start = end = position;
    if (w.text.isEmpty())
        return;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, w.text);
    int at = w.offset;
    // At the end of the line there is no character to the right, so the last one is used and its
    // word is found.
    if (at >= w.text.size())
        at = static_cast<int>(w.text.size()) - 1;
    finder.setPosition(at);
    // On a boundary the word starts right here; toPreviousBoundary() would go on to the one before
    // it.
    const int s = finder.isAtBoundary() ? at : static_cast<int>(finder.toPreviousBoundary());
    // The search backward may have moved the finder, so it is set again before looking forward.
    finder.setPosition(at);
    const int e = static_cast<int>(finder.toNextBoundary());
    start = w.pos(std::max(0, s));
    end = w.pos(e < 0 ? static_cast<int>(w.text.size()) : e);
}

// The x of the first vertical move is kept as the goal, so passing through a short row does not
// lose the column. A negative goal means none is set. Callers must pass keepGoal to moveTo(), or
// the goal is forgotten after each step.
int TextView::Impl::verticalMove(int rows) {
    const int pos = caret.pos();
    const Row from = rowOf(pos);
    if (caret.goalX() < 0)
        caret.setGoalX(xOf(from, offsetIn(from.line, pos)));
    const Row to = walk(from, rows);
    // No row that way: the caret stays where it is instead of being placed again by the goal x.
    if (to == from)
        return pos;
    return doc.lineStart(to.line) + offsetAtX(to, caret.goalX());
}

// Returns true when the key is a move, even if the caret has nowhere to go, so that
// keyPressEvent() does not go on to treat it as text.
bool TextView::Impl::handleMoveKey(QKeyEvent *e) {
    using K = QKeySequence;
    struct Move {
        K::StandardKey move;
        K::StandardKey select;
        int what;
    };
    enum { Left, Right, WordLeft, WordRight, Up, Down, PageUp, PageDown, Home, End, DocStart, DocEnd };
    static const Move moves[] = {
        {K::MoveToPreviousChar, K::SelectPreviousChar, Left},
        {K::MoveToNextChar, K::SelectNextChar, Right},
        {K::MoveToPreviousWord, K::SelectPreviousWord, WordLeft},
        {K::MoveToNextWord, K::SelectNextWord, WordRight},
        {K::MoveToPreviousLine, K::SelectPreviousLine, Up},
        {K::MoveToNextLine, K::SelectNextLine, Down},
        {K::MoveToPreviousPage, K::SelectPreviousPage, PageUp},
        {K::MoveToNextPage, K::SelectNextPage, PageDown},
        {K::MoveToStartOfLine, K::SelectStartOfLine, Home},
        {K::MoveToEndOfLine, K::SelectEndOfLine, End},
        {K::MoveToStartOfDocument, K::SelectStartOfDocument, DocStart},
        {K::MoveToEndOfDocument, K::SelectEndOfDocument, DocEnd},
    };
    for (const Move &m : moves) {
        // The selecting form keeps the anchor in moveTo(); the plain one brings it along and so
        // drops the selection.
        const bool select = e->matches(m.select);
        if (!select && !e->matches(m.move))
            continue;
        const int anchor = caret.anchor(), pos = caret.pos();
        const bool hadSelection = caret.hasSelection();
        int to = pos;
        bool keepGoal = false;
        switch (m.what) {
        case Left:
            // Without Shift a selection is only closed, at its near end: with anchor 2 and caret
            // 7, Left goes to 2 and Right to 7. The other moves start from the caret even then.
            to = hadSelection && !select ? std::min(anchor, pos) : previousChar(pos);
            break;
        case Right:
            to = hadSelection && !select ? std::max(anchor, pos) : nextChar(pos);
            break;
        case WordLeft: to = previousWord(pos); break;
        case WordRight: to = nextWord(pos); break;
        case Up: to = verticalMove(-1), keepGoal = true; break;
        case Down: to = verticalMove(1), keepGoal = true; break;
        case PageUp:
        case PageDown: {
            // The view is asked to scroll by as many rows as the caret is to move; near the ends
            // of the text verticalMove() goes only as far as there are rows.
            const int rows = (m.what == PageUp ? -1 : 1) * rowsPerPage();
            to = verticalMove(rows);
            keepGoal = true;
            scrollRows(rows);
            break;
        }
        // Home and End work on the visual row, so in a wrapped line they do not go to the ends of
        // the whole line.
        case Home: {
            const Row r = rowOf(pos);
            to = doc.lineStart(r.line) + r.start;
            break;
        }
        case End: {
            const Row r = rowOf(pos);
            const int end = rowEnd(r);
            // A wrapped row ends before the break that starts the next one.
            const bool lastRow = end == doc.lineLength(r.line);
            to = doc.lineStart(r.line) + (lastRow || end == r.start ? end : end - 1);
            break;
        }
        case DocStart: to = 0; break;
        case DocEnd: to = doc.length(); break;
        }
        // Called even when the position is the same, because a plain move must still close the
        // selection, and one that is not vertical must still forget the goal x.
        moveTo(to, select, keepGoal);
        return true;
    }
    return false;
}

// Returns true for a key it knows even when nothing changes, such as Backspace at the start of the
// text, so the key goes no further.
bool TextView::Impl::handleEditKey(QKeyEvent *e) {
    // Without the keypad flag, the keypad's Insert and Delete compare equal to the main ones.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const int key = e->key();
    // The clipboard keys of a text field, the old ones included.
    if (key == Qt::Key_Insert && mods == Qt::ControlModifier) {
        q->copy();
        return true;
    }
    if (key == Qt::Key_Insert && mods == Qt::ShiftModifier) {
        q->paste();
        return true;
    }
    if (key == Qt::Key_Delete && mods == Qt::ShiftModifier) {
        q->cut();
        return true;
    }
    // All these forms work on every platform, whichever of them the system names as its Redo.
    if ((key == Qt::Key_Y && mods == Qt::ControlModifier) ||
        (key == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier)) || e->matches(QKeySequence::Redo)) {
        q->redo();
        return true;
    }
    if (e->matches(QKeySequence::Undo)) {
        q->undo();
        return true;
    }
    if (e->matches(QKeySequence::Copy)) {
        q->copy();
        return true;
    }
    if (e->matches(QKeySequence::Cut)) {
        q->cut();
        return true;
    }
    if (e->matches(QKeySequence::Paste)) {
        q->paste();
        return true;
    }
    if (e->matches(QKeySequence::SelectAll)) {
        q->selectAll();
        return true;
    }
    const bool hasSelection = caret.hasSelection();
    const int pos = caret.pos();
    // A selection is deleted as it is, whatever the key would have removed. At the start of the
    // text previousWord() gives 0, and replaceRange() ignores the empty range.
    if (e->matches(QKeySequence::DeleteStartOfWord)) {
        if (hasSelection)
            replaceSelection({}, EditKind::Other);
        else
            replaceRange(previousWord(pos), pos, {}, EditKind::Other);
        return true;
    }
    if (e->matches(QKeySequence::DeleteEndOfWord)) {
        if (hasSelection)
            replaceSelection({}, EditKind::Other);
        else
            replaceRange(pos, nextWord(pos), {}, EditKind::Other);
        return true;
    }
    // Backspace and Delete of one character pass their own edit kinds; deleting a selection or a
    // word passes Other.
    if (key == Qt::Key_Backspace && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
        if (hasSelection)
            replaceSelection({}, EditKind::Other);
        else if (pos > 0)
            replaceRange(previousChar(pos), pos, {}, EditKind::Backspace);
        return true;
    }
    if (e->matches(QKeySequence::Delete) || (key == Qt::Key_Delete && mods == Qt::NoModifier)) {
        if (hasSelection)
            replaceSelection({}, EditKind::Other);
        else if (pos < doc.length())
            replaceRange(pos, nextChar(pos), {}, EditKind::Delete);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // With one of these held, Return is left to the caller. Shift is not among them, so
        // Shift+Return breaks the line as Return does.
        if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        // The break is of the document's own kind, and it replaces the selection if there is one.
        replaceSelection(lineBreakBytes(doc.lineBreak()), EditKind::Other);
        return true;
    }
    return false;
}

void TextView::keyPressEvent(QKeyEvent *e) {
    // Tab inserts nothing when pressed; the owner inserts it on release.
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
        e->accept();
        return;
    }
    bool handled = false;
    // Editing keys are tried before moves. When refusing() returns false the key is accepted too,
    // so it neither types anything nor passes to the parent.
    if (!d->refusing([&] { handled = d->handleEditKey(e) || d->handleMoveKey(e); }) || handled) {
        e->accept();
        return;
    }
    const QString text = e->text();
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool command = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
    // Alt with a key that runs no command types nothing (Ctrl+Alt stands for
    // AltGr where the system sends it so).
    const bool alt = (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier);
    // The first character whole: an emoji comes as a surrogate pair.
    const bool printable = !text.isEmpty() && QChar::isPrint(text.at(0).isHighSurrogate() && text.size() > 1
                                                                 ? QChar::surrogateToUcs4(text.at(0), text.at(1))
                                                                 : char32_t(text.at(0).unicode()));
    if (printable && !command && !alt) {
        // When offerUnheld() returns true nothing is inserted here; inputMethodEvent() treats
        // committed text the same way.
        if (d->offerUnheld(text)) {
            e->accept();
            return;
        }
        d->refusing([&] { d->replaceSelection(incomingBytes(text, doc_.encoding()), EditKind::Typing); });
        e->accept();
        return;
    }
    // An ignored key goes on to the parent widget.
    e->ignore();
}

void TextView::keyReleaseEvent(QKeyEvent *e) {
    e->accept();
    // A held key sends repeated releases; skipping them calls onKeyUp once, when the key is really
    // let go.
    if (e->isAutoRepeat() || !onKeyUp)
        return;
    int key = e->key();
    d->refusing([&] { onKeyUp(key, e->modifiers()); });
}
