#pragma once
// Forward search over Windows-1251 bytes: the one matcher behind the editor's
// FindText and the find and replace commands. Case folding and word
// boundaries come from the one case table (codepage/CaseMap.h), so search,
// Replace and Change Case agree.

#include "text/SplitText.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

enum TSearchType : unsigned {
    stWholeWord = 0x1,
    stMatchCase = 0x2,
};

// Knuth-Morris-Pratt over folded bytes: every byte of the text is looked at a
// bounded number of times, however repetitive text and pattern are
// ("aaaa...ab"), so a search stays linear.
class ByteMatcher {
public:
    // anchor: with matchCase, the byte of `what` the scan looks for while
    // nothing is matched (memchr), the first unless a later one is rarer in
    // the text (the last byte of a UTF-8 character: its first is shared by
    // a whole alphabet).
    ByteMatcher(std::string_view what, bool matchCase, size_t anchor = 0);

    size_t size() const { return pattern_.size(); }

    // Offers each occurrence that starts at or after `from` and ends at or
    // before `end`, in order and overlapping ones included, to accept(pos);
    // returns the first accepted position, or -1. A text in two pieces is
    // read in place: the match state carries over from one to the other.
    template <class Accept>
    long long find(SplitText text, size_t from, size_t end, Accept accept) const;
    template <class Accept>
    long long find(std::string_view text, size_t from, size_t end, Accept accept) const {
        return find(SplitText(text), from, end, accept);
    }

private:
    using ByteMap = std::array<unsigned char, 256>;
    // Runs the matcher over [from, end) of one piece whose first byte is at
    // text position base, q being the length matched so far.
    template <class Accept>
    long long scan(std::string_view piece, size_t base, size_t from, size_t end, size_t &q, Accept &accept) const;
    size_t skipToFirst(const unsigned char *t, size_t i, size_t end) const;

    const ByteMap &fold_;
    bool matchCase_;
    size_t anchor_;
    std::vector<unsigned char> pattern_;
    std::vector<size_t> border_; // longest proper border of each prefix
};

// A word character by the case table's rule (whole-word search, Title Case).
bool isSearchWordByte(char c);

// The position of the first match of `what` lying wholly inside
// [start, start + length) of `text`, or -1. Without stMatchCase bytes are
// compared after lower-casing; with stWholeWord a match counts only when
// neither the byte before nor the byte after it is a word character, looking
// past the range's ends when needed. An empty `what` never matches. Linear in
// the range plus `what`. The text may be in two pieces (a gap buffer's
// halves), read where they lie.
int FindText(SplitText text, std::string_view what, int start, int length, unsigned options);
inline int FindText(std::string_view text, std::string_view what, int start, int length, unsigned options) {
    return FindText(SplitText(text), what, start, length, options);
}

template <class Accept>
long long ByteMatcher::find(SplitText text, size_t from, size_t end, Accept accept) const {
    const size_t m = pattern_.size();
    if (m == 0 || end > text.size() || from >= end || end - from < m)
        return -1;
    size_t q = 0;
    const size_t split = text.first.size();
    if (from < split) {
        const long long hit = scan(text.first, 0, from, std::min(end, split), q, accept);
        if (hit >= 0 || end <= split)
            return hit;
        from = split;
    }
    return scan(text.second, split, from, end, q, accept);
}

template <class Accept>
long long ByteMatcher::scan(std::string_view piece, size_t base, size_t from, size_t end, size_t &q,
                            Accept &accept) const {
    const size_t m = pattern_.size();
    const auto *t = reinterpret_cast<const unsigned char *>(piece.data());
    size_t i = from - base;
    const size_t stop = end - base;
    while (i < stop) {
        if (q == 0) {
            // Nothing matched yet: skip straight to a possible first byte.
            i = skipToFirst(t, i, stop);
            if (i == stop)
                return -1;
        }
        const unsigned char c = fold_[t[i]];
        while (q > 0 && pattern_[q] != c)
            q = border_[q - 1];
        if (pattern_[q] == c)
            ++q;
        ++i;
        if (q == m) {
            // A match may begin in the piece before this one.
            const size_t pos = base + i - m;
            if (accept(pos))
                return static_cast<long long>(pos);
            q = border_[m - 1];
        }
    }
    return -1;
}
