#include "text/UndoHistory.h"

#include "text/ByteBuffer.h"
#include "text/HugePages.h"

#include <algorithm>
#include <new>

UndoHistory::Edit UndoHistory::edit(const Record &r) const {
    Edit e;
    e.position = r.pos;
    e.selAnchor = r.selAnchor;
    e.selPosition = r.selPosition;
    e.startsStep = r.startsStep;
    if (r.whole) {
        e.whole = wholes_[r.offset].get();
    } else {
        e.removed = std::string_view(store_.data() + r.offset, static_cast<size_t>(r.removed));
        e.inserted = std::string_view(store_.data() + r.offset + r.removed, static_cast<size_t>(r.inserted));
    }
    return e;
}

void UndoHistory::dropRedo() {
    if (current_ == records_.size())
        return;
    if (savePoint_ != kNoSavePoint && savePoint_ > current_)
        savePoint_ = kNoSavePoint; // the saved text lay in the redo list
    bool storeCut = false, wholesCut = false;
    for (size_t i = current_; i < records_.size() && !(storeCut && wholesCut); ++i) {
        const Record &r = records_[i];
        if (r.whole && !wholesCut) {
            wholes_.resize(r.offset);
            wholesCut = true;
        } else if (!r.whole && !storeCut) {
            store_.resize(r.offset);
            storeCut = true;
        }
    }
    records_.resize(current_);
    mergeOpen_ = false;
}

size_t UndoHistory::keptStoreBytes() const {
    for (size_t i = current_; i < records_.size(); ++i) {
        if (!records_[i].whole)
            return records_[i].offset;
    }
    return store_.size();
}

size_t UndoHistory::keptWholes() const {
    for (size_t i = current_; i < records_.size(); ++i) {
        if (records_[i].whole)
            return records_[i].offset;
    }
    return wholes_.size();
}

void UndoHistory::reserve(size_t bytes) {
    // The records' list and the store grow as they would by themselves
    // (doubling), only ahead of the edit. A large edit (a Replace All over
    // the whole text) takes its room in huge pages, as the text itself
    // does: fresh memory in small pages costs a fault every 4 KB.
    if (records_.capacity() < current_ + 1)
        records_.reserve(std::max(current_ + 1, 2 * records_.capacity()));
    const size_t needed = keptStoreBytes() + bytes;
    if (needed <= store_.capacity())
        return;
    if (bytes < (size_t(1) << 20)) {
        store_.reserve(std::max(needed, 2 * store_.capacity()));
        return;
    }
    std::string grown;
    grown.reserve(hugeFriendlySize(std::max(needed, store_.capacity() * 2) + 1) - 1);
    adviseHugePages(grown.data(), grown.capacity());
    grown.append(store_);
    store_ = std::move(grown);
}

void UndoHistory::reserveWhole() {
    if (records_.capacity() < current_ + 1)
        records_.reserve(std::max(current_ + 1, 2 * records_.capacity()));
    const size_t wholes = keptWholes() + 1;
    if (wholes_.capacity() < wholes)
        wholes_.reserve(std::max(wholes, 2 * wholes_.capacity()));
}

size_t UndoHistory::undoStepLength() const {
    size_t n = 0;
    while (n < current_) {
        ++n;
        if (records_[current_ - n].startsStep)
            break;
    }
    return n;
}

size_t UndoHistory::redoStepLength() const {
    size_t n = 0;
    while (current_ + n < records_.size()) {
        ++n;
        if (current_ + n == records_.size() || records_[current_ + n].startsStep)
            break;
    }
    return n;
}

// Decides whether the next record opens a step, and closes a fresh group's
// opening.
bool UndoHistory::startsNewStep() {
    if (groupDepth_ == 0)
        return true;
    const bool first = groupOpened_;
    groupOpened_ = false;
    return first;
}

void UndoHistory::record(const ByteBuffer &text, int pos, int removed, std::string_view inserted,
                         EditKind kind, int selAnchor, int selPosition, bool removedBreak,
                         bool insertedBreak) {
    reserve(static_cast<size_t>(removed) + inserted.size()); // nothing when the edit reserved it
    dropRedo();
    const bool hasBreak = removedBreak || insertedBreak;
    const int n = static_cast<int>(inserted.size());
    if (groupDepth_ == 0 && mergeOpen_ && kind != EditKind::Other && !hasBreak && !records_.empty() &&
        savePoint_ != current_) {
        Record &last = records_.back();
        if (!last.whole && !last.hasBreak && last.kind == static_cast<uint8_t>(kind)) {
            // The last record's bytes end the store, so growing its inserted
            // (typing) or removed (Delete, nothing inserted) run is an append.
            if (kind == EditKind::Typing && removed == 0 && pos == last.pos + last.inserted) {
                store_.append(inserted);
                last.inserted += n;
                current_ = records_.size();
                return;
            }
            if (kind == EditKind::Delete && n == 0 && last.inserted == 0 && pos == last.pos) {
                const size_t at = store_.size();
                store_.resize(at + static_cast<size_t>(removed));
                text.copyTo(static_cast<size_t>(pos), static_cast<size_t>(removed), store_.data() + at);
                last.removed += removed;
                current_ = records_.size();
                return;
            }
            if (kind == EditKind::Backspace && n == 0 && last.inserted == 0 && pos + removed == last.pos) {
                // A byte before the run: its own record, in the same step.
                Record r{pos, removed, 0, selAnchor, selPosition, static_cast<uint8_t>(kind), false, false, false,
                         store_.size()};
                store_.resize(store_.size() + static_cast<size_t>(removed));
                text.copyTo(static_cast<size_t>(pos), static_cast<size_t>(removed), store_.data() + r.offset);
                records_.push_back(r);
                current_ = records_.size();
                return;
            }
        }
    }
    Record r{pos, removed, n, selAnchor, selPosition, static_cast<uint8_t>(kind), startsNewStep(), hasBreak,
             false, store_.size()};
    store_.resize(store_.size() + static_cast<size_t>(removed));
    text.copyTo(static_cast<size_t>(pos), static_cast<size_t>(removed), store_.data() + r.offset);
    store_.append(inserted);
    records_.push_back(r);
    current_ = records_.size();
    mergeOpen_ = kind != EditKind::Other;
}

