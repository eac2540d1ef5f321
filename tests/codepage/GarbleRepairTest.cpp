#include "codepage/GarbleRepair.h"
#include "codepage/Recode.h"
#include "codepage/LetterPairs.h"

#include "support/Iconv.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testsupport::runIconv;

// Russian prose without the letters whose UTF-8 bytes Windows-1252 leaves
// unassigned (с, я, э) or whose Windows-1251 byte makes one (ш), so that iconv
// can make every kind of garble below.
const std::string kSentence = "Привет, мир! Как твои дела? Вот новый рабочий документ.";

std::string iconvOk(const std::string &from, const std::string &to, const std::string &bytes) {
    bool ok = false;
    const std::string out = runIconv(from, to, bytes, &ok);
    EXPECT_TRUE(ok) << from << " -> " << to;
    return out;
}

struct ChainCase {
    const char *name;
    std::string garbled;
    std::vector<TRecodeStep> steps;
    TGarbleStory story;
};

std::vector<ChainCase> chainCases() {
    const std::string win = iconvOk("UTF-8", "CP1251", kSentence);
    const std::string utf8 = kSentence;
    using P = CodePage;
    return {
        {"Windows-1251 read as Windows-1252 and saved as UTF-8", iconvOk("CP1252", "UTF-8", win),
         {{P::Utf8, P::Windows1252}},
         {P::Windows1251, {{P::Windows1252, P::Utf8}}}},
        {"UTF-8 read as Windows-1251", utf8, {{P::Utf8, P::Windows1251}}, {P::Utf8, {{P::Windows1251, P::Windows1251}}}},
        {"Windows-1251 read as KOI8-R", iconvOk("KOI8-R", "CP1251", win),
         {{P::Windows1251, P::Koi8r}},
         {P::Windows1251, {{P::Koi8r, P::Windows1251}}}},
        {"UTF-8 read as KOI8-R and saved as UTF-8", iconvOk("KOI8-R", "UTF-8", utf8),
         {{P::Utf8, P::Koi8r}, {P::Utf8, P::Windows1251}},
         {P::Utf8, {{P::Koi8r, P::Utf8}}}},
        {"DOS read as Windows-1251", iconvOk("UTF-8", "CP866", kSentence),
         {{P::Cp866, P::Windows1251}},
         {P::Cp866, {{P::Windows1251, P::Windows1251}}}},
        {"Windows-1251 saved as UTF-8 twice through Windows-1252 and Windows-1251",
         iconvOk("CP1251", "UTF-8", iconvOk("CP1252", "UTF-8", win)),
         {{P::Utf8, P::Windows1251}, {P::Utf8, P::Windows1252}},
         {P::Windows1251, {{P::Windows1252, P::Utf8}, {P::Windows1251, P::Utf8}}}},
        {"UTF-8 read as Windows-1252, saved as UTF-8, read as Windows-1251, saved as UTF-8",
         iconvOk("CP1251", "UTF-8", iconvOk("CP1252", "UTF-8", utf8)),
         {{P::Utf8, P::Windows1251}, {P::Utf8, P::Windows1252}, {P::Utf8, P::Windows1251}},
         {P::Utf8, {{P::Windows1252, P::Utf8}, {P::Windows1251, P::Utf8}}}},
    };
}

TEST(GarbleRepair, FindsAndUndoesEachKindOfChain) {
    const std::string win = iconvOk("UTF-8", "CP1251", kSentence);
    for (const ChainCase &c : chainCases()) {
        ASSERT_FALSE(c.garbled.empty()) << c.name;
        const TRepair repair = FindRepair(c.garbled);
        ASSERT_TRUE(repair.found()) << c.name;
        EXPECT_EQ(repair.steps, c.steps) << c.name;
        std::string repaired;
        ASSERT_TRUE(ApplyRepair(repair.steps, c.garbled, repaired)) << c.name;
        EXPECT_EQ(repaired, win) << c.name;
        const TGarbleStory story = StoryOf(repair.steps);
        EXPECT_EQ(story.original, c.story.original) << c.name;
        EXPECT_EQ(story.readings, c.story.readings) << c.name;
    }
}

