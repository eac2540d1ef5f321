// Text typed with the wrong keyboard layout, put right key for key.

#include "codepage/KeyboardLayout.h"

#include "codepage/Cp1251.h"

#include <gtest/gtest.h>

namespace {

QString q(const char *utf8) { return QString::fromUtf8(utf8); }
std::string s(const QString &text) { return text.toStdString(); }

struct LayoutCase {
    const char *typed;
    const char *meant;
    LayoutDirection direction;
};

// A one-byte document's bytes give what its characters give.
void expectSameInWindows1251(const QString &text, const TWordJudge &judge = {}) {
    const std::string bytes = cp1251::encode(text);
    std::string out = "x"; // appended to
    const std::size_t half = bytes.size() / 2;
    const LayoutDirection direction = SwitchLayout1251(
        SplitText(std::string_view(bytes).substr(0, half), std::string_view(bytes).substr(half)), out, judge);
    const TLayoutSwitch expected = SwitchLayout(text, judge);
    EXPECT_EQ(out, "x" + cp1251::encode(expected.text)) << s(text);
    EXPECT_EQ(direction, expected.direction) << s(text);
}

TEST(KeyboardLayout, SwitchesTextOfOneScriptKeyForKey) {
    const LayoutCase cases[] = {
        {"Ghbdtn vbh? Z dfc k.,k.!", "Привет мир, Я вас люблю!", LayoutDirection::ToRussian},
        {"Привет мир, Я вас люблю!", "Ghbdtn vbh? Z dfc k.,k.!", LayoutDirection::ToLatin},
        {"руддщ цщкдв", "hello world", LayoutDirection::ToLatin},
        {"'nj cj,frf\nD/ tt dbltkb&", "это собака\nВ. ее видели?", LayoutDirection::ToRussian},
        // Shift: capitals and the shifted punctuation of each layout.
        {"RFR ltkf^ @ljvf@ #5 ~", "КАК дела: \"дома\" №5 Ё", LayoutDirection::ToRussian},
        {"{}:\"<>`[];',./z", "ХЪЖЭБЮёхъжэбю.я", LayoutDirection::ToRussian},
        // Digits, blanks, line breaks and characters no key gives stay.
        {"2024 \t\r\n €§", "2024 \t\r\n €§", LayoutDirection::None},
        {"", "", LayoutDirection::None},
    };
    for (const LayoutCase &c : cases) {
        const TLayoutSwitch result = SwitchLayout(q(c.typed));
        EXPECT_EQ(s(result.text), c.meant) << c.typed;
        EXPECT_EQ(result.direction, c.direction) << c.typed;
        expectSameInWindows1251(q(c.typed));
    }
}

TEST(KeyboardLayout, EveryKeyGoesBackWhereItCameFrom) {
    // The two layouts' characters, all of them, there and back again.
    const QString us = q("`1234567890-=qwertyuiop[]\\asdfghjkl;'zxcvbnm,./~!@#$%^&*()_+QWERTYUIOP{}|ASDFGHJKL:\"ZXCVBNM<>?");
    const TLayoutSwitch there = SwitchLayout(us);
    EXPECT_EQ(there.direction, LayoutDirection::ToRussian);
    EXPECT_EQ(there.text.size(), us.size());
    EXPECT_EQ(s(SwitchLayout(there.text).text), s(us));
    for (const QChar c : there.text)
        EXPECT_EQ(RussianKeyOf(*LatinKeyOf(c)), c) << s(QString(c));
}

TEST(KeyboardLayout, MixedTextSwitchesOnlyTheRunsThatReadBetter) {
    const LayoutCase cases[] = {
        {"Я сегодня ghbitk, домой", "Я сегодня пришел, домой", LayoutDirection::ToRussian},
        {"I said руддщ to them", "I said hello to them", LayoutDirection::ToLatin},
        {"Мы k.,bv Москву", "Мы любим Москву", LayoutDirection::ToRussian},
        {"Ну 'nj ndjq ljv", "Ну это твой дом", LayoutDirection::ToRussian},
        {"Привет, мир dctv", "Привет, мир всем", LayoutDirection::ToRussian},
    };
    for (const LayoutCase &c : cases) {
        const TLayoutSwitch result = SwitchLayout(q(c.typed));
        EXPECT_EQ(s(result.text), c.meant) << c.typed;
        EXPECT_EQ(result.direction, c.direction) << c.typed;
        expectSameInWindows1251(q(c.typed));
    }
}

TEST(KeyboardLayout, DictionariesDecideWhatTheLetterPairsCannot) {
    // "the" typed on the Russian layout is "еру", whose letter pairs read as
    // Russian as "дом" does: the pairs alone take it for Russian.
    EXPECT_EQ(s(SwitchLayout(q("Я прочитал the book")).text), "Я прочитал еру book");
    EXPECT_EQ(s(SwitchLayout(q("I read еру book")).text), "I read еру book");
    // An English dictionary that knows a word keeps it, or takes it back
    // from the Russian layout; a Russian one that knows a reading takes it.
    TWordJudge judge;
    judge.knowsEnglish = [](QStringView w) -> std::optional<bool> {
        return w == u"Linux" || w == u"Qt" || w == u"the" || w == u"book" || w == u"I" || w == u"read";
    };
    judge.knowsRussian = [](QStringView w) -> std::optional<bool> {
        return w == u"Мама" || w == u"дом" || w == u"Я" || w == u"люблю" || w == u"и" || w == u"купила" ||
               w == u"прочитал";
    };
    const LayoutCase cases[] = {
        {"Я люблю Linux и Qt", "Я люблю Linux и Qt", LayoutDirection::None},
        {"Vfvf купила ljv", "Мама купила дом", LayoutDirection::ToRussian},
        {"Я прочитал the book", "Я прочитал the book", LayoutDirection::None},
        {"I read еру book", "I read the book", LayoutDirection::ToLatin},
    };
    for (const LayoutCase &c : cases) {
        const TLayoutSwitch result = SwitchLayout(q(c.typed), judge);
        EXPECT_EQ(s(result.text), c.meant) << c.typed;
        EXPECT_EQ(result.direction, c.direction) << c.typed;
        expectSameInWindows1251(q(c.typed), judge);
    }
}

TEST(KeyboardLayout, TheWordBeforeTheCaretIsTheLastTyped) {
    const QString text = q("Привет ghbdtn  ");
    EXPECT_EQ(LayoutWordStart(text, text.size()), 7);
    EXPECT_EQ(LayoutWordEnd(text, text.size()), 13);
    EXPECT_EQ(LayoutWordStart(text, 13), 7);
    EXPECT_EQ(LayoutWordStart(text, 10), 7);
    EXPECT_EQ(LayoutWordStart(text, 0), 0);
    EXPECT_EQ(LayoutWordStart(q("a\nk.,k."), 7), 2);
}

} // namespace
