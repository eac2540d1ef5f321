#include "codepage/LetterShapes.h"

#include "codepage/CodePage.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

namespace {

// What a byte above 0x7F is in a code page, as far as Russian text goes.
enum Kind : unsigned char {
    Odd,     // no Russian text has it: box drawing, letters of other languages
    Sign,    // punctuation and signs the code page is used for
    Lower,   // a small Russian letter
    Upper,   // a capital Russian letter
};

using KindTable = std::array<Kind, 128>; // for bytes 0x80 to 0xFF

// The letters of a code page are where its table to Windows-1251 puts
// Windows' letters (every page has all 66); the signs Russian text uses are
// listed for each page, everything else is odd.
KindTable kindsOf(const codepages::ByteTable &toWin, std::initializer_list<int> signs) {
    KindTable t{};
    for (int b = 0x80; b <= 0xFF; ++b) {
        const int w = toWin[b];
        if ((w >= 0xC0 && w <= 0xDF) || w == 0xA8)
            t[b - 0x80] = Upper;
        else if (w >= 0xE0 || w == 0xB8)
            t[b - 0x80] = Lower;
    }
    for (int b : signs)
        t[b - 0x80] = Sign;
    return t;
}

constexpr codepages::ByteTable identity() {
    codepages::ByteTable t{};
    for (int b = 0; b < 256; ++b)
        t[b] = static_cast<unsigned char>(b);
    return t;
}

struct PageKinds {
    CodePage page;
    KindTable kinds;
    const codepages::ByteTable &toWin;
    std::array<bool, 128> other{}; // letters of other languages, for bytes 0x80 to 0xFF
};

PageKinds pageKinds(CodePage page, std::initializer_list<int> signs);

PageKinds windowsKinds() {
    return pageKinds(CodePage::Windows1251, {0x82, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8B, 0x91, 0x92, 0x93,
                                             0x94, 0x95, 0x96, 0x97, 0x99, 0x9B, 0xA0, 0xA4, 0xA6, 0xA7, 0xA9,
                                             0xAB, 0xAC, 0xAD, 0xAE, 0xB0, 0xB1, 0xB5, 0xB6, 0xB7, 0xB9, 0xBB});
}

// Windows-1251 with the letters Ukrainian and Belarusian write in it beside
// the Russian ones (capital and small І, Ї, Є, Ґ, Ў) as letters. Of them,
// the small і, ї, є and ґ mark a word as written in those languages: no
// other page's Russian letter is read so in Windows-1251 but KOI8-R's
// capital Ё and the ISO page's capitals В, Г, Д, К and П, both of which then
// stand among letters of the wrong case. The others are CP866's small б, в,
// е, к and п there: letters, but no sign of the language.
PageKinds windowsWithOtherLetters() {
    PageKinds page = windowsKinds();
    for (int b : {0xB2, 0xAF, 0xAA, 0xA5, 0xA1, 0xA2})
        page.kinds[b - 0x80] = b == 0xA2 ? Lower : Upper;
    for (int b : {0xB3, 0xBF, 0xBA, 0xB4}) {
        page.kinds[b - 0x80] = Lower;
        page.other[b - 0x80] = true;
    }
    return page;
}

constexpr codepages::ByteTable kIdentity = identity();

// A page's table to Windows-1251, as the list of code pages gives it; the
// document's own page reads as it is.
const codepages::ByteTable &toWinOf(CodePage page) {
    const TCodePageInfo *row = FindCodePage(page);
    return row && row->toWinTable ? *row->toWinTable : kIdentity;
}

PageKinds pageKinds(CodePage page, std::initializer_list<int> signs) {
    const codepages::ByteTable &toWin = toWinOf(page);
    return {page, kindsOf(toWin, signs), toWin};
}

// How often each letter occurs in Russian prose, per thousand letters, by
// its Windows-1251 byte, small and capital alike.
constexpr std::array<unsigned char, 256> letterFrequencies() {
    constexpr unsigned char small[32] = {80, 16, 45, 17, 30, 85, 9,  17, 74, 12, 35, 44, 32, 67, 110, 28,
                                         47, 55, 63, 26, 3,  10, 5,  14, 7,  4,  1,  19, 17, 3,  6,   20};
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 32; ++i)
        t[0xE0 + i] = t[0xC0 + i] = small[i];
    t[0xA8] = t[0xB8] = 1; // Yo
    return t;
}
constexpr std::array<unsigned char, 256> kFrequency = letterFrequencies();

// The pages read, Windows-1251 first: it wins a tie, being the document's
// own. Each with the signs Russian text uses in it.
const std::vector<PageKinds> &pages() {
    static const std::vector<PageKinds> all = {
        // Quotes, dashes, ellipsis, no-break space, (c), degree, "No." and
        // the like; the rest of 0x80 to 0xBF are letters of other languages.
        windowsKinds(),
        // No-break space, degree, middle dot, (c); the rest is box drawing.
        pageKinds(CodePage::Koi8r, {0x9A, 0x9C, 0x9E, 0xBF}),
        // Degree, dots, "No.", no-break space; box drawing and Ukrainian
        // letters.
        pageKinds(CodePage::Cp866, {0xF8, 0xF9, 0xFA, 0xFC, 0xFF}),
        // No-break space, soft hyphen, "No.", section sign.
        pageKinds(CodePage::Iso88595, {0xA0, 0xAD, 0xF0, 0xFD}),
        // Its signs, but not the currency sign 0xFF where Windows-1251 has
        // "я".
        pageKinds(CodePage::MacCyrillic, {0xA0, 0xA1, 0xA4, 0xA5, 0xA6, 0xA8, 0xA9, 0xAA, 0xB1, 0xC7, 0xC8,
                                          0xC9, 0xCA, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD7, 0xDC}),
        // Guillemets, "No.", soft hyphen, section sign, no-break space.
        pageKinds(CodePage::Ibm855, {0xAE, 0xAF, 0xEF, 0xF0, 0xFD, 0xFF}),
    };
    return all;
}

