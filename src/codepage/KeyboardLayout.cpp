#include "codepage/KeyboardLayout.h"

#include "codepage/Cp1251.h"
#include "codepage/LetterPairs.h"

#include <array>
#include <unordered_map>
#include <vector>

namespace {

// Each key of the US layout, unshifted and shifted, beside what the Russian
// layout puts on the same key. Keys that give the same character in both
// (digits, "-", "=", "\", "!", "%", "*", "(", ")", "_", "+") are here too,
// so that a text's every key is known.
constexpr char16_t kUs[] = u"`1234567890-=qwertyuiop[]\\asdfghjkl;'zxcvbnm,./"
                           u"~!@#$%^&*()_+QWERTYUIOP{}|ASDFGHJKL:\"ZXCVBNM<>?";
constexpr char16_t kRu[] = u"ё1234567890-=йцукенгшщзхъ\\фывапролджэячсмитьбю."
                           u"Ё!\"№;%:?*()_+ЙЦУКЕНГШЩЗХЪ/ФЫВАПРОЛДЖЭЯЧСМИТЬБЮ,";
static_assert(sizeof kUs == sizeof kRu);
constexpr int kKeys = sizeof kUs / sizeof kUs[0] - 1;

struct Maps {
    std::array<char16_t, 128> toRussian{};     // by US character
    std::array<char16_t, 0x500> toLatin{};     // by Russian character below U+0500
    char16_t numero = 0;                       // the Latin key of "№"
};

constexpr Maps makeMaps() {
    Maps m;
    for (int i = 0; i < kKeys; ++i) {
        m.toRussian[kUs[i]] = kRu[i];
        if (kRu[i] < 0x500)
            m.toLatin[kRu[i]] = kUs[i];
        else
            m.numero = kUs[i];
    }
    return m;
}
constexpr Maps kMaps = makeMaps();

bool isLatinLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// The Cyrillic letters of the Russian layout.
bool isRussianKeyLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x410 && u <= 0x44F) || u == 0x401 || u == 0x451;
}

// The letter-pair model's symbol of a Russian letter (LetterPairs.h), 0
// for any other character.
int symbolOf(char16_t u) {
    if (u >= 0x410 && u <= 0x42F)
        return u - 0x410 + 1;
    if (u >= 0x430 && u <= 0x44F)
        return u - 0x430 + 1;
    return u == 0x401 || u == 0x451 ? 33 : 0;
}

// What the layout rules ask of a character.
enum Kind : unsigned char {
    Other = 0,
    LatinLetter = 1,
    RussianLetter = 2,
    LatinLetterKey = 4, // a key of the US layout that gives a Russian letter: the letters, "[", ";", ","...
};

unsigned char kindOf(QChar c) {
    unsigned char kind = isLatinLetter(c) ? LatinLetter : isRussianKeyLetter(c) ? RussianLetter : Other;
    if (c.unicode() < 128 && kMaps.toRussian[c.unicode()] && symbolOf(kMaps.toRussian[c.unicode()]))
        kind |= LatinLetterKey;
    return kind;
}

// A text's characters as the rules ask about them: their kinds, their
// letter-pair symbols as they are and as typed in the Russian layout.
struct StringChars {
    QStringView text;
    qsizetype size() const { return text.size(); }
    unsigned char kind(qsizetype i) const { return kindOf(text[i]); }
    int symbol(qsizetype i) const { return symbolOf(text[i].unicode()); }
    int typedSymbol(qsizetype i) const {
        const char16_t u = text[i].unicode();
        return u < 128 ? symbolOf(kMaps.toRussian[u]) : 0;
    }
    QString range(qsizetype from, qsizetype to) const { return text.sliced(from, to - from).toString(); }
    // The characters' bytes, a key for the verdicts kept.
    std::string_view key(qsizetype from, qsizetype to, std::string &) const {
        return {reinterpret_cast<const char *>(text.data() + from), std::size_t(to - from) * sizeof(QChar)};
    }
};

// The same of Windows-1251 bytes in two pieces, through tables.
struct Cp1251Chars {
    struct Tables {
        std::array<unsigned char, 256> kind{};
        std::array<signed char, 256> symbol{}, typedSymbol{};
        Tables() {
            for (int b = 0; b < 256; ++b) {
                const QChar c(cp1251::toUnicode(static_cast<unsigned char>(b)));
                kind[b] = kindOf(c);
                symbol[b] = static_cast<signed char>(symbolOf(c.unicode()));
                typedSymbol[b] = static_cast<signed char>(b < 128 ? symbolOf(kMaps.toRussian[b]) : 0);
            }
        }
    };
    static const Tables &tables() {
        static const Tables t;
        return t;
    }
    SplitText text;
    const Tables &t = tables();
    unsigned char byte(qsizetype i) const { return static_cast<unsigned char>(text.at(std::size_t(i))); }
    qsizetype size() const { return qsizetype(text.size()); }
    unsigned char kind(qsizetype i) const { return t.kind[byte(i)]; }
    int symbol(qsizetype i) const { return t.symbol[byte(i)]; }
    int typedSymbol(qsizetype i) const { return t.typedSymbol[byte(i)]; }
    QString range(qsizetype from, qsizetype to) const {
        std::string bytes;
        text.appendTo(bytes, std::size_t(from), std::size_t(to - from));
        return cp1251::decode(bytes);
    }
    std::string_view key(qsizetype from, qsizetype to, std::string &scratch) const {
        const SplitText part = text.sub(std::size_t(from), std::size_t(to - from));
        if (part.second.empty())
            return part.first;
        scratch.assign(part.first);
        scratch.append(part.second);
        return scratch;
    }
};

