#include "codepage/Utf8.h"

#include "codepage/Cp1251.h"
#include "codepage/Utf8Census.h"
#include "codepage/Utf8Sequence.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Where the text proper starts: after a byte-order mark, if any.
std::size_t textStart(std::string_view text) {
    return text.starts_with(utf8::ByteOrderMark) ? utf8::ByteOrderMark.size() : 0;
}

// The walk from `from` over the sequences and bytes that start before
// stopAt (the last may reach past it): returns where it stopped, or where a
// sequence the text cuts starts.
template <typename OnChar, typename OnByte>
std::size_t walkFrom(std::string_view text, std::size_t from, std::size_t stopAt, OnChar &onChar, OnByte &onByte) {
    std::size_t i = from;
    while (i < stopAt) {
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
    return i;
}

// One pass over text after its byte-order mark: onChar(code point) for each
// well-formed sequence of two to four bytes, onByte(byte) for every other
// byte, ASCII or not UTF-8. When the text ends inside a sequence that was
// well formed so far, stops there and returns where that sequence starts;
// otherwise returns the text's length.
template <typename OnChar, typename OnByte>
std::size_t walkUtf8(std::string_view text, OnChar onChar, OnByte onByte) {
    return walkFrom(text, textStart(text), text.size(), onChar, onByte);
}

// walkUtf8 over a text in two pieces; a sequence the join cuts is read
// from a few bytes copied from both sides.
template <typename OnChar, typename OnByte>
std::size_t walkUtf8(SplitText text, OnChar onChar, OnByte onByte) {
    if (text.second.empty())
        return walkUtf8(text.first, onChar, onByte);
    const std::size_t n = text.size();
    const std::size_t split = text.first.size();
    std::size_t i = 0;
    if (n >= utf8::ByteOrderMark.size() && text.at(0) == utf8::ByteOrderMark[0] &&
        text.at(1) == utf8::ByteOrderMark[1] && text.at(2) == utf8::ByteOrderMark[2])
        i = utf8::ByteOrderMark.size();
    if (i < split) {
        i = walkFrom(text.first, i, split, onChar, onByte);
        if (i < split) {
            // A sequence that runs on past the join.
            std::string join(text.first.substr(i));
            join.append(text.second.substr(0, 3));
            const std::size_t j = walkFrom(std::string_view(join), 0, split - i, onChar, onByte);
            if (j < split - i)
                return i + j; // cut by the end of the text itself
            i += j;
        }
    }
    return split + walkFrom(text.second, i - split, text.second.size(), onChar, onByte);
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

TUtf8Scan ScanUtf8(SplitText text) {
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

bool IsUtf8Text(std::string_view bytes) { return CensusOf(bytes).utf8(); }
