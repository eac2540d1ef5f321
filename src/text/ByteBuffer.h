#pragma once
// A gap buffer of bytes: the text lies in one std::string with a hole (the
// gap) where the last edit was, so edits near each other only move the bytes
// between them (text/GapArray.h). The storage is a plain std::string so that
// a whole text can be taken over, and handed back, without copying it.

#include "text/GapArray.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

class ByteBuffer {
public:
    size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }

    // The byte at i (i < size()).
    unsigned char at(size_t i) const { return static_cast<unsigned char>(bytes_[i]); }

    void insert(size_t pos, std::string_view bytes);
    // Makes room for `more` bytes, so that inserting up to that many
    // allocates nothing. Throws std::bad_alloc, changing nothing.
    void reserve(size_t more) { bytes_.growGap(more); }
    void erase(size_t pos, size_t length) { bytes_.erase(pos, length); }
    // Copies [pos, pos + length) out; the range must lie in the text.
    void copyTo(size_t pos, size_t length, char *out) const;
    std::string copy(size_t pos, size_t length) const;

    // The text before and after the gap.
    std::pair<std::string_view, std::string_view> halves() const {
        return {std::string_view(bytes_.before(), bytes_.gapStart()),
                std::string_view(bytes_.after(), bytes_.afterLength())};
    }
    // The whole text in one piece: the gap is moved to the end.
    std::string_view contiguous();

    // Takes the string over as the whole text, with no copy; its spare
    // capacity becomes the gap.
    void adopt(std::string text) { bytes_.adopt(std::move(text)); }
    // A copy of bytes in storage as the buffer would grow it (room for a
    // gap, whole 2 MB blocks), for adopt: a text handed over whole does not
    // pay a reallocation at its next edit.
    static std::string storageFor(std::string_view bytes);
    // Empty storage with room for `bytes` and a gap, as storageFor gives.
    static std::string storageWithRoomFor(size_t bytes);
    // Hands the whole text out as a string, with no copy (the gap moved to
    // the end and kept as spare capacity); the buffer is left empty.
    std::string release() { return bytes_.release(); }

    // Whether p points into the storage (so an edit may move what it sees).
    bool holds(const char *p) const { return bytes_.holds(p); }

    // The gap lies inside the storage.
    bool check() const { return bytes_.check(); }

    // The memory the storage takes.
    size_t bytesHeld() const { return bytes_.bytesHeld(); }

    size_t gapStart() const { return bytes_.gapStart(); }
    size_t gapLength() const { return bytes_.gapLength(); }

private:
    GapArray<std::string> bytes_;
};
