// The spelling check over small dictionaries written for the test, and over
// the system's own when they are installed.
#include "spell/Dictionaries.h"
#include "spell/SpellChecker.h"
#include "SpellFixture.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using spelltest::w;

namespace {

class SpellCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dicts.writeRussian({"привет", "мир", "отдел", "ёлка", "кто", "нибудь"});
        dicts.writeEnglish({"hello", "world", "IT"});
    }
    QString personalPath() const { return home.filePath(QStringLiteral("config/words.txt")); }
    std::vector<std::string> misspeltWords(SpellChecker &checker, const std::string &text, WordWindow window = {}) {
        std::vector<std::string> out;
        for (const WordSpan &s : checker.misspelt(text, window))
            out.push_back(WinToUtf8(text.substr(static_cast<std::size_t>(s.start), static_cast<std::size_t>(s.length))));
        return out;
    }
    spelltest::DictionaryFolder dicts;
    QTemporaryDir home;
};

TEST_F(SpellCheckerTest, EachScriptGoesToItsOwnDictionary) {
    SpellChecker checker({dicts.path()}, personalPath());
    ASSERT_TRUE(checker.available());
    EXPECT_TRUE(checker.isCorrect(w("привет")));  // through KOI8-R
    EXPECT_TRUE(checker.isCorrect(w("Привет")));  // the dictionary's own case rules
    EXPECT_TRUE(checker.isCorrect(w("ёлка")));
    EXPECT_TRUE(checker.isCorrect("hello"));
    EXPECT_FALSE(checker.isCorrect(w("превет")));
    EXPECT_FALSE(checker.isCorrect("helo"));
    // "мир" is Russian; the English dictionary never sees it, nor the
    // other way round.
    EXPECT_EQ(misspeltWords(checker, w("Привет, мир! hello wrld превет")),
              (std::vector<std::string>{"wrld", "превет"}));
}

// Loaded on a worker as a window comes up, the set is the one every later
// check gets and judges as a set loaded on first use does; another folder's
// set loaded on this thread meanwhile is a set of its own.
TEST_F(SpellCheckerTest, DictionariesPreloadedOnAWorkerAreTheOnesEveryCheckGets) {
    spelltest::DictionaryFolder other;
    other.writeRussian({"ёлка"});
    SetDictionariesPreload(true);
    PreloadDictionaries({dicts.path()});
    SetDictionariesPreload(false);
    const auto meanwhile = SharedDictionaries({other.path()});
    const auto set = SharedDictionaries({dicts.path()});
    ASSERT_TRUE(set->russian && set->english);
    PreloadDictionaries({dicts.path()}); // loaded already: nothing more happens
    EXPECT_EQ(SharedDictionaries({dicts.path()}), set);
    EXPECT_EQ(set->russian->knows(w("привет")), true);
    EXPECT_EQ(set->russian->knows(w("превет")), false);
    EXPECT_EQ(set->english->knows("hello"), true);
    ASSERT_TRUE(meanwhile->russian);
    EXPECT_FALSE(meanwhile->english);
    EXPECT_EQ(meanwhile->russian->knows(w("ёлка")), true);
    EXPECT_EQ(meanwhile->russian->knows(w("привет")), false);

    SpellChecker checker({dicts.path()}, personalPath());
    checker.preload();
    EXPECT_TRUE(checker.isCorrect(w("привет")));
    EXPECT_FALSE(checker.isCorrect(w("превет")));
}

TEST_F(SpellCheckerTest, MixedScriptsCheckEachPartAndCatchLookAlikes) {
    SpellChecker checker({dicts.path()}, personalPath());
    EXPECT_TRUE(checker.isCorrect(w("IT-отдел")));
    EXPECT_FALSE(checker.isCorrect(w("IT-отдил")));
    EXPECT_FALSE(checker.isCorrect(w("Пpивет"))); // a Latin "p" inside
    EXPECT_TRUE(checker.isCorrect(w("кто-нибудь")));
}

TEST_F(SpellCheckerTest, VerdictsAreCachedPerWord) {
    SpellChecker checker({dicts.path()}, personalPath());
    const std::string line = w("привет превет привет мир");
    EXPECT_EQ(checker.misspelt(line).size(), 1u);
    const long long first = checker.dictionaryLookups();
    EXPECT_EQ(first, 3); // three different words
    EXPECT_EQ(checker.misspelt(line).size(), 1u);
    EXPECT_EQ(checker.dictionaryLookups(), first);
}

TEST_F(SpellCheckerTest, IgnoreHoldsForTheRunInAnyCase) {
    SpellChecker checker({dicts.path()}, personalPath());
    checker.ignore(w("Превет"));
    EXPECT_TRUE(checker.isCorrect(w("превет")));
    EXPECT_TRUE(checker.isCorrect(w("ПРЕВЕТ")));
    SpellChecker nextRun({dicts.path()}, personalPath());
    EXPECT_FALSE(nextRun.isCorrect(w("превет")));
}