TEST(GarbleRepair, CleanTextHasNothingToRepair) {
    const std::string cases[] = {
        "",
        "Plain ASCII text, nothing to see.\r\n",
        iconvOk("UTF-8", "CP1251", kSentence),
        iconvOk("UTF-8", "CP1251", "ЗАКОН ЗООПАРКОВ И МУЗЕЕВ"),
        iconvOk("UTF-8", "CP1251", "«Ёлка», — сказал он. № 5, 20 °C."),
        // Fragments that letter frequencies alone took for garbled text: two
        // wrong readings in a row make their letters more frequent, a
        // Ukrainian letter makes them read as KOI8-R capitals, a word of
        // mixed case as two letters among signs.
        iconvOk("UTF-8", "CP1251", "разум, дурак - в фейерверк. --"),
        iconvOk("UTF-8", "CP1251", "Прожект - проект через \"ж\". --"),
        iconvOk("UTF-8", "CP1251", "к лучшему в этом лучшем из мир"),
        iconvOk("UTF-8", "CP1251", "Ппррооввееррььс"),
        iconvOk("UTF-8", "CP1251", "хохли же усі пи"),
        iconvOk("UTF-8", "CP1251", "СПИДу ст"),
    };
    for (const std::string &text : cases)
        EXPECT_FALSE(FindRepair(text).found()) << text;
}

TEST(GarbleRepair, StepsLoseNothing) {
    std::string out;
    // A cut or stray UTF-8 sequence cannot be read back.
    EXPECT_FALSE(Recode("\xD0", CodePage::Utf8, CodePage::Windows1251, out));
    EXPECT_FALSE(Recode("a\x9F", CodePage::Utf8, CodePage::Windows1251, out));
    // Cyrillic has no place in a Western page.
    EXPECT_FALSE(Recode("\xCF\xF0\xE8", CodePage::Windows1251, CodePage::Windows1252, out));
    // A character the target lacks: box drawing in Windows-1251.
    EXPECT_FALSE(Recode("\xE2\x94\x80", CodePage::Utf8, CodePage::Windows1251, out));
    // And where nothing is lost, the step back gives the bytes again.
    const std::string dos = iconvOk("UTF-8", "CP866", "Привет ─ мир");
    std::string utf8, back;
    ASSERT_TRUE(Recode(dos, CodePage::Cp866, CodePage::Utf8, utf8));
    EXPECT_EQ(utf8, "Привет ─ мир");
    ASSERT_TRUE(Recode(utf8, CodePage::Utf8, CodePage::Cp866, back));
    EXPECT_EQ(back, dos);
}

TEST(GarbleRepair, AChainThatWouldLoseABytePassesOnlyWhenLossless) {
    // UTF-8 read as Windows-1251, with a Windows-1251 word in it that is no
    // UTF-8: reading it all as UTF-8 would drop that word, so no repair.
    const std::string mixed = kSentence + " " + iconvOk("UTF-8", "CP1251", "конец");
    EXPECT_FALSE(FindRepair(mixed).found());

    // Found on the sample, but a later part of the text is no UTF-8: applying
    // refuses rather than lose it.
    std::string out;
    EXPECT_FALSE(ApplyRepair({{CodePage::Utf8, CodePage::Windows1251}}, kSentence + "\xFF", out));
}

