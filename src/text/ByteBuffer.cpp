/*
 * Copies bytes into and out of the gap buffer and prepares storage for it to adopt. Reads work
 * around the gap, except where one unbroken view is wanted and the gap is moved.
 */
#include "text/ByteBuffer.h"

#include <algorithm>
#include <cstring>

void ByteBuffer::insert(size_t pos, std::string_view bytes) {
    if (bytes.empty())
        return;
    // Opening the gap may reallocate or shift the storage, so the bytes given must not lie in this
    // buffer.
    std::memcpy(bytes_.insertAt(pos, bytes.size()), bytes.data(), bytes.size());
}

void ByteBuffer::copyTo(size_t pos, size_t length, char *out) const {
    const auto [first, second] = halves();
    if (pos < first.size()) {
        const size_t before = std::min(length, first.size() - pos);
        std::memcpy(out, first.data() + pos, before);
        out += before;
        pos += before;
        length -= before;
    }
    // With the gap at 10, copying 5 bytes from 8 takes 2 before it and 3 after.
    if (length)
        std::memcpy(out, second.data() + (pos - first.size()), length);
}

std::string ByteBuffer::copy(size_t pos, size_t length) const {
    std::string out(length, '\0');
    copyTo(pos, length, out.data());
    return out;
}

std::string_view ByteBuffer::contiguous() {
    // The view holds only until the next edit.
    bytes_.moveGap(size());
    return std::string_view(bytes_.before(), size());
}

std::string ByteBuffer::storageWithRoomFor(size_t bytes) {
    std::string out;
    out.reserve(hugeFriendlySize(bytes + GapArray<std::string>::roomFor(bytes) + 1) - 1);
    adviseHugePages(out.data(), out.capacity());
    return out;
}

std::string ByteBuffer::storageFor(std::string_view bytes) {
    std::string out = storageWithRoomFor(bytes.size());
    out.assign(bytes);
    return out;
}
