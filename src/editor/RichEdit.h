#pragma once
// The editor control: 8-bit Windows-1251 text, as the forms see it.
//
// A facade over the document (text/TextDocument: the bytes, lines, undo,
// modified flag and line-break style) and the view that shows and edits it
// (TextView). Positions are 0-based byte indexes into Text(). A line break
// counts as its bytes (CR LF, LF or CR; a file may mix them and each is
// kept), so positions, the length and the saved file agree. Per-keystroke work never
// depends on the document's size.

#include "file/DocumentFile.h"
#include "file/FileError.h"
#include "text/TextDocument.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TextView;

class TRichEdit : public QWidget {
    Q_OBJECT
public:
    static constexpr int MaxTextLimit = 0x7FFFFFF0;
    static constexpr int MaxLineChars = 4096;

    explicit TRichEdit(QWidget *parent = nullptr);
    ~TRichEdit() override;

    // Whole text. Reads move nothing: Text() copies the bytes out of the
    // buffer's two halves, TextHalves() shows them where they lie (valid
    // until the next edit). TextRef() is for the rare caller that needs one
    // run: it closes the buffer's gap, moving the text after the caret (a
    // pass over it after each edit elsewhere), and is valid until the next edit.
    std::string Text() const;
    SplitText TextHalves() const;
    std::string_view TextRef() const;
    void SetText(std::string_view bytes);
    // Bytes [pos, pos + len) (clamped to the text), read without moving
    // anything: cheap wherever the last edit was.
    std::string TextRange(int pos, int len) const;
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
    // Maps every byte of the whole text through a table (a code-page
    // conversion or a case change of all of it) as one undo step, in one
    // pass and with no copy out and back; the caret goes to the start.
    void MapText(const TextDocument::ByteTable &table, const TextDocument::Progress &progress = {});
    // The whole text rewritten in one pass (TextDocument::rewrite), as one
    // undo step that gives back the selection; the caret goes to the start.
    void RewriteText(const TextDocument::Rewrite &write);
    // Replaces the whole text with bytes built in TextDocument storage
    // (Replace All), taken over without a copy, as one undo step; lines:
    // theirs, found as they were written. The caret goes to caret.
    void ReplaceWholeText(std::string bytes, TextLines lines, int caret);
    // x = column, y = line, of the selection's end, the column in characters
    // (bytes in a Windows-1251 document): counted from checkpoints every
    // 64 KB of the line, kept until an edit reaches before them, so a caret
    // moving or typing on a line of megabytes counts at most 64 KB.
    QPoint CaretPos() const;
    QPoint CaretCharPos() const; // the same
    // Characters of bytes [from, to) of the text: bytes that start one.
    int CharactersIn(int from, int to) const;

    // Edit state
    bool Modified() const;
    void SetModified(bool on);
    bool CanUndo() const;
    bool CanRedo() const;
    void ClearUndo();
    void Undo();
    void Redo();

    // Lines
    int LineCount() const;
    std::string Line(int line) const; // without its line break, at most MaxLineChars
    int LineIndex(int line) const;    // first position of the line; -1 past the last
    int LineLength(int line) const;   // without its line break; 0 past the last

    // The whole text from a file, byte for byte. Throws EFileError.
    // OnProgress is told how far it is; filter, when given, sees the file's
    // bytes before they become the text (and may refuse them, or decode them
    // from the file's page: file/CodePageFile.h). A save writes TextHalves()
    // through SaveInPage. The QString form makes the name's value.
    // Returns the text's fingerprint when it was taken as the file was read
    // (file/DocumentFile.h), for the recovery journal.
    std::optional<uint64_t> LoadFromFile(const FilePath &path, const LoadFilter &filter = {});
    std::optional<uint64_t> LoadFromFile(const QString &path, const LoadFilter &filter = {});

    // The position of the first match lying wholly inside [start, start +
    // length), or -1; options are the search's stWholeWord and stMatchCase.
    int FindText(std::string_view what, int start, int length, unsigned options) const;

    // The encoding of the text (Windows-1251 or UTF-8), fixed for the
    // document: every command reads and writes the bytes through it.
    TextEncoding Encoding() const;
    void SetEncoding(TextEncoding encoding);
    // Converts a Windows-1251 text to UTF-8 as one undo step (undo gives back
    // the one-byte text and its encoding), the selection kept on its
    // characters. Throws std::bad_alloc or std::length_error, changing nothing.
    void ConvertToUtf8();

    // The style a typed break takes (that of the file's first break).
    LineBreak lineBreakStyle() const;
    // Sets the style and rewrites every break to it: not undoable, the
    // undo history forgotten.
    void SetLineBreakStyle(LineBreak style);
    // Whether the text holds breaks of more than one style (a file edited
    // on several systems): each is kept as its bytes. O(1).
    bool MixedLineBreaks() const;
    // Rewrites every break to the style, which new breaks take from then
    // on, as one undo step (undo gives back the breaks and the style and
    // the selection); the caret goes to the start. Throws std::length_error
    // when the text would outgrow the limit, changing nothing.
    void ConvertLineBreaks(LineBreak style);

