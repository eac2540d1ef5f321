// Latin letters read as Cyrillic (Transliteration.h), and the choice of the
// direction.

#include "codepage/Transliteration.h"

#include "codepage/Cp1251.h"
#include "codepage/LetterPairs.h"
#include "codepage/SchemeSpelling.h"

#include <QHash>

#include <array>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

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
char smallOf(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 'A' && u <= 'Z')
        return static_cast<char>(u - 'A' + 'a');
    return u < 128 ? static_cast<char>(u) : '\x01';
}

// Whether a character is a capital: a Latin one at a glance, any other by
// Unicode.
bool isCapital(QChar c) {
    const char16_t u = c.unicode();
    return u < 128 ? u >= 'A' && u <= 'Z' : c.isUpper();
}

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
    QStringView reading, other; // other: empty when there is one reading
    bool sign = false;          // ъ or ь: no case of its own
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

// The spellings by their first character, longest first, with their lengths.
struct Candidate {
    const Spelling *spelling;
    qsizetype length;
};
const std::array<std::vector<Candidate>, 128> &spellingsByFirst() {
    static const auto table = [] {
        std::array<std::vector<Candidate>, 128> t;
        for (const Spelling &s : kSpellings)
            t[static_cast<unsigned char>(s.latin[0])].push_back({&s, qsizetype(std::strlen(s.latin))});
        return t;
    }();
    return table;
}

// The word split into spellings, longest first, into pieces.
void piecesOf(QStringView word, const Reading &how, std::vector<Piece> &pieces) {
    pieces.clear();
    const auto &byFirst = spellingsByFirst();
    for (qsizetype i = 0; i < word.size();) {
        const Spelling *found = nullptr;
        const char first = smallOf(word[i]);
        if (first > 0)
            for (const Candidate &c : byFirst[static_cast<unsigned char>(first)]) {
                if (!used(c.spelling->use, how))
                    continue;
                bool match = i + c.length <= word.size();
                for (qsizetype k = 1; k < c.length && match; ++k)
                    match = smallOf(word[i + k]) == c.spelling->latin[k];
                if (match) {
                    found = c.spelling;
                    break;
                }
            }
        Piece piece;
        piece.at = i;
        if (found) {
            piece.length = qsizetype(std::strlen(found->latin)); // at most four
            piece.reading = QStringView(found->reading);
            if (found->other)
                piece.other = QStringView(found->other);
            piece.sign = piece.reading == u"ь" || piece.reading == u"ъ";
        } else if (!how.scheme && first == 'y') {
            // Informal "y": й after a vowel, ы elsewhere.
            piece.length = 1;
            piece.reading = i > 0 && isVowel(smallOf(word[i - 1])) ? QStringView(u"й") : QStringView(u"ы");
        } else {
            piece.length = 1;
            piece.reading = word.sliced(i, 1); // no reading: stays
        }
        if (!how.scheme && i == 0 && piece.reading == u"е" && piece.length == 1)
            piece.other = QStringView(u"э"); // "e" at a word's start may be э
        // Read as the scheme reads it first, unless the letter pairs judge.
        if (!how.pairs && !piece.other.isEmpty() && found && found->use == Use::Informal)
            std::swap(piece.reading, piece.other);
        pieces.push_back(piece);
        i += piece.length;
    }
}

// Appends the word with each piece read (its other reading where the mask's
// bit for it is set), in the case of its Latin letters.
void readWord(QStringView word, const std::vector<Piece> &pieces, unsigned mask, QString &out) {
    const qsizetype start = out.size();
    unsigned bit = 1;
    for (const Piece &piece : pieces) {
        QStringView reading = piece.reading;
        if (!piece.other.isEmpty()) {
            if (mask & bit)
                reading = piece.other;
            bit <<= 1;
        }
        const bool firstUpper = isCapital(word[piece.at]);
        const bool lastUpper = isCapital(word[piece.at + piece.length - 1]);
        if (piece.sign) {
            // A capital sign between capitals ("OB``EKT"), or after one at
            // the word's end ("DEN`").
            const bool before = out.size() > start && out.back().isUpper();
            const qsizetype next = piece.at + piece.length;
            const bool after = next >= word.size() || !isLatin(word[next]) || isCapital(word[next]);
            out += before && after ? reading[0].toUpper() : reading[0];
            continue;
        }
        for (qsizetype k = 0; k < reading.size(); ++k)
            out += (k == 0 ? firstUpper : lastUpper) ? reading[k].toUpper() : reading[k];
    }
}

