// The spelling check over the words of a UTF-8 document.
#include "spell/SpellChecker.h"
#include "spell/WordSplit.h"
#include "SpellFixture.h"

#include <gtest/gtest.h>

namespace {

// Runs SpellChecker on UTF-8 text against two small dictionaries, a KOI8-R Russian one and a UTF-8
// English one, written afresh for each test. The misspelt helper turns the reported spans back
// into text for comparison. The personal word list lives in a separate temporary folder, so a
// second checker on the same file can stand for the next run.
class Utf8Spell : public ::testing::Test {
protected:
    void SetUp() override {
        dicts.writeRussian({"привет", "мир", "отдел", "ёлка"});
        dicts.writeEnglish({"hello", "world", "café", "IT"});
    }
    std::vector<std::string> misspelt(SpellChecker &checker, const std::string &text) {
        std::vector<std::string> out;
        // Spans count bytes, not letters, so substr can cut the UTF-8 text directly.
        for (const WordSpan &s : checker.misspelt(text, {}, TextEncoding::Utf8))
            out.push_back(text.substr(size_t(s.start), size_t(s.length)));
        return out;
    }
    spelltest::DictionaryFolder dicts;
    QTemporaryDir home;
};

} // namespace

TEST(Utf8WordSplit, WordsOfAnyScriptOnlyLatinAndCyrillicChecked) {
    const std::string text = "Привет → café, ёлка-палка; 中文 ελληνικά әліпби e\u0301cole x2 IT-отдел";
    std::vector<std::string> words;
    for (const WordSpan &s : findWords(text, {}, TextEncoding::Utf8))
        words.push_back(text.substr(size_t(s.start), size_t(s.length)));
    EXPECT_EQ(words, (std::vector<std::string>{"Привет", "café", "ёлка-палка", "әліпби", "e\u0301cole", "IT-отдел"}));
}

TEST_F(Utf8Spell, WordsGoToTheDictionariesAsTheyAre) {
    SpellChecker checker({dicts.path()}, home.filePath(QStringLiteral("words.txt")));
    ASSERT_TRUE(checker.available());
    // "café" goes to the UTF-8 English dictionary, "привет" through KOI8-R.
    EXPECT_EQ(misspelt(checker, "Привет, мир! café hello превет cafe → 😀 中文"),
              (std::vector<std::string>{"превет", "cafe"}));
    // Neither dictionary lists the whole word: "IT" is in the English one, "отдел" in the Russian.
    EXPECT_TRUE(checker.isCorrect("IT-отдел", TextEncoding::Utf8));
    // The same bytes read as Windows-1251 are other words: judged apart.
    EXPECT_TRUE(checker.isCorrect(spelltest::w("привет"), TextEncoding::Windows1251));
    const std::vector<std::string> s = checker.suggestions("превет", 5, TextEncoding::Utf8);
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.front(), "привет");
    checker.ignore("ПРЕВЕТ", TextEncoding::Utf8);
    EXPECT_TRUE(checker.isCorrect("превет", TextEncoding::Utf8)) << "ignored in any case";
    EXPECT_TRUE(checker.addToPersonal("кварк", TextEncoding::Utf8));
    // The first checker is still alive, so the word must already have been written by
    // addToPersonal, not on destruction.
    SpellChecker nextRun({dicts.path()}, home.filePath(QStringLiteral("words.txt")));
    EXPECT_TRUE(nextRun.isCorrect("Кварк", TextEncoding::Utf8));
    EXPECT_TRUE(nextRun.isCorrect(spelltest::w("кварк")));
}