TEST(GarbleRepair, TwoEquallyGoodResultsNameNoChain) {
    TShapeReading garbled;
    garbled.odd = 3;
    garbled.letters = 4;
    TShapeReading good;
    good.letters = good.plainLetters = 10;
    good.letterScore = 550; // as Russian prose scores
    TShapeReading capitals = good;
    capitals.plainLetters = 0;
    const std::vector<TRecodeStep> a = {{CodePage::Utf8, CodePage::Windows1251}};
    const std::vector<TRecodeStep> b = {{CodePage::Cp866, CodePage::Windows1251}};

    // Alone, or against a worse one, the good result wins.
    EXPECT_EQ(PickRepair(garbled, {{a, good}}).steps, a);
    EXPECT_EQ(PickRepair(garbled, {{b, capitals}, {a, good}}).steps, a);
    // Letters swapped for others of the same case keep the shapes but not
    // the letters' frequencies.
    TShapeReading swapped = good;
    swapped.letterScore = 300;
    EXPECT_EQ(PickRepair(garbled, {{b, swapped}, {a, good}}).steps, a);
    // Two as good as each other: no telling which is right.
    EXPECT_FALSE(PickRepair(garbled, {{a, good}, {b, good}}).found());
    // Unless one is a longer chain: the shorter one undoes as much.
    const std::vector<TRecodeStep> ab = {a[0], b[0]};
    EXPECT_EQ(PickRepair(garbled, {{ab, good}, {a, good}}).steps, a);
    // Text that already reads right is left alone, whatever was found.
    EXPECT_FALSE(PickRepair(good, {{a, good}}).found());
    // A result that does not read right is no repair.
    EXPECT_FALSE(PickRepair(garbled, {{a, garbled}}).found());
}

TEST(GarbleRepair, SearchesASampleAndRepairsTheWholeText) {
    // Garble after 64 KB of clean text is beyond what the search looks at.
    const std::string clean = iconvOk("UTF-8", "CP1251", "Чистый текст. ");
    std::string text;
    while (text.size() < RepairSampleLimit + 1000)
        text += clean;
    EXPECT_FALSE(FindRepair(text + kSentence).found());

    // A long garbled text: found on its first 64 KB (cut between two UTF-8
    // characters), then repaired whole.
    std::string garbled, expected;
    const std::string win = iconvOk("UTF-8", "CP1251", kSentence);
    while (garbled.size() < 2 * RepairSampleLimit) {
        garbled += kSentence + "\r\n";
        expected += win + "\r\n";
    }
    const TRepair repair = FindRepair(garbled);
    ASSERT_TRUE(repair.found());
    std::string repaired;
    ASSERT_TRUE(ApplyRepair(repair.steps, garbled, repaired));
    EXPECT_EQ(repaired, expected);
}

TEST(GarbleRepair, ThePreviewIsTheFirstGarbledLineAsRepaired) {
    // Lines match one for one across the steps, whatever their lengths.
    const std::vector<TRecodeStep> steps = {{CodePage::Utf8, CodePage::Windows1251}};
    const struct {
        std::string text;
        std::size_t limit;
        std::string line;
    } cases[] = {
        {"Subject: hi\r\n\r\n\xD0\x9C\xD0\xB8\xD1\x80\r\n\xD0\x94\xD0\xB0", 100, "\xCC\xE8\xF0"},
        {"a\nb\r\xD0\x9C\xD0\xB8\xD1\x80", 100, "\xCC\xE8\xF0"},
        {"\xD0\x9C\xD0\xB8\xD1\x80 \xD0\x9C\xD0\xB8\xD1\x80", 5, "\xCC\xE8\xF0 \xCC"},
        {"plain\r\nlines", 100, "plain"},
        {"", 100, ""},
    };
    for (const auto &c : cases) {
        std::string repaired;
        ASSERT_TRUE(ApplyRepair(steps, c.text, repaired)) << c.text;
        EXPECT_EQ(RepairedLine(c.text, repaired, c.limit), c.line) << c.text;
    }
}

