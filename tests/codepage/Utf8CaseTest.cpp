#include "codepage/Utf8Case.h"
#include "codepage/Utf8Chars.h"

#include <QString>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::string u8(const char8_t *s) { return std::string(reinterpret_cast<const char *>(s)); }

// Text of letters that change length, title forms, Cyrillic, accents, an
// emoji and a stray byte, drawn at random.
std::string randomText(std::mt19937 &random, std::size_t chars, bool withStrayBytes) {
    static const std::vector<std::string> pieces = {
        u8(u8"a"), u8(u8"Z"), u8(u8" "), u8(u8"ß"), u8(u8"ẞ"), u8(u8"ǆ"), u8(u8"ǅ"), u8(u8"Ǆ"), u8(u8"ﬁ"),
        u8(u8"İ"), u8(u8"ı"), u8(u8"п"), u8(u8"Ё"), u8(u8"é"), u8(u8"É"), u8(u8"ΐ"), u8(u8"ᾳ"), u8(u8"Ω"),
        u8(u8"Ω"), u8(u8"K"), u8(u8"😀"), u8(u8"𐐨"), u8(u8"𐐀"), u8(u8"中"), u8(u8"'"), u8(u8"9"),
        u8(u8"ŉ"), u8(u8"ǰ"), u8(u8"\u0301"), u8(u8"ә"), u8(u8"Ә"), "\r\n"};
    std::string out;
    for (std::size_t i = 0; i < chars; ++i) {
        if (withStrayBytes && random() % 10 == 0)
            out += static_cast<char>(0x80 + random() % 0x80);
        else
            out += pieces[random() % pieces.size()];
    }
    return out;
}

} // namespace

