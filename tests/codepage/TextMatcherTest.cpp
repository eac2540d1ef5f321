/*
 * Checks searching, comparing a selection and stepping over characters, in UTF-8 and in one-byte
 * Windows-1251. Tables with fixed answers cover the chosen edge cases, while random texts and
 * texts cut at each byte are measured against a plain brute-force search. That search decodes the
 * undivided text into characters with byte offsets, while the code under test gets the same bytes
 * in two pieces, so the place of the cut must never show in the result. Both sides reduce a match
 * to a byte offset and a byte length, -1 and 0 when there is none, which makes them directly
 * comparable.
 */
#include "codepage/TextMatcher.h"
#include "codepage/Utf8Case.h"
#include "codepage/Utf8Chars.h"

#include <QString>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// A char8_t literal does not convert to std::string, so its bytes are reread as char. They are
// copied up to the first zero byte.
std::string u8(const char8_t *s) { return std::string(reinterpret_cast<const char *>(s)); }

// A match in bytes, not characters. The position is signed because -1 means no match, and the
// defaulted comparison lets EXPECT_EQ take offset and length as one value.
struct Found {
    long long pos;
    std::size_t length;
    bool operator==(const Found &) const = default;
};
// Lets a failed EXPECT_EQ print "1+2" for two bytes at offset 1. It sits in the namespace of Found
// so that gtest finds it by argument lookup.
std::ostream &operator<<(std::ostream &out, const Found &f) { return out << f.pos << "+" << f.length; }

// The count passed on is what remains after start, so a search runs to the end of both pieces.
// Positions come back counted from the beginning of the text: a match right at start 3 has pos 3,
// not 0.
Found find(TextEncoding encoding, SplitText text, const std::string &what, int start, unsigned options) {
    const TMatch m = FindMatch(encoding, text, what, start, static_cast<int>(text.size()) - start, options);
    return {m.pos, m.length};
}

// The characters of a UTF-8 text with their byte offsets.
struct Decoded {
    // One entry per character, folded one to one, so that folded[i] begins at offsets[i] even
    // where folding would change the byte length.
    std::vector<char32_t> folded;
    std::vector<std::size_t> offsets; // one more than folded: the end
};
// With fold off the characters are kept as they stand, which is how the match-case reference is
// made. Empty text gives no characters and the single offset 0.
Decoded decode(std::string_view text, bool fold = true) {
    Decoded d;
    for (std::size_t i = 0; i < text.size();) {
        const utf8::Char c = utf8::charAt(text, i);
        d.offsets.push_back(i);
        // Qt folds the characters; a stray byte stands for itself.
        d.folded.push_back(c.cp >= utf8::StrayByteBase || !fold ? c.cp : QChar::toCaseFolded(c.cp));
        i += c.length;
    }
    d.offsets.push_back(text.size());
    return d;
}

// The first match by brute force over the decoded characters.
Found reference(std::string_view text, std::string_view what, std::size_t start, bool wholeWord, bool matchCase) {
    // Text and pattern must be decoded with the same folding, or equal characters would compare as
    // different.
    const Decoded t = decode(text, !matchCase), p = decode(what, !matchCase);
    const std::size_t m = p.folded.size();
    // Written as a sum because the sizes are unsigned: a pattern longer than the text would make a
    // subtraction wrap round to a huge bound.
    for (std::size_t i = 0; i + m <= t.folded.size(); ++i) {
        // Characters before start are skipped as places to begin but stay decoded, so the
        // whole-word test can still look at the one just before start.
        if (t.offsets[i] < start)
            continue;
        if (!std::equal(p.folded.begin(), p.folded.end(), t.folded.begin() + i))
            continue;
        if (wholeWord) {
            // Neighbours are read from the text itself, not from the folded copy. The two ends of
            // the text count as word edges.
            const bool before = i > 0 && utf8::isWordChar(utf8::charAt(SplitText(text), t.offsets[i - 1]).cp);
            const bool after = i + m < t.folded.size() && utf8::isWordChar(utf8::charAt(SplitText(text), t.offsets[i + m]).cp);
            if (before || after)
                continue;
        }
        // The length is measured in the text, not taken from the pattern: "k" is one byte, yet the
        // Kelvin sign it matches is three.
        return {static_cast<long long>(t.offsets[i]), t.offsets[i + m] - t.offsets[i]};
    }
    return {-1, 0};
}

