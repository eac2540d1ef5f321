#include "codepage/Utf8Case.h"

#include "codepage/Utf8Chars.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace utf8 {
namespace {

enum Map { Upper, Lower, Title, Toggle, MapCount };

// A mapping's result, as UTF-8 bytes.
struct Mapped {
    unsigned char length = 0;
    char bytes[15] = {};
    std::string_view view() const { return {bytes, length}; }
};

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

// The mappings of U+0000 to U+07FF (the letters of Latin, Greek, Cyrillic,
// Armenian, ...: one or two bytes), made once, so the common text is one
// load a character.
constexpr char32_t TableEnd = 0x800;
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

} // namespace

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

namespace {

// For each of U+0000 to U+07FF, its mapping when that is one or two bytes
// as the character is (most letters of the scripts these bytes hold), as
// the bytes themselves, little end first; 0 when its length differs.
const std::array<std::vector<std::uint16_t>, MapCount> &sameLengthTables() {
    static const std::array<std::vector<std::uint16_t>, MapCount> all = [] {
        std::array<std::vector<std::uint16_t>, MapCount> t;
        for (int map = 0; map < MapCount; ++map) {
            t[map].assign(TableEnd, 0);
            for (char32_t cp = 0; cp < TableEnd; ++cp) {
                const Mapped &m = tables()[map][cp];
                const std::size_t own = cp < 0x80 ? 1 : 2;
                if (m.length == own)
                    t[map][cp] = static_cast<std::uint16_t>(static_cast<unsigned char>(m.bytes[0]) |
                                                            (own == 2 ? static_cast<unsigned char>(m.bytes[1]) << 8 : 0));
            }
        }
        return t;
    }();
    return all;
}

} // namespace

std::string changeCase(CaseKind kind, std::string_view selected, bool afterWordChar) {
    // Written through a pointer into room made ahead, grown when less than
    // a character's most is left.
    const std::size_t n = selected.size();
    constexpr std::size_t Most = 16;
    std::string out(n + n / 4 + 2 * Most, '\0');
    char *o = out.data();
    std::size_t w = 0, limit = out.size() - Most;
    const bool title = kind == CaseKind::Title;
    const Map simple = kind == CaseKind::Upper ? Upper : kind == CaseKind::Lower ? Lower : Toggle;
    const std::uint16_t *same = sameLengthTables()[title ? Title : simple].data();
    const std::uint16_t *sameLower = sameLengthTables()[Lower].data();
    const auto *t = reinterpret_cast<const unsigned char *>(selected.data());
    std::string other;
    for (std::size_t i = 0; i < n;) {
        if (w > limit) {
            out.resize(out.size() + out.size() / 2 + Most);
            o = out.data();
            limit = out.size() - Most;
        }
        const unsigned char b = t[i];
        const std::uint16_t *table = title && afterWordChar ? sameLower : same;
        if (b < 0x80) {
            if (const std::uint16_t v = table[b]) {
                o[w++] = static_cast<char>(v);
                if (title)
                    afterWordChar = wordChars()[b];
                ++i;
                continue;
            }
        } else if (b >= 0xC2 && b <= 0xDF && i + 1 < n && (t[i + 1] & 0xC0) == 0x80) {
            const char32_t cp = (char32_t(b & 0x1F) << 6) | (t[i + 1] & 0x3F);
            if (const std::uint16_t v = table[cp]) {
                std::memcpy(o + w, &v, 2); // little end first: the lead byte
                w += 2;
                if (title)
                    afterWordChar = wordChars()[cp];
                i += 2;
                continue;
            }
        }
        // A mapping of another length, three and four bytes, bytes of no sequence.
        const Char c = charAt(selected, i);
        other.clear();
        appendMapped(other, title ? (afterWordChar ? Lower : Title) : simple, c.cp);
        if (w + other.size() > out.size()) {
            out.resize(w + other.size() + out.size() / 2 + Most);
            o = out.data();
            limit = out.size() - Most;
        }
        std::memcpy(o + w, other.data(), other.size());
        w += other.size();
        if (title)
            afterWordChar = isWordChar(c.cp);
        i += c.length;
    }
    out.resize(w);
    return out;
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