TEST(GarbleRepair, LetterPairsBreakATieBetweenOneStepChains) {
    TShapeReading garbled;
    garbled.odd = 3;
    garbled.letters = 4;
    TShapeReading good;
    good.letters = good.plainLetters = 10;
    good.letterScore = 550;
    const std::vector<TRecodeStep> a = {{CodePage::Koi8r, CodePage::Windows1251}};
    const std::vector<TRecodeStep> b = {{CodePage::Windows1251, CodePage::Koi8r}};
    // The letter pairs' log-likelihood of each chain's result; the text as
    // it is (no steps) as unlikely as can be.
    const auto pairs = [&](std::int64_t forA, std::int64_t forB) {
        return [=](const std::vector<TRecodeStep> &chain) {
            return chain == a ? forA : chain == b ? forB : -1000000;
        };
    };
    // Likelier by 3 (twenty to one) wins the tie, either way round.
    EXPECT_EQ(PickRepair(garbled, {{a, good}, {b, good}}, pairs(-300, -330)).steps, a);
    EXPECT_EQ(PickRepair(garbled, {{a, good}, {b, good}}, pairs(-400, -320)).steps, b);
    // Not clearly: no telling.
    EXPECT_FALSE(PickRepair(garbled, {{a, good}, {b, good}}, pairs(-300, -329)).found());
    EXPECT_FALSE(PickRepair(garbled, {{a, good}, {b, good}}, pairs(-300, -300)).found());
    // The likelier one must still have letter pairs Russian writes: 10
    // letters at -55 a letter at least.
    EXPECT_EQ(PickRepair(garbled, {{a, good}, {b, good}}, pairs(-550, -900)).steps, a);
    EXPECT_FALSE(PickRepair(garbled, {{a, good}, {b, good}}, pairs(-551, -900)).found());
    // Longer chains that tie stay undecided.
    const std::vector<TRecodeStep> aa = {a[0], {CodePage::Utf8, CodePage::Windows1251}};
    const std::vector<TRecodeStep> bb = {b[0], {CodePage::Utf8, CodePage::Windows1251}};
    EXPECT_FALSE(PickRepair(garbled, {{aa, good}, {bb, good}},
                            [&](const std::vector<TRecodeStep> &chain) -> std::int64_t {
                                return chain == aa ? -300 : -900;
                            })
                     .found());

    // Short lines in small letters: KOI8-R read as Windows-1251 looks like
    // capitals either way round, and so does Windows-1251 read as KOI8-R (no
    // "ё": in KOI8-R its byte is box drawing, which Windows-1251 lacks);
    // the letter pairs find the right way.
    const char *lines[] = {
        "верить никому - безумие; не до",  "мы долго шли через густой лес",
        "вечером он снова сел за работу", "она открыла окно и долго молчала",
        "книга лежала на столе у окна",    "никто не знал, куда идти дальше",
    };
    for (const char *line : lines) {
        const std::string win = iconvOk("UTF-8", "CP1251", line);
        const struct {
            std::string garbled;
            TRecodeStep step;
        } ways[] = {
            {iconvOk("UTF-8", "KOI8-R", line), {CodePage::Koi8r, CodePage::Windows1251}},
            {iconvOk("KOI8-R", "CP1251", win), {CodePage::Windows1251, CodePage::Koi8r}},
        };
        for (const auto &way : ways) {
            const TRepair repair = FindRepair(way.garbled);
            EXPECT_EQ(repair.steps, std::vector<TRecodeStep>{way.step}) << line;
            std::string repaired;
            ASSERT_TRUE(ApplyRepair(repair.steps, way.garbled, repaired)) << line;
            EXPECT_EQ(repaired, win) << line;
        }
    }
}

