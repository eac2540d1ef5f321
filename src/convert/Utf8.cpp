#include "convert/Utf8.h"

#include "platform/Cp1251.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the well-formed sequence at text[i] (a byte of 0x80 or above)
// and its code point; 0 when none starts there. cut tells whether the bytes
// ran out before an otherwise well-formed sequence ended.
std::size_t sequenceAt(std::string_view text, std::size_t i, char32_t &cp, bool &cut) {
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

void appendUtf8(std::string &out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Where the text proper starts: after a byte-order mark, if any.
std::size_t textStart(std::string_view text) { return text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0; }

} // namespace

std::string Utf8ToWin(std::string_view text) {
    const short *byteFor = cp1251::byteTable();
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = textStart(text); i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        char32_t cp = 0;
        bool cut = false;
        const std::size_t length = sequenceAt(text, i, cp, cut);
        if (length == 0) {
            out += static_cast<char>(b); // not UTF-8: the byte stays
            ++i;
            continue;
        }
        const short mapped = cp <= 0xFFFF ? byteFor[cp] : -1;
        out += mapped >= 0 ? static_cast<char>(mapped) : '?';
        i += length;
    }
    return out;
}

std::string WinToUtf8(std::string_view text) {
    const char16_t *unicode = cp1251::unicodeTable();
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text)
        appendUtf8(out, unicode[static_cast<unsigned char>(c)]);
    return out;
}

TUtf8Scan ScanUtf8(std::string_view text) {
    const short *byteFor = cp1251::byteTable();
    TUtf8Scan scan;
    for (std::size_t i = textStart(text); i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t cp = 0;
        bool cut = false;
        const std::size_t length = sequenceAt(text, i, cp, cut);
        if (length == 0) {
            if (cut) {
                scan.cutAtEnd = true;
                break;
            }
            ++scan.invalid;
            ++i;
            continue;
        }
        ++scan.valid;
        if (cp >= 0x0400 && cp <= 0x04FF)
            ++scan.cyrillic;
        if (cp > 0xFFFF || byteFor[cp] < 0)
            ++scan.unmappable;
        i += length;
    }
    return scan;
}
