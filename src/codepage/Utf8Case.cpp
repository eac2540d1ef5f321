#include "codepage/Utf8Case.h"

#include "codepage/Utf8CaseMaps.h"
#include "codepage/Utf8Chars.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <array>
#include <vector>

namespace utf8 {
namespace {

using namespace casemaps;

Mapped fromQString(const QString &s) {
    Mapped m;
    const QByteArray bytes = s.toUtf8();
    m.length = static_cast<unsigned char>(std::min<qsizetype>(bytes.size(), sizeof m.bytes));
    std::copy_n(bytes.constData(), m.length, m.bytes);
    return m;
}

QString ofCodePoint(char32_t cp) { return QString::fromUcs4(&cp, 1); }

// The full upper case as Qt gives it; the title case of a letter whose upper
// case is several (ß, ﬁ) is its first one with the rest in lower case,
// unless the letter has a title form of its own (ǆ to ǅ, ᾳ to ᾼ).
QString fullUpper(char32_t cp) { return ofCodePoint(cp).toUpper(); }
QString fullLower(char32_t cp) { return ofCodePoint(cp).toLower(); }
QString fullTitle(char32_t cp) {
    const char32_t simple = QChar::toTitleCase(cp);
    const QString upper = fullUpper(cp);
    if (simple != cp || upper.size() <= 1 || (upper.size() == 2 && QChar::isSurrogate(upper[0].unicode())))
        return ofCodePoint(simple);
    const qsizetype first = QChar::isHighSurrogate(upper[0].unicode()) ? 2 : 1;
    return upper.left(first) + upper.mid(first).toLower();
}
QString fullToggle(char32_t cp) {
    const QString self = ofCodePoint(cp);
    const QString upper = fullUpper(cp);
    return upper != self ? upper : fullLower(cp);
}

Mapped mapOf(Map map, char32_t cp) {
    switch (map) {
    case Upper:
        return fromQString(fullUpper(cp));
    case Lower:
        return fromQString(fullLower(cp));
    case Title:
        return fromQString(fullTitle(cp));
    default:
        return fromQString(fullToggle(cp));
    }
}

// The code points from U+0800 up whose full mappings are not the simple
// ones (the Greek letters with iota, the ligatures): found once in Qt's data.
const std::vector<char32_t> &specials() {
    static const std::vector<char32_t> list = [] {
        std::vector<char32_t> found;
        for (char32_t cp = TableEnd; cp < 0x10000; ++cp) {
            if (cp >= 0xD800 && cp < 0xE000)
                continue;
            const QString upper = fullUpper(cp), lower = fullLower(cp);
            if (upper.size() != 1 || upper[0].unicode() != QChar::toUpper(cp) || lower.size() != 1 ||
                lower[0].unicode() != QChar::toLower(cp))
                found.push_back(cp);
        }
        return found;
    }();
    return list;
}

} // namespace

namespace casemaps {

// The mappings of U+0000 to U+07FF (the letters of Latin, Greek, Cyrillic,
// Armenian, ...: one or two bytes), made once, so the common text is one
// load a character.
using Table = std::vector<Mapped>;
const std::array<Table, MapCount> &tables() {
    static const std::array<Table, MapCount> all = [] {
        std::array<Table, MapCount> t;
        for (int map = 0; map < MapCount; ++map) {
            t[map].resize(TableEnd);
            for (char32_t cp = 0; cp < TableEnd; ++cp)
                t[map][cp] = mapOf(Map(map), cp);
        }
        return t;
    }();
    return all;
}

// Which of U+0000 to U+07FF are word characters, for Title Case.
const std::vector<bool> &wordChars() {
    static const std::vector<bool> table = [] {
        std::vector<bool> t(TableEnd);
        for (char32_t cp = 0; cp < TableEnd; ++cp)
            t[cp] = isWordChar(cp);
        return t;
    }();
    return table;
}

void appendMapped(std::string &out, Map map, char32_t cp) {
    if (cp < TableEnd) {
        out.append(tables()[map][cp].view());
        return;
    }
    if (cp >= StrayByteBase || std::binary_search(specials().begin(), specials().end(), cp)) {
        if (cp >= StrayByteBase)
            append(out, cp);
        else
            out.append(mapOf(map, cp).view());
        return;
    }
    char32_t mapped;
    switch (map) {
    case Upper:
        mapped = QChar::toUpper(cp);
        break;
    case Lower:
        mapped = QChar::toLower(cp);
        break;
    case Title:
        mapped = QChar::toTitleCase(cp);
        break;
    default:
        mapped = QChar::toUpper(cp) != cp ? QChar::toUpper(cp) : QChar::toLower(cp);
        break;
    }
    append(out, mapped);
}

} // namespace casemaps

const char32_t *foldTable() {
    // Made once: one load for most text.
    static const std::array<char32_t, FoldTableSize> table = [] {
        std::array<char32_t, FoldTableSize> t{};
        for (char32_t c = 0; c < FoldTableSize; ++c)
            t[c] = QChar::toCaseFolded(c);
        return t;
    }();
    return table.data();
}

char32_t fold(char32_t cp) {
    if (cp < FoldTableSize)
        return foldTable()[cp];
    return cp >= StrayByteBase ? cp : QChar::toCaseFolded(cp);
}

bool equalFolded(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const Char x = charAt(a, i), y = charAt(b, j);
        if (fold(x.cp) != fold(y.cp))
            return false;
        i += x.length;
        j += y.length;
    }
    return i == a.size() && j == b.size();
}

} // namespace utf8

std::string ChangeCase(TextEncoding encoding, CaseKind kind, std::string_view selected, bool afterWordChar) {
    if (encoding == TextEncoding::Utf8)
        return utf8::changeCase(kind, selected, afterWordChar);
    // Title Case of Windows-1251 judges by the byte before: any word byte
    // stands for "after a word character", none for the start.
    return ChangeCase(kind, selected, afterWordChar ? 'a' : NoPrevByte);
}
