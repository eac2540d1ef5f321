// Russian in Latin letters and back.

#include "codepage/Transliteration.h"

#include "codepage/Cp1251.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QString q(const char *utf8) { return QString::fromUtf8(utf8); }
std::string s(const QString &text) { return text.toStdString(); }

// The first test uses a pair in both directions; the informal spellings are only read, from latin
// to cyrillic.
struct Pair {
    const char *cyrillic;
    const char *latin;
};

TEST(Transliteration, WritesTheSchemeAndReadsItBack) {
    const Pair cases[] = {
        {"Щука и ёж", "Shhuka i yozh"},
        {"ЩУКА", "SHHUKA"},
        {"Жёлтый цвет, цыплёнок, лицо", "Zhyolty`j cvet, czy`plyonok, lico"},
        {"съешь же ещё этих мягких булок", "s``esh` zhe eshhyo e`tix myagkix bulok"},
        {"ОБЪЕКТ, ДЕНЬ, Весь", "OB``EKT, DEN`, Ves`"},
        {"Юла, Яма, Эхо, Ы", "Yula, Yama, E`xo, Y`"},
        {"район, отсюда, счёт, веснушчатый", "rajon, otsyuda, schyot, vesnushchaty`j"},
        {"Цзян, цжэ", "Czzyan, czzhe`"},
        {"Її, Ґанок, ў", "Yiyi, G`anok, u`"},
        {"Номер 5: «ок» — 3,14%\r\n", "Nomer 5: «ok» — 3,14%\r\n"},
    };
    // Reading back relies on spellings that stay apart. "Цзян" needs "cz" before its "z": a plain
    // "c" would give "czyan", where "cz" reads as a single ц.
    for (const Pair &c : cases) {
        EXPECT_EQ(s(CyrillicToLatin(q(c.cyrillic))), c.latin) << c.cyrillic;
        EXPECT_EQ(s(LatinToCyrillic(q(c.latin))), c.cyrillic) << c.latin;
    }
}

TEST(Transliteration, ReadsTheInformalSpellings) {
    const Pair cases[] = {
        {"Привет! Как дела? Я жду твоего письма. Щука и ёж.",
         "Privet! Kak dela? Ya zhdu tvoego pis'ma. Shchuka i yozh."},
        {"ЩУКА, Щука, борщ", "SHCHUKA, Schuka, borsch"},
        {"Хорошо, хорошо, царь", "Khorosho, horosho, tsar'"},
        {"Юля, юг, ёлка, я", "Julya, jug, jolka, ja"},
        {"мой красный дом", "moy krasnyy dom"},
        {"это жизнь", "eto zhizn'"},
        {"отсюда, счастье", "otsyuda, schast'e"},
    };
    // Only reading is checked, since several spellings lead to one word: "Shchuka" and "Schuka"
    // are both Щука. The letters around decide too: "ts" is ц in "tsar'" but two letters in
    // "otsyuda".
    for (const Pair &c : cases) {
        EXPECT_EQ(s(LatinToCyrillic(q(c.latin))), c.cyrillic) << c.latin;
        std::string bytes;
        // The spellings are plain ASCII, whose bytes are the same in UTF-8 and Windows-1251, so
        // the literal can serve as the one-byte document.
        LatinToCyrillic1251(SplitText(c.latin), bytes);
        EXPECT_EQ(bytes, cp1251::encode(q(c.cyrillic))) << c.latin;
    }
}

TEST(Transliteration, DirectionFollowsTheText) {
    TTransliteration t = Transliterate(q("Привет, мир! OK"));
    EXPECT_EQ(t.direction, TransliterationDirection::ToLatin);
    // Letters already in the target script pass through unchanged, here "OK" and below the single
    // "Я". Text without letters has no direction and comes back as it was.
    EXPECT_EQ(s(t.text), "Privet, mir! OK");
    t = Transliterate(q("Privet, mir! Я"));
    EXPECT_EQ(t.direction, TransliterationDirection::ToCyrillic);
    EXPECT_EQ(s(t.text), "Привет, мир! Я");
    t = Transliterate(q("2024 — 12:00"));
    EXPECT_EQ(t.direction, TransliterationDirection::None);
    EXPECT_EQ(s(t.text), "2024 — 12:00");
}

