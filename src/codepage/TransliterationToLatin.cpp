// Cyrillic to Latin letters by the scheme (Transliteration.h), over
// characters and over a one-byte document's bytes.

#include "codepage/SchemeSpelling.h"
#include "codepage/Transliteration.h"

#include "codepage/Cp1251.h"

#include <array>
#include <cstring>
#include <utility>

// The scheme's spelling of each small letter; none for the letters it does
// not hold.
const char *SchemeSpelling(char16_t c) {
    static constexpr const char *kRussian[32] = {
        "a", "b", "v", "g", "d", "e", "zh", "z", "i", "j", "k", "l", "m", "n", "o", "p",
        "r", "s", "t", "u", "f", "x", "c", "ch", "sh", "shh", "``", "y`", "`", "e`", "yu", "ya",
    };
    if (c >= 0x430 && c <= 0x44F)
        return kRussian[c - 0x430];
    switch (c) {
    case 0x451: return "yo";  // ё
    case 0x456: return "i`";  // і
    case 0x457: return "yi";  // ї
    case 0x454: return "ye";  // є
    case 0x491: return "g`";  // ґ
    case 0x45E: return "u`";  // ў
    default: return nullptr;
    }
}

namespace {

bool isSign(char16_t small) { return small == 0x44A || small == 0x44C; } // ъ ь

// A text's characters as the rules ask about them.
struct StringChars {
    QStringView text;
    qsizetype size() const { return text.size(); }
    char16_t small(qsizetype i) const { return text[i].toLower().unicode(); }
    const char *latin(qsizetype i) const { return text[i].unicode() < 0x400 ? nullptr : SchemeSpelling(small(i)); }
    bool upper(qsizetype i) const { return text[i].isUpper(); }
    bool letter(qsizetype i) const { return text[i].isLetter(); }
};

// The same of Windows-1251 bytes in two pieces, through tables.
struct Cp1251Chars {
    struct Tables {
        std::array<char16_t, 256> small{};
        std::array<const char *, 256> latin{};
        std::array<bool, 256> upper{}, letter{};
        Tables() {
            for (int b = 0; b < 256; ++b) {
                const QChar c(cp1251::toUnicode(static_cast<unsigned char>(b)));
                small[b] = c.toLower().unicode();
                latin[b] = SchemeSpelling(small[b]);
                upper[b] = c.isUpper();
                letter[b] = c.isLetter();
            }
        }
    };
    static const Tables &tables() {
        static const Tables t;
        return t;
    }
    SplitText text;
    const Tables &t = tables();
    unsigned char byte(qsizetype i) const {
        const std::size_t k = std::size_t(i);
        return static_cast<unsigned char>(k < text.first.size() ? text.first[k] : text.second[k - text.first.size()]);
    }
    qsizetype size() const { return qsizetype(text.size()); }
    char16_t small(qsizetype i) const { return t.small[byte(i)]; }
    const char *latin(qsizetype i) const { return t.latin[byte(i)]; }
    bool upper(qsizetype i) const { return t.upper[byte(i)]; }
    bool letter(qsizetype i) const { return t.letter[byte(i)]; }
};

// The spelling of the letter at i of chars (latin: its small spelling) into
// to, at most three characters; returns their number.
template <typename Chars> int spellingAt(const Chars &chars, qsizetype i, const char *latin, char *to) {
    const qsizetype n = chars.size();
    const char16_t small = chars.small(i);
    if (small == 0x446) { // ц: "cz" before e, i, y and j, and before z so that "cz" + "z" reads back
        const char *next = i + 1 < n ? chars.latin(i + 1) : nullptr;
        latin = next && std::strchr("eiyjz", next[0]) ? "cz" : "c";
    }
    int length = 0;
    if (!chars.upper(i) || isSign(small)) {
        for (const char *p = latin; *p; ++p)
            to[length++] = *p;
        return length;
    }
    // A capital: the whole spelling in capitals inside a word of capitals.
    const bool nextLetter = i + 1 < n && chars.letter(i + 1);
    const bool allCaps = nextLetter ? chars.upper(i + 1) : (i > 0 && chars.letter(i - 1) && chars.upper(i - 1));
    for (const char *p = latin; *p; ++p)
        to[length++] = p == latin || allCaps ? char(*p >= 'a' && *p <= 'z' ? *p - 'a' + 'A' : *p) : *p;
    return length;
}

// Every character of chars in Latin letters: put(c) writes a Latin letter
// or sign, keep(i, n) the n characters from i as they are.
template <typename Chars, typename Put, typename Keep>
void toLatin(const Chars &chars, Put &&put, Keep &&keep) {
    const qsizetype n = chars.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char *latin = chars.latin(i);
        if (!latin) {
            qsizetype end = i + 1;
            while (end < n && !chars.latin(end))
                ++end;
            keep(i, end - i);
            i = end - 1;
            continue;
        }
        char spelled[4];
        const int length = spellingAt(chars, i, latin, spelled);
        for (int k = 0; k < length; ++k)
            put(spelled[k]);
    }
}

} // namespace