TShapeReading read(std::string_view bytes, const PageKinds &page) {
    TShapeReading r;
    r.page = page.page;
    int length = 0, uppers = 0, others = 0;
    bool firstUpper = false;
    bool afterSmallWord = false; // within a sentence, after a word in small letters
    char next = 0;               // the byte after the word ending
    const auto endWord = [&] {
        if (length == 0)
            return;
        const bool plain = uppers == 0 || (uppers == 1 && firstUpper);
        const bool capitals = uppers == length;
        r.letters += length;
        if (plain)
            r.plainLetters += length;
        else if (!capitals)
            ++r.broken;
        // A lone "і" is the Ukrainian "and", unless it is an initial: "Г."
        // in the ISO page reads as "і." here.
        if (plain && others > 0 && (length > 1 || next != '.'))
            ++r.otherLanguageWords;
        if (afterSmallWord && uppers == 1 && firstUpper)
            ++r.capitalisedWithin;
        afterSmallWord = uppers == 0;
        length = uppers = others = 0;
    };
    for (const char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        const Kind kind = b >= 0x80 ? page.kinds[b - 0x80] : Sign;
        if (kind == Lower || kind == Upper) {
            if (length == 0)
                firstUpper = kind == Upper;
            uppers += kind == Upper;
            others += page.other[b - 0x80];
            r.otherLetters += page.other[b - 0x80];
            ++length;
            r.letterScore += kFrequency[page.toWin[b]];
            continue;
        }
        next = c;
        endWord();
        r.odd += kind == Odd;
        r.signs += kind == Sign && b >= 0x80;
        if (c != ' ' && c != ',')
            afterSmallWord = false;
    }
    next = 0;
    endWord();
    return r;
}

} // namespace

TShapeReading ReadOtherLanguages(std::string_view bytes) {
    static const PageKinds page = windowsWithOtherLetters();
    return read(bytes, page);
}

TShapeReading ReadLetterShapes(std::string_view bytes, CodePage page) {
    for (const PageKinds &p : pages())
        if (p.page == page)
            return read(bytes, p);
    return read(bytes, pages().front());
}

bool BetterShape(const TShapeReading &a, const TShapeReading &b) {
    if (a.odd != b.odd)
        return a.odd < b.odd;
    if (a.broken != b.broken)
        return a.broken < b.broken;
    if (a.letters != b.letters)
        return a.letters > b.letters;
    if (a.plainLetters != b.plainLetters)
        return a.plainLetters > b.plainLetters;
    return a.capitalisedWithin < b.capitalisedWithin;
}

namespace {

// Mac Cyrillic shares its capitals with CP866: text in capitals alone reads
// the same in both.
bool readsAsCp866(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) {
        const unsigned char b = static_cast<unsigned char>(c);
        return toWinOf(CodePage::MacCyrillic)[b] == toWinOf(CodePage::Cp866)[b];
    });
}

} // namespace

TShapeGuess GuessByLetterShapes(std::string_view bytes) {
    if (std::none_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return {};
    std::vector<TShapeReading> readings;
    for (const PageKinds &page : pages())
        readings.push_back(read(bytes, page));
    // Mac Cyrillic is named for its own bytes only: where it reads no better
    // than Windows-1251 ("Ямщик" is "ямщик" there, small letters are the
    // same), or reads as CP866 does, the other page stays.
    const auto mac = std::find_if(readings.begin(), readings.end(),
                                  [](const TShapeReading &r) { return r.page == CodePage::MacCyrillic; });
    if (!BetterShape(*mac, readings.front()) || readsAsCp866(bytes))
        readings.erase(mac);
    std::size_t best = 0;
    for (std::size_t i = 1; i < readings.size(); ++i)
        if (BetterShape(readings[i], readings[best]))
            best = i;
    const TShapeReading &top = readings[best];
    if (top.letters == 0 || top.odd > top.letters)
        return {}; // not Russian text in any of them: binary data, another language
    TShapeGuess guess{top.page, top.nearlySound(), top.nearlySound(), false, top.letters, top.plainLetters, {}};
    for (std::size_t i = 0; i < readings.size(); ++i) {
        if (i == best)
            continue;
        guess.even = guess.even || !BetterShape(top, readings[i]);
        if (readings[i].nearlySound() && readings[i].letters >= top.letters)
            guess.clear = false;
    }
    guess.tied.push_back(top.page);
    if (top.nearlySound())
        for (std::size_t i = 0; i < readings.size(); ++i)
            if (i != best && readings[i].nearlySound() && readings[i].letters >= top.letters)
                guess.tied.push_back(readings[i].page);
    return guess;
}

TLatinContext LatinContext(std::string_view bytes) {
    TLatinContext c;
    const auto isLatin = [](unsigned char b) { return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'); };
    // Words: runs of Latin letters and bytes above 0x7F.
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (!isLatin(b) && b < 0x80) {
            ++i;
            continue;
        }
        int high = 0, latin = 0;
        for (; i < bytes.size(); ++i) {
            const unsigned char w = static_cast<unsigned char>(bytes[i]);
            if (isLatin(w))
                ++latin;
            else if (w >= 0x80)
                ++high;
            else
                break;
        }
        c.high += high;
        c.latinLetters += latin;
        // A Latin word with accents ("été" has two to one Latin letter),
        // not Russian with a stray Latin letter ("дyмер" typed with a Latin
        // "y"), nor garbled Russian beside one.
        if (latin > 0 && high <= 2 * latin)
            c.inLatinWords += high;
    }
    return c;
}
