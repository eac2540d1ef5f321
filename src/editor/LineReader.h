#pragma once
// Reads the bytes of one line of a TextDocument where they lie, in the two
// halves of its buffer: scanning a line of many megabytes copies nothing.
// Valid until the next edit, like the halves it reads.

#include "text/TextDocument.h"

#include <string_view>

class LineReader {
public:
    LineReader(const TextDocument &doc, int line) : base_(doc.lineStart(line)) {
        const SplitText halves = doc.halves();
        first_ = halves.first;
        second_ = halves.second;
    }

    // The byte at offset i of the line (the caller keeps i inside the line).
    unsigned char at(int i) const {
        const size_t pos = static_cast<size_t>(base_ + i);
        return static_cast<unsigned char>(pos < first_.size() ? first_[pos] : second_[pos - first_.size()]);
    }

private:
    int base_;
    std::string_view first_, second_;
};
