#pragma once
// A text held in two pieces (a gap buffer's halves), read as one without
// joining them: a read of the document moves nothing.

#include <cstddef>
#include <string>
#include <string_view>

struct SplitText {
    std::string_view first;
    std::string_view second;

    SplitText() = default;
    SplitText(std::string_view one) : first(one) {}
    SplitText(std::string_view a, std::string_view b) : first(a), second(b) {}

    size_t size() const { return first.size() + second.size(); }
    bool empty() const { return size() == 0; }
    char at(size_t i) const { return i < first.size() ? first[i] : second[i - first.size()]; }
    char operator[](size_t i) const { return at(i); }

    // The part of [pos, pos + length) (clamped to the text) in the first
    // piece and the part in the second.
    SplitText sub(size_t pos, size_t length = std::string_view::npos) const {
        const size_t n = size();
        pos = pos < n ? pos : n;
        const size_t end = length < n - pos ? pos + length : n;
        const size_t split = first.size();
        if (end <= split)
            return SplitText(first.substr(pos, end - pos));
        if (pos >= split)
            return SplitText(second.substr(pos - split, end - pos));
        return SplitText(first.substr(pos), second.substr(0, end - split));
    }
    // Appends [pos, pos + length) to out.
    void appendTo(std::string &out, size_t pos, size_t length) const {
        const SplitText part = sub(pos, length);
        out.append(part.first);
        out.append(part.second);
    }
    // The text in one piece: a view when it is one already, else a copy in
    // `copy`.
    std::string_view joined(std::string &copy) const {
        if (second.empty())
            return first;
        if (first.empty())
            return second;
        copy.assign(first);
        copy.append(second);
        return copy;
    }
};
