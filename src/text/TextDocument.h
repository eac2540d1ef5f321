#pragma once
// The document being edited: its Windows-1251 bytes, its lines, its undo
// history, its modified flag and its line-break style. No widgets: the view
// and the editor's facade sit on top of it.
//
// Positions are byte offsets. A line break is CR LF, LF or CR, stored as its
// bytes wherever it came from (a file may mix them: each is kept as it was),
// so a position is an index into the text and the saved file is the buffer
// as it stands. A CR directly followed by an LF is one break, so an edit
// that brings a CR and an LF together joins two lines' breaks into one, and
// one that parts them makes two. The document's style (that of the first
// break of its file) is what a typed break takes, and what the breaks of
// pasted text are converted to.
//
// Cost: byteAt, lineStart, lineOf are O(1) or O(log lines); an edit near the
// previous one is O(length of the edit). No read moves the gap except
// contiguous(); only text() and contiguous() copy or move the whole text.
//
// Memory: every edit, whole-text replacement, undo and redo takes the memory
// it needs before it changes anything. One that cannot have it throws
// std::bad_alloc and leaves the text, its lines, the undo history and the
// modified flag exactly as they were (listeners hear nothing), so the
// caller can refuse the command and go on. Once the change is made every
// listener hears of it; one that fails does not keep the others from
// hearing, and its failure goes on up after them.

#include "text/SplitText.h"
#include "text/TextEncoding.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

enum class LineBreak { CrLf, Lf, Cr };

struct TextLines; // text/LineBreaks.h

// The bytes of a style ("\r\n", "\n", "\r").
std::string_view lineBreakBytes(LineBreak style);

// What an edit did, for the view and the forms: bytes [position, position +
// removed) of the old text gave way to `inserted` bytes; lines below
// `firstLine` are untouched, and the line count changed by linesAdded -
// linesRemoved (breaks removed and added).
struct TextChange {
    int position = 0;
    int removed = 0;
    int inserted = 0;
    int firstLine = 0;
    int linesRemoved = 0;
    int linesAdded = 0;
};

// How an edit joins the undo history. Consecutive Typing inserts that follow
// each other, Backspaces that follow each other and Deletes at the same
// position merge into one undo step; anything else starts a new step. An
// edit that inserts or removes a line break is a step of its own (Enter,
// Backspace over a break), and setModified(false) ends the step in progress
// so that undo comes back to the saved text.
enum class EditKind { Other, Typing, Backspace, Delete };

// Where the caret and selection go after an undo or redo.
struct UndoResult {
    bool done = false; // false: nothing to undo or redo
    int anchor = 0;
    int position = 0;
};

class TextDocument {
public:
    static constexpr int MaxLength = 0x7FFFFFF0;

    TextDocument();
    ~TextDocument();
    TextDocument(const TextDocument &) = delete;
    TextDocument &operator=(const TextDocument &) = delete;

    // ---- reading ----
    int length() const;
    int byteAt(int pos) const; // 0..255, or -1 outside the text
    // Copies bytes [pos, pos + len) (clamped to the text) into a string or
    // out; copyTo returns the number of bytes copied.
    std::string text(int pos, int len) const;
    std::string text() const { return text(0, length()); }
    int copyTo(int pos, int len, char *out) const;
    // The buffer as its two halves (before and after the gap), valid until
    // the next edit: every read goes through them and moves nothing.
    SplitText halves() const;
    // The whole text as one contiguous run, for a caller that cannot take
    // two pieces: moves the gap to the end (a memmove of the text after it,
    // nothing when it is there already); valid until the next edit.
    std::string_view contiguous();

    // ---- lines ----
    int lineCount() const;            // at least 1
    int lineStart(int line) const;    // -1 past the last line (or below 0)
    int lineLength(int line) const;   // without its line break; 0 past the last
    int lineEnd(int line) const { return lineStart(line) + lineLength(line); }
    int lineOf(int pos) const;        // the line holding pos (clamped to the text)
    // The style new breaks take.
    LineBreak lineBreak() const;
    // Whether the text holds breaks of more than one style. O(1).
    bool mixedLineBreaks() const;
    // Sets the style; breaks already in the text are rewritten to it (one
    // pass, not undoable, the modified flag untouched). The undo history is
    // cleared when the text changed: its positions would be wrong.
    // Throws std::length_error if the text would grow past MaxLength.
    void setLineBreak(LineBreak style);
    // Sets the style and rewrites every break of the text to it as one undo
    // step (undo gives back the breaks and the style as they were); the
    // selection is given back by undo as for replaceAll. Returns whether the
    // text changed. Throws std::length_error past MaxLength, changing nothing.
    bool convertLineBreaks(LineBreak style, int selAnchor = -1, int selPosition = -1);
    // A position brought into the text and out of the middle of a CR LF
    // (to the CR).
    int clampPosition(int pos) const;