// The count is of pieces, not of characters. Stray bytes may join up: \xD0 followed by \x80
// becomes one valid two-byte character, so the texts mix whole, broken and accidental sequences.
std::string randomText(std::mt19937 &random, std::size_t chars) {
    static const std::vector<std::string> pieces = {
        "a", "A", " ", "k", "K", u8(u8"K"), u8(u8"п"), u8(u8"П"), u8(u8"é"), u8(u8"É"), u8(u8"ß"), u8(u8"ẞ"),
        u8(u8"ǅ"), u8(u8"ǆ"), u8(u8"😀"), u8(u8"σ"), u8(u8"ς"), u8(u8"Σ"), "\xFF", "\xD0", "\x80", "-"};
    std::string out;
    for (std::size_t i = 0; i < chars; ++i)
        out += pieces[random() % pieces.size()];
    return out;
}

} // namespace

TEST(TextMatcher, Utf8CaseBlindTable) {
    const std::string text = u8(u8"Он сказал: ПРИВЕТ, École! Straße и STRASSE; 1 K; ǅungla.");
    const struct {
        const char *name;
        std::string what;
        unsigned options;
        std::string expected; // the matched bytes, empty for none
    } cases[] = {
        {"Cyrillic, case off", u8(u8"привет"), 0, u8(u8"ПРИВЕТ")},
        {"Cyrillic, case on", u8(u8"привет"), stMatchCase, ""},
        {"Latin with accent", u8(u8"école"), 0, u8(u8"École")},
        {"accent is no other letter", u8(u8"ecole"), 0, ""},
        {"sharp s as itself", u8(u8"STRAẞE"), 0, u8(u8"Straße")},
        {"Kelvin sign for k, a shorter match", "k;", 0, u8(u8"K;")},
        {"title-case letter", u8(u8"ǆUNGLA"), 0, u8(u8"ǅungla")},
        {"whole word, Cyrillic", u8(u8"сказ"), stWholeWord, ""},
        {"whole word, a Cyrillic word", u8(u8"сказал"), stWholeWord, u8(u8"сказал")},
        {"whole word, Latin in Cyrillic", u8(u8"и"), stWholeWord, u8(u8"и")},
        {"case on, exact", u8(u8"École"), stMatchCase, u8(u8"École")},
    };
    for (const auto &c : cases) {
        // Letter case is ignored unless stMatchCase is given, also for whole words. The lone "и"
        // therefore has to be found past the И inside ПРИВЕТ, which matches but is no whole word.
        const TMatch m = FindMatch(TextEncoding::Utf8, SplitText(text), c.what, 0, static_cast<int>(text.size()), c.options);
        // The bytes are cut out by the length reported, so a wrong length fails as surely as a
        // wrong position.
        const std::string matched = m.found() ? text.substr(m.pos, m.length) : std::string();
        EXPECT_EQ(matched, c.expected) << c.name;
    }
}

TEST(TextMatcher, Utf8MatchesFallOnCharacterBoundaries) {
    // "п" is D0 BF; the stray D0 before it and a lone BF after stay bytes of their own.
    const std::string text = std::string("\xD0") + u8(u8"пп") + "\xBF";
    // The bytes are D0, D0 BF, D0 BF, BF, so characters begin at 0, 1, 3 and 5. The stray D0 must
    // not swallow the lead byte after it, which would move the first match away from 1.
    EXPECT_EQ(find(TextEncoding::Utf8, SplitText(text), u8(u8"П"), 0, 0), (Found{1, 2}));
    EXPECT_EQ(find(TextEncoding::Utf8, SplitText(text), u8(u8"п"), 3, stMatchCase), (Found{3, 2}));
    // A lone continuation byte never matches inside a character.
    EXPECT_EQ(find(TextEncoding::Utf8, SplitText(text), "\xBF", 0, stMatchCase), (Found{5, 1}));
    EXPECT_EQ(find(TextEncoding::Utf8, SplitText(text), "\xBF", 0, 0), (Found{5, 1}));
}

