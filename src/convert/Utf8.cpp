#include "convert/Utf8.h"

#include "platform/Cp1251.h"
#include "platform/Utf8Sequence.h"

namespace {

// Where the text proper starts: after a byte-order mark, if any.
std::size_t textStart(std::string_view text) {
    return text.starts_with(utf8::ByteOrderMark) ? utf8::ByteOrderMark.size() : 0;
}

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
        const std::size_t length = b < 0x80 ? 0 : utf8::sequenceAt(text, i, cp, cut);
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
        utf8::appendBmp(out, unicode[static_cast<unsigned char>(c)]);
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
