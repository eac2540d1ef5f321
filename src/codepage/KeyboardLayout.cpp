#include "codepage/KeyboardLayout.h"

#include "codepage/LetterPairs.h"

#include <QHash>

#include <array>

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

// A key of the US layout that gives a Russian letter in the other one:
// the Latin letters, and "[", ";", ",", "." and the like.
bool isLatinLetterKey(QChar c) {
    const std::optional<QChar> r = RussianKeyOf(c);
    return r && isRussianKeyLetter(*r);
}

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

// Russian prose scores about -25 a step; the same keys typed on the other
// layout (or Latin words read as Russian) score -60 and lower.
constexpr double RussianLikeStep = -42.0;
// Beyond this either side of it the letter pairs decide alone: most words
// of a text, which are then judged without a dictionary look-up.
constexpr double ClearStep = 12.0;

// The run of Latin letter keys around a Latin run [from, to): extended
// over the letter keys' punctuation at either end when that makes the run
// read better as Russian ("k.,k." is "люблю", "ghbitk," is "пришел,").
void extendLatinRun(QStringView text, qsizetype &from, qsizetype &to, const TWordJudge &judge) {
    qsizetype left = from;
    while (left > 0 && isLatinLetterKey(text[left - 1]) && !isLatinLetter(text[left - 1]))
        --left;
    qsizetype right = to;
    while (right < text.size() && isLatinLetterKey(text[right]) && !isLatinLetter(text[right]))
        ++right;
    if (left == from && right == to)
        return;
    auto score = [&](qsizetype a, qsizetype b) { return pairsPerStep(toRussian(text.sliced(a, b - a))); };
    double best = score(from, to);
    if (left < from) {
        const double s = score(left, to);
        if (s > best && judge.prefersRussian(toRussian(text.sliced(left, to - left)), text.sliced(left, to - left))) {
            best = s;
            from = left;
        }
    }
    if (right > to) {
        const double s = score(from, right);
        if (s > best && judge.prefersRussian(toRussian(text.sliced(from, right - from)), text.sliced(from, right - from)))
            to = right;
    }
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
    const double step = pairsPerStep(cyrillic);
    if (step > RussianLikeStep + ClearStep || step < RussianLikeStep - ClearStep)
        return step > RussianLikeStep;
    const std::optional<bool> russian = knowsRussian ? knowsRussian(cyrillic) : std::nullopt;
    const std::optional<bool> english = knowsEnglish ? knowsEnglish(latin) : std::nullopt;
    if (russian == true && english != true)
        return true;
    if (english == true && russian != true)
        return false;
    return step > RussianLikeStep;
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
    bool toR = false, toL = false;
    QChar *out = result.text.data();
    QString other; // each run in the other layout, its storage reused
    // The verdicts on runs in doubt, each distinct run judged once.
    QHash<QString, bool> judged;
    auto readsRussian = [&](QStringView cyrillic, QStringView latinForm, QStringView run) {
        if (const auto it = judged.constFind(run.toString()); it != judged.constEnd())
            return *it;
        const bool verdict = judge.prefersRussian(cyrillic, latinForm);
        if (judged.size() < 100000)
            judged.insert(run.toString(), verdict);
        return verdict;
    };
    auto typedAgain = [&](QStringView run, bool russian) {
        other.resize(run.size());
        for (qsizetype k = 0; k < run.size(); ++k)
            other[k] = (russian ? RussianKeyOf(run[k]) : LatinKeyOf(run[k])).value_or(run[k]);
    };
    for (qsizetype i = 0; i < text.size();) {
        if (isRussianKeyLetter(text[i])) {
            qsizetype end = i;
            while (end < text.size() && isRussianKeyLetter(text[end]))
                ++end;
            const QStringView run = text.sliced(i, end - i);
            // Russian beyond doubt stays without a look at its other form.
            if (pairsPerStep(run) > RussianLikeStep + ClearStep) {
                i = end;
                continue;
            }
            typedAgain(run, false);
            if (!readsRussian(run, other, run)) {
                std::copy(other.begin(), other.end(), out + i);
                toL = true;
            }
            i = end;
        } else if (isLatinLetter(text[i])) {
            // Latin letters with the letter keys' punctuation between them.
            qsizetype end = i + 1, last = i + 1;
            while (end < text.size() && isLatinLetterKey(text[end])) {
                ++end;
                if (isLatinLetter(text[end - 1]))
                    last = end;
            }
            qsizetype from = i, to = last;
            extendLatinRun(text, from, to, judge);
            const QStringView run = text.sliced(from, to - from);
            typedAgain(run, true);
            if (readsRussian(other, run, run)) {
                std::copy(other.begin(), other.end(), out + from);
                toR = true;
            }
            i = std::max(to, i + 1);
        } else {
            ++i;
        }
    }
    result.direction = toR && toL ? LayoutDirection::Both
                       : toR      ? LayoutDirection::ToRussian
                       : toL      ? LayoutDirection::ToLatin
                                  : LayoutDirection::None;
    return result;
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
