#pragma once
// The first position of every line, as 32-bit offsets in a gap array.
//
// An edit shifts every later line start; instead of doing so at once the
// shift is kept as a pending step (lines after stepLine_ still lack
// stepDelta_) and only applied over the lines between the old and the new
// edit, so typing at one place costs O(1) however many lines follow. A
// lookup is a binary search.

#include "text/GapArray.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class LineIndex {
public:
    LineIndex() { assign({0}); }

    // Replaces the starts (the first one must be 0).
    void assign(std::vector<int32_t> starts);

    int count() const { return static_cast<int>(raw_.size()); }
    // The first position of line (0 <= line < count()).
    int start(int line) const {
        const int32_t v = raw(line);
        return line > stepLine_ ? v + stepDelta_ : v;
    }
    // The last line starting at or before pos.
    int lineOf(int pos) const;

    // Adds delta to the starts of every line after `line`.
    void shiftAfter(int line, int delta);
    // Inserts line starts (ascending, true positions) before line index `at`.
    void insert(int at, const int32_t *starts, int n);
    // Removes the line starts [first, first + n); first > 0.
    void remove(int first, int n);
    // Makes room for n more starts, so that inserting up to that many
    // allocates nothing. Throws std::bad_alloc, changing nothing.
    void reserve(int n) { raw_.growGap(static_cast<size_t>(std::max(n, 0))); }

    // The memory the starts take.
    size_t bytesHeld() const { return raw_.bytesHeld(); }

    // The invariants: the gap inside the storage, the pending step within
    // the lines, line 0 at 0 and the starts ascending. O(lines).
    bool check() const;

private:
    int32_t raw(int i) const { return raw_[static_cast<size_t>(i)]; }
    int32_t &raw(int i) { return raw_[static_cast<size_t>(i)]; }
    void applyStep(int upTo);
    void backStep(int downTo);

    GapArray<std::vector<int32_t>> raw_; // the starts, later ones lacking the step
    int stepLine_ = 0;    // starts of lines after this one lack stepDelta_
    int32_t stepDelta_ = 0;
};
