#pragma once
// The undo history: one compact record per edit (position, lengths, the
// selection before it) and one shared store holding, for each record, the
// bytes it removed followed by the bytes it inserted. Records up to current_
// are done; the ones after are the redo list.
//
// A step is a run of records undone together: typed characters that follow
// each other, Backspaces that follow each other and Deletes at one position
// merge into one step (as a text field does), and so does everything between
// beginGroup and endGroup. A line break typed or deleted is a step of its
// own, and setting the document unmodified ends the current step, so undo
// comes back to the saved text.
//
// A whole-text replacement keeps the old text and its line starts as they
// were (the storage is taken over, not copied); undo and redo swap it with
// the document's.

#include "text/LineBreaks.h"
#include "text/LineIndex.h"
#include "text/TextDocument.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ByteBuffer;

// A whole text set aside by a whole-text replacement, with what the
// document knew of it.
struct WholeText {
    std::string text;
    LineIndex lines;
    BreakCounts breaks;
    LineBreak style = LineBreak::CrLf;
    TextEncoding encoding = TextEncoding::Windows1251;
};

class UndoHistory {
public:
    // One record as undo and redo apply it.
    struct Edit {
        int position = 0;
        std::string_view removed;  // the bytes the edit removed at position
        std::string_view inserted; // the bytes it put there
        WholeText *whole = nullptr; // set for a whole-text replacement
        int selAnchor = -1;        // the selection before the edit
        int selPosition = -1;
        bool startsStep = true;
    };

    // Takes the memory the next record needs: room for `bytes` (what an
    // edit removes and inserts) in the store, or a slot for a whole text,
    // and its record. Throws std::bad_alloc, changing nothing; once it has
    // returned, the record() or recordWhole() that follows (with no more
    // bytes than reserved) allocates nothing and cannot fail, so an edit
    // takes its memory first and is refused whole when there is none.
    void reserve(size_t bytes);
    void reserveWhole();
    // Records an edit about to replace [pos, pos + removed) of `text` with
    // `inserted`; removedBreak/insertedBreak: whether either holds a line break.
    void record(const ByteBuffer &text, int pos, int removed, std::string_view inserted, EditKind kind,
                int selAnchor, int selPosition, bool removedBreak, bool insertedBreak);
    // Records a whole-text replacement; `old` is the text it replaced.
    void recordWhole(std::unique_ptr<WholeText> old, int oldLength, int newLength, int selAnchor = -1,
                     int selPosition = -1);

    bool canUndo() const { return current_ > 0; }
    bool canRedo() const { return current_ < records_.size(); }
    // The record to undo next, taken off the done list.
    Edit takeUndo();
    // Whether the record to redo next starts a step (or there is none).
    bool redoStartsStep() const { return !canRedo() || records_[current_].startsStep; }
    // The records the next undo or redo applies, in the order it applies
    // them, without taking them: for an undo or redo that takes the memory
    // it needs before it changes anything.
    size_t undoStepLength() const;
    size_t redoStepLength() const;
    Edit peekUndo(size_t k) const { return edit(records_[current_ - 1 - k]); }
    Edit peekRedo(size_t k) const { return edit(records_[current_ + k]); }
    // The record to redo next, put back on the done list.
    Edit takeRedo();

    void clear();
    void breakMerge() { mergeOpen_ = false; }

    // The save point: the place in the history where the text is the saved
    // one. Undo or redo back to it gives the saved text again; it becomes
    // unreachable when the redo list it lies in is dropped.
    void markSaved() {
        savePoint_ = current_;
        mergeOpen_ = false;
    }
    void forgetSaved() { savePoint_ = kNoSavePoint; }
    bool atSavePoint() const { return savePoint_ == current_; }
    void beginGroup();
    void endGroup();

    // The invariants against the text the history belongs to: the done
    // list and the save point within the records, every record's bytes in
    // the store, and the next undo and redo inside the text. O(records).
    bool check(int textLength) const;

    // Memory held: the store, the whole texts set aside and their line
    // starts. O(whole-text steps).
    size_t heldBytes() const;
    // Drops the oldest steps (never an undone one, nor the newest one
    // done; it allocates nothing that it cannot do without), while what is held plus
    // `incoming` bytes about to be recorded is over `budget`. Undo then
    // stops where the steps kept begin, as after an open; a save point
    // among the dropped steps becomes unreachable.
    void trimTo(size_t budget, size_t incoming = 0);

    // For measurements.
    size_t storeBytes() const { return store_.size(); }
    size_t recordCount() const { return records_.size(); }

private:
    struct Record {
        int32_t pos;
        int32_t removed;
        int32_t inserted;
        int32_t selAnchor;
        int32_t selPosition;
        uint8_t kind;
        bool startsStep;
        bool hasBreak;
        bool whole;
        uint64_t offset; // into store_, or an index into wholes_
    };

    Edit edit(const Record &r) const;
    void dropRedo();
    // What the store and the whole texts keep once the redo list is dropped.
    size_t keptStoreBytes() const;
    size_t keptWholes() const;
    // Drops the records [0, count), a whole number of done steps.
    void dropOldest(size_t count);
    bool startsNewStep();

    static constexpr size_t kNoSavePoint = SIZE_MAX;

    std::vector<Record> records_;
    size_t current_ = 0;
    size_t savePoint_ = kNoSavePoint;
    std::string store_;
    std::vector<std::unique_ptr<WholeText>> wholes_;
    bool mergeOpen_ = false; // the last record may take the next edit in
    int groupDepth_ = 0;
    bool groupOpened_ = false; // inside a group, no record yet
};