    int TextLimit() const { return textLimit_; }
    void SetTextLimit(int limit);

    // View
    bool WordWrap() const;
    void SetWordWrap(bool on);
    // Blanks, tabs and line breaks marked on the screen (never printed).
    bool ShowBlanks() const;
    void SetShowBlanks(bool on);
    bool HideSelection() const;
    void SetHideSelection(bool on);
    void SetTextColor(const QColor &color);
    void ScrollLines(int lines); // positive: down
    int FirstVisibleLine() const; // the line at the top of the view
    // The text shown at this percent of the font's size (see Zoom.h); the
    // control's font() stays the one given, and printing uses it.
    int ZoomPercent() const { return zoom_; }
    void SetZoomPercent(int percent);
    // Line numbers at the left, and the caret's line on a faint background.
    bool LineNumbers() const;
    void SetLineNumbers(bool on);
    bool HighlightCurrentLine() const;
    void SetHighlightCurrentLine(bool on);
    // Ctrl and the wheel zoomed the view to percent.
    std::function<void(int percent)> OnZoom;

    // Geometry, in the control's own coordinates: the caret rectangle a
    // caret at pos would have (invalid when pos is not on the screen), and
    // a point over the character at pos.
    QRect CaretRectAt(int pos) const;
    QPoint PointAt(int pos) const;

    // Clipboard, acting like the control's own messages.
    void CutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();

    // Events, VCL style: assigned by the owner, called if set.
    std::function<void()> OnChange;
    std::function<void()> OnSelectionChange;
    // key may be set to 0 by the handler to clear it.
    std::function<void(int &key, Qt::KeyboardModifiers)> OnKeyUp;
    std::function<void(Qt::MouseButton, QPoint)> OnMouseUp; // control coordinates
    std::function<void(bool &handled)> OnMouseWheelDown;
    std::function<void(bool &handled)> OnMouseWheelUp;
    // Every change of the text as the model reports it (what gave way to
    // what, where), called after OnChange with the new text in place: for
    // the recovery journal, which reads the inserted bytes with TextRange.
    std::function<void(const TextChange &)> OnTextChange;
    // More hearers of each change of the text, as OnTextChange hears it; the
    // id is for RemoveTextListener, which may not be called from inside a
    // change notice.
    int AddTextListener(std::function<void(const TextChange &)> listener) const;
    void RemoveTextListener(int id) const;
    // A hearer of each change just before it is made, the text as it was
    // (TextDocument::BeforeChange): for a count kept beside the text. Its id
    // is for RemoveTextListener too.
    int AddBeforeChangeListener(TextDocument::BeforeChange listener) const;
    // Files dropped on the control from a file manager (see DroppedFiles).
    std::function<void(const QStringList &files)> OnFilesDropped;
    // An edit the user asked for in the control (a key, a click, a drop,
    // an input method) was refused for want of memory, the text and the
    // selection as they were. The methods above that change the text throw
    // std::bad_alloc instead, changing nothing: their callers refuse.
    std::function<void()> OnOutOfMemory;
    // Text typed, pasted, dropped or composed in a Windows-1251 document that
    // holds a character Windows-1251 lacks: nothing has gone in. The owner
    // asks the user (make the document UTF-8, or put "?") and inserts it with
    // InsertIncoming. When not set, such characters become "?".
    std::function<void(const QString &text)> OnUnheldText;
    // Inserts text from outside over the selection in the document's encoding,
    // as typing does ("?" for what a one-byte document lacks).
    void InsertIncoming(const QString &text);
    // Long work on the whole text (loading): bytes done of the total.
    std::function<void(int64_t done, int64_t total)> OnProgress;

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    TextDocument &document() const { return *doc_; }
    TextView &view() const { return *view_; }
    // From the view's viewport to the control and back.
    QPoint fromView(QPoint viewportPoint) const;
    QPoint toView(QPoint point) const;

private:
    // The document is made before the view and outlives it.
    std::unique_ptr<TextDocument> doc_;
    TextView *view_;
    int changeListener_ = -1;
    int textLimit_ = MaxTextLimit;
    int zoom_ = 100;
    int zoomWheel_ = 0; // a wheel's eighths of a degree not yet a step
    // The view shows the control's font at the zoom (RichEditZoom.cpp).
    void applyZoom();
    bool zoomWheel(QEvent *e);
    const QEvent *viewKeyEvent_ = nullptr; // see eventFilter
    // The characters before every 64 KB of one line (chars[k]: before byte
    // k * ColumnStep of it), found as far as asked.
    static constexpr int ColumnStep = 64 * 1024;
    struct ColumnIndex {
        int line = -1;
        std::vector<int> chars;
    };
    mutable ColumnIndex column_;
};
