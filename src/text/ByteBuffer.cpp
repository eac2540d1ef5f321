#include "text/ByteBuffer.h"

#include "text/HugePages.h"

#include <algorithm>
#include <cstring>

void ByteBuffer::moveGap(size_t pos) {
    if (pos == gapStart_)
        return;
    char *data = store_.data();
    if (pos < gapStart_) {
        // The bytes [pos, gapStart) move up behind the gap.
        std::memmove(data + pos + gapLength_, data + pos, gapStart_ - pos);
    } else {
        // The bytes after the gap up to pos move down in front of it.
        std::memmove(data + gapStart_, data + gapStart_ + gapLength_, pos - gapStart_);
    }
    gapStart_ = pos;
}

void ByteBuffer::growGap(size_t atLeast) {
    if (gapLength_ >= atLeast)
        return;
    const size_t length = size();
    // Grow by a share of the text so that a run of insertions reallocates
    // rarely, but never by more than a few megabytes over a large text.
    const size_t extra = std::max(atLeast, std::clamp(length / 8, size_t(256), size_t(16) << 20));
    const size_t tail = store_.size() - gapStart_ - gapLength_;
    std::string grown;
    grown.reserve(hugeFriendlySize(length + extra + 1) - 1);
    adviseHugePages(grown.data(), grown.capacity());
    grown.append(store_.data(), gapStart_);
    const size_t newGap = grown.capacity() - length;
    grown.resize(gapStart_ + newGap);
    grown.append(store_.data() + gapStart_ + gapLength_, tail);
    store_ = std::move(grown);
    gapLength_ = newGap;
}

void ByteBuffer::insert(size_t pos, std::string_view bytes) {
    if (bytes.empty())
        return;
    growGap(bytes.size());
    moveGap(pos);
    std::memcpy(store_.data() + gapStart_, bytes.data(), bytes.size());
    gapStart_ += bytes.size();
    gapLength_ -= bytes.size();
}

void ByteBuffer::erase(size_t pos, size_t length) {
    if (length == 0)
        return;
    // Whichever side of the gap the range touches, widening the gap over it
    // is all that is needed once the gap stands at one of its ends.
    if (pos + length == gapStart_) {
        gapStart_ = pos;
    } else {
        moveGap(pos);
    }
    gapLength_ += length;
}

void ByteBuffer::copyTo(size_t pos, size_t length, char *out) const {
    const char *data = store_.data();
    if (pos < gapStart_) {
        const size_t before = std::min(length, gapStart_ - pos);
        std::memcpy(out, data + pos, before);
        out += before;
        pos += before;
        length -= before;
    }
    if (length)
        std::memcpy(out, data + pos + gapLength_, length);
}

std::string ByteBuffer::copy(size_t pos, size_t length) const {
    std::string out(length, '\0');
    copyTo(pos, length, out.data());
    return out;
}

std::pair<std::string_view, std::string_view> ByteBuffer::halves() const {
    const size_t after = gapStart_ + gapLength_;
    return {std::string_view(store_.data(), gapStart_),
            std::string_view(store_.data() + after, store_.size() - after)};
}

std::string_view ByteBuffer::contiguous() {
    moveGap(size());
    return std::string_view(store_.data(), gapStart_);
}

std::string ByteBuffer::storageWithRoomFor(size_t bytes) {
    const size_t extra = std::clamp(bytes / 8, size_t(256), size_t(16) << 20);
    std::string out;
    out.reserve(hugeFriendlySize(bytes + extra + 1) - 1);
    adviseHugePages(out.data(), out.capacity());
    return out;
}

std::string ByteBuffer::storageFor(std::string_view bytes) {
    std::string out = storageWithRoomFor(bytes.size());
    out.assign(bytes);
    return out;
}

void ByteBuffer::adopt(std::string text) {
    store_ = std::move(text);
    gapStart_ = store_.size();
    gapLength_ = store_.capacity() - store_.size();
    // Within the capacity: no reallocation, only the spare bytes are set.
    store_.resize(store_.capacity());
}

std::string ByteBuffer::release() {
    moveGap(size());
    store_.resize(gapStart_);
    std::string out = std::move(store_);
    store_ = std::string();
    gapStart_ = gapLength_ = 0;
    return out;
}
