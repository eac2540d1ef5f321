#include "codepage/Transliteration.h"

#include "codepage/Cp1251.h"
#include "codepage/LetterPairs.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

// ---- Cyrillic to Latin ------------------------------------------------------

// The scheme's spelling of each small letter; none for the letters it does
// not hold.
const char *latinOf(char16_t c) {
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

bool isSign(char16_t small) { return small == 0x44A || small == 0x44C; } // ъ ь

void appendToLatin(QString &out, QStringView text, qsizetype i) {
    const QChar c = text[i];
    const char16_t small = c.toLower().unicode();
    const char *latin = latinOf(small);
    if (!latin) {
        out += c;
        return;
    }
    const qsizetype n = text.size();
    if (small == 0x446) { // ц: "cz" before e, i, y and j, and before z so that "cz" + "z" reads back
        const char *next = i + 1 < n ? latinOf(text[i + 1].toLower().unicode()) : nullptr;
        latin = next && std::strchr("eiyjz", next[0]) ? "cz" : "c";
    }
    if (c == QChar(small) || isSign(small)) {
        out += QLatin1String(latin);
        return;
    }
    // A capital: the whole spelling in capitals inside a word of capitals.
    const bool nextLetter = i + 1 < n && text[i + 1].isLetter();
    const bool allCaps = nextLetter ? text[i + 1].isUpper() : (i > 0 && text[i - 1].isLetter() && text[i - 1].isUpper());
    for (const char *p = latin; *p; ++p)
        out += p == latin || allCaps ? QChar(QLatin1Char(*p)).toUpper() : QChar(QLatin1Char(*p));
}

// ---- Latin to Cyrillic ------------------------------------------------------

// Both: always read; Informal: not in a text in the scheme; Scheme: only
// there; Ukrainian: only in a text that shows Ukrainian letters.
enum class Use { Both, Informal, Scheme, Ukrainian };

struct Spelling {
    const char *latin;      // small letters
    const char16_t *reading;
    const char16_t *other;  // the second reading of an informal spelling, or none
    Use use;
};

// Longest first, so that the first match is the longest.
constexpr Spelling kSpellings[] = {
    {"shch", u"щ", u"шч", Use::Informal},
    {"shh", u"щ", nullptr, Use::Both},
    {"sch", u"щ", u"сч", Use::Informal},
    {"``", u"ъ", nullptr, Use::Both},
    {"zh", u"ж", nullptr, Use::Both},
    {"ch", u"ч", nullptr, Use::Both},
    {"sh", u"ш", nullptr, Use::Both},
    {"cz", u"ц", nullptr, Use::Both},
    {"y`", u"ы", nullptr, Use::Both},
    {"e`", u"э", nullptr, Use::Both},
    {"yu", u"ю", nullptr, Use::Both},
    {"ya", u"я", nullptr, Use::Both},
    {"yo", u"ё", nullptr, Use::Both},
    {"i`", u"і", nullptr, Use::Both},
    {"g`", u"ґ", nullptr, Use::Ukrainian},
    {"u`", u"ў", nullptr, Use::Both},
    {"ye", u"є", nullptr, Use::Scheme},
    {"yi", u"ї", nullptr, Use::Scheme},
    {"ye", u"е", nullptr, Use::Informal},
    {"kh", u"х", nullptr, Use::Informal},
    {"ts", u"ц", u"тс", Use::Informal},
    {"ja", u"я", u"йа", Use::Informal},
    {"ju", u"ю", u"йу", Use::Informal},
    {"jo", u"ё", u"йо", Use::Informal},
    {"a", u"а", nullptr, Use::Both},
    {"b", u"б", nullptr, Use::Both},
    {"v", u"в", nullptr, Use::Both},
    {"g", u"г", nullptr, Use::Both},
    {"d", u"д", nullptr, Use::Both},
    {"e", u"е", nullptr, Use::Both},
    {"z", u"з", nullptr, Use::Both},
    {"i", u"и", nullptr, Use::Both},
    {"j", u"й", nullptr, Use::Both},
    {"k", u"к", nullptr, Use::Both},
    {"l", u"л", nullptr, Use::Both},
    {"m", u"м", nullptr, Use::Both},
    {"n", u"н", nullptr, Use::Both},
    {"o", u"о", nullptr, Use::Both},
    {"p", u"п", nullptr, Use::Both},
    {"r", u"р", nullptr, Use::Both},
    {"s", u"с", nullptr, Use::Both},
    {"t", u"т", nullptr, Use::Both},
    {"u", u"у", nullptr, Use::Both},
    {"f", u"ф", nullptr, Use::Both},
    {"x", u"х", nullptr, Use::Both},
    {"c", u"ц", nullptr, Use::Both},
    {"`", u"ь", nullptr, Use::Both},
    {"h", u"х", nullptr, Use::Informal},
    {"'", u"ь", nullptr, Use::Informal},
};

bool isLatin(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// The small ASCII letter or sign, or \x01 for any other character.
char smallOf(QChar c) { return c.unicode() < 128 ? static_cast<char>(c.toLower().unicode()) : '\x01'; }

bool isVowel(char c) { return c && std::strchr("aeiouy", c); }

// How a text is read: by the scheme alone, or with the informal spellings
// too; where a word reads two ways, by the letter pairs and the
// dictionaries, or (a text that shows neither the scheme's marks nor the
// informal ones) as the scheme reads it unless a dictionary knows only the
// other reading.
struct Reading {
    bool scheme = false;
    bool pairs = true;
    bool ukrainian = false;
};

// One spelling found in a word: where, how long, and its readings.
struct Piece {
    qsizetype at = 0, length = 0;
    QString reading, other; // other: empty when there is one reading
    bool sign = false;      // ъ or ь: no case of its own
};

bool used(Use use, const Reading &how) {
    switch (use) {
    case Use::Both: return true;
    case Use::Informal: return !how.scheme;
    case Use::Scheme: return how.scheme;
    case Use::Ukrainian: return how.ukrainian;
    }
    return false;
}

// The word split into spellings, longest first.
std::vector<Piece> piecesOf(QStringView word, const Reading &how) {
    std::vector<Piece> pieces;
    for (qsizetype i = 0; i < word.size();) {
        const Spelling *found = nullptr;
        for (const Spelling &s : kSpellings) {
            if (!used(s.use, how))
                continue;
            const qsizetype len = qsizetype(std::strlen(s.latin));
            if (i + len > word.size())
                continue;
            bool match = true;
            for (qsizetype k = 0; k < len && match; ++k)
                match = smallOf(word[i + k]) == s.latin[k];
            if (match) {
                found = &s;
                break;
            }
        }
        Piece piece;
        piece.at = i;
        if (found) {
            piece.length = qsizetype(std::strlen(found->latin));
            piece.reading = QString::fromUtf16(found->reading);
            if (found->other)
                piece.other = QString::fromUtf16(found->other);
            piece.sign = piece.reading == u"ь" || piece.reading == u"ъ";
        } else if (!how.scheme && smallOf(word[i]) == 'y') {
            // Informal "y": й after a vowel, ы elsewhere.
            piece.length = 1;
            piece.reading = i > 0 && isVowel(smallOf(word[i - 1])) ? QStringLiteral(u"й") : QStringLiteral(u"ы");
        } else {
            piece.length = 1;
            piece.reading = word[i]; // no reading: stays
        }
        if (!how.scheme && i == 0 && piece.reading == u"е" && piece.length == 1)
            piece.other = QStringLiteral(u"э"); // "e" at a word's start may be э
        // Read as the scheme reads it first, unless the letter pairs judge.
        if (!how.pairs && !piece.other.isEmpty() && found && found->use == Use::Informal)
            std::swap(piece.reading, piece.other);
        pieces.push_back(std::move(piece));
        i += pieces.back().length;
    }
    return pieces;
}

// The word with each piece read (its other reading where the mask's bit for
// it is set), in the case of its Latin letters.
QString readWord(QStringView word, const std::vector<Piece> &pieces, unsigned mask) {
    QString out;
    unsigned bit = 1;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        const Piece &piece = pieces[p];
        QString reading = piece.reading;
        if (!piece.other.isEmpty()) {
            if (mask & bit)
                reading = piece.other;
            bit <<= 1;
        }
        const QChar first = word[piece.at];
        const QChar last = word[piece.at + piece.length - 1];
        if (piece.sign) {
            // A capital sign between capitals ("OB``EKT"), or after one at
            // the word's end ("DEN`").
            const bool before = !out.isEmpty() && out.back().isUpper();
            const qsizetype next = piece.at + piece.length;
            const bool after = next >= word.size() || !isLatin(word[next]) || word[next].isUpper();
            out += before && after ? reading.toUpper() : reading;
            continue;
        }
        for (qsizetype k = 0; k < reading.size(); ++k)
            out += (k == 0 ? first : last).isUpper() ? reading[k].toUpper() : reading[k];
    }
    return out;
}

std::int64_t likelihood(const QString &cyrillic, const Reading &how, const TWordJudge &judge) {
    if (judge.knowsRussian && judge.knowsRussian(cyrillic) == true)
        return std::int64_t(1) << 40;
    return how.pairs ? LetterPairScore(cp1251::encode(cyrillic)) : 0;
}

// The word read as Russian: of its readings the likeliest, the first on a tie.
QString readLatinWord(QStringView word, const Reading &how, const TWordJudge &judge) {
    const std::vector<Piece> pieces = piecesOf(word, how);
    int doubtful = 0;
    for (const Piece &p : pieces)
        doubtful += p.other.isEmpty() ? 0 : 1;
    QString best = readWord(word, pieces, 0);
    if (doubtful > 0) {
        const unsigned combinations = 1u << std::min(doubtful, 4);
        std::int64_t bestScore = likelihood(best, how, judge);
        for (unsigned mask = 1; mask < combinations; ++mask) {
            QString candidate = readWord(word, pieces, mask);
            const std::int64_t score = likelihood(candidate, how, judge);
            if (score > bestScore) {
                bestScore = score;
                best = std::move(candidate);
            }
        }
    }
    if (judge.knowsEnglish && judge.knowsEnglish(word) == true &&
        !(judge.knowsRussian && judge.knowsRussian(best) == true))
        return word.toString(); // plainly English
    return best;
}

// How the text is to be read: by the scheme when it shows more of the
// scheme's own marks than of the informal ones, and the other way round.
Reading readingOf(QStringView text) {
    int scheme = 0, informal = 0, ukrainian = 0;
    const qsizetype n = text.size();
    auto at = [&](qsizetype i) { return i >= 0 && i < n ? smallOf(text[i]) : '\0'; };
    auto in = [](char c, const char *set) { return c && std::strchr(set, c); };
    for (qsizetype i = 0; i < n; ++i) {
        const char c = at(i);
        if (c == '`' && i > 0 && (isLatin(text[i - 1]) || text[i - 1] == u'`'))
            ++scheme;
        else if (c == 'z' && at(i - 1) == 'c')
            ++scheme;
        else if (c == 'h' && at(i - 1) == 'h' && at(i - 2) == 's')
            ++scheme;
        else if (c == '\'' && i > 0 && isLatin(text[i - 1]))
            ++informal;
        else if (c == 'h' && !in(at(i - 1), "zcs"))
            ++informal; // "kh", or "h" alone
        else if (c == 'h' && at(i - 1) == 'c' && at(i - 2) == 'h' && at(i - 3) == 's')
            ++informal; // "shch"
        else if (c == 'y' && !in(at(i + 1), "`auoei"))
            ++informal; // "y" the scheme never writes alone
        else if (c == 'j' && in(at(i + 1), "au"))
            ++informal; // "ja", "ju": the scheme's йа and йу are rare
        if ((c == '`' && at(i - 1) == 'i') || (c == 'i' && at(i - 1) == 'y') || (c == 'e' && at(i - 1) == 'y'))
            ++ukrainian;
    }
    Reading how;
    how.scheme = scheme > informal;
    how.pairs = informal > scheme;
    how.ukrainian = ukrainian > 0;
    return how;
}

bool isLatinWordChar(QStringView text, qsizetype i, const Reading &how) {
    const QChar c = text[i];
    if (isLatin(c) || c == u'`')
        return true;
    if (c != u'\'' || how.scheme)
        return false;
    // An apostrophe inside a word, or after a consonant at its end, is ь.
    const bool next = i + 1 < text.size() && isLatin(text[i + 1]);
    const bool afterConsonant = i > 0 && isLatin(text[i - 1]) && !isVowel(smallOf(text[i - 1]));
    return next || afterConsonant;
}

} // namespace

QString CyrillicToLatin(QStringView text) {
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i)
        appendToLatin(out, text, i);
    return out;
}

QString LatinToCyrillic(QStringView text, const TWordJudge &judge) {
    const Reading how = readingOf(text);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (!isLatin(text[i]) && text[i] != u'`') {
            out += text[i++];
            continue;
        }
        qsizetype end = i + 1;
        while (end < text.size() && isLatinWordChar(text, end, how))
            ++end;
        out += readLatinWord(text.sliced(i, end - i), how, judge);
        i = end;
    }
    return out;
}

TTransliteration Transliterate(QStringView text, const TWordJudge &judge) {
    qsizetype latin = 0, cyrillic = 0;
    for (const QChar c : text) {
        if (isLatin(c))
            ++latin;
        else if (latinOf(c.toLower().unicode()))
            ++cyrillic;
    }
    if (cyrillic > latin)
        return {CyrillicToLatin(text), TransliterationDirection::ToLatin};
    if (latin > 0)
        return {LatinToCyrillic(text, judge), TransliterationDirection::ToCyrillic};
    return {text.toString(), TransliterationDirection::None};
}
