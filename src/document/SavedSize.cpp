// The file's size kept through edits.

#include "document/SavedSize.h"

#include <algorithm>

TSavedSize::TSavedSize(const TRichEdit &editor) : editor_(editor) {
    listener_ = editor_.AddBeforeChangeListener([this](int position, int removed) { beforeChange(position, removed); });
}

TSavedSize::~TSavedSize() { editor_.RemoveTextListener(listener_); }

void TSavedSize::SetPage(const TFileCodePage &page) {
    if (page_ != &page) {
        page_ = &page;
        known_ = false;
        pending_.reset();
    }
}

void TSavedSize::settle() {
    if (!pending_)
        return;
    const Pending p = *pending_;
    pending_.reset();
    const std::size_t length = std::size_t(editor_.GetTextLen());
    const std::size_t to = p.to + length - p.length;
    count_ += SavedLength(*page_, counted_, editor_.TextHalves(), p.from, to) - p.count;
}

void TSavedSize::beforeChange(int position, int removed) {
    settle();
    if (!known_)
        return;
    const std::size_t length = std::size_t(editor_.GetTextLen());
    if (editor_.Encoding() != counted_ || SavedAsItIs(*page_, counted_) || (position == 0 && std::size_t(removed) == length)) {
        known_ = false; // counted afresh when asked
        return;
    }
    // The characters an edit may change: those of its bytes, and those that
    // end within three bytes of it (a byte it puts in or takes out can make
    // or part a sequence with them). The stops on either side are outside
    // that reach, so the count beyond them stays.
    const SplitText text = editor_.TextHalves();
    const std::size_t pos = std::size_t(position);
    const std::size_t from = pos == 0 ? 0 : SavedLengthStop(text, pos - 1, false);
    const std::size_t to = SavedLengthStop(text, std::min(length, pos + std::size_t(removed) + 3), true);
    pending_ = Pending{from, to, length, SavedLength(*page_, counted_, text, from, to)};
}

std::int64_t TSavedSize::Size() {
    const std::int64_t length = editor_.GetTextLen();
    if (!page_)
        return length;
    const TextEncoding encoding = editor_.Encoding();
    const std::int64_t mark = SavedMarkLength(*page_);
    if (SavedAsItIs(*page_, encoding))
        return length + mark;
    settle();
    if (!known_ || counted_ != encoding) {
        pending_.reset();
        counted_ = encoding;
        count_ = SavedLength(*page_, encoding, editor_.TextHalves(), 0, std::size_t(length));
        known_ = true;
    }
    return count_ + mark;
}
