// The size of a text in a file of a page, counted character by character.

#include "codepage/SavedLength.h"

#include "codepage/Cp1251.h"
#include "codepage/Utf8Sequence.h"

#include <algorithm>
#include <array>

namespace {

// True for 0x80 to 0xBF, whose top two bits are 10: 0x9F masks to 0x80 and passes, the lead byte
// 0xD0 masks to 0xC0 and does not.
bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool isStop(SplitText text, std::size_t pos) {
    if (pos == 0 || pos >= text.size() || !continues(text[pos]))
        return true;
    // With fewer than three bytes before it, a continuation byte may still belong to a sequence
    // begun at the text's start.
    if (pos < 3)
        return false;
    // A lead byte is followed by at most three continuation bytes, so after three of them no
    // earlier lead can reach pos.
    return continues(text[pos - 1]) && continues(text[pos - 2]) && continues(text[pos - 3]);
}

// Bytes of UTF-8 text in the page, per character: in a one-byte page one,
// in UTF-16 two or, past U+FFFF, four. The text is one piece that ends a
// character.
std::int64_t utf8Length(bool utf16, std::string_view text) {
    std::int64_t total = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            char32_t cp = 0;
            bool cut = false;
            // A byte that starts no sequence gives 0; counting it as one keeps the loop moving and
            // charges it one unit.
            length = std::max<std::size_t>(1, utf8::sequenceAt(text, i, cp, cut));
        }
        // Only four-byte sequences lie past U+FFFF, where UTF-16 needs a surrogate pair.
        total += utf16 ? (length == 4 ? 4 : 2) : 1;
        i += length;
    }
    return total;
}

// The same over two pieces, read in place: the few bytes around the join
// are copied to be read as one.
std::int64_t utf8Length(const TFileCodePage &page, SplitText text, std::size_t from, std::size_t to) {
    const bool utf16 = page.utf16 != Utf16Order::None;
    const SplitText part = text.sub(from, to - from);
    if (part.second.empty())
        return utf8Length(utf16, part.first);
    const std::size_t join = part.first.size();
    // Each stop is at most three bytes from the join, so the bridge holds six at most. With D0
    // ending the first piece and 9F ending the second, the stops are 0 and 2 and the pair counts
    // as one character.
    const std::size_t before = SavedLengthStop(part, join, false), after = SavedLengthStop(part, join, true);
    char bridge[8];
    for (std::size_t k = before; k < after; ++k)
        bridge[k - before] = part[k];
    return utf8Length(utf16, part.first.substr(0, before)) + utf8Length(utf16, std::string_view(bridge, after - before)) +
           utf8Length(utf16, part.second.substr(after - join));
}

std::int64_t win1251Length(const TFileCodePage &page, SplitText text, std::size_t from, std::size_t to) {
    if (page.kind != FilePageKind::Utf8)
        return std::int64_t(to - from);
    if (page.utf16 != Utf16Order::None)
        return 2 * std::int64_t(to - from);
    const char16_t *unicode = cp1251::unicodeTable();
    std::array<unsigned char, 256> length{};
    // For example, "A" takes 1 byte, "П" (U+041F) 2 and "№" (U+2116) 3.
    for (int b = 0; b < 256; ++b)
        length[b] = static_cast<unsigned char>(unicode[b] < 0x80 ? 1 : unicode[b] < 0x800 ? 2 : 3);
    std::int64_t total = 0;
    const SplitText part = text.sub(from, to - from);
    for (const std::string_view piece : {part.first, part.second})
        for (const char c : piece)
            total += length[static_cast<unsigned char>(c)];
    return total;
}

} // namespace

std::int64_t SavedMarkLength(const TFileCodePage &page) {
    // The byteOrderMark flag is not asked for UTF-16, only for UTF-8.
    if (page.utf16 != Utf16Order::None)
        return 2;
    return page.kind == FilePageKind::Utf8 && page.byteOrderMark ? std::int64_t(utf8::ByteOrderMark.size()) : 0;
}

bool SavedAsItIs(const TFileCodePage &page, TextEncoding encoding) {
    return page.utf16 == Utf16Order::None && (encoding == TextEncoding::Utf8) == (page.kind == FilePageKind::Utf8);
}

std::int64_t SavedLength(const TFileCodePage &page, TextEncoding encoding, SplitText text, std::size_t from,
                         std::size_t to) {
    to = std::min(to, text.size());
    if (from >= to)
        return 0;
    if (SavedAsItIs(page, encoding))
        return std::int64_t(to - from);
    if (encoding == TextEncoding::Windows1251)
        return win1251Length(page, text, from, to);
    return utf8Length(page, text, from, to);
}

std::size_t SavedLengthStop(SplitText text, std::size_t pos, bool forward) {
    // Both ends of the text are stops, so the clamped position can't run outside it in either
    // direction. In D0 9F D1 80, position 1 goes back to 0 or forward to 2.
    pos = std::min(pos, text.size());
    while (!isStop(text, pos))
        forward ? ++pos : --pos;
    return pos;
}
