#pragma once
// An array with a hole (the gap) where the last insertion was, so that
// insertions and removals near each other only move what lies between them:
// the one gap array behind the byte buffer (a std::string, which can take a
// whole text over and hand it back without a copy) and the line index (a
// std::vector of line starts). One growth rule and one way of moving the gap.
//
// The storage is store_ in full, the gap [gapStart_, gapStart_ + gapLength_)
// included; element i of the array lies at i, or past the gap.

#include "text/HugePages.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

template <class Storage>
class GapArray {
public:
    using Value = typename Storage::value_type;

    size_t size() const { return store_.size() - gapLength_; }
    bool empty() const { return size() == 0; }
    size_t gapStart() const { return gapStart_; }
    size_t gapLength() const { return gapLength_; }

    const Value &operator[](size_t i) const { return store_[i < gapStart_ ? i : i + gapLength_]; }
    Value &operator[](size_t i) { return store_[i < gapStart_ ? i : i + gapLength_]; }

    // The elements before and after the gap.
    const Value *before() const { return store_.data(); }
    const Value *after() const { return store_.data() + gapStart_ + gapLength_; }
    size_t afterLength() const { return store_.size() - gapStart_ - gapLength_; }

    // Moves the gap to pos (<= size()): a memmove of what lies between.
    void moveGap(size_t pos) {
        if (pos == gapStart_)
            return;
        Value *data = store_.data();
        if (pos < gapStart_)
            std::memmove(data + pos + gapLength_, data + pos, (gapStart_ - pos) * sizeof(Value));
        else
            std::memmove(data + gapStart_, data + gapStart_ + gapLength_, (pos - gapStart_) * sizeof(Value));
        gapStart_ = pos;
    }

    // Makes the gap at least atLeast long. It grows by a share of the array
    // (an eighth, at least 256 elements, at most 16 MB), so a run of
    // insertions reallocates rarely, and fills whole 2 MB blocks.
    void growGap(size_t atLeast) {
        if (gapLength_ >= atLeast)
            return;
        const size_t length = size();
        const size_t extra = std::max(atLeast, roomFor(length));
        const size_t tail = afterLength();
        Storage grown;
        grown.reserve(hugeFriendlySize((length + extra + 1) * sizeof(Value)) / sizeof(Value) - 1);
        adviseHugePages(grown.data(), grown.capacity() * sizeof(Value));
        // Each element is written once: the part before the gap, the new
        // gap (all the spare capacity), the part after it.
        grown.insert(grown.end(), before(), before() + gapStart_);
        const size_t newGap = grown.capacity() - length;
        grown.resize(gapStart_ + newGap);
        grown.insert(grown.end(), after(), after() + tail);
        store_ = std::move(grown);
        gapLength_ = newGap;
    }

    // Opens room for n elements at pos and returns where they go; the
    // caller writes all n.
    Value *insertAt(size_t pos, size_t n) {
        growGap(n);
        moveGap(pos);
        Value *out = store_.data() + gapStart_;
        gapStart_ += n;
        gapLength_ -= n;
        return out;
    }

    // Removes the elements [pos, pos + n).
    void erase(size_t pos, size_t n) {
        if (n == 0)
            return;
        // With the gap at one end of the range, widening it is all it takes.
        if (pos + n == gapStart_)
            gapStart_ = pos;
        else
            moveGap(pos);
        gapLength_ += n;
    }

    // Takes the storage over as the whole array, its spare capacity (up to
    // `spareAtMost` elements) becoming the gap.
    void adopt(Storage storage, size_t spareAtMost = SIZE_MAX) {
        // Swapped in, so that the old storage goes: a short string moved
        // into it would keep its whole capacity (and turn it into the gap).
        Storage(std::move(storage)).swap(store_);
        gapStart_ = store_.size();
        gapLength_ = std::min(store_.capacity() - store_.size(), spareAtMost);
        store_.resize(store_.size() + gapLength_);
    }

    // Hands the whole array out with the gap moved to the end and cut off
    // (its capacity stays spare); the array is left empty.
    Storage release() {
        moveGap(size());
        store_.resize(gapStart_);
        Storage out = std::move(store_);
        store_ = Storage();
        gapStart_ = gapLength_ = 0;
        return out;
    }

    // The gap lies inside the storage.
    bool check() const { return gapStart_ <= store_.size() && gapLength_ <= store_.size() - gapStart_; }

    // The memory taken.
    size_t bytesHeld() const { return store_.capacity() * sizeof(Value); }

    // Whether p points into the storage.
    bool holds(const Value *p) const {
        return !store_.empty() && p >= store_.data() && p < store_.data() + store_.size();
    }

    // The room a fresh array of `length` elements is given for its gap.
    static size_t roomFor(size_t length) {
        return std::clamp(length / 8, size_t(256), (size_t(16) << 20) / sizeof(Value));
    }

private:
    Storage store_;
    size_t gapStart_ = 0;
    size_t gapLength_ = 0;
};
