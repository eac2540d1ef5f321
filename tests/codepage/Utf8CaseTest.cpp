/*
 * Compares UTF-8 case mapping with fixed tables of expected bytes and with Qt's own mapping, over
 * single characters, random text and long text. The random generators have constant seeds, so a
 * failing round comes up again on the next run. Well-formed text is checked against QString as a
 * whole; text with stray bytes goes through perCharacter, because a QString would not give those
 * bytes back. changedInTwo hands changeCaseInto one text as two halves, and the later tests
 * compare both its bytes and its answer about lengths.
 */
#include "codepage/Utf8Case.h"
#include "codepage/Utf8Chars.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// A u8 literal is made of char8_t, which does not convert to std::string, so its bytes are read as
// char. The length is found by the terminating zero, so a literal with a NUL inside would be cut
// there.
std::string u8(const char8_t *s) { return std::string(reinterpret_cast<const char *>(s)); }

// Text of letters that change length, title forms, Cyrillic, accents, an
// emoji and a stray byte, drawn at random.
std::string randomText(std::mt19937 &random, std::size_t chars, bool withStrayBytes) {
    // Built once, on the first call. The last piece is two characters long, so a text may hold
    // more characters than the number of pieces asked for.
    static const std::vector<std::string> pieces = {
        u8(u8"a"), u8(u8"Z"), u8(u8" "), u8(u8"ß"), u8(u8"ẞ"), u8(u8"ǆ"), u8(u8"ǅ"), u8(u8"Ǆ"), u8(u8"ﬁ"),
        u8(u8"İ"), u8(u8"ı"), u8(u8"п"), u8(u8"Ё"), u8(u8"é"), u8(u8"É"), u8(u8"ΐ"), u8(u8"ᾳ"), u8(u8"Ω"),
        u8(u8"Ω"), u8(u8"K"), u8(u8"😀"), u8(u8"𐐨"), u8(u8"𐐀"), u8(u8"中"), u8(u8"'"), u8(u8"9"),
        u8(u8"ŉ"), u8(u8"ǰ"), u8(u8"\u0301"), u8(u8"ә"), u8(u8"Ә"), "\r\n"};
    std::string out;
    for (std::size_t i = 0; i < chars; ++i) {
        // About one draw in ten adds a byte from 0x80 to 0xFF. Such bytes can also meet and form a
        // character, as 0xC3 followed by 0xA9 gives é, so callers have to find the stray ones by
        // decoding, not by counting draws. Without stray bytes the first test draws no number.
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
        // Tells Title Case that the text continues a word, so its first letters are lower-cased:
        // "ИВЕТ мир" gives "ивет Мир" with true.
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
    // EXPECT rather than ASSERT lets the remaining cases run after one fails, and the name tells
    // which one it was.
    for (const auto &c : cases)
        EXPECT_EQ(utf8::changeCase(c.kind, c.text, c.afterWord), c.expected) << c.name;
}

TEST(Utf8Case, UpperAndLowerAgreeWithQtOnRandomText) {
    std::mt19937 random(36);
    for (int round = 0; round < 300; ++round) {
        // No stray bytes here: QString::fromUtf8 puts a replacement character in place of a
        // malformed byte, so Qt's answer could not match one that keeps the byte.
        const std::string text = randomText(random, 1 + random() % 40, false);
        const QString decoded = QString::fromUtf8(text);
        EXPECT_EQ(utf8::changeCase(CaseKind::Upper, text, false), decoded.toUpper().toStdString()) << text;
        EXPECT_EQ(utf8::changeCase(CaseKind::Lower, text, false), decoded.toLower().toStdString()) << text;
    }
}

TEST(Utf8Case, EveryCodePointOfTheBasicPlaneMapsAsQtDoes) {
    for (char32_t cp = 1; cp < 0x10000; ++cp) {
        // Surrogates are not characters and have no well-formed UTF-8, so there is nothing to
        // compare for them.
        if (cp >= 0xD800 && cp < 0xE000)
            continue;
        std::string text;
        utf8::append(text, cp);
        const QString decoded = QString::fromUtf8(text);
        // ASSERT ends the test at the first code point that differs, instead of printing a message
        // for each of many thousands. The code point is shown in hexadecimal.
        ASSERT_EQ(utf8::changeCase(CaseKind::Upper, text, false), decoded.toUpper().toStdString()) << std::hex << unsigned(cp);
        ASSERT_EQ(utf8::changeCase(CaseKind::Lower, text, false), decoded.toLower().toStdString()) << std::hex << unsigned(cp);
        // Folding is compared one code point to one code point, unlike the two lines above, where
        // a character may become several.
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
                // Gathers the stray bytes of a text in their order. Positions are left out on
                // purpose of the comparison, since a letter that changes its length moves all that
                // follows it.
                std::string bytes;
                for (std::size_t i = 0; i < s.size();) {
                    const utf8::Char c = utf8::charAt(std::string_view(s), i);
                    // charAt reports a byte outside any well-formed sequence as a code point at or
                    // above StrayByteBase, and the byte itself is then taken from the text.
                    if (c.cp >= utf8::StrayByteBase)
                        bytes += s[i];
                    // Stepping by the whole character keeps the continuation bytes of a valid
                    // sequence from being looked at alone and taken for stray ones.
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
        // About half the pairs are a text and its toggled copy, which are often equal when folded;
        // two independent texts seldom are. Equality is not assumed for a toggled copy: ı toggles
        // to I, which folds to i, while ı folds to itself, so the expected answer comes from Qt.
        const std::string b = random() % 2 ? utf8::changeCase(CaseKind::Toggle, a, false) : randomText(random, 3, false);
        const bool expected = QString::fromUtf8(a).toCaseFolded() == QString::fromUtf8(b).toCaseFolded();
        EXPECT_EQ(utf8::equalFolded(a, b), expected) << a << " / " << b;
    }
    EXPECT_TRUE(utf8::equalFolded(u8(u8"ПРИВЕТ"), u8(u8"привет")));
    EXPECT_TRUE(utf8::equalFolded(u8(u8"ÉCOLE"), u8(u8"école")));
    // Folding removes the difference of case only; an accent still tells two letters apart.
    EXPECT_FALSE(utf8::equalFolded(u8(u8"école"), u8(u8"ecole")));
}

TEST(Utf8Case, ChangeCaseByEncodingKeepsTheOneByteRules) {
    // Windows-1251 "ПРИВЕТ" lower-cased byte for byte; Title Case after a word byte.
    EXPECT_EQ(ChangeCase(TextEncoding::Windows1251, CaseKind::Lower, "\xCF\xD0\xC8", false), "\xEF\xF0\xE8");
    EXPECT_EQ(ChangeCase(TextEncoding::Windows1251, CaseKind::Title, "AB", true), "ab");
    EXPECT_EQ(ChangeCase(TextEncoding::Windows1251, CaseKind::Title, "ab", false), "Ab");
    // With the UTF-8 encoding the two bytes of ß are taken as one character and give two letters,
    // where the calls above work on single bytes.
    EXPECT_EQ(ChangeCase(TextEncoding::Utf8, CaseKind::Upper, u8(u8"ß"), false), "SS");
}

namespace {

// The cut may be anything from 0 to the size of the text; past that, substr throws. Both halves
// are views into the caller's text, so nothing is copied before the call.
std::string changedInTwo(CaseKind kind, const std::string &text, std::size_t cut, bool afterWord, bool &sameLength) {
    // The old content must be replaced: if the call appended to it or left it alone, the
    // comparison with the expected text would fail.
    std::string out = "left over";
    sameLength = utf8::changeCaseInto(kind, SplitText(std::string_view(text).substr(0, cut),
                                                      std::string_view(text).substr(cut)),
                                      afterWord, out);
    return out;
}

std::string repeated(const std::string &piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

} // namespace

TEST(Utf8Case, EachCharacterTakesItsOwnBytesUntilOneChangesLength) {
    // The text is mapped over its own bytes while each character keeps its
    // length and rebuilt from the first that does not, read in two pieces
    // cut anywhere (inside a character too) as the editor's halves are.
    const std::string longRussian = repeated(u8(u8"съешь же ещё этих мягких булок, "), 40);
    const struct {
        const char *name;
        CaseKind kind;
        std::string text;
        std::string expected;
        // True only if each character keeps its own number of bytes. In "straße" the ß of two
        // bytes becomes "SS", also two, so the answer is true although the number of letters
        // grows.
        bool sameLength;
    } cases[] = {
        {"Russian keeps every length", CaseKind::Upper, u8(u8"ёж и ель\r\n"), u8(u8"ЁЖ И ЕЛЬ\r\n"), true},
        {"sharp s: two letters in its two bytes", CaseKind::Upper, u8(u8"straße"), u8(u8"STRASSE"), true},
        {"longer at the start", CaseKind::Upper, u8(u8"ǰабв"), u8(u8"J\u030CАБВ"), false},
        {"longer in the middle", CaseKind::Upper, u8(u8"абвǰгд"), u8(u8"АБВJ\u030CГД"), false},
        {"longer at the end", CaseKind::Upper, u8(u8"абвǰ"), u8(u8"АБВJ\u030C"), false},
        {"shorter: long s", CaseKind::Upper, u8(u8"даſ да"), u8(u8"ДАS ДА"), false},
        {"shorter: dotless i", CaseKind::Upper, u8(u8"ıa"), u8(u8"IA"), false},
        {"j with caron grows by a mark", CaseKind::Upper, u8(u8"ǰя"), u8(u8"J\u030CЯ"), false},
        {"capital sharp s shrinks", CaseKind::Lower, u8(u8"ẞЯ"), u8(u8"ßя"), false},
        {"three bytes of the same length", CaseKind::Upper, u8(u8"ⓐ—я"), u8(u8"Ⓐ—Я"), true},
        {"stray bytes kept in place", CaseKind::Upper, "\xFF" + u8(u8"а") + "\xD0" + u8(u8"б") + "\x80\xC3",
         "\xFF" + u8(u8"А") + "\xD0" + u8(u8"Б") + "\x80\xC3", true},
        {"stray bytes kept after a change of length", CaseKind::Upper, u8(u8"ſ") + "\xC3" + u8(u8"б") + "\x80",
         "S\xC3" + u8(u8"Б") + "\x80", false},
        {"title from the first change on", CaseKind::Title, u8(u8"мир ﬁre straße"), u8(u8"Мир Fire Straße"), false},
        {"title keeping lengths", CaseKind::Title, u8(u8"ПРИВЕТ мир"), u8(u8"Привет Мир"), true},
        {"toggle", CaseKind::Toggle, u8(u8"МИр ß ı"), u8(u8"миР SS I"), false},
        // Past any room made ahead: three times the bytes, letter by letter.
        {"every letter three times longer", CaseKind::Upper, repeated(u8(u8"\u0390"), 700),
         repeated(u8(u8"\u0399\u0308\u0301"), 700), false},
        {"one change of length after a long run", CaseKind::Upper, longRussian + u8(u8"ǰ") + longRussian,
         QString::fromUtf8(longRussian).toUpper().toStdString() + u8(u8"J\u030C") +
             QString::fromUtf8(longRussian).toUpper().toStdString(),
         false},
    };
    for (const auto &c : cases) {
        // Every cut of a short text; of a long one, every 61st and its end.
        std::vector<std::size_t> cuts;
        // The step of 61 is odd, so in a run of two-byte letters the cuts fall by turns between
        // letters and inside one: 0, 61, 122 and so on.
        for (std::size_t cut = 0; cut < c.text.size(); cut += c.text.size() > 64 ? 61 : 1)
            cuts.push_back(cut);
        // The loop stops short of the size, so the cut that leaves the second half empty is added
        // here. An empty text would get this single cut.
        cuts.push_back(c.text.size());
        for (const std::size_t cut : cuts) {
            // Starts as the opposite of the expected answer, so a call that fails to set it is
            // caught.
            bool sameLength = !c.sameLength;
            EXPECT_EQ(changedInTwo(c.kind, c.text, cut, false, sameLength), c.expected) << c.name << ", cut at " << cut;
            EXPECT_EQ(sameLength, c.sameLength) << c.name << ", cut at " << cut;
        }
    }
}

// Upper, lower and toggle case map each character alone: Qt's mapping of
// each (toggle: the upper case when it differs, else the lower), a stray
// byte as it is.
std::string perCharacter(CaseKind kind, const std::string &text, bool &lengthsKept) {
    std::string expected;
    // Stays true for an empty text, where no character can change its length.
    lengthsKept = true;
    for (std::size_t i = 0; i < text.size();) {
        const utf8::Char c = utf8::charAt(std::string_view(text), i);
        const std::string own = text.substr(i, c.length);
        const QString decoded = QString::fromUtf8(own);
        const QString upper = decoded.toUpper();
        // Toggle reaches the last two branches: "п" differs from its upper case and becomes "П",
        // "Я" does not and becomes "я", and ǅ becomes Ǆ. Title must not be passed, since it
        // depends on the characters before and would be treated as Toggle here.
        const QString mapped = kind == CaseKind::Upper ? upper
                               : kind == CaseKind::Lower || upper == decoded ? decoded.toLower()
                                                                             : upper;
        // A stray byte is copied from the text itself, because decoding has already replaced it in
        // the QString.
        const std::string bytes = c.cp >= utf8::StrayByteBase ? own : mapped.toStdString();
        // Lengths are compared character by character, not in total. In "ſǰ" the first shrinks
        // from two bytes to one and the second grows from two to three, so the total stays four,
        // yet the answer is false.
        lengthsKept = lengthsKept && bytes.size() == own.size();
        expected += bytes;
        i += c.length;
    }
    return expected;
}

TEST(Utf8Case, RandomTextInTwoPiecesMapsCharacterByCharacterAsQtDoes) {
    std::mt19937 random(42);
    for (int round = 0; round < 400; ++round) {
        const std::string text = randomText(random, 1 + random() % 60, true);
        for (CaseKind kind : {CaseKind::Upper, CaseKind::Lower, CaseKind::Toggle}) {
            bool lengthsKept = false;
            const std::string expected = perCharacter(kind, text, lengthsKept);
            // The remainder by size plus one allows both ends, so either half may be empty.
            const std::size_t cut = random() % (text.size() + 1);
            bool sameLength = false;
            ASSERT_EQ(changedInTwo(kind, text, cut, false, sameLength), expected) << text << " cut at " << cut;
            EXPECT_EQ(sameLength, lengthsKept) << text;
        }
    }
}

TEST(Utf8Case, LongTextsMapAsCharacterByCharacterWhereverTheOddCharactersFall) {
    // A long text is mapped in stretches side by side: a character of three
    // bytes, a stray byte or one of another length (ǰ, ſ) at the start, the
    // end or the seams of the stretches, or scattered, and the text cut in
    // two anywhere, come out as character by character.
    std::mt19937 random(8);
    const std::vector<std::string> russian = {u8(u8"съешь "), u8(u8"же "), u8(u8"ещё, "), u8(u8"Мягких "),
                                              u8(u8"БУЛОК.\r\n"), u8(u8"и "), u8(u8"чаю ")};
    const std::vector<std::string> odd = {u8(u8"—"), u8(u8"😀"), "\xFF", "\xD0", u8(u8"ǰ"), u8(u8"ſ"), u8(u8"ẞ")};
    std::string prose;
    // Whole words are added, so the prose ends between characters, at 70000 bytes or a little
    // more.
    while (prose.size() < 70000)
        prose += russian[random() % russian.size()];
    const std::size_t n = prose.size();
    const struct {
        const char *name;
        std::vector<std::size_t> at; // where odd characters go, in bytes
        bool scattered;
    } layouts[] = {
        {"none", {}, false},
        {"at the start", {0}, false},
        {"at the end", {n}, false},
        {"at the seams", {n / 4 - 1, n / 4, n / 2 + 1, 3 * n / 4 + 2}, false},
        {"in the last stretch", {n - 100}, false},
        {"scattered", {}, true},
    };
    for (const auto &layout : layouts) {
        for (const std::string &special : odd) {
            std::string text = prose;
            std::vector<std::size_t> at = layout.at;
            if (layout.scattered)
                for (int k = 0; k < 40; ++k)
                    at.push_back(random() % n);
            // Going from the last place to the first, each insertion moves only the text behind
            // it, so the places still to come keep their meaning in the original prose.
            std::sort(at.rbegin(), at.rend());
            for (std::size_t p : at) {
                // A place inside a two-byte letter moves to the letter's end. This also keeps an
                // inserted \xD0 stray, as the byte after it is then no continuation byte.
                while (p < text.size() && (static_cast<unsigned char>(text[p]) & 0xC0) == 0x80)
                    ++p; // between characters
                text.insert(p, special);
            }
            for (CaseKind kind : {CaseKind::Upper, CaseKind::Lower, CaseKind::Toggle}) {
                bool lengthsKept = false;
                const std::string expected = perCharacter(kind, text, lengthsKept);
                // The first and last cuts leave one half empty; the two between them fall wherever
                // the bytes happen to lie, perhaps inside a character.
                for (const std::size_t cut : {std::size_t(0), text.size() / 3 + 1, text.size() / 2, text.size()}) {
                    bool sameLength = !lengthsKept;
                    ASSERT_EQ(changedInTwo(kind, text, cut, false, sameLength), expected)
                        << layout.name << ", " << special << ", cut at " << cut;
                    EXPECT_EQ(sameLength, lengthsKept) << layout.name << ", " << special;
                }
            }
        }
    }
}
