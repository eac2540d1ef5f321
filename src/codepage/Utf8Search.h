#pragma once
// Case-blind forward search over UTF-8 bytes: Knuth-Morris-Pratt over the
// characters' simple case folding (Utf8Case.h), decoded as the scan goes, so
// the text is read once in place and never copied out as UTF-16. While
// nothing is matched the scan skips, a byte at a time through a table, to
// the last byte of a character that folds to the pattern's first one. A
// match covers whole characters; its length in bytes may differ from the
// pattern's (K, the Kelvin sign, for k).

#include "text/SplitText.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

// A match: its first byte, or -1 for none, and its length in bytes.
struct TMatch {
    long long pos = -1;
    std::size_t length = 0;
    bool found() const { return pos >= 0; }
};

// Offered each match found, in order; true accepts it and ends the search.
using MatchAccept = std::function<bool(std::size_t pos, std::size_t length)>;

class Utf8FoldedMatcher {
public:
    // fold false: the characters are compared as they are (match case),
    // still skipping by their last bytes, rarer than their first.
    explicit Utf8FoldedMatcher(std::string_view what, bool fold = true);
    bool empty() const { return pattern_.empty(); }

    // The first accepted match that starts at or after `from` (a character
    // boundary) and ends at or before `end`; overlapping ones are offered.
    TMatch find(SplitText text, std::size_t from, std::size_t end, const MatchAccept &accept) const;

private:
    std::size_t skipToFirst(SplitText text, std::size_t from, std::size_t end) const;
    std::size_t scanPiece(std::string_view piece, std::size_t i, std::size_t end) const;

    bool fold_;
    const char32_t *foldTable_;
    char32_t folded(char32_t cp) const;
    std::vector<char32_t> pattern_; // folded when fold_
    std::vector<std::size_t> border_;
    std::array<bool, 256> lastByte_{}; // last bytes of the characters folding to pattern_[0]
    int onlyLastByte_ = -1;            // when there is one such byte: memchr finds it
};