    // ---- editing ----
    // Replaces bytes [pos, pos + removeLength) with `bytes` (line breaks of
    // any style are converted to the document's) as one undoable step, or
    // merged into the last one as `kind` allows. anchor/position: the
    // selection before the edit, given back by undo (when not given, undo
    // puts the caret after the bytes it puts back). Both ends of the range
    // are brought out of a CR LF; text past MaxLength is cut off. `bytes` may
    // point into this document's own text. Returns the number of bytes
    // inserted (after conversion). Notifies listeners once.
    int replace(int pos, int removeLength, std::string_view bytes, EditKind kind = EditKind::Other,
                int selAnchor = -1, int selPosition = -1);
    // Replaces the whole text (a whole-text command: conversion, case,
    // Replace All); undoable, the old bytes kept by the history without a
    // copy. The breaks are converted to the document's style when its text
    // holds one style only; a text of mixed breaks takes them as they come
    // (the command changed letters, not breaks). Throws std::length_error
    // past MaxLength, changing nothing.
    // selAnchor/selPosition: the selection before, given back by undo.
    void replaceAll(std::string bytes, int selAnchor = -1, int selPosition = -1);
    // The same for a text in another encoding (the whole text converted to
    // UTF-8): the document takes the encoding with the text, and undo gives
    // back both.
    void replaceAllIn(TextEncoding encoding, std::string bytes, int selAnchor = -1, int selPosition = -1);
    // The same with the text's lines already found as it was written
    // (text/LineBreaks.h: LineScan), so that no pass over it is left.
    void replaceAll(std::string bytes, TextLines lines, int selAnchor = -1, int selPosition = -1);
    // Maps every byte of the text through `table` (a one-byte code-page
    // conversion, a case change) as one whole-text undo step: the new text
    // is written once, into storage the document takes over, and the old
    // one goes to the history as it stands. When the table leaves CR and LF
    // alone and makes no other byte one, the line starts are kept instead
    // of found again. progress, when given, hears of the bytes done.
    using ByteTable = std::array<unsigned char, 256>;
    using Progress = std::function<void(int64_t done, int64_t total)>;
    void mapBytes(const ByteTable &table, int selAnchor = -1, int selPosition = -1, const Progress &progress = {});
    // Replaces the whole text by what `write` makes of it, as one whole-text
    // undo step, in one pass: write(text, out) reads the text in its two
    // halves and writes the new text to out, empty storage with room for as
    // many bytes and the gap; it returns whether the new text has every line
    // break where it stood (a case change that kept each character's
    // length), and then, when the length agrees, the line starts are kept
    // instead of found again. The old text goes to the history as it
    // stands. Throws std::length_error past MaxLength, changing nothing.
    using Rewrite = std::function<bool(SplitText text, std::string &out)>;
    void rewrite(const Rewrite &write, int selAnchor = -1, int selPosition = -1);
    // A copy of bytes in storage the document keeps without reallocating,
    // for replaceAll and adopt.
    static std::string storageFor(std::string_view bytes);
    // Empty storage with room for `bytes` and the gap the document keeps,
    // for a whole text built in place and then handed to replaceAll.
    static std::string storageWithRoomFor(size_t bytes);
    // Groups the edits between the two calls into one undo step (a move of
    // the selection by drag and drop). Nests.
    void beginUndoGroup();
    void endUndoGroup();

    // ---- undo ----
    bool canUndo() const;
    bool canRedo() const;
    UndoResult undo();
    UndoResult redo();
    void clearUndo();
    // Stops the next edit from merging with the last one (a caret move
    // between two typed characters).
    void breakUndoMerge();
    // The history keeps what undo needs up to a budget: the larger of this
    // floor (256 MB unless set) and twice the text. Past it the oldest steps
    // are dropped, and undo stops there as after an open.
    void setHistoryFloor(size_t bytes);
    // What the history holds now, in bytes.
    size_t historyBytes() const;

    // ---- state ----
    // The encoding of the bytes: Windows-1251 (one byte a character) unless
    // set. Fixed for the document: load and the conversion to UTF-8
    // (replaceAllIn, undone with it) set it, edits never do; clear() and
    // adopt() leave it alone.
    TextEncoding encoding() const;
    void setEncoding(TextEncoding encoding);
    // Set by every edit, cleared by setModified(false), which marks the
    // save point: undo or redo back to it clears the flag again, and the
    // flag is set whenever the text is elsewhere in the history.
    // setModified(true) makes the save point unreachable.
    bool modified() const;
    void setModified(bool on);

    // ---- whole-text replacement without undo (load, clear) ----
    // Takes the bytes over as the new text, every break kept as it is, the
    // style detected from the first break; clears the undo history, leaves
    // the modified flag alone. Notifies listeners. Throws std::length_error
    // past MaxLength, changing nothing. clear() empties the text and the
    // history and keeps the style.
    void adopt(std::string bytes);
    // The same with the text's lines already found as it was read
    // (text/LineBreaks.h: LineScan), so that no pass over it is left.
    void adopt(std::string bytes, TextLines lines);
    void clear();

    // The invariants of the buffer, the line index (each start right after
    // a break and every break followed by a start), the break counts and
    // the undo history: a whole pass over the text that allocates nothing,
    // for tests and the checked build (QUILLERY_CHECKED), where every call
    // that changes the document ends by checking them and stops the program
    // when they do not hold.
    bool check() const;
#ifdef QUILLERY_CHECKED
    // For the checked build's own test: adds delta to the starts of the
    // lines after `line` in the line index alone, as an edit that shifted
    // them wrongly would.
    void shiftLineStartsForTest(int line, int delta);
#endif

    // ---- notifications ----
    // Listeners may read the document but not edit it: an edit from inside
    // a notification is refused (and stops the program where asserts are kept,
    // as in the checked build).
    using Listener = std::function<void(const TextChange &)>;
    // Returns an id for removeListener.
    int addListener(Listener listener);
    void removeListener(int id);
    // Heard just before a change, with the text still as it was: bytes
    // [position, position + removed) are about to give way (for a whole
    // text, position 0 and the whole length), so a count kept beside the
    // text can take out what leaves. The change follows: what could refuse
    // it is done before. Such a listener reads and must not throw; one that
    // does is not heard further for this change. Removed by removeListener.
    using BeforeChange = std::function<void(int position, int removed)>;
    int addBeforeChangeListener(BeforeChange listener);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
