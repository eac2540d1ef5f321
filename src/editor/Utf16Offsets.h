#pragma once
// Positions in the document's text as Qt's text interfaces count them: in
// UTF-16 units from the start (a character past U+FFFF is two, a byte in no
// valid UTF-8 sequence one), beside the document's byte offsets. In a
// Windows-1251 document the two are the same.
//
// Checkpoints of the units before a byte offset, one each 64 KB, are made as
// far as a question reaches and kept through edits: an edit counts the
// units of the part it changes, before and after (heard just before it is
// made and settled at the next question), drops the checkpoints inside it
// and moves those after it. A question then counts at most 64 KB from a
// checkpoint; the first one that reaches far into the text counts up to
// there once.

#include "text/TextDocument.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class Utf16Offsets {
public:
    explicit Utf16Offsets(TextDocument &doc);
    ~Utf16Offsets();
    Utf16Offsets(const Utf16Offsets &) = delete;
    Utf16Offsets &operator=(const Utf16Offsets &) = delete;

    // The units before a byte offset (a character boundary), clamped to the text.
    int unitsAt(int bytes);
    // The byte offset of the character that starts at or holds `units`
    // (the second half of a pair is taken to the pair's start).
    int bytesAt(int units);
    // All the text's units.
    int unitCount() { return unitsAt(doc_.length()); }

private:
    struct Mark {
        int bytes;
        std::int64_t units;
    };
    void beforeChange(int position, int removed);
    void settle();
    // Marks up to bytes (at least), each at a place every text parts.
    void extendTo(int bytes);
    // The last mark at or before bytes.
    const Mark &markBefore(int bytes) const;
    std::int64_t count(int from, int to) const;

    TextDocument &doc_;
    int listener_ = -1;
    TextEncoding encoding_; // of the marks
    std::vector<Mark> marks_{{0, 0}};
    struct Pending {
        int from, to, length; // the part an edit changes and the text's length, before it
        std::int64_t units;   // the part's units before it
    };
    std::optional<Pending> pending_;
};