std::int64_t likelihood(const QString &cyrillic, const Reading &how, const TWordJudge &judge) {
    if (judge.knowsRussian && judge.knowsRussian(cyrillic) == true)
        return std::int64_t(1) << 40;
    return how.pairs ? LetterPairScore(QStringView(cyrillic)) : 0;
}

// Appends the word read as Russian: of its readings the likeliest, the
// first on a tie; a word the judge finds plainly English as it is.
void readLatinWord(QStringView word, const Reading &how, const TWordJudge &judge, std::vector<Piece> &pieces,
                   QString &out) {
    piecesOf(word, how, pieces);
    int doubtful = 0;
    for (const Piece &p : pieces)
        doubtful += p.other.isEmpty() ? 0 : 1;
    if (doubtful == 0 && (how.scheme || !judge.knowsEnglish)) {
        readWord(word, pieces, 0, out);
        return;
    }
    QString best;
    readWord(word, pieces, 0, best);
    if (doubtful > 0) {
        const unsigned combinations = 1u << std::min(doubtful, 4);
        std::int64_t bestScore = likelihood(best, how, judge);
        for (unsigned mask = 1; mask < combinations; ++mask) {
            QString candidate;
            readWord(word, pieces, mask, candidate);
            const std::int64_t score = likelihood(candidate, how, judge);
            if (score > bestScore) {
                bestScore = score;
                best = std::move(candidate);
            }
        }
    }
    // English is looked for in a text of informal spellings only: one in
    // the scheme was written by it.
    if (!how.scheme && judge.knowsEnglish && judge.knowsEnglish(word) == true &&
        !(judge.knowsRussian && judge.knowsRussian(best) == true))
        out += word; // plainly English
    else
        out += best;
}

// Reads the words of one text, each distinct word weighed once: a text
// says the same words again and again, and a word in doubt costs its
// readings' scores and the dictionaries' say.
class WordReader {
public:
    WordReader(const Reading &how, const TWordJudge &judge) : how_(how), judge_(judge) {}
    void read(QStringView word, QString &out) {
        if (const auto it = known_.find(word); it != known_.end()) {
            out += it->second;
            return;
        }
        const qsizetype start = out.size();
        readLatinWord(word, how_, judge_, pieces_, out);
        if (known_.size() >= MaxWords)
            known_.clear();
        known_.emplace(word.toString(), out.sliced(start));
    }

private:
    static constexpr std::size_t MaxWords = 100000;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(QStringView w) const { return qHash(w); }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const { return a == b; }
    };
    Reading how_;
    const TWordJudge &judge_;
    std::vector<Piece> pieces_;
    std::unordered_map<QString, QString, Hash, Equal> known_;
};