TEST(TextMatcher, Utf8AgreesWithBruteForceOnRandomText) {
    // The fixed seed gives the same rounds on each run, so a failure can be repeated.
    std::mt19937 random(36);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = randomText(random, random() % 30);
        std::string what = randomText(random, 1 + random() % 3);
        // The check for empty text also guards the modulo below, which would otherwise divide by
        // zero.
        if (random() % 2 && !text.empty()) {
            // Often a piece of the text itself, case toggled.
            const Decoded d = decode(text);
            const std::size_t a = random() % (d.offsets.size() - 1);
            // Takes one to three characters, stopped at the end of the text: with five characters
            // and a = 4, b is 5 whatever the draw.
            const std::size_t b = std::min(d.offsets.size() - 1, a + 1 + random() % 3);
            what = utf8::changeCase(CaseKind::Toggle, text.substr(d.offsets[a], d.offsets[b] - d.offsets[a]), false);
        }
        const Decoded d = decode(text);
        // start is drawn from the character offsets and so never falls inside a character. The
        // last offset is the end of the text, where nothing is left to search.
        const std::size_t start = d.offsets[random() % d.offsets.size()];
        const bool wholeWord = random() % 3 == 0;
        const bool matchCase = random() % 3 == 0;
        // The cut, unlike start, may fall inside a character. Adding one allows an empty second
        // piece and keeps the modulo valid for empty text.
        const std::size_t split = random() % (text.size() + 1);
        const SplitText halves(std::string_view(text).substr(0, split), std::string_view(text).substr(split));
        const unsigned options = (wholeWord ? unsigned(stWholeWord) : 0u) | (matchCase ? unsigned(stMatchCase) : 0u);
        EXPECT_EQ(find(TextEncoding::Utf8, halves, what, static_cast<int>(start), options),
                  reference(text, what, start, wholeWord, matchCase))
            << "text " << text << " what " << what << " start " << start << " split " << split;
    }
}

TEST(TextMatcher, OneByteTextSearchesAsBefore) {
    // Windows-1251 "ПРИВЕТ мир": a byte is a character.
    const std::string text = "\xCF\xD0\xC8\xC2\xC5\xD2 \xEC\xE8\xF0";
    EXPECT_EQ(find(TextEncoding::Windows1251, SplitText(text), "\xEF\xF0\xE8", 0, 0), (Found{0, 3}));
    EXPECT_EQ(find(TextEncoding::Windows1251, SplitText(text), "\xEF\xF0\xE8", 0, stMatchCase), (Found{-1, 0}));
    // "ми" is followed by "р" and so is no whole word, while "мир" ends with the text. It starts
    // at 7, after six letters and a blank.
    EXPECT_EQ(find(TextEncoding::Windows1251, SplitText(text), "\xEC\xE8", 0, stWholeWord), (Found{-1, 0}));
    EXPECT_EQ(find(TextEncoding::Windows1251, SplitText(text), "\xEC\xE8\xF0", 0, stWholeWord), (Found{7, 3}));
}

TEST(TextMatcher, SelectionMatchesByEncoding) {
    EXPECT_TRUE(SelectionMatches(TextEncoding::Utf8, u8(u8"ПРИВЕТ"), u8(u8"привет"), false));
    EXPECT_FALSE(SelectionMatches(TextEncoding::Utf8, u8(u8"ПРИВЕТ"), u8(u8"привет"), true));
    // Equal but for case does not mean equally long: three bytes here against one, so sizes alone
    // cannot rule a match out.
    EXPECT_TRUE(SelectionMatches(TextEncoding::Utf8, u8(u8"K"), "k", false));
    EXPECT_TRUE(SelectionMatches(TextEncoding::Windows1251, "\xCF", "\xEF", false));
    EXPECT_FALSE(SelectionMatches(TextEncoding::Windows1251, "\xCF", "\xEF", true));
}

