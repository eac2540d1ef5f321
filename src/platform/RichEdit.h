#pragma once
// The editor control: 8-bit Windows-1251 text over QPlainTextEdit.
//
// Positions are 0-based byte indexes into Text(). A line break counts as the
// bytes of the document's style (CR LF, LF or CR), so positions, the length and
// the saved file agree. Nothing else in the program touches the
// QPlainTextEdit beneath; per-keystroke work never copies the whole text.

#include "text/FileError.h"

#include <QPlainTextEdit>
#include <QPoint>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

enum class LineBreak { CrLf, Lf, Cr };

class TRichEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int MaxTextLimit = 0x7FFFFFF0;
    static constexpr int MaxLineChars = 4096;

    explicit TRichEdit(QWidget *parent = nullptr);

    // Whole text
    std::string Text() const;
    // The whole text, kept until the next edit: for searches that run again
    // and again over an unchanged text.
    const std::string &TextRef() const;
    void SetText(std::string_view bytes);
    int GetTextLen() const;
    void Clear();

    // Selection
    int SelStart() const;
    void SetSelStart(int pos);
    int SelLength() const;
    void SetSelLength(int length);
    std::string SelText() const;
    // The byte at a position, or -1 outside the text.
    int ByteAt(int pos) const;
    // Replaces the selection (inserts at the caret when it is empty) as one
    // undoable step and leaves the caret after the new text.
    void SetSelText(std::string_view bytes);
    void SelectAll();
    QPoint CaretPos() const; // x = column, y = line, of the selection's end

    // Edit state
    bool Modified() const { return modified_; }
    void SetModified(bool on) { modified_ = on; }
    bool CanUndo() const;
    void ClearUndo();
    void Undo();

    // Lines
    int LineCount() const;
    std::string Line(int line) const; // without its line break, at most MaxLineChars
    int LineIndex(int line) const;    // first position of the line; -1 past the last
    int LineLength(int line) const;   // without its line break; 0 past the last

    // Files: the whole text from or to a file, byte for byte. Throw EFileError.
    void LoadFromFile(const QString &path);
    void SaveToFile(const QString &path) const;

    // The position of the first match lying wholly inside [start, start +
    // length), or -1; options are the search's stWholeWord and stMatchCase.
    int FindText(std::string_view what, int start, int length, unsigned options) const;

    LineBreak lineBreakStyle() const { return lineBreak_; }
    void SetLineBreakStyle(LineBreak style) {
        lineBreak_ = style;
        textCacheValid_ = false;
    }

    int TextLimit() const { return textLimit_; }
    void SetTextLimit(int limit);

    // View
    bool WordWrap() const;
    void SetWordWrap(bool on);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool on);
    void SetTextColor(const QColor &color);
    void ScrollLines(int lines); // positive: down

    // Clipboard, acting like the control's own messages.
    void CutToClipboard() { cut(); }
    void CopyToClipboard() { copy(); }
    void PasteFromClipboard() { paste(); }

    // Mapping between document positions and the widget's own positions.
    int toDocPos(int widgetPos) const;
    int toWidgetPos(int docPos) const;

    // Events, VCL style: assigned by the owner, called if set.
    std::function<void()> OnChange;
    std::function<void()> OnSelectionChange;
    // key may be set to 0 by the handler to clear it.
    std::function<void(int &key, Qt::KeyboardModifiers)> OnKeyUp;
    std::function<void(Qt::MouseButton, QPoint)> OnMouseUp;
    std::function<void(bool &handled)> OnMouseWheelDown;
    std::function<void(bool &handled)> OnMouseWheelUp;

    // Decoding and encoding with line breaks: bytes to the widget's text
    // (line breaks as '\n') and back.
    static QString decodeText(std::string_view bytes);
    static LineBreak detectLineBreak(std::string_view bytes);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    std::string encodeRange(int from, int to) const; // widget positions
    const char *lineBreakBytes() const;
    int lineBreakExtra() const { return lineBreak_ == LineBreak::CrLf ? 1 : 0; }
    void updateSelectionPalette();

    LineBreak lineBreak_ = LineBreak::CrLf;
    bool modified_ = false;
    bool hideSelection_ = true;
    int textLimit_ = MaxTextLimit;
    int wheelRemainder_ = 0;
    mutable std::string textCache_;
    mutable bool textCacheValid_ = false;
};