TEST(Utf8Case, TableOfCases) {
    const struct {
        const char *name;
        CaseKind kind;
        std::string text;
        bool afterWord;
        std::string expected;
    } cases[] = {
        {"sharp s grows", CaseKind::Upper, u8(u8"straße"), false, u8(u8"STRASSE")},
        {"Cyrillic up", CaseKind::Upper, u8(u8"привет, мир ё"), false, u8(u8"ПРИВЕТ, МИР Ё")},
        {"Cyrillic down", CaseKind::Lower, u8(u8"ПРИВЕТ ЁЛКА"), false, u8(u8"привет ёлка")},
        {"accents", CaseKind::Upper, u8(u8"école café"), false, u8(u8"ÉCOLE CAFÉ")},
        {"Kazakh", CaseKind::Upper, u8(u8"әліпби"), false, u8(u8"ӘЛІПБИ")},
        {"dz up", CaseKind::Upper, u8(u8"ǆ ǅ"), false, u8(u8"Ǆ Ǆ")},
        {"dz title", CaseKind::Title, u8(u8"ǆungla ǄUNGLA"), false, u8(u8"ǅungla ǅungla")},
        {"dz lower", CaseKind::Lower, u8(u8"ǅ"), false, u8(u8"ǆ")},
        {"sharp s title", CaseKind::Title, u8(u8"ßa"), false, u8(u8"Ssa")},
        {"ligature title", CaseKind::Title, u8(u8"ﬁre"), false, u8(u8"Fire")},
        {"ligature up", CaseKind::Upper, u8(u8"ﬁ"), false, u8(u8"FI")},
        {"dotted I shrinks? grows", CaseKind::Lower, u8(u8"İ"), false, u8(u8"i\u0307")},
        {"Greek iota title form", CaseKind::Title, u8(u8"ᾳ"), false, u8(u8"ᾼ")},
        {"Greek iota upper", CaseKind::Upper, u8(u8"ᾳ"), false, u8(u8"ΑΙ")},
        {"Deseret", CaseKind::Upper, u8(u8"𐐨"), false, u8(u8"𐐀")},
        {"Kelvin sign lower", CaseKind::Lower, u8(u8"K"), false, u8(u8"k")},
        {"title after a word char", CaseKind::Title, u8(u8"ИВЕТ мир"), true, u8(u8"ивет Мир")},
        {"title after accent mark", CaseKind::Title, u8(u8"e\u0301COLE"), false, u8(u8"E\u0301cole")},
        {"title after apostrophe", CaseKind::Title, u8(u8"dON'T"), false, u8(u8"Don'T")},
        {"title of Cyrillic lines", CaseKind::Title, u8(u8"один\nдва"), false, u8(u8"Один\nДва")},
        {"toggle", CaseKind::Toggle, u8(u8"Hello, МИР straße"), false, u8(u8"hELLO, мир STRASSE")},
        {"toggle keeps caseless", CaseKind::Toggle, u8(u8"中 😀 42"), false, u8(u8"中 😀 42")},
        {"stray bytes stay", CaseKind::Upper, "a\xFF\xC3z\x80", false, "A\xFF\xC3Z\x80"},
        {"cut sequence at the end stays", CaseKind::Upper, "\xD0\xBF\xD0", false, u8(u8"П") + "\xD0"},
        {"empty", CaseKind::Title, "", true, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(utf8::changeCase(c.kind, c.text, c.afterWord), c.expected) << c.name;
}

TEST(Utf8Case, UpperAndLowerAgreeWithQtOnRandomText) {
    std::mt19937 random(36);
    for (int round = 0; round < 300; ++round) {
        const std::string text = randomText(random, 1 + random() % 40, false);
        const QString decoded = QString::fromUtf8(text);
        EXPECT_EQ(utf8::changeCase(CaseKind::Upper, text, false), decoded.toUpper().toStdString()) << text;
        EXPECT_EQ(utf8::changeCase(CaseKind::Lower, text, false), decoded.toLower().toStdString()) << text;
    }
}

TEST(Utf8Case, EveryCodePointOfTheBasicPlaneMapsAsQtDoes) {
    for (char32_t cp = 1; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp < 0xE000)
            continue;
        std::string text;
        utf8::append(text, cp);
        const QString decoded = QString::fromUtf8(text);
        ASSERT_EQ(utf8::changeCase(CaseKind::Upper, text, false), decoded.toUpper().toStdString()) << std::hex << unsigned(cp);
        ASSERT_EQ(utf8::changeCase(CaseKind::Lower, text, false), decoded.toLower().toStdString()) << std::hex << unsigned(cp);
        ASSERT_EQ(utf8::fold(cp), QChar::toCaseFolded(cp)) << std::hex << unsigned(cp);
    }
}

TEST(Utf8Case, StrayBytesSurviveEveryChange) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        const std::string text = randomText(random, 1 + random() % 30, true);
        for (CaseKind kind : {CaseKind::Upper, CaseKind::Lower, CaseKind::Title, CaseKind::Toggle}) {
            const std::string out = utf8::changeCase(kind, text, false);
            // The bytes that are no UTF-8, in order, are the same before and after.
            const auto stray = [](const std::string &s) {
                std::string bytes;
                for (std::size_t i = 0; i < s.size();) {
                    const utf8::Char c = utf8::charAt(std::string_view(s), i);
                    if (c.cp >= utf8::StrayByteBase)
                        bytes += s[i];
                    i += c.length;
                }
                return bytes;
            };
            EXPECT_EQ(stray(out), stray(text));
        }
    }
}

TEST(Utf8Case, EqualFoldedMatchesQtsFolding) {
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        const std::string a = randomText(random, 1 + random() % 6, false);
        const std::string b = random() % 2 ? utf8::changeCase(CaseKind::Toggle, a, false) : randomText(random, 3, false);
        const bool expected = QString::fromUtf8(a).toCaseFolded() == QString::fromUtf8(b).toCaseFolded();
        EXPECT_EQ(utf8::equalFolded(a, b), expected) << a << " / " << b;
    }
    EXPECT_TRUE(utf8::equalFolded(u8(u8"ПРИВЕТ"), u8(u8"привет")));
    EXPECT_TRUE(utf8::equalFolded(u8(u8"ÉCOLE"), u8(u8"école")));
    EXPECT_FALSE(utf8::equalFolded(u8(u8"école"), u8(u8"ecole")));
}

TEST(Utf8Case, ChangeCaseByEncodingKeepsTheOneByteRules) {
    // Windows-1251 "ПРИВЕТ" lower-cased byte for byte; Title Case after a word byte.
    EXPECT_EQ(ChangeCase(TextEncoding::Windows1251, CaseKind::Lower, "\xCF\xD0\xC8", false), "\xEF\xF0\xE8");
    EXPECT_EQ(ChangeCase(TextEncoding::Windows1251, CaseKind::Title, "AB", true), "ab");
    EXPECT_EQ(ChangeCase(TextEncoding::Windows1251, CaseKind::Title, "ab", false), "Ab");
    EXPECT_EQ(ChangeCase(TextEncoding::Utf8, CaseKind::Upper, u8(u8"ß"), false), "SS");
}