QString toRussian(QStringView text) {
    QString out(text.size(), Qt::Uninitialized);
    QChar *o = out.data();
    for (const QChar c : text)
        *o++ = RussianKeyOf(c).value_or(c);
    return out;
}

QString toLatin(QStringView text) {
    QString out(text.size(), Qt::Uninitialized);
    QChar *o = out.data();
    for (const QChar c : text)
        *o++ = LatinKeyOf(c).value_or(c);
    return out;
}

// The Russian letter-pair score of a word, per step from letter to letter
// (word start and end included), in tenths of a natural log.
double pairsPerStep(QStringView cyrillic) {
    int letters = 0;
    for (const QChar c : cyrillic)
        letters += isRussianKeyLetter(c) ? 1 : 0;
    return double(LetterPairScore(cyrillic)) / double(letters + 1);
}

// The same of the characters [from, to) of chars as they are, or as typed
// in the Russian layout.
template <typename Chars> double pairsPerStep(const Chars &chars, qsizetype from, qsizetype to, bool typed) {
    std::int64_t score = 0;
    int previous = 0, letters = 0;
    for (qsizetype i = from; i < to; ++i) {
        const int symbol = typed ? chars.typedSymbol(i) : chars.symbol(i);
        if (symbol == 0 && previous == 0)
            continue;
        letters += symbol != 0;
        score += LetterPairLog[previous][symbol];
        previous = symbol;
    }
    if (previous != 0)
        score += LetterPairLog[previous][0];
    return double(score) / double(letters + 1);
}

// Russian prose scores about -25 a step; the same keys typed on the other
// layout (or Latin words read as Russian) score -60 and lower.
constexpr double RussianLikeStep = -42.0;
// Runs looked up by their bytes, without a copy.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// A run of a mixed text that goes to the other layout.
struct Run {
    qsizetype from, to;
    bool toRussian;
};

// The runs of a text with letters of both layouts that read better in the
// other one: each run of letters (with the letter keys' punctuation inside
// it), judged by its letter pairs or, with dictionaries, by the judge, each
// distinct run once.
template <typename Chars> std::vector<Run> runsToSwitch(const Chars &chars, const TWordJudge &judge) {
    std::vector<Run> runs;
    const bool dictionaries = judge.knowsRussian || judge.knowsEnglish;
    std::unordered_map<std::string, bool, KeyHash, std::equal_to<>> judged;
    std::string scratch;
    // Whether the run, as typed in the Russian layout (typed) or as it is,
    // reads as Russian.
    auto readsRussian = [&](qsizetype from, qsizetype to, bool typed) {
        if (!dictionaries)
            return pairsPerStep(chars, from, to, typed) > RussianLikeStep;
        const std::string_view key = chars.key(from, to, scratch);
        if (const auto it = judged.find(key); it != judged.end())
            return it->second;
        const QString run = chars.range(from, to);
        const bool verdict = typed ? judge.prefersRussian(toRussian(run), run) : judge.prefersRussian(run, toLatin(run));
        if (judged.size() >= 100000)
            judged.clear();
        judged.emplace(std::string(key), verdict);
        return verdict;
    };
    const qsizetype n = chars.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char kind = chars.kind(i);
        if (kind & RussianLetter) {
            qsizetype end = i + 1;
            while (end < n && (chars.kind(end) & RussianLetter))
                ++end;
            if (!readsRussian(i, end, false))
                runs.push_back({i, end, false});
            i = end;
        } else if (kind & LatinLetter) {
            // Latin letters with the letter keys' punctuation between them.
            qsizetype end = i + 1, last = i + 1;
            while (end < n && (chars.kind(end) & LatinLetterKey)) {
                ++end;
                if (chars.kind(end - 1) & LatinLetter)
                    last = end;
            }
            qsizetype from = i, to = last;
            // Extended over the letter keys' punctuation at either end when
            // that reads better as Russian ("k.,k." is "люблю", "ghbitk," is
            // "пришел,").
            qsizetype left = from, right = to;
            while (left > 0 && chars.kind(left - 1) == LatinLetterKey)
                --left;
            while (right < n && chars.kind(right) == LatinLetterKey)
                ++right;
            if (left < from || right > to) {
                double best = pairsPerStep(chars, from, to, true);
                if (left < from) {
                    const double s = pairsPerStep(chars, left, to, true);
                    if (s > best && readsRussian(left, to, true)) {
                        best = s;
                        from = left;
                    }
                }
                if (right > to && pairsPerStep(chars, from, right, true) > best && readsRussian(from, right, true))
                    to = right;
            }
            if (readsRussian(from, to, true))
                runs.push_back({from, to, true});
            i = std::max(to, i + 1);
        } else {
            ++i;
        }
    }
    return runs;
}

