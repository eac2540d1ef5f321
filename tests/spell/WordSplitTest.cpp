// Which words of a Windows-1251 text the spelling check looks at.
#include "codepage/Utf8.h"
#include "spell/WordSplit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks findWords on Windows-1251 text, mostly through a table of cases. Each SplitCase gives a
// text, the window it is seen through and the words expected; the text is converted before
// splitting, and wordsOf converts the words found back to UTF-8 for comparison. Two plain tests
// below cover what the table does not: the script reported for a word and the length limit.
struct SplitCase {
    const char *name;
    const char *text; // UTF-8 here, Windows-1251 when split
    WordWindow window;
    std::vector<const char *> words;
};

std::vector<std::string> wordsOf(const std::string &text, WordWindow window) {
    std::vector<std::string> out;
    for (const WordSpan &w : findWords(text, window))
        out.push_back(WinToUtf8(text.substr(static_cast<std::size_t>(w.start), static_cast<std::size_t>(w.length))));
    return out;
}

class WordSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(WordSplit, FindsTheWordsToCheck) {
    const SplitCase &c = GetParam();
    // Turned into strings because comparing const char pointers would compare addresses, not text.
    std::vector<std::string> expected(c.words.begin(), c.words.end());
    EXPECT_EQ(wordsOf(Utf8ToWin(c.text), c.window), expected) << c.text;
}

const WordWindow whole{};
// Link skipping is on here, and the text's edges still count as real ones: "см" at the very start
// is kept.
const WordWindow links{true, true, true};
// Both edges may cut a word, so one touching an edge is dropped: "ивет мир пре" gives only "мир".
const WordWindow cutBoth{false, false, false};

// A digit rules out the whole run it touches, so "5кг" and "1-й" give nothing. A hyphen joins only
// between two letters: "a--b" gives "a" and "b". The lambda makes the case names part of the test
// names, so they must be unique and hold no spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordSplit,
    ::testing::Values(
        SplitCase{"Punctuation", "Привет, мир! (Да.)", whole, {"Привет", "мир", "Да"}},
        SplitCase{"Yo", "ёлка, Ёжик и всё", whole, {"ёлка", "Ёжик", "и", "всё"}},
        SplitCase{"OtherCyrillicLetters", "Їжак і ґанок", whole, {"Їжак", "і", "ґанок"}},
        SplitCase{"HyphenInside", "кто-нибудь, во-первых", whole, {"кто-нибудь", "во-первых"}},
        SplitCase{"HyphenAtEdges", "-то слово- a--b — с", whole, {"то", "слово", "a", "b", "с"}},
        SplitCase{"Digits", "в 2024 году mp3 1-й 5кг 3.14 x2", whole, {"в", "году"}},
        SplitCase{"LinksSkippedWhenDetected", "см. https://пример.рф/путь и mailto:кто@где.рф",
                  links, {"см", "и"}},
        SplitCase{"LinksAreWordsWhenNotDetected", "см. http://сайт.рф", whole, {"см", "http", "сайт", "рф"}},
        SplitCase{"WwwIsNoLink", "www.сайт.рф", links, {"www", "сайт", "рф"}},
        SplitCase{"CutWindowDropsEdgeWords", "ивет мир пре", cutBoth, {"мир"}},
        SplitCase{"CutWindowKeepsWordsBesideBlankEdges", " мир ", cutBoth, {"мир"}},
        SplitCase{"Latin", "don't stop", whole, {"don", "t", "stop"}},
        SplitCase{"OtherBytes", "a\tб\x01в«г»", whole, {"a", "б", "в", "г"}},
        SplitCase{"Empty", "", whole, {}}),
    [](const ::testing::TestParamInfo<SplitCase> &info) { return std::string(info.param.name); });

TEST(WordSplitScript, NamesLatinCyrillicAndMixed) {
    // "Пpивет" with a Latin p typed in: a misprint the check should see.
    const std::string text = Utf8ToWin("Пpивет hello мир IT-отдел");
    const std::vector<WordSpan> words = findWords(text);
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[0].script, WordScript::Mixed);
    EXPECT_EQ(words[1].script, WordScript::Latin);
    EXPECT_EQ(words[2].script, WordScript::Cyrillic);
    // The hyphen makes this one word, so its Latin and Cyrillic halves count together.
    EXPECT_EQ(words[3].script, WordScript::Mixed);
}

TEST(WordSplitScript, OverlongRunsAreNotWords) {
    const std::string longest(MaxWordLength, '\xE0');
    // The second run is one letter over the limit, while the first is exactly at it.
    const std::string text = longest + " " + longest + "\xE0 x";
    const std::vector<WordSpan> words = findWords(text);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0], (WordSpan{0, MaxWordLength, WordScript::Cyrillic}));
    // The overlong run is dropped whole, not shortened. "x" comes after the first word, a space,
    // MaxWordLength + 1 letters and another space, which makes 2 * MaxWordLength + 3.
    EXPECT_EQ(words[1].start, 2 * MaxWordLength + 3); // "x"
}

} // namespace
