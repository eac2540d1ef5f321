/*
 * Turns file names from bytes into UTF-16 and back, giving each byte that fails strict UTF-8
 * decoding a lone surrogate, which no decoded character yields. characterLength() decides which
 * case applies for NameFromNative(), and NativeName() reverses it, through appendUtf8() for
 * characters and by subtraction for escaped bytes. DisplayName() works on the string alone, and
 * what it replaces cannot be turned back.
 */
#include "file/NativeName.h"

#include <atomic>

namespace {

constexpr char16_t EscapeBase = 0xDC00; // U+DC80..U+DCFF stand for 0x80..0xFF

std::atomic<std::int64_t> nativeCount{0}, shownCount{0};

// The length of the UTF-8 character at bytes[i], or 0 when the bytes there
// are not one (overlong forms, surrogates and values past U+10FFFF are not).
int characterLength(const QByteArray &bytes, qsizetype i, char32_t &code) {
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    int length;
    char32_t min;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, min = 0x80, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, min = 0x800, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, min = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    // A character cut off by the end of the name is refused before at() could read past it.
    if (i + length > bytes.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        const unsigned char next = at(i + k);
        if ((next & 0xC0) != 0x80)
            return 0;
        // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (next & 0x3F);
    }
    // ED B2 80 would decode to U+DC80, the escape for the single byte 0x80, and come back as one
    // byte instead of three. Refused here, its three bytes are escaped one by one.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

void appendUtf8(QByteArray &out, char32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

} // namespace

QString NameFromNative(const QByteArray &bytes) {
    QString name;
    name.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t code = 0;
        if (const int length = characterLength(bytes, i, code)) {
            name += QString::fromUcs4(&code, 1);
            i += length;
        } else {
            // Only bytes from 0x80 up get here, as smaller ones are characters: 0xE9 becomes
            // U+DCE9. Moving on by one byte lets a valid character start at the next.
            name += QChar(char16_t(EscapeBase + static_cast<unsigned char>(bytes[i])));
            ++i;
        }
    }
    return name;
}

QString DisplayName(const QString &name) {
    shownCount.fetch_add(1, std::memory_order_relaxed);
    QString shown = name;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char16_t unit = shown[i].unicode();
        // A proper pair is stepped over whole. Replacing a lone unit keeps the length, so the
        // index stays right.
        if (QChar::isHighSurrogate(unit) && i + 1 < shown.size() && QChar::isLowSurrogate(shown[i + 1].unicode()))
            ++i;
        else if (QChar::isSurrogate(unit))
            shown[i] = QChar::ReplacementCharacter;
    }
    return shown;
}

QByteArray NativeName(const QString &name) {
    nativeCount.fetch_add(1, std::memory_order_relaxed);
    QByteArray out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < name.size() && QChar::isLowSurrogate(name[i + 1].unicode())) {
            // Both units are used up together: U+1F480 is D83D DC80, and its second half alone
            // would pass for an escaped 0x80.
            appendUtf8(out, QChar::surrogateToUcs4(unit, name[i + 1].unicode()));
            ++i;
        } else if (unit >= EscapeBase + 0x80 && unit <= EscapeBase + 0xFF) {
            out += char(unit - EscapeBase);
        } else if (QChar::isSurrogate(unit)) {
            appendUtf8(out, 0xFFFD); // no byte stands behind it
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

NameConversions NameConversionsSoFar() {
    // Two separate relaxed loads, so conversions running on other threads may fall between them.
    return {nativeCount.load(std::memory_order_relaxed), shownCount.load(std::memory_order_relaxed)};
}