void UndoHistory::recordWhole(std::unique_ptr<WholeText> old, int oldLength, int newLength, int selAnchor,
                              int selPosition) {
    reserveWhole(); // nothing when the edit reserved it
    dropRedo();
    Record r{0, oldLength, newLength, selAnchor, selPosition, static_cast<uint8_t>(EditKind::Other), startsNewStep(), true, true,
             wholes_.size()};
    wholes_.push_back(std::move(old));
    records_.push_back(r);
    current_ = records_.size();
    mergeOpen_ = false;
}

size_t UndoHistory::heldBytes() const {
    size_t held = store_.capacity() + records_.capacity() * sizeof(Record);
    for (const auto &whole : wholes_)
        held += whole->text.capacity() + whole->lines.bytesHeld();
    return held;
}

void UndoHistory::trimTo(size_t budget, size_t incoming) {
    size_t held = heldBytes();
    while (held + incoming > budget) {
        // The oldest step: up to the next record that starts one. Only
        // done steps go, and never the last of them; the redo list is the
        // user's way forward.
        size_t end = 1;
        while (end < records_.size() && !records_[end].startsStep)
            ++end;
        if (records_.empty() || end >= current_)
            return; // the newest step done stays, whatever it holds
        dropOldest(end);
        held = heldBytes();
    }
}

void UndoHistory::dropOldest(size_t count) {
    size_t wholes = 0;
    for (size_t i = 0; i < count; ++i)
        wholes += records_[i].whole;
    // The store holds the records' bytes in order: what the first record
    // kept goes from the front.
    size_t cut = store_.size();
    for (size_t i = count; i < records_.size(); ++i) {
        if (!records_[i].whole) {
            cut = records_[i].offset;
            break;
        }
    }
    for (size_t i = count; i < records_.size(); ++i) {
        Record &r = records_[i];
        r.offset -= r.whole ? wholes : cut;
    }
    if (cut > 0) {
        try {
            store_ = store_.substr(cut); // a fresh string: the memory goes back
        } catch (const std::bad_alloc &) {
            store_.erase(0, cut); // no room for one: the room is kept for later records
        }
    }
    wholes_.erase(wholes_.begin(), wholes_.begin() + static_cast<std::ptrdiff_t>(wholes));
    records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(count));
    current_ -= count;
    if (savePoint_ != kNoSavePoint)
        savePoint_ = savePoint_ < count ? kNoSavePoint : savePoint_ - count;
    if (records_.empty())
        mergeOpen_ = false;
}

UndoHistory::Edit UndoHistory::takeUndo() {
    mergeOpen_ = false;
    return edit(records_[--current_]);
}

UndoHistory::Edit UndoHistory::takeRedo() {
    mergeOpen_ = false;
    return edit(records_[current_++]);
}

void UndoHistory::clear() {
    records_ = {};
    store_ = std::string();
    wholes_.clear();
    current_ = 0;
    savePoint_ = kNoSavePoint;
    mergeOpen_ = false;
    groupOpened_ = groupDepth_ > 0;
}

void UndoHistory::beginGroup() {
    if (groupDepth_++ == 0) {
        groupOpened_ = true;
        mergeOpen_ = false;
    }
}

void UndoHistory::endGroup() {
    if (groupDepth_ == 0)
        return;
    if (--groupDepth_ == 0) {
        groupOpened_ = false;
        mergeOpen_ = false;
    }
}

bool UndoHistory::check(int textLength) const {
    if (current_ > records_.size() || (savePoint_ != kNoSavePoint && savePoint_ > records_.size()))
        return false;
    for (const Record &r : records_) {
        if (r.pos < 0 || r.removed < 0 || r.inserted < 0)
            return false;
        if (r.whole ? r.offset >= wholes_.size()
                    : r.offset + static_cast<uint64_t>(r.removed) + static_cast<uint64_t>(r.inserted) > store_.size())
            return false;
    }
    if (!records_.empty() && !records_.front().startsStep)
        return false;
    // The edit undo applies next lies in the text as it stands, and so does
    // the one redo applies next.
    if (current_ > 0) {
        const Record &r = records_[current_ - 1];
        if (!r.whole && static_cast<long long>(r.pos) + r.inserted > textLength)
            return false;
    }
    if (current_ < records_.size()) {
        const Record &r = records_[current_];
        if (!r.whole && static_cast<long long>(r.pos) + r.removed > textLength)
            return false;
    }
    return true;
}
