#include "convert/LetterShapes.h"

#include <algorithm>
#include <array>

namespace {

// What a byte above 0x7F is in a code page, as far as Russian text goes.
enum Kind : unsigned char {
    Odd,     // no Russian text has it: box drawing, letters of other languages
    Sign,    // punctuation and signs the code page is used for
    Lower,   // a small Russian letter
    Upper,   // a capital Russian letter
};

using KindTable = std::array<Kind, 128>; // for bytes 0x80 to 0xFF

constexpr KindTable windowsKinds() {
    KindTable t{};
    // Signs of 0x80 to 0xBF: quotes, dashes, ellipsis, no-break space, (c),
    // degree, "No." and the like; the rest there are letters of other
    // languages or unassigned.
    for (int b : {0x82, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8B, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x99,
                  0x9B, 0xA0, 0xA4, 0xA6, 0xA7, 0xA9, 0xAB, 0xAC, 0xAD, 0xAE, 0xB0, 0xB1, 0xB5, 0xB6, 0xB7, 0xB9, 0xBB})
        t[b - 0x80] = Sign;
    for (int b = 0xC0; b <= 0xDF; ++b)
        t[b - 0x80] = Upper;
    for (int b = 0xE0; b <= 0xFF; ++b)
        t[b - 0x80] = Lower;
    t[0xA8 - 0x80] = Upper; // Yo
    t[0xB8 - 0x80] = Lower; // yo
    return t;
}

constexpr KindTable koiKinds() {
    KindTable t{}; // 0x80 to 0xBF: box drawing and mathematical signs
    for (int b : {0x9A, 0x9C, 0x9E, 0xBF}) // no-break space, degree, middle dot, (c)
        t[b - 0x80] = Sign;
    for (int b = 0xC0; b <= 0xDF; ++b)
        t[b - 0x80] = Lower;
    for (int b = 0xE0; b <= 0xFF; ++b)
        t[b - 0x80] = Upper;
    t[0xA3 - 0x80] = Lower; // yo
    t[0xB3 - 0x80] = Upper; // Yo
    return t;
}

constexpr KindTable dosKinds() {
    KindTable t{}; // 0xB0 to 0xDF: box drawing; 0xF2 to 0xF7: Ukrainian and Belarusian letters
    for (int b = 0x80; b <= 0x9F; ++b)
        t[b - 0x80] = Upper;
    for (int b = 0xA0; b <= 0xAF; ++b)
        t[b - 0x80] = Lower;
    for (int b = 0xE0; b <= 0xEF; ++b)
        t[b - 0x80] = Lower;
    t[0xF0 - 0x80] = Upper; // Yo
    t[0xF1 - 0x80] = Lower; // yo
    for (int b : {0xF8, 0xF9, 0xFA, 0xFC, 0xFF}) // degree, dots, "No.", no-break space
        t[b - 0x80] = Sign;
    return t;
}

constexpr KindTable kKinds[3] = {windowsKinds(), koiKinds(), dosKinds()};
constexpr CodePage kPages[3] = {CodePage::Windows1251, CodePage::Koi8r, CodePage::Cp866};

struct Reading {
    int odd = 0;          // bytes no Russian text has
    int broken = 0;       // words of mixed case, such as "еВГЕНИЙ"
    int plainLetters = 0; // letters of words in lower case or Capitalised
    int letters = 0;
};

Reading read(std::string_view bytes, const KindTable &kinds) {
    Reading r;
    int length = 0, uppers = 0;
    bool firstUpper = false;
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
        length = uppers = 0;
    };
    for (const char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        const Kind kind = b >= 0x80 ? kinds[b - 0x80] : Sign;
        if (kind == Lower || kind == Upper) {
            if (length == 0)
                firstUpper = kind == Upper;
            uppers += kind == Upper;
            ++length;
            continue;
        }
        endWord();
        r.odd += kind == Odd;
    }
    endWord();
    return r;
}

// Fewer stray signs first, then fewer broken words, then more letters in
// plain words (prose is mostly small letters: a text in small letters read in
// the wrong code page comes out in capitals).
bool better(const Reading &a, const Reading &b) {
    if (a.odd != b.odd)
        return a.odd < b.odd;
    if (a.broken != b.broken)
        return a.broken < b.broken;
    return a.plainLetters > b.plainLetters;
}

} // namespace

TShapeGuess GuessByLetterShapes(std::string_view bytes) {
    if (std::none_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return {};
    Reading readings[3];
    for (int i = 0; i < 3; ++i)
        readings[i] = read(bytes, kKinds[i]);
    int best = 0; // Windows-1251 wins a tie: it is the document's own
    for (int i = 1; i < 3; ++i)
        if (better(readings[i], readings[best]))
            best = i;
    if (readings[best].odd > readings[best].letters)
        return {}; // not Russian text in any of them: binary data, another language
    const auto sound = [](const Reading &r) { return r.odd == 0 && r.broken == 0; };
    bool clear = sound(readings[best]);
    for (int i = 0; i < 3; ++i)
        if (i != best && sound(readings[i]))
            clear = false;
    return {kPages[best], clear, readings[best].letters};
}
