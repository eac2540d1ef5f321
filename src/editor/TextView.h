#pragma once
// The editor's view: a scroll area over a TextDocument that decodes and lays
// out only the lines on the screen (one byte is one UTF-16 unit through the
// Windows-1251 table, so a byte offset in a line is a layout position). It
// owns the caret and the selection, and handles keys, mouse, drag and drop,
// the clipboard and input methods. Per-keystroke work never depends on the
// document's size.

#include "editor/RowDecorations.h"

#include <QAbstractScrollArea>
#include <QStringList>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TextDocument;
struct TextChange;
enum class EditKind; // text/TextDocument.h

class TextView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TextView(TextDocument &doc, QWidget *parent = nullptr);
    ~TextView() override;

    TextDocument &document() const { return doc_; }

    // ---- caret and selection (document positions; never inside a CR LF) ----
    int anchor() const;
    int position() const; // the caret
    int selectionStart() const;
    int selectionEnd() const;
    // Brings both into the text; the caret goes to `position`.
    void setSelection(int anchor, int position);
    void ensureCaretVisible();

    // Replaces the selection with bytes as one undoable step (or merged as
    // kind allows) and puts the caret after it. This and the clipboard
    // commands, undo and redo throw std::bad_alloc when memory is short,
    // with the text and the selection as they were.
    void insertText(std::string_view bytes);
    void insertText(std::string_view bytes, EditKind kind);
    // Selects everything.
    void selectAll();

    // ---- display ----
    bool wordWrap() const;
    void setWordWrap(bool on);
    // With it on, the selection is not shown while the focus is elsewhere.
    bool hideSelection() const;
    void setHideSelection(bool on);
    void setTextColor(const QColor &color);
    // Blanks, tabs and line breaks marked on the screen (never in print or
    // on the clipboard). Control bytes are always shown.
    bool showBlanks() const;
    void setShowBlanks(bool on);
    // The document's encoding changed: every row is decoded and measured again.
    void encodingChanged();
    void scrollLines(int lines); // positive: down
    // A margin at the left numbering each line on its first row
    // (LineNumberMargin), and the caret's line (all its rows) on a faint
    // background across the view (TextViewLineNumbers.cpp). Both off at
    // first.
    bool lineNumbers() const;
    void setLineNumbers(bool on);
    bool highlightCurrentLine() const;
    void setHighlightCurrentLine(bool on);
    // The rows on the screen, top to bottom: the line each shows, and
    // whether it is that line's first row.
    struct ScreenRow {
        int line = 0;
        bool first = true;
        bool operator==(const ScreenRow &) const = default;
    };
    std::vector<ScreenRow> screenRows() const;
    qreal rowHeight() const;

    // ---- geometry, in viewport coordinates ----
    // The caret rectangle a caret at pos would have; an invalid rectangle
    // when pos is not laid out on the screen.
    QRect caretRect(int pos) const;
    // The document position nearest to a point; exact is set to whether the
    // point lies on the character that starts there (not beside the text).
    int positionAt(QPoint point, bool *exact = nullptr) const;
    // The document ranges [start, end) of the visual lines now on the
    // screen, top to bottom.
    using VisibleRun = RowDecorations::Range;
    std::vector<VisibleRun> visibleRuns() const;

    // ---- decorations of the rows on the screen (see RowDecorations) ----
    // Each decorator is asked about each row shown, at the first paint after
    // the rows shown change, an edit, or invalidateDecorations().
    // Sets or (with an empty decorator) removes the decorator named so.
    void setDecorator(const std::string &name, int context, RowDecorator decorator);
    void invalidateDecorations();

    // ---- clipboard ----
    void cut();
    void copy();
    void paste();
    // What a drag of the selection carries (its text, and a mark that lets
    // a drop on this view move the text instead of copying it).
    class QMimeData *createDragMimeData() const;

    // ---- undo through the view: restores the selection ----
    void undo();
    void redo();

    // ---- hooks the facade wires to its events ----
    std::function<void()> onSelectionChanged;
    // Called for a key release that is not an auto-repeat.
    std::function<void(int &key, Qt::KeyboardModifiers)> onKeyUp;
    std::function<void(Qt::MouseButton, QPoint)> onMouseUp;
    // One call per wheel notch; handled stops the view's own scrolling.
    std::function<void(bool down, bool &handled)> onWheelNotch;
    // A press the owner takes for itself (a link click); true: consumed.
    std::function<bool(QMouseEvent *)> onMousePress;
    std::function<void(QMouseEvent *)> onMouseMove;
    // An edit the user asked for (a key, a click, a drop, an input method)
    // was refused for want of memory; the text and the selection are as
    // they were.
    std::function<void()> onOutOfMemory;
    // Text typed, pasted, dropped or composed that a Windows-1251 document
    // cannot hold (line breaks as '\n'); nothing went in. Unset: such
    // characters go in as "?".
    std::function<void(const QString &text)> onUnheldText;
    // Files dropped from a file manager: opened by the owner, not inserted.
    // Unset, such a drop inserts the paths as text.
    std::function<void(const QStringList &files)> onFilesDropped;

    // ---- for tests: work done so far, to check that it stays local ----
    long long laidOutCharacters() const; // characters given to text layouts
    long long measuredCharacters() const; // characters measured for wrapping
    // Wraps the long lines ahead of need, as the idle slices do.
    void finishIdleWork();

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    void timerEvent(QTimerEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    bool focusNextPrevChild(bool next) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dragLeaveEvent(QDragLeaveEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    QStringList filesToOpen(const class QMimeData &data) const;
    void moveDroppedText(const std::string &bytes, int at, int from, int to);
    friend class TextViewAccessible;
    TextDocument &doc_;
    struct Impl;
    Impl *d = nullptr;
};
