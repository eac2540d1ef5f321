/*
 * Reads text as UTF-8 characters forwards and backwards, and builds boundary stepping, word tests
 * and counting on those two reads. Forward decoding goes through one helper that turns a failed
 * decode into a one-byte stray character, so a read inside the text makes progress whatever the
 * bytes are. Backward reading finds a candidate start and confirms it with the forward read, which
 * keeps both directions in agreement. The functions that take an encoding answer Windows-1251 by
 * plain byte arithmetic before any decoding.
 */
#include "codepage/Utf8Chars.h"

#include "codepage/CaseMap.h"
#include "codepage/Utf8Sequence.h"

#include <QChar>

#include <algorithm>
#include <string>

namespace utf8 {
namespace {

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The character at pos of one piece; the piece's end cuts a sequence.
Char charIn(std::string_view piece, std::size_t pos) {
    const auto b = static_cast<unsigned char>(piece[pos]);
    if (b < 0x80)
        return {b, 1};
    char32_t cp = 0;
    bool cut = false;
    const std::size_t length = sequenceAt(piece, pos, cp, cut);
    if (length == 0)
        return {StrayByteBase + b, 1};
    return {cp, length};
}

} // namespace

Char charAt(SplitText text, std::size_t pos) {
    const std::size_t n = text.size();
    if (pos >= n)
        return {};
    const std::size_t split = text.first.size();
    if (pos >= split)
        return charIn(text.second, pos - split);
    // Four bytes is the longest sequence, so with that many left before the join the first piece
    // is enough. With a split at 10, pos 6 is read in place and pos 7 goes through the copy below.
    if (text.second.empty() || pos + 4 <= split)
        return charIn(text.first, pos);
    // A sequence that may run on past the join: read from a few bytes of both.
    char bytes[4];
    std::size_t count = 0;
    // Stops early at the text's end, so a sequence cut there still decodes as cut.
    for (; count < 4 && pos + count < n; ++count)
        bytes[count] = text.at(pos + count);
    return charIn(std::string_view(bytes, count), 0);
}

Char charBefore(SplitText text, std::size_t pos) {
    if (pos == 0 || pos > text.size())
        return {};
    // The nearest byte before pos that is no continuation byte, within a
    // sequence's length: when a sequence there ends at pos, it is the one.
    for (std::size_t back = 1; back <= 4 && back <= pos; ++back) {
        const auto b = static_cast<unsigned char>(text.at(pos - back));
        if (isContinuation(b))
            continue;
        if (back > 1) {
            // The lead must reach exactly to pos. In C3 A9 A9 with pos 3, C3 is found three back
            // but its sequence has length 2, so the last A9 is returned as a stray byte.
            const Char c = charAt(text, pos - back);
            if (c.length == back)
                return c;
        }
        break;
    }
    // No sequence ends at pos: the byte before it is a character of its own.
    const auto b = static_cast<unsigned char>(text.at(pos - 1));
    return {b < 0x80 ? char32_t(b) : StrayByteBase + b, 1};
}

bool isBoundary(SplitText text, std::size_t pos) {
    if (pos == 0 || pos >= text.size() || !isContinuation(static_cast<unsigned char>(text.at(pos))))
        return pos <= text.size();
    // Three steps back suffice, as a sequence has at most three continuation bytes after its lead.
    for (std::size_t back = 1; back <= 3 && back <= pos; ++back) {
        const auto b = static_cast<unsigned char>(text.at(pos - back));
        // Inside E2 82 AC at pos 2, the lead is 2 back with length 3, so pos is no boundary.
        if (!isContinuation(b))
            return charAt(text, pos - back).length <= back;
    }
    // No lead is near enough to own this byte, so it stands alone.
    return true;
}

bool isWordChar(char32_t cp) {
    if (cp < 0x80)
        return casemap::isWordChar(static_cast<unsigned char>(cp));
    if (cp >= StrayByteBase)
        return true;
    return QChar::isLetterOrNumber(cp) || QChar::isMark(cp);
}

void append(std::string &out, char32_t cp) {
    if (cp >= StrayByteBase) {
        out += static_cast<char>(cp - StrayByteBase);
        return;
    }
    if (cp < 0x10000) {
        appendBmp(out, cp);
        return;
    }
    // Four-byte form: 0x1F600 gives F0 9F 98 80.
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
}

} // namespace utf8

std::size_t NextCharBoundary(TextEncoding encoding, SplitText text, std::size_t pos) {
    if (pos >= text.size())
        return text.size();
    if (encoding == TextEncoding::Windows1251)
        return pos + 1;
    return pos + utf8::charAt(text, pos).length;
}

std::size_t PrevCharBoundary(TextEncoding encoding, SplitText text, std::size_t pos) {
    if (pos == 0)
        return 0;
    // Without the clamp, a pos past the end would get length 0 from charBefore and come back
    // unchanged, outside the text.
    pos = std::min(pos, text.size());
    if (encoding == TextEncoding::Windows1251)
        return pos - 1;
    return pos - utf8::charBefore(text, pos).length;
}

bool WordCharBefore(TextEncoding encoding, SplitText text, std::size_t pos) {
    if (pos == 0 || pos > text.size())
        return false;
    if (encoding == TextEncoding::Windows1251)
        return casemap::isWordChar(static_cast<unsigned char>(text.at(pos - 1)));
    return utf8::isWordChar(utf8::charBefore(text, pos).cp);
}

bool WordCharAt(TextEncoding encoding, SplitText text, std::size_t pos) {
    if (pos >= text.size())
        return false;
    if (encoding == TextEncoding::Windows1251)
        return casemap::isWordChar(static_cast<unsigned char>(text.at(pos)));
    return utf8::isWordChar(utf8::charAt(text, pos).cp);
}

std::size_t CharCount(TextEncoding encoding, std::string_view text) {
    if (encoding == TextEncoding::Windows1251)
        return text.size();
    std::size_t count = 0;
    // The length is at least 1 while i is inside the text, so the loop ends. E2 82 AC 41 FF counts
    // as 3.
    for (std::size_t i = 0; i < text.size(); i += utf8::charAt(text, i).length)
        ++count;
    return count;
}

std::size_t CharOffset(TextEncoding encoding, std::string_view text, std::size_t chars) {
    if (encoding == TextEncoding::Windows1251)
        return std::min(chars, text.size());
    std::size_t i = 0;
    // Same steps as CharCount: in E2 82 AC 41 FF, 2 characters give offset 4.
    for (; chars > 0 && i < text.size(); --chars)
        i += utf8::charAt(text, i).length;
    return i;
}
