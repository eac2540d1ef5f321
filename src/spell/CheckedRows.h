#pragma once
// The misspelt words of the rows on the screen that were already checked,
// kept by what the row holds: its bytes, as much of its line around it as
// the check looked at, and where the row lies in them. An edit changes the
// bytes of the rows it touched and nothing else, so every other row, moved
// or not, is found again here and costs a copy and a hash of its bytes
// instead of a split into words and a look-up of each. Words are kept as
// offsets into the row's bytes, so a row that moved down the document is
// found all the same.
//
// Rows seen recently are kept; past MaxRows the ones not seen since the
// last turnover are dropped. What the check accepts may change (a word
// ignored or added): the owner clears the rows then.

#include "spell/WordSplit.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CheckedRows {
public:
    struct Row {
        std::string_view text; // the bytes the check looked at
        int from = 0;          // the row within them
        int to = 0;
        WordWindow window;
    };

    // The misspelt words stored for a row with exactly these bytes, bounds
    // and window; null when there are none.
    const std::vector<WordSpan> *find(const Row &row);
    void store(const Row &row, std::vector<WordSpan> misspelt);
    void clear();

    std::size_t size() const { return recent_.size() + older_.size(); }
    static constexpr std::size_t MaxRows = 2048;

private:
    // The row as one string: bounds and window, then its bytes.
    const std::string &keyOf(const Row &row);
    // Past half of MaxRows in the recent map, it becomes the older one.
    void turnOverWhenFull();

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Map = std::unordered_map<std::string, std::vector<WordSpan>, KeyHash, std::equal_to<>>;
    // Rows found or stored since the last turnover, and those of the one
    // before: a row of the older map that is seen again moves back.
    Map recent_;
    Map older_;
    std::string key_; // reused, so a row found costs no allocation
};
