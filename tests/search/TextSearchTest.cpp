/*
 * Checks searching and Replace All twice over: against tables worked out by hand, and against slow
 * reference versions written here. The references are run on the same tables first, which is what
 * lets the random tests take their answers as right. Once the one-piece results are established,
 * they in turn are the measure for the same text read in two pieces and for the variant that
 * builds the whole new text. Random texts come from generators with fixed seeds, and counters at
 * the end make sure that the interesting cases did come up.
 */
#include "codepage/CaseMap.h"
#include "platform/FindOptions.h"
#include "search/TextSearch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Windows-1251 bytes of the Cyrillic words used below.
const std::string kPrivetUpper = "\xCF\xD0\xC8\xC2\xC5\xD2"; // ПРИВЕТ
const std::string kPrivetLower = "\xEF\xF0\xE8\xE2\xE5\xF2"; // привет
const std::string kPrivetMixed = "\xCF\xF0\xE8\xE2\xE5\xF2"; // Привет
const std::string kMir = "\xEC\xE8\xF0";                     // мир

// Stands for a length in the tables only. lengthFor turns it into a real one before any search
// sees it.
constexpr int kToEnd = -1;

struct FindCase {
    const char *name;
    std::string text;
    std::string what;
    int start;
    int length; // kToEnd: up to the end of the text
    unsigned options;
    int expected;
};

int lengthFor(const FindCase &c) {
    // The length counts from start, not from the beginning of the text: "ab ab" from 1 gives 5 - 1
    // = 4.
    return c.length == kToEnd ? static_cast<int>(c.text.size()) - c.start : c.length;
}

// The obvious search, test-only: try every position, compare byte by byte
// after lower-casing, check the bytes on both sides.
int naiveFind(const std::string &text, const std::string &what, int start, int length, unsigned options) {
    const int n = static_cast<int>(text.size());
    const int m = static_cast<int>(what.size());
    if (m == 0)
        return -1;
    // Only the beginning is clamped to 0; the end is still reckoned from the start as given. With
    // start -2 and length 5 the range is [0, 3), not [0, 5).
    const int from = std::max(start, 0);
    const int end = std::min(start + length, n);
    for (int p = from; p + m <= end; ++p) {
        bool equal = true;
        for (int i = 0; i < m && equal; ++i) {
            // The bytes go through unsigned char because Cyrillic letters lie above 0x7F and would
            // be negative where char is signed.
            const auto a = static_cast<unsigned char>(text[p + i]);
            const auto b = static_cast<unsigned char>(what[i]);
            equal = (options & stMatchCase) ? a == b : casemap::toLower(a) == casemap::toLower(b);
        }
        if (!equal)
            continue;
        if (options & stWholeWord) {
            // The neighbours are taken from the whole text, even outside the range. In "x"
            // followed by the word, a range that starts at 1 still sees the "x" and rejects the
            // match.
            if (p > 0 && casemap::isWordChar(static_cast<unsigned char>(text[p - 1])))
                continue;
            if (p + m < n && casemap::isWordChar(static_cast<unsigned char>(text[p + m])))
                continue;
        }
        return p;
    }
    return -1;
}

// Replace All exactly as the dialog's loop runs it: search, replace in place,
// search again behind the replacement. Quadratic; for checking only.
struct LoopResult {
    std::string text;
    int count = 0;
    // Stays -1 as long as nothing has been replaced.
    int caret = -1;
};

LoopResult referenceReplaceAll(std::string text, int start, const std::string &find, const std::string &repl,
                               unsigned options) {
    LoopResult r;
    for (;;) {
        // Each search reads the text as already changed, so a replacement can make or spoil the
        // word boundary of the match after it.
        const int p = naiveFind(text, find, start, static_cast<int>(text.size()) - start, options);
        if (p < 0)
            break;
        text.replace(p, find.size(), repl);
        ++r.count;
        // Going on behind the replacement keeps the loop finite when it contains the find text.
        // For "a" to "aa" in "aaa", start moves to 2, 4 and 6, and the run ends after three
        // replacements.
        start = p + static_cast<int>(repl.size());
        r.caret = start;
    }
    r.text = text;
    return r;
}

} // namespace

