// Find previous and the match count, against the forward search they are
// built on.
#include "codepage/ByteSearch.h"
#include "search/FindAround.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The lambda holds text and what by reference and copies only options, so both strings must
// outlive the finder. Passing a temporary string here and keeping the finder past that statement
// would leave it reading freed memory.
TForwardFind finderIn(const std::string &text, const std::string &what, unsigned options = 0) {
    return [&text, &what, options](int start, int length) { return FindText(text, what, start, length, options); };
}

// The last match wholly inside [start, start + length), one position at a time.
int lastByHand(const std::string &text, const std::string &what, int start, int length, unsigned options) {
    int last = -1;
    // The size is cast to int so that the sum stays signed. For "abc" in a range of length 2 the
    // test 0 + 3 <= 2 fails at once and -1 is returned.
    for (int p = start; p + int(what.size()) <= start + length; ++p)
        if (FindText(text, what, p, int(what.size()), options) == p)
            last = p;
    return last;
}

// Matches as repeated Find next walks them.
long long countByHand(const std::string &text, const std::string &what, unsigned options) {
    long long count = 0;
    for (int at = 0;;) {
        const int found = FindText(text, what, at, int(text.size()) - at, options);
        if (found < 0)
            return count;
        ++count;
        // Going on behind the match makes the count non-overlapping: "aa" in "aaaa" is found at 0
        // and 2 and counts as 2, not 3.
        at = found + int(what.size());
    }
}

TEST(FindLast, TakesTheLastMatchBeforeTheEnd) {
    const std::string text = "aaaa abc ABC xabc abc";
    struct Case {
        std::string what;
        int start, length;
        unsigned options;
        int expected;
    } cases[] = {
        {"aa", 0, 4, 0, 2},              // overlapping: the last starts at 2
        {"aa", 0, 3, 0, 1},              // a match must end inside the range
        {"abc", 0, int(text.size()), 0, 18},
        {"abc", 0, 18, 0, 14},           // the one inside "xabc"
        {"abc", 0, 18, stWholeWord, 9},  // "ABC", case folded, a word of its own
        {"abc", 0, 18, stWholeWord | stMatchCase, 5},
        {"abc", 6, 2, 0, -1},            // shorter than the text sought
        {"zz", 0, int(text.size()), 0, -1},
        {"", 0, int(text.size()), 0, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindLast(finderIn(text, c.what, c.options), c.start, c.length, int(c.what.size())), c.expected)
            << c.what << " in [" << c.start << ", +" << c.length << ")";
}

TEST(FindLast, FindsMatchesAcrossItsWindowsInALongText) {
    // Matches far from the end, on a window's edge and nowhere: the windows
    // grow from 64 KB and overlap by the pattern's length.
    std::string text(600000, '.');
    const std::string what = "needle";
    for (int at : {10, 65536 - 3, 65536 * 3 - 2, 400000}) {
        std::string t = text;
        t.replace(size_t(at), what.size(), what);
        const int end = int(t.size());
        EXPECT_EQ(FindLast(finderIn(t, what), 0, end, int(what.size())), at) << at;
        // "needle" has six bytes and this range ends after five of them, so a finder that looked
        // beyond the end it was given would return at instead of -1.
        EXPECT_EQ(FindLast(finderIn(t, what), 0, at + 5, int(what.size())), -1) << "the match runs past the end";
    }
    EXPECT_EQ(FindLast(finderIn(text, what), 0, int(text.size()), int(what.size())), -1);
}

TEST(FindLast, AgreesWithAWalkOverEveryPosition) {
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        std::string text(size_t(rng() % 300), 'a');
        // Five bytes are in play, among them both cases of one Cyrillic letter, so case folding
        // decides some of the matches.
        for (char &c : text)
            c = "ab \xC0\xE0"[rng() % 5];
        const std::string what = std::string("ab\xE0").substr(0, 1 + rng() % 3);
        const unsigned options = rng() % 4;
        // An empty text takes start 0 directly, since the remainder by a size of 0 is undefined.
        const int start = text.empty() ? 0 : int(rng() % text.size());
        const int length = int(text.size()) - start;
        EXPECT_EQ(FindLast(finderIn(text, what, options), start, length, int(what.size())),
                  lastByHand(text, what, start, length, options))
            << "round " << round;
    }
}

TEST(TallyMatches, PiecesCountWhatOneWalkOverTheTextCounts) {
    std::mt19937 rng(11);
    for (int round = 0; round < 200; ++round) {
        std::string text(size_t(rng() % 400), 'a');
        for (char &c : text)
            c = "aab \xC0\xE0"[rng() % 6];
        const std::string what = std::string("aab").substr(0, 1 + rng() % 3);
        const unsigned options = rng() % 4;
        const int pieceSize = 1 + int(rng() % 40);
        const int size = int(text.size());
        const int m = int(what.size());
        // One tally lives through all the pieces. Its next has to carry the end of the last match:
        // "aa" in "aaa" read in pieces of 1 matches at 0, and going on from 1 instead of 2 would
        // count a second, overlapping match.
        TMatchTally tally;
        while (tally.next < size) {
            const int to = std::min(size, tally.next + pieceSize);
            const int from = std::max(0, tally.next - TallyContext);
            // The piece reaches m - 1 bytes beyond to, so a match that starts just before to is
            // whole. With to = 20 and m = 3, one starting at 19 needs bytes 19 to 21. The context
            // after that is for judging whole word.
            const int end = std::min(size, to + m - 1 + TallyContext);
            const std::string piece = text.substr(size_t(from), size_t(end - from));
            TallyMatches(
                [&](std::string_view p, int s, int l) {
                    // Positions here are offsets in the piece, not in the text; from is handed
                    // over separately to relate the two. A miss gives a match of length 0.
                    const int at = FindText(p, what, s, l, options);
                    return TMatch{at, at < 0 ? 0 : what.size()};
                },
                piece, from, to, tally);
        }
        EXPECT_EQ(tally.count, countByHand(text, what, options)) << "round " << round << " piece " << pieceSize;
    }
}

} // namespace