TEST(Transliteration, PlainlyEnglishWordsStay) {
    TWordJudge judge;
    // Both lambdas answer a definite no for words they do not list, so "lyublyu", which neither
    // knows, is still converted.
    judge.knowsEnglish = [](QStringView w) -> std::optional<bool> { return w == u"Linux" || w == u"to"; };
    judge.knowsRussian = [](QStringView w) -> std::optional<bool> { return w == u"то"; };
    // "to" is known as English and its reading "то" as Russian, and the Russian reading wins.
    // "Linux" stays because only the English side knows it.
    EXPECT_EQ(s(LatinToCyrillic(q("Ya lyublyu Linux, to da"), judge)), "Я люблю Linux, то да");
}

// Cyrillic -> Latin -> Cyrillic over the Russian prose of the benchmarks'
// corpus (fortunes-ru): each fortune reads back exactly, but for what the
// scheme cannot tell apart: Latin letters and the signs ` and ' of the
// text itself, "ьь" (written as ъ is), and a capital Ь or Ъ after a small
// letter (the signs have no capitals in Latin).
TEST(Transliteration, RoundTripsRussianProse) {
    const QDir corpus(QStringLiteral("/usr/share/games/fortunes/ru"));
    const QStringList files = corpus.entryList({QStringLiteral("*.u8")}, QDir::Files, QDir::Name);
    // Without the corpus the test is reported as skipped, not as passed.
    if (files.isEmpty())
        GTEST_SKIP() << "fortunes-ru is not installed (bench/corpus.sh installs it)";
    int checked = 0, failed = 0;
    for (const QString &name : files) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A line holding a lone % separates the fortunes.
        const QStringList fortunes = QString::fromUtf8(file.readAll()).split(QStringLiteral("\n%\n"));
        for (const QString &fortune : fortunes) {
            bool fits = !fortune.isEmpty();
            for (const QChar c : fortune)
                fits = fits && !(c.unicode() < 128 && (c.isLetter() || c == u'`' || c == u'\''));
            // Looks at neighbouring pairs, so it starts at the second character; a fortune already
            // ruled out skips the loop.
            for (qsizetype i = 1; fits && i < fortune.size(); ++i) {
                const QChar a = fortune[i - 1], b = fortune[i];
                fits = !(a.toLower() == u'ь' && b.toLower() == u'ь') &&
                       !((b == u'Ь' || b == u'Ъ') && a.isLower());
            }
            if (!fits)
                continue;
            ++checked;
            const QString latin = CyrillicToLatin(fortune);
            for (const QChar c : latin)
                if (c.isLetter() && c.unicode() >= 128 && c.script() == QChar::Script_Cyrillic) {
                    // One report per fortune is enough, hence the break.
                    ADD_FAILURE() << "Cyrillic left in " << s(latin.left(80));
                    break;
                }
            // A one-byte document's bytes, in two pieces, give the same.
            const std::string bytes = cp1251::encode(fortune);
            // The output strings start empty for each fortune, so nothing from an earlier one gets
            // into the comparison.
            std::string latin1251;
            CyrillicToLatin1251(SplitText(std::string_view(bytes).substr(0, bytes.size() / 2),
                                          std::string_view(bytes).substr(bytes.size() / 2)),
                                latin1251);
            EXPECT_EQ(latin1251, cp1251::encode(latin));
            const QString back = LatinToCyrillic(latin);
            // The way back is cut at a third instead of a half. A cut can fall inside a Latin
            // group such as "shh", which must still read as one letter.
            const std::string latinBytes = cp1251::encode(latin);
            std::string back1251;
            LatinToCyrillic1251(SplitText(std::string_view(latinBytes).substr(0, latinBytes.size() / 3),
                                          std::string_view(latinBytes).substr(latinBytes.size() / 3)),
                                back1251);
            // Compared with the QString result, not with the fortune, so this checks only that the
            // two forms agree; the round trip itself is judged below.
            EXPECT_EQ(back1251, cp1251::encode(back));
            // The counter grows for each fortune that differs, but only the first five are
            // printed.
            if (back != fortune && ++failed <= 5)
                ADD_FAILURE() << s(fortune.left(200)) << "\n -> " << s(latin.left(200)) << "\n -> " << s(back.left(200));
        }
    }
    // Keeps the test from passing on an almost empty corpus, or when the filter above lets hardly
    // anything through.
    EXPECT_GT(checked, 1000);
    EXPECT_EQ(failed, 0) << "of " << checked;
}

} // namespace