TEST(FindText, Table) {
    // The repetitive rows guard against skipping too far. "aabaaab" at 0 first differs at index 5,
    // yet the real match starts at 3, inside the bytes already compared.
    const FindCase cases[] = {
        {"cyrillic folded", "abc " + kPrivetUpper + " " + kMir, kPrivetLower, 0, kToEnd, 0, 4},
        {"cyrillic match case misses", "abc " + kPrivetUpper + " " + kMir, kPrivetLower, 0, kToEnd, stMatchCase, -1},
        {"match case skips other case", kPrivetUpper + " " + kPrivetLower, kPrivetLower, 0, kToEnd, stMatchCase, 7},
        {"mixed case folded", kMir + " " + kPrivetMixed, kPrivetUpper, 0, kToEnd, 0, 4},
        {"yo folds", "\xE0\xA8\xE6", "\xB8\xC6", 0, kToEnd, 0, 1},                // аЁж / ёЖ
        {"short u folds", "\xA1", "\xA2", 0, kToEnd, 0, 0},                       // Ў / ў
        {"latin folded", "say Hello", "hELLO", 0, kToEnd, 0, 4},
        {"whole word skips longer word", kPrivetLower + "\xFB " + kPrivetLower, kPrivetLower, 0, kToEnd, stWholeWord, 8},
        {"without whole word takes it", kPrivetLower + "\xFB " + kPrivetLower, kPrivetLower, 0, kToEnd, 0, 0},
        {"whole word sees word before range", "x" + kPrivetLower, kPrivetLower, 1, 6, stWholeWord, -1},
        {"without whole word inside range", "x" + kPrivetLower, kPrivetLower, 1, 6, 0, 1},
        {"whole word sees word after range", kPrivetLower + "x", kPrivetLower, 0, 6, stWholeWord, -1},
        {"whole word punctuation is a boundary", "(" + kPrivetLower + ").", kPrivetUpper, 0, kToEnd, stWholeWord, 1},
        {"digit is a word character", "a1 a", "a", 0, kToEnd, stWholeWord, 3},
        {"non-word find text", "--", "-", 0, kToEnd, stWholeWord, 0},
        {"match ending at end of text", "ab ab", "ab", 1, kToEnd, 0, 3},
        {"match must lie wholly inside", "abcd", "cd", 0, 3, 0, -1},
        {"starts at the start position", "abab", "ab", 1, kToEnd, 0, 2},
        {"empty find text", "abc", "", 0, kToEnd, 0, -1},
        {"empty range", "abc", "a", 0, 0, 0, -1},
        {"find text longer than text", "ab", "abc", 0, kToEnd, 0, -1},
        {"repetitive pattern", "aabaabaaab", "aabaaab", 0, kToEnd, 0, 3},
        {"repetitive folded", "AAbAAbaAaB", "aabaaab", 0, kToEnd, 0, 3},
        {"start past end", "abc", "a", 5, 3, 0, -1},
    };
    for (const FindCase &c : cases) {
        EXPECT_EQ(FindText(c.text, c.what, c.start, lengthFor(c), c.options), c.expected) << c.name;
        // The reference has to agree with the hand-made answers too, since the random tests below
        // have nothing else to go by.
        EXPECT_EQ(naiveFind(c.text, c.what, c.start, lengthFor(c), c.options), c.expected)
            << c.name << " (reference disagrees with the table)";
    }
}

TEST(FindText, RepeatedFindWalksNonOverlappingMatches) {
    // Each search starts behind the previous match: "aa" in "aaaa" at 0 and 2.
    const std::string text = "aaaa";
    std::vector<int> found;
    int start = 0;
    for (;;) {
        const int p = FindText(text, "aa", start, static_cast<int>(text.size()) - start, 0);
        if (p < 0)
            break;
        found.push_back(p);
        // The 2 is the length of "aa" and must change along with it.
        start = p + 2;
    }
    EXPECT_EQ(found, (std::vector<int>{0, 2}));
    // A search from the caret inside the text finds the overlapping one.
    EXPECT_EQ(FindText(text, "aa", 1, 3, 0), 1);
}

TEST(FindText, LongRepetitiveTextFindsTheOnlyMatch) {
    // Nearly every position matches 1000 bytes before failing on the "B". Trying them one by one
    // would take about 199,000 times 1000 comparisons, so this also shows up a search that is
    // quadratic on repetitive text.
    std::string text(200000, 'a');
    text += 'b';
    const std::string what = std::string(1000, 'A') + "B";
    EXPECT_EQ(FindText(text, what, 0, static_cast<int>(text.size()), 0),
              static_cast<int>(text.size() - what.size()));
    // The pattern is in capitals and the text has none, so with match case there is nothing to
    // find.
    EXPECT_EQ(FindText(text, what, 0, static_cast<int>(text.size()), stMatchCase), -1);
}