// How the text is to be read: by the scheme when it shows more of the
// scheme's own marks than of the informal ones, and the other way round.
// at(i): the small ASCII letter or sign at i, \x01 for any other
// character, \0 outside the text.
template <typename At> Reading readingOf(qsizetype n, At &&at) {
    int scheme = 0, informal = 0, ukrainian = 0;
    auto in = [](char c, const char *set) { return c && std::strchr(set, c); };
    auto latin = [](char c) { return c >= 'a' && c <= 'z'; };
    for (qsizetype i = 0; i < n; ++i) {
        const char c = at(i);
        if (c == '`' && i > 0 && (latin(at(i - 1)) || at(i - 1) == '`'))
            ++scheme;
        else if (c == 'z' && at(i - 1) == 'c')
            ++scheme;
        else if (c == 'h' && at(i - 1) == 'h' && at(i - 2) == 's')
            ++scheme;
        else if (c == '\'' && i > 0 && latin(at(i - 1)))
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

// Whether the character at i goes on the word before it (at as above).
template <typename At> bool isLatinWordChar(qsizetype i, At &&at, const Reading &how) {
    const char c = at(i);
    if ((c >= 'a' && c <= 'z') || c == '`')
        return true;
    if (c != '\'' || how.scheme)
        return false;
    // An apostrophe inside a word, or after a consonant at its end, is ь.
    auto latin = [](char l) { return l >= 'a' && l <= 'z'; };
    return latin(at(i + 1)) || (latin(at(i - 1)) && !isVowel(at(i - 1)));
}

// Reads every Latin word of a text of n characters (at as above): keep(i, n)
// writes characters as they are, word(i, n) reads the word there.
template <typename At, typename Keep, typename Word>
void readLatinText(qsizetype n, At &&at, const Reading &how, Keep &&keep, Word &&word) {
    for (qsizetype i = 0; i < n;) {
        qsizetype end = i;
        while (end < n && !((at(end) >= 'a' && at(end) <= 'z') || at(end) == '`'))
            ++end;
        if (end > i) {
            keep(i, end - i);
            i = end;
            continue;
        }
        ++end;
        while (end < n && isLatinWordChar(end, at, how))
            ++end;
        word(i, end - i);
        i = end;
    }
}

} // namespace

QString LatinToCyrillic(QStringView text, const TWordJudge &judge) {
    const qsizetype n = text.size();
    auto at = [&](qsizetype i) { return i >= 0 && i < n ? smallOf(text[i]) : '\0'; };
    const Reading how = readingOf(n, at);
    QString out;
    out.reserve(n);
    WordReader reader(how, judge);
    readLatinText(
        n, at, how, [&](qsizetype i, qsizetype k) { out += text.sliced(i, k); },
        [&](qsizetype i, qsizetype k) { reader.read(text.sliced(i, k), out); });
    return out;
}

void LatinToCyrillic1251(SplitText bytes, std::string &out, const TWordJudge &judge) {
    static const std::array<char, 256> smalls = [] {
        std::array<char, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[b] = b >= 128 ? '\x01' : smallOf(QChar(char16_t(b)));
        return t;
    }();
    const qsizetype n = qsizetype(bytes.size());
    auto at = [&](qsizetype i) {
        return i >= 0 && i < n ? smalls[static_cast<unsigned char>(bytes.at(std::size_t(i)))] : '\0';
    };
    const Reading how = readingOf(n, at);
    WordReader reader(how, judge);
    QString latin, cyrillic; // each word, their storage reused
    std::string word;
    // Each distinct word's bytes read, as WordReader keeps its characters.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view w) const { return std::hash<std::string_view>{}(w); }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> known;
    readLatinText(
        n, at, how, [&](qsizetype i, qsizetype k) { bytes.appendTo(out, std::size_t(i), std::size_t(k)); },
        [&](qsizetype i, qsizetype k) {
            word.clear();
            bytes.appendTo(word, std::size_t(i), std::size_t(k));
            if (const auto it = known.find(std::string_view(word)); it != known.end()) {
                out += it->second;
                return;
            }
            // A word is ASCII: its bytes are its characters.
            latin = QString::fromLatin1(word.data(), qsizetype(word.size()));
            cyrillic.clear();
            reader.read(latin, cyrillic);
            std::string read = cp1251::encode(cyrillic);
            out += read;
            if (known.size() >= 100000)
                known.clear();
            known.emplace(word, std::move(read));
        });
}

TTransliteration Transliterate(QStringView text, const TWordJudge &judge) {
    qsizetype latin = 0, cyrillic = 0;
    for (const QChar c : text) {
        if (isLatin(c))
            ++latin;
        else if (c.unicode() >= 0x400 && SchemeSpelling(c.toLower().unicode()))
            ++cyrillic;
    }
    if (cyrillic > latin)
        return {CyrillicToLatin(text), TransliterationDirection::ToLatin};
    if (latin > 0)
        return {LatinToCyrillic(text, judge), TransliterationDirection::ToCyrillic};
    return {text.toString(), TransliterationDirection::None};
}