TEST_F(SpellCheckerTest, PersonalWordsSurviveARestart) {
    {
        SpellChecker checker({dicts.path()}, personalPath());
        EXPECT_FALSE(checker.isCorrect(w("кварк")));
        EXPECT_TRUE(checker.addToPersonal(w("кварк")));
        EXPECT_TRUE(checker.isCorrect(w("Кварк")));
    }
    EXPECT_EQ(readBytes(personalPath()), "кварк\n"); // UTF-8, one a line
    SpellChecker nextRun({dicts.path()}, personalPath());
    EXPECT_TRUE(nextRun.isCorrect(w("кварк")));
}

TEST_F(SpellCheckerTest, SuggestionsComeBackInTheCodePage) {
    SpellChecker checker({dicts.path()}, personalPath());
    const std::vector<std::string> s = checker.suggestions(w("превет"));
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.front(), w("привет"));
    EXPECT_LE(checker.suggestions("wrld", 1).size(), 1u);
}

TEST_F(SpellCheckerTest, AMissingDictionaryJudgesNothing) {
    QTemporaryDir onlyRussian;
    spelltest::DictionaryFolder ru;
    ru.writeRussian({"мир"});
    SpellChecker checker({ru.path()}, personalPath());
    ASSERT_TRUE(checker.available());
    EXPECT_TRUE(checker.isCorrect("wrld")); // no English dictionary to ask
    EXPECT_FALSE(checker.isCorrect(w("мирр")));

    QTemporaryDir empty;
    SpellChecker none({empty.path(), QStringLiteral("/nonexistent/folder")}, personalPath());
    EXPECT_FALSE(none.available());
    EXPECT_TRUE(none.misspelt(w("превет wrld")).empty());
    EXPECT_TRUE(none.suggestions(w("превет")).empty());
}

TEST_F(SpellCheckerTest, OtherNamesOfALanguageAreFoundWhenThePreferredIsMissing) {
    spelltest::DictionaryFolder other;
    other.writeRussian({"мир"}, QStringLiteral("ru_UA"));
    other.writeEnglish({"world"}, QStringLiteral("en_GB"));
    writeBytes(QDir(other.path()).filePath("en_AU.aff"), "SET UTF-8\n"); // no word file
    EXPECT_EQ(QFileInfo(FindDictionary({other.path()}, "ru", "ru_RU").dic).fileName(), "ru_UA.dic");
    EXPECT_EQ(QFileInfo(FindDictionary({other.path()}, "en", "en_US").dic).fileName(), "en_GB.dic");
    EXPECT_FALSE(FindDictionary({other.path()}, "de", "de_DE").found());
    // The preferred name wins, from the first folder that has the language.
    EXPECT_EQ(FindDictionary({other.path(), dicts.path()}, "ru", "ru_RU").dic, QDir(other.path()).filePath("ru_UA.dic"));
    EXPECT_EQ(FindDictionary({dicts.path(), other.path()}, "ru", "ru_RU").dic, QDir(dicts.path()).filePath("ru_RU.dic"));
}

// The system's dictionaries, which the scripts install for the tests.
TEST(SpellCheckerSystem, RussianLetterWithTwoMisspellings) {
    if (!FindDictionary(DefaultDictionaryFolders(), "ru", "ru_RU").found())
        GTEST_SKIP() << "no Russian dictionary installed";
    QTemporaryDir home;
    SpellChecker checker(DefaultDictionaryFolders(), home.filePath("words.txt"));
    const std::string text = w("Дорогая Анна! Прасти, что долго не писал: был очень занят, как и всё лето. "
                               "Надеюсь, у тебя всё харашо. Ёлка, кто-нибудь, 2024 год, e-mail, hello world.");
    std::vector<std::string> wrong;
    for (const WordSpan &s : checker.misspelt(text))
        wrong.push_back(WinToUtf8(text.substr(static_cast<std::size_t>(s.start), static_cast<std::size_t>(s.length))));
    EXPECT_EQ(wrong, (std::vector<std::string>{"Прасти", "харашо"}));
    // Corrections are words the check accepts, at most five; the library
    // gives up on a costly search when the machine is slow, so only a plain
    // one-letter slip is required to find its word.
    for (const char *word : {"харашо", "Прасти", "малчание"}) {
        const std::vector<std::string> s = checker.suggestions(w(word));
        EXPECT_LE(s.size(), 5u) << word;
        for (const std::string &correction : s)
            if (correction.find(' ') == std::string::npos) // the library may offer two words
                EXPECT_TRUE(checker.isCorrect(correction)) << WinToUtf8(correction);
    }
    const std::vector<std::string> s = checker.suggestions(w("малчание"));
    EXPECT_NE(std::find(s.begin(), s.end(), w("молчание")), s.end());
}

} // namespace