TEST(FindText, AgreesWithObviousSearchOnRandomTexts) {
    // Two Cyrillic pairs are included because their cases lie at different distances: 0xC0 and
    // 0xE0 are 32 apart, 0xA8 and 0xB8 only 16. Folding by one fixed offset would fail here.
    const std::string alphabet = "aAb- \xC0\xE0\xA8\xB8";
    std::mt19937 rng(1251);
    auto pick = [&](int len) {
        std::string s;
        for (int i = 0; i < len; ++i)
            s += alphabet[rng() % alphabet.size()];
        return s;
    };
    for (int round = 0; round < 20000; ++round) {
        const std::string text = pick(rng() % 14);
        const std::string what = pick(1 + rng() % 3);
        const int n = static_cast<int>(text.size());
        // The start may equal the text's size and the length may be 0, so empty texts and empty
        // ranges are drawn as well. The + 1 also keeps the divisor from being 0.
        const int start = static_cast<int>(rng() % (n + 1));
        const int length = static_cast<int>(rng() % (n - start + 1));
        const unsigned options = rng() % 4;
        ASSERT_EQ(FindText(text, what, start, length, options), naiveFind(text, what, start, length, options))
            << "text '" << text << "' what '" << what << "' start " << start << " length " << length
            << " options " << options;
    }
}

TEST(FindText, TwoPiecesFindWhatOnePieceFindsWhereverTheyPart) {
    // The editor searches its buffer's two halves where they lie: a match
    // across the join, and whole word judged by a byte on the other side.
    const std::string alphabet = "aAb- \xC0\xE0";
    std::mt19937 rng(2);
    auto pick = [&](int len) {
        std::string s;
        for (int i = 0; i < len; ++i)
            s += alphabet[rng() % alphabet.size()];
        return s;
    };
    int acrossJoin = 0;
    for (int round = 0; round < 5000; ++round) {
        // Most texts hold what is looked for, often more than once.
        const std::string what = pick(1 + rng() % 4);
        const std::string text = pick(rng() % 6) + (rng() % 4 ? what : "") + pick(rng() % 6);
        const int n = static_cast<int>(text.size());
        // Starting in the first half leaves enough text behind the start for matches to be common.
        const int start = static_cast<int>(rng() % (n / 2 + 1));
        const int length = rng() % 3 ? n - start : static_cast<int>(rng() % (n - start + 1));
        const unsigned options = rng() % 4;
        const int expected = FindText(text, what, start, length, options);
        // Both ends are included, so each half is empty once.
        for (size_t split = 0; split <= text.size(); ++split) {
            const std::string_view all = text;
            // The halves are views into text, cut without copying, so text must stay unchanged
            // while they are in use.
            ASSERT_EQ(FindText(SplitText(all.substr(0, split), all.substr(split)), what, start, length, options),
                      expected)
                << "text '" << text << "' split " << split << " what '" << what << "' start " << start
                << " length " << length << " options " << options;
            // Adds 1 when the join falls strictly inside the match. For a match at 2 of length 3
            // those are the splits 3 and 4; at 2 or 5 the match lies wholly in one half.
            acrossJoin += expected >= 0 && size_t(expected) < split && split < expected + what.size();
        }
    }
    EXPECT_GT(acrossJoin, 300); // matches that do lie across the join
}

