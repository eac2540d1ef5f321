#include "convert/Utf8.h"

#include "platform/Cp1251.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

std::size_t Utf8SequenceAt(std::string_view text, std::size_t i, char32_t &cp, bool &cut) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length;
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0)
            lo = 0xA0; // overlong below
        else if (lead == 0xED)
            hi = 0x9F; // surrogates above
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        if (lead == 0xF0)
            lo = 0x90;
        else if (lead == 0xF4)
            hi = 0x8F; // past U+10FFFF above
    } else {
        return 0;
    }
    cut = false;
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= text.size()) {
            cut = true;
            return 0;
        }
        const unsigned char b = byte(i + k);
        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF))
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    return length;
}

void AppendUtf8(std::string &out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

namespace {

// Where the text proper starts: after a byte-order mark, if any.
std::size_t textStart(std::string_view text) { return text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0; }

// One pass over text after its byte-order mark: onChar(code point) for each
// well-formed sequence of two to four bytes, onByte(byte) for every other
// byte, ASCII or not UTF-8. When the text ends inside a sequence that was
// well formed so far, stops there and returns where that sequence starts;
// otherwise returns the text's length.
template <typename OnChar, typename OnByte>
std::size_t walkUtf8(std::string_view text, OnChar onChar, OnByte onByte) {
    for (std::size_t i = textStart(text); i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        char32_t cp = 0;
        bool cut = false;
        const std::size_t length = b < 0x80 ? 0 : Utf8SequenceAt(text, i, cp, cut);
        if (cut)
            return i;
        if (length == 0) {
            onByte(b);
            ++i;
            continue;
        }
        onChar(cp);
        i += length;
    }
    return text.size();
}

} // namespace

std::string Utf8ToWin(std::string_view text) {
    const short *byteFor = cp1251::byteTable();
    std::string out;
    out.reserve(text.size());
    const std::size_t end = walkUtf8(
        text,
        [&](char32_t cp) {
            const short mapped = cp <= 0xFFFF ? byteFor[cp] : -1;
            out += mapped >= 0 ? static_cast<char>(mapped) : '?';
        },
        [&](unsigned char b) { out += static_cast<char>(b); }); // not UTF-8: the byte stays
    out.append(text.substr(end));
    return out;
}

std::string WinToUtf8(std::string_view text) {
    const char16_t *unicode = cp1251::unicodeTable();
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text)
        AppendUtf8(out, unicode[static_cast<unsigned char>(c)]);
    return out;
}

TUtf8Scan ScanUtf8(std::string_view text) {
    const short *byteFor = cp1251::byteTable();
    TUtf8Scan scan;
    const std::size_t end = walkUtf8(
        text,
        [&](char32_t cp) {
            ++scan.valid;
            scan.cyrillic += cp >= 0x0400 && cp <= 0x04FF;
            scan.unmappable += cp > 0xFFFF || byteFor[cp] < 0;
        },
        [&](unsigned char b) { scan.invalid += b >= 0x80; });
    scan.cutAtEnd = end < text.size();
    return scan;
}
