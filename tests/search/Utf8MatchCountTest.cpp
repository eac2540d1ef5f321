// The match count of a UTF-8 document agrees with Find next stepping
// through the matches, also where a case-blind match is longer or shorter
// in bytes than the find text (the Kelvin sign K for k, ſ for s, ẞ for ß).
#include "codepage/TextMatcher.h"
#include "codepage/ByteSearch.h"
#include "editor/RichEdit.h"
#include "search/FindAround.h"
#include "search/MatchCounter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Find next from the start: each search begins where the last match ended.
long long steppedCount(const std::string &text, const std::string &what, unsigned options) {
    long long count = 0;
    int at = 0;
    const int size = int(text.size());
    while (at <= size) {
        const TMatch m = FindMatch(TextEncoding::Utf8, SplitText(text), what, at, size - at, options);
        if (!m.found())
            break;
        ++count;
        at = int(m.pos + std::max<long long>(1, (long long)m.length));
    }
    return count;
}

struct Case {
    const char *name;
    std::string text, what;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class Utf8MatchCount : public ::testing::TestWithParam<Case> {};

const std::string Kelvin = "\xE2\x84\xAA", LongS = "\xC5\xBF", CapitalSharpS = "\xE1\xBA\x9E", SharpS = "\xC3\x9F";

// Cut into pieces of every small size, the count is the stepped one; so is
// the window's counter over the whole text.
TEST_P(Utf8MatchCount, AgreesWithFindNext) {
    const Case &c = GetParam();
    ASSERT_GT(steppedCount(c.text, c.what, 0), 0) << "each text holds matches";
    for (const unsigned options : {0u, unsigned(stWholeWord)}) {
        const long long stepped = steppedCount(c.text, c.what, options);
        const int size = int(c.text.size());
        const TMatchBytes bytes = MatchBytes(TextEncoding::Utf8, c.what, false);
        for (int pieceSize = 1; pieceSize <= size; ++pieceSize) {
            TMatchTally tally;
            while (tally.next < size && size - tally.next >= bytes.least) {
                const int to = std::min(size, tally.next + pieceSize);
                const int from = std::max(0, tally.next - TallyContext);
                const int end = std::min(size, to + bytes.most - 1 + TallyContext);
                TallyMatches(
                    [&](std::string_view p, int s, int l) {
                        return FindMatch(TextEncoding::Utf8, SplitText(p), c.what, s, l, options);
                    },
                    std::string_view(c.text).substr(size_t(from), size_t(end - from)), from, to, tally);
            }
            ASSERT_EQ(tally.count, stepped) << "piece " << pieceSize << " options " << options;
        }
        TRichEdit edit;
        edit.SetEncoding(TextEncoding::Utf8);
        edit.SetText(c.text);
        TMatchCounter counter(edit);
        counter.Start(c.what, options);
        counter.WaitForResult();
        EXPECT_EQ(counter.Result(), stepped) << "options " << options;
    }
}

// Find previous takes the last match that lies wholly before the caret,
// whatever its length: the last place where a match starts, found by trying
// each one.
TEST_P(Utf8MatchCount, FindPreviousTakesTheLastMatch) {
    const Case &c = GetParam();
    const int size = int(c.text.size());
    const TForwardFind find = [&](int start, int length) {
        return int(FindMatch(TextEncoding::Utf8, SplitText(c.text), c.what, start, length, 0).pos);
    };
    for (int end = 0; end <= size; ++end) {
        int last = -1;
        for (int p = 0; p < end; ++p)
            if (FindMatch(TextEncoding::Utf8, SplitText(c.text), c.what, p, end - p, 0).pos == p)
                last = p;
        EXPECT_EQ(FindLast(find, 0, end, MatchBytes(TextEncoding::Utf8, c.what, false)), last) << "before " << end;
    }
}

INSTANTIATE_TEST_SUITE_P(
    CasePairs, Utf8MatchCount,
    ::testing::Values(
        // The find text is shorter in bytes than its matches...
        Case{"KelvinFoundByK", "a " + Kelvin + Kelvin + "k " + Kelvin, "k"},
        Case{"KelvinsFoundByKk", Kelvin + Kelvin + Kelvin + Kelvin + " kk", "kk"},
        Case{"LongSFoundByS", "ca" + LongS + LongS + "e " + LongS, "s"},
        Case{"CapitalSharpSFoundBySharpS", "stra" + CapitalSharpS + "e " + CapitalSharpS + SharpS, SharpS},
        // ... or longer, down to a text shorter than the find text.
        Case{"KByKelvin", "kkKk", Kelvin},
        Case{"OneKByKelvin", "k", Kelvin},
        Case{"KsByTwoKelvins", "kkk k", Kelvin + Kelvin},
        Case{"SByLongS", "sSs", LongS},
        Case{"SharpSByCapital", SharpS + SharpS, CapitalSharpS},
        Case{"Cyrillic", "\xD0\x9F\xD1\x80\xD0\x98 \xD0\xBF\xD0\xA0\xD0\xB8", "\xD0\xBF\xD1\x80\xD0\xB8"}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

} // namespace
