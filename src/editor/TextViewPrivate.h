#pragma once
// The state of a TextView, in parts with one writer each: the caret and the
// selection (CaretState, moved through Impl::place()), the scroll state
// (TextViewScroll.cpp), the rows' wrapping, layouts and decorations (kept in
// step by onDocumentChange() and relayout()). Painting reads them, fills the
// caches and reports a wider line through noteWidth().

#include "editor/CaretState.h"
#include "editor/LayoutCache.h"
#include "editor/RowDecorations.h"
#include "editor/RowMarks.h"
#include "editor/TextView.h"
#include "editor/Utf16Offsets.h"
#include "editor/WrapModel.h"
#include "text/TextDocument.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QPoint>

#include <memory>
#include <new>
#include <optional>
#include <string>

// A visual row: a line and the offset its row starts at.
struct ViewRow {
    int line = 0;
    int start = 0;
    bool operator==(const ViewRow &) const = default;
    bool operator<(const ViewRow &o) const { return line != o.line ? line < o.line : start < o.start; }
};

// Where the view is scrolled to. Written only by the scrolling functions
// (TextViewScroll.cpp); painting reads it and reports a wider line through
// noteWidth(), and the scroll bars follow after the paint.
struct ScrollState {
    ViewRow top;
    std::optional<ViewRow> lastTop; // the top that shows the last row at the bottom
    qreal widest = 0;   // the widest line seen, for the horizontal scroll bar
    int unit = 1;       // vertical scroll bar units per line
    int settingBars = 0; // inside a change of the scroll bars of the view's own
    QBasicTimer barsDue; // painting found a wider line: scroll bars after it
};

// The switches of what is shown.
struct DisplayState {
    bool wordWrap = false;
    bool hideSelection = true;
    bool showBlanks = false;
    bool highlightCurrentLine = false;
};

// The caret's blinking.
struct BlinkState {
    QBasicTimer timer;
    bool on = true;
};

// The text an input method is composing, shown at the caret.
struct PreeditState {
    QString text;
    int cursor = 0;
};

// A selection made with the mouse and a drag of the view's text.
struct MouseState {
    enum class Unit { Char, Word, Line };
    bool selecting = false;
    Unit unit = Unit::Char;
    int unitStart = 0; // the word or line first clicked, kept while extending
    int unitEnd = 0;
    bool dragCandidate = false;
    QPoint pressPoint;
    QElapsedTimer sinceDoubleClick;
    QPoint doubleClickPoint;
    QBasicTimer autoScroll;
    QPoint lastMouse;
    int dropPos = -1;
    bool droppedOnSelf = false;
    int wheelRemainder = 0;
};

struct TextView::Impl {
    using Row = ViewRow;
    using Unit = MouseState::Unit;

    Impl(TextView *view, TextDocument &document);

    TextView *q;
    TextDocument &doc;
    int listener = -1;

    // What the rows show beyond the text: where they wrap, their layouts
    // and the decorations over them. Kept in step with the text by
    // onDocumentChange() and with the font and the wrap width by relayout();
    // the decorations' owners invalidate them through the view as well.
    WrapModel wrap;
    LayoutCache cache;
    RowDecorations decorations;
    // The labels of line breaks, laid out at the first paint that shows
    // them, until the font changes.
    std::optional<rowmarks::LineEnds> lineEndLabels;
    QBasicTimer idle; // wraps the long lines a slice at a time
    class LineNumberMargin *lineNumbers = nullptr; // while they are shown

    // UTF-16 positions for assistive technology, made at its first question.
    std::unique_ptr<Utf16Offsets> utf16;
    Utf16Offsets &utf16Offsets() {
        if (!utf16)
            utf16 = std::make_unique<Utf16Offsets>(doc);
        return *utf16;
    }

    CaretState caret;
    ScrollState scroll;
    DisplayState display;
    BlinkState blink;
    PreeditState preedit;
    MouseState mouse;

    // ---- geometry (TextViewGeometry.cpp) ----
    static constexpr qreal Margin = 4;
    qreal rowHeight() const { return wrap.advances().lineHeight(); }
    int rowsPerPage() const; // whole rows the viewport shows, at least 1
    qreal xOrigin() const;   // viewport x of a row's x 0
    Row rowOf(int position);
    int offsetIn(int line, int position) const { return position - doc.lineStart(line); }
    int rowEnd(const Row &r) { return wrap.rowEnd(r.line, r.start); }
    // x of an offset from the row's origin (the line's start when unwrapped)
    qreal xOf(const Row &r, int offset);
    // The caret offset nearest to x, or with onCharacter the offset of the
    // character that x lies on (a double-click takes the word from it).
    int offsetAtX(const Row &r, qreal x, bool *exact = nullptr, bool onCharacter = false);
    // The row index-th from the top (the last row when there are fewer).
    Row rowOnScreen(int index, bool *past = nullptr);
    // Where r is on the screen, or -1 when not among the first maxRows rows.
    int screenIndex(const Row &r, int maxRows);
    Row walk(Row r, int rows); // positive: down
    // Schedules a repaint of the row holding position (and those below).
    void updateRows(int position, bool toBottom);
    // The caret went from one position to another: with the caret's line
    // highlighted, the rows on the screen of both lines, when they differ
    // (TextViewLineNumbers.cpp).
    void updateCurrentLines(int from, int to);
    QRect caretRect(int position);
    int positionAt(QPointF p, bool *exact = nullptr, bool onCharacter = false);

