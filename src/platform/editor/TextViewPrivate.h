#pragma once
// The state of a TextView, shared by the files that implement it (painting
// and geometry, keys, mouse and drag and drop, input methods).

#include "platform/editor/LayoutCache.h"
#include "platform/editor/RowDecorations.h"
#include "platform/editor/TextView.h"
#include "platform/editor/WrapModel.h"
#include "text/TextDocument.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QPoint>

#include <new>
#include <optional>
#include <string>

struct TextView::Impl {
    // A visual row: a line and the offset its row starts at.
    struct Row {
        int line = 0;
        int start = 0;
        bool operator==(const Row &) const = default;
        bool operator<(const Row &o) const { return line != o.line ? line < o.line : start < o.start; }
    };
    enum class Unit { Char, Word, Line };

    Impl(TextView *view, TextDocument &document);

    TextView *q;
    TextDocument &doc;
    WrapModel wrap;
    LayoutCache cache;
    int listener = -1;

    // caret and selection
    int anchor = 0;
    int pos = 0;
    qreal goalX = -1; // kept by moves up and down
    bool ownEdit = false; // inside replaceRange's edit of the document

    // what is on the screen
    Row top;
    std::optional<Row> lastTop; // the top that shows the last row at the bottom
    bool wordWrap = false;
    bool hideSelection = true;
    bool showBlanks = false;
    qreal widest = 0; // the widest line seen, for the horizontal scroll bar
    int scrollUnit = 1; // vertical scroll bar units per line
    int settingScroll = 0;

    QBasicTimer blink;
    bool caretOn = true;
    QBasicTimer idle;
    QBasicTimer scrollBarsDue; // painting found a wider line: scroll bars after it

    // input method
    QString preedit;
    int preeditCursor = 0;

    RowDecorations decorations;

    // mouse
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

    // ---- geometry (TextView.cpp) ----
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
    Row lastPageTop();
    void setTop(Row r);
    void scrollRows(int rows);
    int scrollValue(const Row &r) const;
    Row rowForScrollValue(int value);
    void updateScrollBars();
    void ensureVisible(int position);
    // Schedules a repaint of the row holding position (and those below).
    void updateRows(int position, bool toBottom);
    QRect caretRect(int position);
    int positionAt(QPointF p, bool *exact = nullptr, bool onCharacter = false);

    // ---- caret and selection ----
    // Every change of anchor and pos goes through place(): it repaints what
    // moved and tells the owner and assistive technology. afterOwnEdit: the
    // move that ends an edit of the view's own, which may go on merging into
    // the same undo step; any other move ends the step.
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
        const int oldAnchor = anchor, oldPos = pos;
        try {
            work();
            return true;
        } catch (const std::bad_alloc &) {
            ownEdit = false;
            setSelection(oldAnchor, oldPos);
            if (q->onOutOfMemory)
                q->onOutOfMemory();
            return false;
        }
    }
    void replaceSelection(std::string_view bytes, EditKind kind);
    void onDocumentChange(const TextChange &c);
    void restartBlink();
    void scheduleIdle();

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
    QMimeData *mimeForSelection() const;
    void insertMime(const QMimeData *data, EditKind kind = EditKind::Other);
    void setX11Selection();
    void extendMouseSelection(QPoint p);
};

// Text coming from outside (clipboard, drops, input methods) as document
// bytes: any line break becomes '\n' (the document turns it into its own),
// and characters the code page lacks become '?'.
std::string incomingBytes(const QString &text);
// Document bytes as text for the outside: line breaks as '\n'.
QString outgoingText(std::string_view bytes);