TEST(SelectionMatches, Table) {
    // The selection has to equal the find text as a whole; a beginning of it is not enough. Two
    // empty strings do match here, although searching for an empty text finds nothing.
    struct Case {
        std::string selected, findText;
        bool matchCase, expected;
    } cases[] = {
        {"ABC", "abc", false, true},
        {"ABC", "abc", true, false},
        {"abc", "abc", true, true},
        {kPrivetUpper, kPrivetLower, false, true},
        {kPrivetUpper, kPrivetLower, true, false},
        {"\xA8", "\xB8", false, true}, // Ё ё
        {"abc", "abcd", false, false},
        {"", "", false, true},
        {"ab", "ac", false, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SelectionMatches(c.selected, c.findText, c.matchCase), c.expected)
            << c.selected << " / " << c.findText << " matchCase " << c.matchCase;
}

TEST(SearchOptionsFromDialog, MapsOnlyCaseAndWholeWord) {
    // Flags that do not concern the search itself must leave no bits behind, or they could be
    // taken for search options.
    EXPECT_EQ(SearchOptionsFromDialog(frDown | frHideUpDown), 0u);
    EXPECT_EQ(SearchOptionsFromDialog(frDown | frMatchCase), unsigned(stMatchCase));
    EXPECT_EQ(SearchOptionsFromDialog(frWholeWord | frReplaceAll), unsigned(stWholeWord));
    EXPECT_EQ(SearchOptionsFromDialog(frWholeWord | frMatchCase | frFindNext), unsigned(stWholeWord | stMatchCase));
}

TEST(ReplaceAll, Table) {
    // Whole word follows the changing text in both directions. In "--" the first "x" spoils the
    // second match. In "-a-a" the second "-a" has a letter before it at first, but replacing the
    // first one leaves "--a", where it stands after a dash and is taken.
    struct Case {
        const char *name;
        std::string text;
        int start;
        std::string find, repl;
        unsigned options;
        std::string expectedText;
        int expectedCount;
        int expectedCaret; // -1: nothing replaced
    } cases[] = {
        {"replacement contains the find text", "aaa", 0, "a", "aa", 0, "aaaaaa", 3, 6},
        {"whole word judged on replaced text", "--", 0, "-", "x", stWholeWord, "x-", 1, 1},
        {"replacement opens a word boundary", "-a-a", 0, "-a", "-", stWholeWord, "--", 2, 2},
        {"empty replacement deletes", "a-b-c-", 0, "-", "", 0, "abc", 3, 3},
        {"selected match included, text before kept", "ab xab ab ab", 7, "ab", "X", 0, "ab xab X X", 2, 10},
        {"text before start untouched", "ab ab", 1, "ab", "X", 0, "ab X", 1, 4},
        {"no match", "abc", 0, "x", "y", 0, "abc", 0, -1},
        {"empty find text", "abc", 0, "", "y", 0, "abc", 0, -1},
        {"folded cyrillic", kPrivetMixed + " " + kPrivetUpper, 0, kPrivetLower, "hi", 0, "hi hi", 2, 5},
        {"match case cyrillic", kPrivetMixed + " " + kPrivetLower, 0, kPrivetLower, "hi", stMatchCase,
         kPrivetMixed + " hi", 1, 9},
        {"whole word skips inner", "cat concat cat", 0, "cat", "dog", stWholeWord, "dog concat dog", 2, 14},
        {"empty replacement, whole word", "a a", 0, "a", "", stWholeWord, " ", 2, 1},
        {"start at end", "abab", 4, "ab", "X", 0, "abab", 0, -1},
    };
    for (const Case &c : cases) {
        const TReplaceAllResult r = ReplaceAll(c.text, c.start, c.find, c.repl, c.options);
        // ReplaceAll only describes the change; the new text exists once ApplyReplaceAll has put
        // it into the old one.
        EXPECT_EQ(ApplyReplaceAll(c.text, r), c.expectedText) << c.name;
        EXPECT_EQ(r.count, c.expectedCount) << c.name;
        // With nothing replaced the table has no caret to compare, so whatever the result holds
        // then is left unchecked.
        if (c.expectedCaret >= 0)
            EXPECT_EQ(r.caret, c.expectedCaret) << c.name;
        EXPECT_FALSE(r.stoppedAtLimit) << c.name;

        const LoopResult ref = referenceReplaceAll(c.text, c.start, c.find, c.repl, c.options);
        EXPECT_EQ(ref.text, c.expectedText) << c.name << " (reference loop disagrees with the table)";
        EXPECT_EQ(ref.count, c.expectedCount) << c.name << " (reference loop disagrees with the table)";
    }
}

TEST(ReplaceAll, ChangesOneRangeFromFirstToLastMatch) {
    const std::string text = "x ab y ab z";
    const TReplaceAllResult r = ReplaceAll(text, 0, "ab", "Q", 0);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.from, 2);
    EXPECT_EQ(r.length, 7); // "ab y ab"
    EXPECT_EQ(r.replacement, "Q y Q");
    // The caret is a position in the new text: the range starts at 2 and the replacement has 5
    // bytes, so it stands at 7.
    EXPECT_EQ(r.caret, 7);
}