    // ---- scrolling (TextViewScroll.cpp), the only writer of scroll ----
    Row lastPageTop();
    void setTop(Row r);
    void scrollRows(int rows);
    void scrollSideways(int pixels); // positive: right
    void ensureVisible(int position);
    int scrollValue(const Row &r) const;
    Row rowForScrollValue(int value);
    // The one call after the rows of the text changed (an edit, rows found
    // by wrapping, a relayout): forgets what the old rows gave and sets the
    // scroll bars afresh.
    void rowsChanged();
    void updateScrollBars();
    // The top row kept on the text it showed through an edit.
    void keepTopThrough(const TextChange &c, bool everything);
    // The rows take a new shape (the wrap width, the font, wrapping on or
    // off): the layouts go, the top row stays on its text.
    void relayout(const QFont *newFont = nullptr);
    qreal wrapWidth() const; // for the viewport's width; 0 without wrapping
    void switchWrap(bool on);
    // Painting saw a line this wide; the scroll bars follow after the paint.
    void noteWidth(qreal width);
    void scrollBarsDue();
    void scrollBarAction(int action);
    void scrollBarMoved(int value);
    void scheduleIdle();
    void idleSlice();

    // ---- caret and selection (TextViewCaret.cpp) ----
    // Every move of the caret goes through place(): caret.place() moves it
    // (and ends the undo step's merging unless afterOwnEdit), then what
    // moved is repainted and the owner and assistive technology are told.
    void place(int newAnchor, int newPos, bool afterOwnEdit);
    void setSelection(int newAnchor, int newPos, bool keepGoal = false);
    void moveTo(int newPos, bool keepAnchor, bool keepGoal = false);
    bool selectionShown() const;
    std::string selectedBytes() const;
    // Replaces [from, to) and puts the caret after what went in.
    void replaceRange(int from, int to, std::string_view bytes, EditKind kind);
    // Runs what a key, a click, a drop or an input method asked for. One
    // that cannot get the memory it needs has changed nothing (the document
    // refuses an edit whole): the selection is given back and the owner is
    // told, instead of the failure going on up into the event loop. Returns
    // whether the work was done.
    template <class Work>
    bool refusing(Work &&work) {
        const int oldAnchor = caret.anchor(), oldPos = caret.pos();
        try {
            work();
            return true;
        } catch (const std::bad_alloc &) {
            setSelection(oldAnchor, oldPos);
            if (q->onOutOfMemory)
                q->onOutOfMemory();
            return false;
        }
    }
    void replaceSelection(std::string_view bytes, EditKind kind);
    // Text from outside that a Windows-1251 document cannot hold whole goes
    // to the owner's onUnheldText, which asks the user, instead of in;
    // returns whether it went there (nothing changed).
    bool offerUnheld(const QString &text);
    bool needsOffer(const QString &text) const;
    void onDocumentChange(const TextChange &c);
    void restartBlink();

    // ---- words and moves (TextViewKeys.cpp) ----
    int nextWord(int position);
    int previousWord(int position);
    void wordAt(int position, int &start, int &end);
    int nextChar(int position) const;
    int previousChar(int position) const;
    int verticalMove(int rows);
    bool handleMoveKey(QKeyEvent *e);
    bool handleEditKey(QKeyEvent *e);

    // ---- clipboard and drops (TextViewMouse.cpp) ----
    // The selection as text, and in a UTF-8 document that holds bytes in no
    // valid sequence, as its bytes beside.
    QMimeData *mimeForSelection() const;
    // The bytes one of our views put beside the text, when this document
    // takes them (UTF-8) and they still read as the text.
    std::optional<std::string> ownBytes(const QMimeData &data) const;
    // What a paste puts in: our own bytes, else the text in the document's
    // encoding; nothing when the text went to the owner's offer instead.
    std::optional<std::string> bytesToInsert(const QMimeData &data);
    void insertMime(const QMimeData *data, EditKind kind = EditKind::Other);
    void setX11Selection();
    void extendMouseSelection(QPoint p);
};

// Text coming from outside (clipboard, drops, input methods) as document
// bytes: any line break becomes '\n' (the document turns it into its own),
// and characters the code page lacks become '?'.
std::string incomingBytes(const QString &text, TextEncoding encoding);
// The same text with its line breaks as '\n', not yet encoded.
QString incomingText(const QString &text);
// Document bytes as text for the outside: line breaks as '\n'.
QString outgoingText(std::string_view bytes, TextEncoding encoding);
