#pragma once
// Reads the bytes of one line of a TextDocument a block at a time, so that
// scanning a line of many megabytes never copies it whole.

#include "text/TextDocument.h"

#include <algorithm>
#include <string>

class LineReader {
public:
    LineReader(const TextDocument &doc, int line) : doc_(doc), base_(doc.lineStart(line)) {}

    // The byte at offset i of the line (the caller keeps i inside the line).
    unsigned char at(int i) {
        if (i < from_ || i >= from_ + static_cast<int>(block_.size()))
            fill(i);
        return static_cast<unsigned char>(block_[static_cast<size_t>(i - from_)]);
    }

private:
    static constexpr int Block = 64 * 1024;
    void fill(int i) {
        from_ = std::max(0, i - 256);
        block_ = doc_.text(base_ + from_, Block);
    }
    const TextDocument &doc_;
    int base_;
    int from_ = 0;
    std::string block_;
};