LayoutDirection directionOf(const std::vector<Run> &runs) {
    bool toR = false, toL = false;
    for (const Run &run : runs)
        (run.toRussian ? toR : toL) = true;
    return toR && toL ? LayoutDirection::Both
           : toR      ? LayoutDirection::ToRussian
           : toL      ? LayoutDirection::ToLatin
                      : LayoutDirection::None;
}

} // namespace

std::optional<QChar> RussianKeyOf(QChar latin) {
    const char16_t u = latin.unicode();
    if (u < 128 && kMaps.toRussian[u])
        return QChar(kMaps.toRussian[u]);
    return std::nullopt;
}

std::optional<QChar> LatinKeyOf(QChar russian) {
    const char16_t u = russian.unicode();
    if (u < 0x500 && kMaps.toLatin[u])
        return QChar(kMaps.toLatin[u]);
    if (u == u'№')
        return QChar(kMaps.numero);
    return std::nullopt;
}

bool TWordJudge::prefersRussian(QStringView cyrillic, QStringView latin) const {
    const std::optional<bool> russian = knowsRussian ? knowsRussian(cyrillic) : std::nullopt;
    const std::optional<bool> english = knowsEnglish ? knowsEnglish(latin) : std::nullopt;
    if (russian == true && english != true)
        return true;
    if (english == true && russian != true)
        return false;
    return pairsPerStep(cyrillic) > RussianLikeStep;
}

TLayoutSwitch SwitchLayout(QStringView text, const TWordJudge &judge) {
    bool latin = false, russian = false;
    for (const QChar c : text) {
        latin |= isLatinLetter(c);
        russian |= isRussianKeyLetter(c);
    }
    if (latin != russian)
        return {latin ? toRussian(text) : toLatin(text), latin ? LayoutDirection::ToRussian : LayoutDirection::ToLatin};
    TLayoutSwitch result{text.toString(), LayoutDirection::None};
    if (!latin)
        return result;
    const std::vector<Run> runs = runsToSwitch(StringChars{text}, judge);
    QChar *out = result.text.data();
    for (const Run &run : runs)
        for (qsizetype i = run.from; i < run.to; ++i)
            out[i] = (run.toRussian ? RussianKeyOf(text[i]) : LatinKeyOf(text[i])).value_or(text[i]);
    result.direction = directionOf(runs);
    return result;
}

LayoutDirection SwitchLayout1251(SplitText text, std::string &out, const TWordJudge &judge) {
    const Cp1251Chars chars{text};
    unsigned char found = 0;
    for (const std::string_view half : {text.first, text.second})
        for (const char c : half)
            found |= chars.t.kind[static_cast<unsigned char>(c)];
    const bool latin = found & LatinLetter, russian = found & RussianLetter;
    // Every byte's key in the other layout, one table each way.
    static const auto tables = [] {
        std::array<std::array<unsigned char, 256>, 2> t{};
        for (int b = 0; b < 256; ++b) {
            const QChar c(cp1251::toUnicode(static_cast<unsigned char>(b)));
            const std::optional<QChar> r = RussianKeyOf(c), l = LatinKeyOf(c);
            t[0][b] = l ? cp1251::fromUnicode(l->unicode()) : static_cast<unsigned char>(b);
            t[1][b] = r ? cp1251::fromUnicode(r->unicode()) : static_cast<unsigned char>(b);
        }
        return t;
    }();
    const std::size_t start = out.size();
    out.append(text.first);
    out.append(text.second);
    char *bytes = out.data() + start;
    if (!latin && !russian)
        return LayoutDirection::None;
    if (latin != russian) {
        const auto &table = tables[latin ? 1 : 0];
        for (std::size_t i = 0; i < text.size(); ++i)
            bytes[i] = static_cast<char>(table[static_cast<unsigned char>(bytes[i])]);
        return latin ? LayoutDirection::ToRussian : LayoutDirection::ToLatin;
    }
    const std::vector<Run> runs = runsToSwitch(chars, judge);
    for (const Run &run : runs) {
        const auto &table = tables[run.toRussian ? 1 : 0];
        for (qsizetype i = run.from; i < run.to; ++i)
            bytes[i] = static_cast<char>(table[static_cast<unsigned char>(bytes[i])]);
    }
    return directionOf(runs);
}

qsizetype LayoutWordEnd(QStringView text, qsizetype caret) {
    while (caret > 0 && (text[caret - 1] == u' ' || text[caret - 1] == u'\t'))
        --caret;
    return caret;
}

qsizetype LayoutWordStart(QStringView text, qsizetype caret) {
    qsizetype start = LayoutWordEnd(text, caret);
    while (start > 0 && !text[start - 1].isSpace())
        --start;
    return start;
}