TEST(Utf8Chars, BoundariesAndWordCharacters) {
    // a, é (2), 中 (3), 😀 (4), a stray FF, a cut sequence E4 B8 at the end.
    const std::string text = std::string("a") + u8(u8"é中😀") + "\xFF" + "\xE4\xB8";
    // The cut sequence counts as two characters of one byte each, hence 11, 12 and 13 at the end.
    // Stepping forward and back must visit the same offsets.
    const std::vector<std::size_t> bounds = {0, 1, 3, 6, 10, 11, 12, 13};
    for (std::size_t k = 0; k + 1 < bounds.size(); ++k) {
        EXPECT_EQ(NextCharBoundary(TextEncoding::Utf8, SplitText(text), bounds[k]), bounds[k + 1]) << k;
        EXPECT_EQ(PrevCharBoundary(TextEncoding::Utf8, SplitText(text), bounds[k + 1]), bounds[k]) << k;
    }
    for (std::size_t pos = 0; pos <= text.size(); ++pos)
        EXPECT_EQ(utf8::isBoundary(SplitText(text), pos), std::find(bounds.begin(), bounds.end(), pos) != bounds.end()) << pos;
    // Offset 2 lies inside the UTF-8 "é", but in a one-byte encoding each byte is a boundary.
    EXPECT_EQ(NextCharBoundary(TextEncoding::Windows1251, SplitText(text), 1), 2u);
    EXPECT_EQ(CharCount(TextEncoding::Utf8, text), 7u);
    // Three characters take 1 + 2 + 3 bytes. A count beyond the end stops at the size of the text.
    EXPECT_EQ(CharOffset(TextEncoding::Utf8, text, 3), 6u);
    EXPECT_EQ(CharOffset(TextEncoding::Utf8, text, 99), text.size());
    for (const char32_t letter : {U'a', U'я', U'中', U'ә', U'\u0301', U'٣', U'9'})
        EXPECT_TRUE(utf8::isWordChar(letter)) << std::hex << unsigned(letter);
    for (const char32_t other : {U' ', U'-', U'\'', U'«', U'→', U'😀', U'_'})
        EXPECT_FALSE(utf8::isWordChar(other)) << std::hex << unsigned(other);
    // Whole word sees the characters around a boundary, in either piece.
    const std::string words = u8(u8"мир,сад");
    // "мир" fills bytes 0 to 5 and the comma is byte 6. Cutting at 5 splits "р", so the character
    // before 6 has to be put together from both pieces.
    const SplitText halves(std::string_view(words).substr(0, 5), std::string_view(words).substr(5));
    EXPECT_TRUE(WordCharBefore(TextEncoding::Utf8, halves, 6));
    EXPECT_FALSE(WordCharAt(TextEncoding::Utf8, halves, 6));
    EXPECT_TRUE(WordCharAt(TextEncoding::Utf8, halves, 7));
}

TEST(TextMatcher, Utf8MatchCaseFindsAMatchAcrossEveryCutOfTheText) {
    // With match case the scan looks for the last byte of the first
    // character sought: a match whose first bytes end one piece of the text
    // and whose looked-for byte starts the next is found all the same.
    const struct {
        std::string text;
        std::string what;
    } cases[] = {
        {u8(u8"пипирог пирог"), u8(u8"пирог")},             // two bytes first, a near miss before
        {u8(u8"ППп"), u8(u8"п")},                          // the same last byte under another lead
        {u8(u8"ab — да — нет"), u8(u8"— нет")},            // three bytes first
        {u8(u8"x😀y😀z"), u8(u8"😀z")},                     // four bytes first
        {std::string("\xD0") + u8(u8"пир"), u8(u8"пир")},  // a stray lead byte before
        {u8(u8"aбaбв"), u8(u8"aбв")},                      // one byte first
        {u8(u8"пир"), u8(u8"пирог")},                      // longer than the text
    };
    for (const auto &c : cases) {
        // Worked out once on the undivided text, since the answer may not depend on the cut. For
        // "пипирог пирог" it is offset 4, length 10.
        const Found expected = reference(c.text, c.what, 0, false, true);
        // Both ends are included, so each piece is empty once.
        for (std::size_t split = 0; split <= c.text.size(); ++split) {
            const SplitText halves(std::string_view(c.text).substr(0, split), std::string_view(c.text).substr(split));
            EXPECT_EQ(find(TextEncoding::Utf8, halves, c.what, 0, stMatchCase), expected)
                << c.text << " / " << c.what << " cut at " << split;
        }
    }
}