QString CyrillicToLatin(QStringView text) {
    QString out;
    out.reserve(text.size() + text.size() / 8);
    toLatin(StringChars{text}, [&](char c) { out += QLatin1Char(c); },
            [&](qsizetype i, qsizetype n) { out += text.sliced(i, n); });
    return out;
}

void CyrillicToLatin1251(SplitText bytes, std::string &out) {
    // Two passes that do little each: the length of the result (a ц spelt
    // "cz" is one more), then the result written in place, a small letter
    // other than ц by its table entry, any other letter by the rules.
    const Cp1251Chars chars{bytes};
    const auto &t = chars.t;
    static const auto kinds = [] {
        // 0: kept, 1: a small letter spelt as its table says, 2: ask the rules.
        std::array<unsigned char, 256> k{};
        std::array<unsigned char, 256> lengths{};
        const auto &tables = Cp1251Chars::tables();
        for (int b = 0; b < 256; ++b) {
            const char *latin = tables.latin[b];
            lengths[b] = static_cast<unsigned char>(latin ? std::strlen(latin) : 1);
            k[b] = !latin ? 0 : tables.upper[b] || tables.small[b] == 0x446 ? 2 : 1;
        }
        return std::pair(k, lengths);
    }();
    const qsizetype n = chars.size();
    std::size_t length = 0;
    for (const std::string_view half : {bytes.first, bytes.second})
        for (const char c : half)
            length += kinds.second[static_cast<unsigned char>(c)];
    for (qsizetype i = 0; i + 1 < n; ++i)
        if (t.small[chars.byte(i)] == 0x446) {
            const char *next = t.latin[chars.byte(i + 1)];
            length += next && std::strchr("eiyjz", next[0]) ? 1 : 0;
        }
    const std::size_t start = out.size();
    out.resize(start + length);
    char *to = out.data() + start;
    qsizetype i = 0;
    for (const std::string_view half : {bytes.first, bytes.second})
        for (const char c : half) {
            const unsigned char b = static_cast<unsigned char>(c);
            switch (kinds.first[b]) {
            case 0:
                *to++ = c;
                break;
            case 1:
                for (const char *p = t.latin[b]; *p; ++p)
                    *to++ = *p;
                break;
            default:
                to += spellingAt(chars, i, t.latin[b], to);
                break;
            }
            ++i;
        }
}

TransliterationDirection TransliterationDirection1251(SplitText bytes) {
    // Each byte's count: 1 a Latin letter, 2 a Cyrillic letter of the scheme.
    static const std::array<unsigned char, 256> kinds = [] {
        std::array<unsigned char, 256> k{};
        for (int b = 0; b < 256; ++b)
            k[b] = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') ? 1 : b >= 0x80 && Cp1251Chars::tables().latin[b] ? 2 : 0;
        return k;
    }();
    std::size_t counts[3] = {};
    for (const std::string_view half : {bytes.first, bytes.second})
        for (const char c : half)
            ++counts[kinds[static_cast<unsigned char>(c)]];
    const std::size_t latin = counts[1], cyrillic = counts[2];
    return cyrillic > latin ? TransliterationDirection::ToLatin
           : latin > 0      ? TransliterationDirection::ToCyrillic
                            : TransliterationDirection::None;
}
