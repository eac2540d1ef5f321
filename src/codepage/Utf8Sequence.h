#pragma once
// Reading and writing one UTF-8 sequence: the strict rules (no overlong form,
// no surrogate, nothing past U+10FFFF), shared by every reader of UTF-8 bytes
// so that they agree on what is well formed.

#include <cstddef>
#include <string>
#include <string_view>

namespace utf8 {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The length of the well-formed sequence at text[i] (a byte of 0x80 or above)
// and its code point; 0 when none starts there. cut tells whether the bytes
// ran out before an otherwise well-formed sequence ended.
inline std::size_t sequenceAt(std::string_view text, std::size_t i, char32_t &cp, bool &cut) {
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

// Writes a code point of the Basic Multilingual Plane (below U+10000) at out,
// returns the number of bytes written (1 to 3).
inline std::size_t putBmp(char *out, char32_t cp) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
}

inline void appendBmp(std::string &out, char32_t cp) {
    char bytes[3];
    out.append(bytes, putBmp(bytes, cp));
}

} // namespace utf8
