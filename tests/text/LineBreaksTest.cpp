// The word-at-a-time break scanning against a byte-by-byte reading, on
// texts long enough that breaks fall at every offset of a word and of a
// block of words.

#include "text/LineBreaks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The breaks of a text as a plain reading finds them: (offset, length).
std::vector<std::pair<size_t, size_t>> plainBreaks(const std::string &s) {
    std::vector<std::pair<size_t, size_t>> out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A CR followed by LF must be tried first and skipped as a pair, or it would count as two
        // breaks. For "a\r\r\nb" this gives (1, 1) and (2, 2): the first CR stands alone because
        // another CR follows it.
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
            out.push_back({i, 2});
            ++i;
        } else if (s[i] == '\r' || s[i] == '\n') {
            out.push_back({i, 1});
        }
    }
    return out;
}

// Tells whether each break is exactly the style's bytes; a text without breaks is of every style.
// The whole length is compared, so a CR LF does not pass for a CR.
bool plainOfStyle(const std::string &s, LineBreak style) {
    const std::string_view own = lineBreakBytes(style);
    for (const auto &[at, len] : plainBreaks(s)) {
        if (s.compare(at, len, own) != 0)
            return false;
    }
    return true;
}

TEST(LineBreaks, WordScanningAgreesWithAPlainReading) {
    std::mt19937 rng(99);
    // Besides the two break bytes there are some close to them: 0x8D and 0x8A are CR and LF with
    // the top bit set, and 0x0B is LF plus one. A scan that tests a whole word with bit tricks
    // could mistake them for breaks.
    const char alphabet[] = {'a', '\r', '\n', '\xE0', '\x0B', '\x8D', '\x8A', '\0'};
    for (int round = 0; round < 4000; ++round) {
        std::string s(rng() % 150, 'x');
        for (char &c : s)
            c = (rng() % 4 == 0) ? alphabet[rng() % 8] : char('b' + rng() % 20);
        SCOPED_TRACE(testing::PrintToString(s));
        const auto breaks = plainBreaks(s);
        // The first break byte.
        const size_t first = s.find_first_of("\r\n");
        EXPECT_EQ(findBreakByte(s.data(), s.data() + s.size()) - s.data(),
                  std::ptrdiff_t(first == std::string::npos ? s.size() : first));
        // A text without any break is expected to give CR LF.
        LineBreak expected = LineBreak::CrLf;
        if (!breaks.empty())
            expected = s.compare(breaks[0].first, breaks[0].second, "\r\n") == 0 ? LineBreak::CrLf
                       : s[breaks[0].first] == '\n'                              ? LineBreak::Lf
                                                                                  : LineBreak::Cr;
        EXPECT_EQ(detectLineBreak(s), expected);
        EXPECT_EQ(countBreaks(s), breaks.size());
        for (LineBreak style : {LineBreak::CrLf, LineBreak::Lf, LineBreak::Cr}) {
            const bool pure = plainOfStyle(s, style);
            EXPECT_EQ(hasForeignBreaks(s, style), !pure);
            std::string converted;
            size_t from = 0;
            for (const auto &[at, len] : breaks) {
                converted += s.substr(from, at - from);
                converted += lineBreakBytes(style);
                from = at + len;
            }
            converted += s.substr(from);
            EXPECT_EQ(convertLineBreaks(s, style), converted);
        }
        // Breaks counted and line starts found over any range, with the text
        // cut in two anywhere (a CR LF across the cut is one break).
        const size_t cut = rng() % (s.size() + 1);
        const SplitText split{std::string_view(s).substr(0, cut), std::string_view(s).substr(cut)};
        EXPECT_EQ(convertLineBreaks(split, LineBreak::Lf), convertLineBreaks(s, LineBreak::Lf));
        const size_t from = rng() % (s.size() + 1);
        // The range may be empty and may end one past the text: with 10 bytes and from at 4, to
        // lies between 4 and 11.
        const size_t to = from + rng() % (s.size() + 2 - from);
        BreakCounts counts, expectedCounts;
        std::vector<int32_t> starts, expectedStarts;
        scanBreaks(split, from, to, counts, &starts);
        for (const auto &[at, len] : breaks) {
            // A break belongs to the range that holds its last byte. A CR LF at 4 has its LF at 5,
            // so the range 5 to 8 counts it and 0 to 5 does not; the line start recorded is 6.
            const size_t last = at + len - 1;
            if (last < from || last >= to)
                continue;
            expectedStarts.push_back(int32_t(at + len));
            (len == 2 ? expectedCounts.crlf : s[at] == '\n' ? expectedCounts.lf : expectedCounts.cr)++;
        }
        EXPECT_EQ(starts, expectedStarts) << "from " << from << " to " << to << " cut " << cut;
        EXPECT_TRUE(counts == expectedCounts);
        // Stops at the first failing text, as later rounds could each add failures of their own.
        if (HasFailure())
            return;
    }
}

TEST(LineBreaks, CountsTellMixedFromOneStyle) {
    const struct {
        const char *text;
        bool mixed;
    } cases[] = {{"", false},       {"a\r\nb\r\n", false}, {"\n\n", false},       {"\r\r", false},
                 {"a\r\nb\n", true}, {"a\r\r\nb", true},    {"\n\r", true},          {"x\r\n\r", true}};
    for (const auto &c : cases) {
        const std::string_view s = c.text;
        BreakCounts counts;
        // No list is passed, so line starts are not collected. LF CR is two breaks of different
        // styles, and CR CR LF is a CR and then a CR LF, so both count as mixed.
        scanBreaks(SplitText{s, {}}, 0, s.size(), counts, nullptr);
        EXPECT_EQ(counts.mixed(), c.mixed) << testing::PrintToString(std::string(s));
    }
}

} // namespace
