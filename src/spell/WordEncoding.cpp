#include "spell/WordEncoding.h"

#include "codepage/Utf8.h"
#include "codepage/CodePages.h"
#include "codepage/Cp1251.h"

#include <QString>

namespace {

bool isAscii(std::string_view s) {
    // The cast matters where char is signed: 0xC0 would be negative there and pass as ASCII. An
    // empty word counts as ASCII.
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// One byte in, one byte out, so the length never changes. The index is cast to unsigned first, as
// a negative char would read before the table.
std::string mapBytes(std::string_view s, const codepages::ByteTable &table) {
    std::string out(s);
    for (char &c : out)
        c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    return out;
}

// ISO 8859-5 holds the Cyrillic block U+0401..U+045F at 0xA1..0xFF, all but
// three of its places (a soft hyphen, the numero sign, the section sign).
std::optional<unsigned char> iso5FromUnicode(char16_t c) {
    if (c < 0x80)
        return static_cast<unsigned char>(c);
    // The block is shifted as a whole: U+0410 less 0x0360 is 0xB0. The three excluded code points
    // would land on 0xAD, 0xF0 and 0xFD, the places that hold no Cyrillic letter.
    if (c >= 0x0401 && c <= 0x045F && c != 0x040D && c != 0x0450 && c != 0x045D)
        return static_cast<unsigned char>(c - 0x0360);
    return std::nullopt;
}

std::optional<char16_t> iso5ToUnicode(unsigned char b) {
    if (b < 0x80)
        return b;
    if (b >= 0xA1 && b != 0xAD && b != 0xF0 && b != 0xFD)
        return static_cast<char16_t>(b + 0x0360);
    return std::nullopt;
}

// Through Unicode, one character at a time; none when a character has no
// place on the other side.
template <typename ToUnicode>
std::optional<std::string> toCp1251(std::string_view s, ToUnicode toUnicode) {
    std::string out;
    out.reserve(s.size());
    for (const char c : s) {
        const std::optional<char16_t> u = toUnicode(static_cast<unsigned char>(c));
        // Stays false when toUnicode gave nothing, since fromUnicode is then not called; the one
        // test below covers a failure on either side.
        bool ok = false;
        const unsigned char b = u ? cp1251::fromUnicode(*u, &ok) : 0;
        if (!ok)
            return std::nullopt;
        out += static_cast<char>(b);
    }
    return out;
}

template <typename FromUnicode>
std::optional<std::string> fromCp1251(std::string_view s, FromUnicode fromUnicode) {
    std::string out;
    out.reserve(s.size());
    for (const char c : s) {
        const std::optional<unsigned char> b = fromUnicode(cp1251::toUnicode(static_cast<unsigned char>(c)));
        if (!b)
            return std::nullopt;
        out += static_cast<char>(*b);
    }
    return out;
}

} // namespace

DictEncoding dictEncodingFromName(std::string_view name) {
    const std::string n = lowerAscii(name);
    if (n == "utf-8" || n == "utf8")
        return DictEncoding::Utf8;
    if (n == "koi8-r" || n == "koi8r")
        return DictEncoding::Koi8r;
    if (n == "microsoft-cp1251" || n == "cp1251" || n == "windows-1251")
        return DictEncoding::Cp1251;
    if (n == "iso8859-5" || n == "iso-8859-5")
        return DictEncoding::Iso8859_5;
    if (n == "iso8859-1" || n == "iso-8859-1")
        return DictEncoding::Iso8859_1;
    return DictEncoding::Unknown;
}

std::optional<std::string> encodeWord(std::string_view word, DictEncoding encoding) {
    switch (encoding) {
    case DictEncoding::Utf8:
        return WinToUtf8(word);
    case DictEncoding::Cp1251:
        return std::string(word);
    // Windows-1251 keeps the Russian letters at 0xC0 to 0xFF, with Yo apart at 0xA8 and 0xB8, so
    // these two are let through the refused range.
    case DictEncoding::Koi8r: {
        // KOI8-R has the Russian letters only; the conversion table gives
        // the other Cyrillic letters places of their own that a dictionary
        // would read as something else.
        for (const char c : word) {
            const auto b = static_cast<unsigned char>(c);
            if (b >= 0x80 && b < 0xC0 && b != 0xA8 && b != 0xB8)
                return std::nullopt;
        }
        return mapBytes(word, codepages::WinToKoiTable);
    }
    case DictEncoding::Iso8859_5:
        return fromCp1251(word, iso5FromUnicode);
    case DictEncoding::Iso8859_1:
        // The first 256 code points are the ISO 8859-1 bytes themselves: U+00A9 becomes 0xA9,
        // while a Cyrillic U+0410 is refused.
        return fromCp1251(word, [](char16_t c) -> std::optional<unsigned char> {
            if (c < 0x100)
                return static_cast<unsigned char>(c);
            return std::nullopt;
        });
    case DictEncoding::Unknown:
        break;
    }
    if (isAscii(word))
        return std::string(word);
    return std::nullopt;
}

std::optional<std::string> decodeWord(std::string_view word, DictEncoding encoding) {
    switch (encoding) {
    case DictEncoding::Utf8: {
        // Scanned before converting, so that a malformed, unmappable or cut-off sequence refuses
        // the word instead of reaching the converter.
        const TUtf8Scan scan = ScanUtf8(word);
        if (scan.invalid != 0 || scan.unmappable != 0 || scan.cutAtEnd)
            return std::nullopt;
        return Utf8ToWin(word);
    }
    case DictEncoding::Cp1251:
        return std::string(word);
    case DictEncoding::Koi8r:
        return mapBytes(word, codepages::KoiToWinTable);
    case DictEncoding::Iso8859_5:
        return toCp1251(word, iso5ToUnicode);
    case DictEncoding::Iso8859_1:
        // Each byte is its own code point, so refusal comes from the Windows-1251 side: 0xE9 is
        // U+00E9, which that code page lacks.
        return toCp1251(word, [](unsigned char b) -> std::optional<char16_t> { return b; });
    case DictEncoding::Unknown:
        break;
    }
    if (isAscii(word))
        return std::string(word);
    return std::nullopt;
}

std::optional<std::string> encodeUtf8Word(std::string_view word, DictEncoding encoding) {
    const TUtf8Scan scan = ScanUtf8(word);
    if (scan.invalid != 0 || scan.cutAtEnd)
        return std::nullopt;
    if (encoding == DictEncoding::Utf8)
        return std::string(word);
    const QString text = QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
    if (encoding == DictEncoding::Iso8859_1) {
        for (const QChar c : text)
            if (c.unicode() > 0xFF)
                return std::nullopt;
        return text.toLatin1().toStdString();
    }
    if (scan.unmappable != 0)
        return std::nullopt;
    return encodeWord(Utf8ToWin(word), encoding);
}

std::optional<std::string> decodeUtf8Word(std::string_view word, DictEncoding encoding) {
    if (encoding == DictEncoding::Utf8) {
        const TUtf8Scan scan = ScanUtf8(word);
        if (scan.invalid != 0 || scan.cutAtEnd)
            return std::nullopt;
        return std::string(word);
    }
    if (encoding == DictEncoding::Iso8859_1)
        return QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size())).toStdString();
    const std::optional<std::string> win = decodeWord(word, encoding);
    if (!win)
        return std::nullopt;
    return WinToUtf8(*win);
}
