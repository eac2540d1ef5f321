#include "codepage/Utf8Search.h"

#include "codepage/Utf8Case.h"
#include "codepage/Utf8Chars.h"

#include <QChar>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace {

// Every code point with its case folding where that is another one, sorted
// by the folding: the characters a folded one stands for. Made once.
const std::vector<std::pair<char32_t, char32_t>> &unfoldings() {
    static const std::vector<std::pair<char32_t, char32_t>> list = [] {
        std::vector<std::pair<char32_t, char32_t>> found;
        for (char32_t cp = 0; cp < 0x20000; ++cp) {
            const char32_t folded = QChar::toCaseFolded(cp);
            if (folded != cp)
                found.emplace_back(folded, cp);
        }
        std::sort(found.begin(), found.end());
        return found;
    }();
    return list;
}

unsigned char lastByteOf(char32_t cp) {
    std::string bytes;
    utf8::append(bytes, cp);
    return static_cast<unsigned char>(bytes.back());
}

} // namespace

inline char32_t Utf8FoldedMatcher::folded(char32_t cp) const {
    if (!fold_)
        return cp;
    return cp < utf8::FoldTableSize ? foldTable_[cp] : utf8::fold(cp);
}

Utf8FoldedMatcher::Utf8FoldedMatcher(std::string_view what, bool fold)
    : fold_(fold), foldTable_(utf8::foldTable()) {
    for (std::size_t i = 0; i < what.size();) {
        const utf8::Char c = utf8::charAt(what, i);
        pattern_.push_back(folded(c.cp));
        i += c.length;
    }
    border_.assign(pattern_.size(), 0);
    std::size_t k = 0;
    for (std::size_t i = 1; i < pattern_.size(); ++i) {
        while (k > 0 && pattern_[i] != pattern_[k])
            k = border_[k - 1];
        if (pattern_[i] == pattern_[k])
            ++k;
        border_[i] = k;
    }
    if (pattern_.empty())
        return;
    const char32_t first = pattern_[0];
    lastByte_[lastByteOf(first)] = true;
    if (fold_) {
        const auto &all = unfoldings();
        for (auto it = std::lower_bound(all.begin(), all.end(), std::pair<char32_t, char32_t>(first, 0));
             it != all.end() && it->first == first; ++it)
            lastByte_[lastByteOf(it->second)] = true;
    }
    if (std::count(lastByte_.begin(), lastByte_.end(), true) == 1)
        onlyLastByte_ = lastByteOf(first);
}

std::size_t Utf8FoldedMatcher::scanPiece(std::string_view piece, std::size_t i, std::size_t end) const {
    const auto *t = reinterpret_cast<const unsigned char *>(piece.data());
    if (onlyLastByte_ >= 0) {
        const void *hit = std::memchr(t + i, onlyLastByte_, end - i);
        return hit ? static_cast<std::size_t>(static_cast<const unsigned char *>(hit) - t) : end;
    }
    // Eight bytes a round while none of them is one: the loads do not wait
    // on each other, as a byte-by-byte loop's do on its exit test.
    const bool *last = lastByte_.data();
    while (end - i >= 8 && !(last[t[i]] | last[t[i + 1]] | last[t[i + 2]] | last[t[i + 3]] | last[t[i + 4]] |
                             last[t[i + 5]] | last[t[i + 6]] | last[t[i + 7]]))
        i += 8;
    while (i < end && !last[t[i]])
        ++i;
    return i;
}

std::size_t Utf8FoldedMatcher::skipToFirst(SplitText text, std::size_t from, std::size_t end) const {
    const std::size_t split = text.first.size();
    for (std::size_t i = from; i < end;) {
        // The next byte that may end a character folding to the first one.
        std::size_t j;
        if (i < split) {
            const std::size_t stop = std::min(end, split);
            j = scanPiece(text.first, i, stop);
            if (j == stop && stop < end)
                j = split + scanPiece(text.second, 0, end - split);
        } else {
            j = split + scanPiece(text.second, i - split, end - split);
        }
        if (j >= end)
            return end;
        // The character that byte ends, if it ends one: it must start at a
        // boundary, at or after `from`, the last boundary known.
        const utf8::Char c = utf8::charBefore(text, j + 1);
        const std::size_t s = j + 1 - c.length;
        if (s >= from && folded(c.cp) == pattern_[0] && utf8::isBoundary(text, s))
            return s;
        i = j + 1;
    }
    return end;
}

TMatch Utf8FoldedMatcher::find(SplitText text, std::size_t from, std::size_t end, const MatchAccept &accept) const {
    const std::size_t m = pattern_.size();
    end = std::min(end, text.size());
    if (m == 0 || from >= end)
        return {};
    // The starts of the last m characters read, for a match's first byte.
    std::vector<std::size_t> starts(m);
    std::size_t slot = 0, q = 0; // slot: where the next start goes, the oldest kept
    for (std::size_t i = from; i < end;) {
        if (q == 0) {
            i = skipToFirst(text, i, end);
            if (i >= end)
                break;
        }
        const utf8::Char c = utf8::charAt(text, i);
        if (i + c.length > end)
            break;
        const char32_t f = folded(c.cp);
        while (q > 0 && pattern_[q] != f)
            q = border_[q - 1];
        if (pattern_[q] == f)
            ++q;
        starts[slot] = i;
        slot = slot + 1 == m ? 0 : slot + 1;
        i += c.length;
        if (q == m) {
            // The m characters matched are the last m read.
            const std::size_t start = starts[slot];
            if (accept(start, i - start))
                return {static_cast<long long>(start), i - start};
            q = border_[m - 1];
        }
    }
    return {};
}