TEST(ReplaceAll, StopsBeforeOutgrowingTheTextLimit) {
    const std::string text = "aaa";
    // Each replacement adds one byte, taking the text from 3 to 4 and then 5. A third would make
    // it 6, above the limit of 5, so the last "a" stays and the replacements already made are
    // kept.
    const TReplaceAllResult r = ReplaceAll(text, 0, "a", "bb", 0, 5);
    EXPECT_TRUE(r.stoppedAtLimit);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(ApplyReplaceAll(text, r), "bbbba");
    EXPECT_EQ(r.caret, 4);
    // Shrinking replacements never hit the limit, even on a text at the limit.
    const TReplaceAllResult shrink = ReplaceAll(text, 0, "a", "", 0, 3);
    EXPECT_FALSE(shrink.stoppedAtLimit);
    EXPECT_EQ(shrink.count, 3);
}

TEST(ReplaceAll, AgreesWithTheLoopOnRandomTexts) {
    // Small alphabets mixing word bytes (Latin and Cyrillic, both cases) with
    // boundaries, so that matches sit next to each other and to replacements.
    const std::string alphabets[] = {"aAb- \xC0\xE0", "a- ", "aA-", "\xC0\xE0 -", "ab"};
    std::mt19937 rng(866);
    std::string alphabet;
    auto pick = [&](int len) {
        std::string s;
        for (int i = 0; i < len; ++i)
            s += alphabet[rng() % alphabet.size()];
        return s;
    };
    int multiple = 0, wholeWordMultiple = 0;
    for (int round = 0; round < 30000; ++round) {
        // pick holds alphabet by reference, so the choice must come before the three calls that
        // draw from it.
        alphabet = alphabets[rng() % std::size(alphabets)];
        const std::string text = pick(rng() % 16);
        const std::string find = pick(1 + rng() % 3);
        const std::string repl = pick(rng() % 4);
        const int start = static_cast<int>(rng() % (text.size() + 1));
        const unsigned options = rng() % 4;
        const TReplaceAllResult r = ReplaceAll(text, start, find, repl, options);
        const LoopResult ref = referenceReplaceAll(text, start, find, repl, options);
        // Being a lambda, the description is put together only when an assertion fails, not in
        // each of the 30000 rounds.
        const auto where = [&] {
            return "text '" + text + "' start " + std::to_string(start) + " find '" + find + "' repl '" + repl +
                   "' options " + std::to_string(options);
        };
        ASSERT_EQ(r.count, ref.count) << where();
        ASSERT_EQ(ApplyReplaceAll(text, r), ref.text) << where();
        if (ref.count > 0)
            ASSERT_EQ(r.caret, ref.caret) << where();
        // A comparison adds 0 or 1. Runs of two or more matter most, because only there can one
        // replacement affect the next match.
        multiple += ref.count >= 2;
        wholeWordMultiple += ref.count >= 2 && (options & stWholeWord);
    }
    // Read in two pieces, wherever they part: the same run.
    std::mt19937 splits(1);
    for (int round = 0; round < 3000; ++round) {
        alphabet = alphabets[splits() % std::size(alphabets)];
        const std::string text = pick(splits() % 16);
        const std::string find = pick(1 + splits() % 3);
        const std::string repl = pick(splits() % 4);
        const int start = static_cast<int>(splits() % (text.size() + 1));
        const unsigned options = splits() % 4;
        const TReplaceAllResult one = ReplaceAll(text, start, find, repl, options);
        for (size_t split = 0; split <= text.size(); ++split) {
            const std::string_view all = text;
            const TReplaceAllResult two =
                ReplaceAll(SplitText(all.substr(0, split), all.substr(split)), start, find, repl, options);
            ASSERT_EQ(two.count, one.count) << text << " split " << split;
            ASSERT_EQ(two.from, one.from) << text << " split " << split;
            ASSERT_EQ(two.length, one.length) << text << " split " << split;
            ASSERT_EQ(two.replacement, one.replacement) << text << " split " << split;
            ASSERT_EQ(two.caret, one.caret) << text << " split " << split;
            // Built whole, for the editor to take over: the same new text
            // and caret, the range being all of the old text.
            std::string storage;
            // A new buffer is made for every split, since the call below moves it away. Its 64
            // bytes of capacity are more than most of these short texts need, and its earlier
            // state must not show in the result.
            storage.reserve(64);
            const TReplaceAllResult whole = ReplaceAllWhole(SplitText(all.substr(0, split), all.substr(split)), start,
                                                            find, repl, options, MaxTextLength, {}, std::move(storage));
            ASSERT_EQ(whole.count, one.count) << text << " split " << split;
            // The whole text is compared only when something was replaced; otherwise only the
            // count is required to agree.
            if (one.count > 0) {
                ASSERT_EQ(whole.from, 0);
                ASSERT_EQ(whole.length, int(text.size()));
                ASSERT_EQ(whole.replacement, ApplyReplaceAll(text, one)) << text << " split " << split;
                ASSERT_EQ(whole.caret, one.caret) << text << " split " << split;
            }
        }
    }
    // The random cases do exercise runs of several replacements, whole word included.
    EXPECT_GT(multiple, 1000);
    EXPECT_GT(wholeWordMultiple, 200);
}

