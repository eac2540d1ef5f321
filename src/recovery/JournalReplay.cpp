/*
 * Rebuilds a document's text from a journal's reading. It starts from the snapshot when there is
 * one, otherwise from the base given, applies the edits in order to a list of blocks and joins
 * these at the end. An edit that does not fit the text ends the replay before ok is set. Replay
 * does not compare the base with the header; BaseMatches does that.
 */
#include "recovery/JournalReplay.h"

#include <algorithm>
#include <vector>

namespace journal {

namespace {

// The text as a list of blocks of a bounded size, so that an edit moves at
// most one block's bytes, however far it lies from the previous one.
class BlockText {
public:
    static constexpr size_t Target = 64 * 1024;

    explicit BlockText(SplitText text) : length_(text.size()) {
        for (size_t at = 0; at < text.size(); at += Target) {
            const SplitText part = text.sub(at, Target);
            std::string &block = blocks_.emplace_back();
            block.reserve(part.size());
            block.append(part.first);
            block.append(part.second);
        }
        // An empty text still gets one block, so that seek and replace have one to work on.
        if (blocks_.empty())
            blocks_.emplace_back();
    }

    size_t length() const { return length_; }

    // pos and removed must lie within the text; Replay checks this before each call.
    void replace(size_t pos, size_t removed, std::string_view inserted) {
        // Removal first, block by block from the one holding pos.
        size_t i = seek(pos);
        size_t offset = pos - cursorStart_;
        size_t left = removed;
        while (left > 0) {
            std::string &b = blocks_[i];
            // At a boundary seek gives the earlier block, where n is 0 and the loop moves on. With
            // two full blocks, removing 10 bytes at 65536 takes nothing from the first and 10 from
            // the second.
            const size_t n = std::min(left, b.size() - offset);
            b.erase(offset, n);
            left -= n;
            length_ -= n;
            if (left > 0) {
                ++i;
                offset = 0;
            }
        }
        // The removal may have run into later blocks; the insertion goes back to the one it began
        // in, which still reaches pos.
        i = seek(pos);
        offset = pos - cursorStart_;
        std::string &b = blocks_[i];
        b.insert(offset, inserted);
        length_ += inserted.size();
        if (b.size() > 2 * Target)
            split(i);
    }

    std::string take() {
        std::string out;
        out.reserve(length_);
        for (const std::string &b : blocks_)
            out += b;
        return out;
    }

private:
    // The block holding pos (the earlier one at a boundary), from the
    // cursor of the last call.
    size_t seek(size_t pos) {
        if (cursor_ >= blocks_.size()) {
            cursor_ = 0;
            cursorStart_ = 0;
        }
        while (pos < cursorStart_) {
            --cursor_;
            cursorStart_ -= blocks_[cursor_].size();
        }
        while (pos > cursorStart_ + blocks_[cursor_].size() && cursor_ + 1 < blocks_.size()) {
            cursorStart_ += blocks_[cursor_].size();
            ++cursor_;
        }
        return cursor_;
    }

    // Block i keeps its start, so the cursor stays valid.
    void split(size_t i) {
        std::string tail = blocks_[i].substr(Target);
        blocks_[i].resize(Target);
        blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
    }

    std::vector<std::string> blocks_;
    size_t length_;
    size_t cursor_ = 0;
    // The sum of the sizes of all blocks before cursor_.
    size_t cursorStart_ = 0;
};

} // namespace

bool BaseMatches(const Header &header, SplitText text) {
    // The length is compared first, so a text of another length is not hashed.
    return static_cast<int64_t>(text.size()) == header.baseLength && TextHash(text) == header.baseHash;
}

Replayed Replay(const Reading &reading, SplitText base) {
    Replayed out;
    if (reading.status == Reading::Status::Refused || reading.status == Reading::Status::Empty)
        return out;
    SplitText start = base;
    if (reading.snapshot) {
        start = SplitText(reading.snapshot->text);
        out.style = reading.snapshot->style;
    }
    if (start.size() > static_cast<size_t>(TextDocument::MaxLength))
        return out;
    BlockText text(start);
    for (const Edit &e : reading.edits) {
        const size_t length = text.length();
        // Subtracting after the position check cannot wrap: at length 100, position 90 leaves 10,
        // so removing 20 is refused.
        if (e.position > length || e.removed > length - e.position ||
            length - e.removed + e.inserted.size() > static_cast<size_t>(TextDocument::MaxLength))
            return out;
        text.replace(e.position, e.removed, e.inserted);
    }
    out.text = text.take();
    out.ok = true;
    return out;
}

} // namespace journal
