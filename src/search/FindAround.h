#pragma once
// Searching backwards and counting, built on the forward search: Find
// previous takes the last match before the selection, and the match count
// walks the text as repeated Find next would, a piece at a time, so that a
// count can run over copies of the text away from the window.

#include "codepage/TextEncoding.h"
#include "codepage/Utf8Search.h"

#include <cstdint>
#include <functional>
#include <string_view>

// The forward search over the whole text: the first match lying wholly
// inside [start, start + length), or -1 (TRichEdit::FindText with the
// dialog's text and options).
using TForwardFind = std::function<int(int start, int length)>;

// The last match lying wholly inside [start, start + length), overlapping
// ones included ("aa" in "aaaa" is last at 2), or -1. The range is searched
// in windows from its end, each twice as long as the one before, so a match
// near the end costs little however long the text is, and the whole range
// at most about twice a forward search.
int FindLast(const TForwardFind &find, int start, int length, int patternLength);
// The same where a match may be shorter or longer than the find text
// (MatchBytes, below).
// The shortest and longest a match of a find text can be, in bytes. A
// case-blind match in UTF-8 has as many characters as the find text, each
// of one to four bytes whatever the find text's are (K, the Kelvin sign,
// matches k); otherwise a match is as long as the find text.
struct TMatchBytes {
    int least = 0;
    int most = 0;
};
int FindLast(const TForwardFind &find, int start, int length, TMatchBytes bytes);

// A count in progress: the matches found so far, and where the next match
// may start (after the last one counted, as Find next goes on from there).
struct TMatchTally {
    std::int64_t count = 0;
    int next = 0;
};

// Bytes of the text around the piece a tally step counts: matches are whole
// words or not by the characters beside them.
inline constexpr int TallyContext = 8;

TMatchBytes MatchBytes(TextEncoding encoding, std::string_view what, bool matchCase);

// Counts the matches that start in [tally.next, to), each searched for after
// the previous one ends, as Find next goes on from the end of the match it
// selected. piece holds the text from position pieceStart and must reach
// to + the longest match - 1 + TallyContext (or the text's end), and start
// TallyContext before tally.next (or at the text's start). find searches
// the piece: the first match wholly inside [start, start + length) of it.
void TallyMatches(const std::function<TMatch(std::string_view piece, int start, int length)> &find,
                  std::string_view piece, int pieceStart, int to, TMatchTally &tally);
