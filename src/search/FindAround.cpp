#include "search/FindAround.h"

#include <algorithm>

int FindLast(const TForwardFind &find, int start, int length, int patternLength) {
    if (patternLength <= 0 || length < patternLength)
        return -1;
    const std::int64_t end = std::int64_t(start) + length;
    std::int64_t hi = end; // this window's matches end at or before hi
    std::int64_t window = 1 << 16;
    constexpr std::int64_t largestWindow = 1 << 24;
    while (hi - start >= patternLength) {
        const std::int64_t lo = std::max<std::int64_t>(start, hi - window);
        int last = -1;
        for (std::int64_t from = lo; hi - from >= patternLength;) {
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
        hi = lo + patternLength - 1;
        window = std::min(window * 2, largestWindow);
    }
    return -1;
}

void TallyMatches(const std::function<int(std::string_view piece, int start, int length)> &find,
                  std::string_view piece, int pieceStart, int to, int patternLength, TMatchTally &tally) {
    if (patternLength <= 0)
        return;
    const int size = int(piece.size());
    int at = tally.next - pieceStart;
    while (at < size) {
        const int found = find(piece, at, size - at);
        if (found < 0 || pieceStart + found >= to)
            break;
        ++tally.count;
        at = found + patternLength;
    }
    tally.next = std::max(pieceStart + at, to);
}
