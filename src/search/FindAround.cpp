#include "search/FindAround.h"

#include "codepage/Utf8Chars.h"

#include <algorithm>

int FindLast(const TForwardFind &find, int start, int length, int patternLength) {
    return FindLast(find, start, length, TMatchBytes{patternLength, patternLength});
}

int FindLast(const TForwardFind &find, int start, int length, TMatchBytes bytes) {
    if (bytes.least <= 0 || length < bytes.least)
        return -1;
    const std::int64_t end = std::int64_t(start) + length;
    std::int64_t hi = end; // this window's matches end at or before hi
    std::int64_t window = 1 << 16;
    constexpr std::int64_t largestWindow = 1 << 24;
    while (hi - start >= bytes.least) {
        const std::int64_t lo = std::max<std::int64_t>(start, hi - window);
        int last = -1;
        for (std::int64_t from = lo; hi - from >= bytes.least;) {
            const int found = find(int(from), int(hi - from));
            if (found < 0)
                break;
            last = found;
            from = std::int64_t(found) + 1;
        }
        if (last >= 0)
            return last;
        if (lo == start)
            break;
        // The next window ends where a match starting before lo could end:
        // one that started at or after lo was seen in this one.
        hi = std::min(end, lo + bytes.most - 1);
        window = std::min(window * 2, largestWindow);
    }
    return -1;
}

TMatchBytes MatchBytes(TextEncoding encoding, std::string_view what, bool matchCase) {
    const int m = int(what.size());
    if (encoding != TextEncoding::Utf8 || matchCase)
        return {m, m};
    const int chars = int(CharCount(TextEncoding::Utf8, what));
    return {chars, 4 * chars};
}

void TallyMatches(const std::function<TMatch(std::string_view piece, int start, int length)> &find,
                  std::string_view piece, int pieceStart, int to, TMatchTally &tally) {
    const int size = int(piece.size());
    int at = tally.next - pieceStart;
    while (at < size) {
        const TMatch found = find(piece, at, size - at);
        if (!found.found() || pieceStart + found.pos >= to)
            break;
        ++tally.count;
        // An empty match cannot be: each one moves the search on.
        at = int(found.pos) + std::max<int>(1, int(found.length));
    }
    tally.next = std::max(pieceStart + at, to);
}