TEST(GarbleRepair, LetterPairsWeighTheResultAgainstTheTextAsItIs) {
    const std::vector<TRecodeStep> a = {{CodePage::Koi8r, CodePage::Windows1251}};
    TShapeReading sound; // capitals, say, as KOI8-R small letters read as Windows-1251 are
    sound.letters = 20;
    sound.letterScore = 20 * 40;
    TShapeReading stray = sound; // in small letters, with a letter of another language
    stray.odd = 1;
    stray.plainLetters = 20;
    TShapeReading good;
    good.letters = good.plainLetters = 20;
    good.letterScore = 20 * 55; // clearly more frequent letters than sound's
    TShapeReading close = good;
    close.letterScore = 20 * 45; // not clearly
    TShapeReading capitals = good;
    capitals.plainLetters = 0;
    TShapeReading signs = good; // two letters among three signs
    signs.letters = signs.plainLetters = 2;
    signs.letterScore = 2 * 55;
    signs.signs = 3;

    // Letter pairs per letter of the result, and of the text as it is.
    const struct {
        const char *name;
        TShapeReading asIs, result;
        std::int64_t resultPairs, asIsPairs;
        bool found;
    } cases[] = {
        {"frequent letters, likelier pairs", sound, good, -30 * 20, -50 * 20, true},
        {"frequent letters, less likely pairs", sound, good, -50 * 20, -45 * 20, false},
        {"frequent letters, pairs as likely", sound, good, -45 * 20, -45 * 20, false},
        {"close letters, clearly likelier pairs", sound, close, -30 * 20, -36 * 20, true},
        {"close letters, pairs not clearly likelier", sound, close, -30 * 20, -35 * 20, false},
        {"pairs Russian never writes", sound, good, -56 * 20, -80 * 20, false},
        {"stray sign, capitals with clearly likelier pairs", stray, capitals, -30 * 20, -36 * 20, true},
        {"stray sign, capitals with pairs not clearly likelier", stray, capitals, -30 * 20, -35 * 20, false},
        {"stray sign, result in plain words", stray, good, -40 * 20, -30 * 20, true},
        {"more signs than letters", stray, signs, -30 * 2, -50 * 20, false},
    };
    for (const auto &c : cases) {
        const auto pairs = [&](const std::vector<TRecodeStep> &chain) {
            return chain.empty() ? c.asIsPairs : c.resultPairs;
        };
        EXPECT_EQ(PickRepair(c.asIs, {{a, c.result}}, pairs).found(), c.found) << c.name;
    }
}

TEST(LetterPairs, ScoresLettersInEitherCaseAndRunsOfOtherSignsAsOne) {
    const auto score = [](const char *utf8) { return LetterPairScore(iconvOk("UTF-8", "CP1251", utf8)); };
    const auto log = [](int before, int after) { return static_cast<std::int64_t>(LetterPairLog[before][after]); };
    // Symbols: 0 no letter, 1 а, 6 е, 7 ж, 33 ё.
    EXPECT_EQ(score("а"), log(0, 1) + log(1, 0));
    EXPECT_EQ(score("Ёж"), log(0, 33) + log(33, 7) + log(7, 0));
    EXPECT_EQ(score("ёЖ"), score("Ёж"));
    EXPECT_EQ(score("Стол"), score("СТОЛ"));
    EXPECT_EQ(score("а, - е!"), score("а е"));
    EXPECT_EQ(score(" а е "), score("а е"));
    EXPECT_EQ(score("(2026) Quillery, 1251."), 0);
    EXPECT_EQ(LetterPairScore(""), 0);
}

TEST(LetterPairs, TheTableIsALikelihoodOfRussianPairs) {
    // Each symbol's row is how likely each one is to follow it: together
    // about certain, rounding and the floor aside.
    for (int before = 0; before < LetterPairSymbols; ++before) {
        double sum = 0;
        for (int after = 0; after < LetterPairSymbols; ++after) {
            EXPECT_GE(LetterPairLog[before][after], LetterPairFloor);
            EXPECT_LE(LetterPairLog[before][after], 0);
            sum += std::exp(LetterPairLog[before][after] / 10.0);
        }
        EXPECT_NEAR(sum, 1.0, 0.1) << before;
    }
    // Russian text is far likelier than its letters swapped either way
    // between KOI8-R and Windows-1251: by more than a natural log a letter.
    for (const char *line : {"мы долго шли через густой лес", "Привет, мир! Как твои дела?", "ЗАКОН ЗООПАРКОВ"}) {
        const std::string win = iconvOk("UTF-8", "CP1251", line);
        const TShapeReading shapes = ReadLetterShapes(win, CodePage::Windows1251);
        for (const std::string &swapped : {iconvOk("KOI8-R", "CP1251", win), iconvOk("CP1251", "KOI8-R", win)})
            EXPECT_GT(LetterPairScore(win) - LetterPairScore(swapped), 10 * shapes.letters) << line;
    }
}

} // namespace
