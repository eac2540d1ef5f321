#include "codepage/ByteSearch.h"

#include "codepage/CaseMap.h"

#include <algorithm>
#include <cstring>

namespace {

using ByteMap = std::array<unsigned char, 256>;

// Lookup arrays derived once from the case table, so folding a byte in the
// inner loop is one load rather than a call per byte.
const ByteMap &identityMap() {
    static const ByteMap map = [] {
        ByteMap m{};
        for (int b = 0; b < 256; ++b)
            m[b] = static_cast<unsigned char>(b);
        return m;
    }();
    return map;
}

const ByteMap &lowerMap() {
    static const ByteMap map = [] {
        ByteMap m{};
        for (int b = 0; b < 256; ++b)
            m[b] = casemap::toLower(static_cast<unsigned char>(b));
        return m;
    }();
    return map;
}

} // namespace

ByteMatcher::ByteMatcher(std::string_view what, bool matchCase, size_t anchor)
    : fold_(matchCase ? identityMap() : lowerMap()), matchCase_(matchCase),
      anchor_(matchCase && anchor < what.size() ? anchor : 0) {
    pattern_.resize(what.size());
    for (size_t i = 0; i < what.size(); ++i)
        pattern_[i] = fold_[static_cast<unsigned char>(what[i])];
    border_.assign(pattern_.size(), 0);
    size_t k = 0;
    for (size_t i = 1; i < pattern_.size(); ++i) {
        while (k > 0 && pattern_[i] != pattern_[k])
            k = border_[k - 1];
        if (pattern_[i] == pattern_[k])
            ++k;
        border_[i] = k;
    }
}

size_t ByteMatcher::skipToFirst(const unsigned char *t, size_t i, size_t end) const {
    const unsigned char first = pattern_[0];
    if (matchCase_) {
        // A match at p has the anchor byte at p + anchor_. The last anchor_
        // bytes of a piece are left to the matcher, byte by byte: a match
        // may start there and end in the next piece.
        if (end - i <= anchor_)
            return i;
        const void *hit = std::memchr(t + i + anchor_, pattern_[anchor_], end - i - anchor_);
        return (hit ? static_cast<size_t>(static_cast<const unsigned char *>(hit) - t) : end) - anchor_;
    }
    while (i < end && fold_[t[i]] != first)
        ++i;
    return i;
}

bool isSearchWordByte(char c) { return casemap::isWordChar(static_cast<unsigned char>(c)); }

int FindText(SplitText text, std::string_view what, int start, int length, unsigned options) {
    if (what.empty() || length <= 0)
        return -1;
    const long long n = static_cast<long long>(text.size());
    const long long from = std::clamp<long long>(start, 0, n);
    const long long end = std::clamp<long long>(static_cast<long long>(start) + length, from, n);
    const ByteMatcher matcher(what, options & stMatchCase);
    const size_t m = matcher.size();
    const bool wholeWord = options & stWholeWord;
    const long long pos = matcher.find(text, static_cast<size_t>(from), static_cast<size_t>(end),
                                       [&](size_t p) {
                                           if (!wholeWord)
                                               return true;
                                           const bool before = p > 0 && isSearchWordByte(text.at(p - 1));
                                           const bool after = p + m < text.size() && isSearchWordByte(text.at(p + m));
                                           return !before && !after;
                                       });
    return static_cast<int>(pos);
}