// The new text's lines, found while Replace All writes it, are those a scan
// of the finished text finds: with breaks in the text, in what is found and
// in what replaces it, a CR and an LF parted or joined by a replacement, and
// texts long enough to be scanned in many stretches (whose ends fall between
// a CR and its LF).
TEST(ReplaceAll, TheLinesOfTheNewTextAreFoundAsItIsWritten) {
    // Line starts by the plain rule: after an LF, and after a CR that no LF follows.
    auto plainStarts = [](const std::string &t) {
        // The first line starts at 0 even in an empty text. "a\r\nb\rc" gives 0, 3 and 5, and a
        // break at the very end adds a start equal to the text's size.
        std::vector<int32_t> starts{0};
        for (size_t i = 0; i < t.size(); ++i)
            if (t[i] == '\n' || (t[i] == '\r' && (i + 1 == t.size() || t[i + 1] != '\n')))
                starts.push_back(static_cast<int32_t>(i + 1));
        return starts;
    };
    // Several of these change how breaks pair up: removing "\n" turns a CR LF into a lone CR, and
    // putting "\r" in place of "a" can form a pair with an LF that follows.
    struct Case {
        const char *find, *replace;
    } cases[] = {{"a", "bb"}, {"a", ""}, {"a", "\r"}, {"a", "\n"}, {"\r", "x"}, {"\n", "\r\n"},
                 {"\r\n", "\n"}, {"b", "\n\r"}, {"ab", "\r"}, {"\n", ""}};
    const char *pieces[] = {"a", "b", "ab", "\r", "\n", "\r\n", "xyz"};
    std::mt19937 rng(7);
    for (const Case &c : cases) {
        for (int round = 0; round < 3; ++round) {
            std::string text;
            while (text.size() < 1200 * 1024)
                text += pieces[rng() % std::size(pieces)];
            // The split can fall anywhere, also between a CR and its LF, where neither half alone
            // shows the pair.
            const size_t split = rng() % text.size();
            const std::string_view all = text;
            const TReplaceAllResult r =
                ReplaceAllWhole(SplitText(all.substr(0, split), all.substr(split)), 0, c.find, c.replace,
                                stMatchCase, MaxTextLength, {}, std::string());
            // Makes sure that the replacing path was taken, as the lines of an unchanged text
            // would prove nothing.
            ASSERT_GT(r.count, 0);
            const std::string &out = r.replacement;
            SCOPED_TRACE(std::string("find ") + c.find + " replace " + c.replace);
            ASSERT_EQ(r.lines.starts, plainStarts(out));
            int64_t crlf = 0, lf = 0, cr = 0;
            for (size_t i = 0; i < out.size(); ++i) {
                // A pair is counted at its CR, and the two lines below leave out both of its
                // halves, so no break counts twice. "\r\r\n\n" gives one lone CR, one pair and one
                // lone LF.
                crlf += out[i] == '\r' && i + 1 < out.size() && out[i + 1] == '\n';
                lf += out[i] == '\n' && (i == 0 || out[i - 1] != '\r');
                cr += out[i] == '\r' && (i + 1 == out.size() || out[i + 1] != '\n');
            }
            EXPECT_EQ(r.lines.counts.crlf, crlf);
            EXPECT_EQ(r.lines.counts.lf, lf);
            EXPECT_EQ(r.lines.counts.cr, cr);
        }
    }
}
