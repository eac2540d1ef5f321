#pragma once
// Forward search over Windows-1251 bytes: the one matcher behind the editor's
// FindText and the find and replace commands. Case folding and word
// boundaries come from the one case table (platform/CaseMap.h), so search,
// Replace and Change Case agree.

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
    ByteMatcher(std::string_view what, bool matchCase);

    size_t size() const { return pattern_.size(); }

    // Offers each occurrence that starts at or after `from` and ends at or
    // before `end`, in order and overlapping ones included, to accept(pos);
    // returns the first accepted position, or -1.
    template <class Accept>
    long long find(std::string_view text, size_t from, size_t end, Accept accept) const;

private:
    using ByteMap = std::array<unsigned char, 256>;
    size_t skipToFirst(const unsigned char *t, size_t i, size_t end) const;

    const ByteMap &fold_;
    bool matchCase_;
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
// the range plus `what`.
int FindText(std::string_view text, std::string_view what, int start, int length, unsigned options);

template <class Accept>
long long ByteMatcher::find(std::string_view text, size_t from, size_t end, Accept accept) const {
    const size_t m = pattern_.size();
    if (m == 0 || end > text.size() || from >= end || end - from < m)
        return -1;
    const auto *t = reinterpret_cast<const unsigned char *>(text.data());
    size_t q = 0;
    size_t i = from;
    while (i < end) {
        if (q == 0) {
            // Nothing matched yet: skip straight to a possible first byte.
            i = skipToFirst(t, i, end);
            if (i == end)
                return -1;
        }
        const unsigned char c = fold_[t[i]];
        while (q > 0 && pattern_[q] != c)
            q = border_[q - 1];
        if (pattern_[q] == c)
            ++q;
        ++i;
        if (q == m) {
            const size_t pos = i - m;
            if (accept(pos))
                return static_cast<long long>(pos);
            q = border_[m - 1];
        }
    }
    return -1;
}
