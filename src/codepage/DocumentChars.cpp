/*
 * Windows-1251 goes through its table, while UTF-8 is walked sequence by sequence. The two
 * functions share one convention, stray bytes 0x80 to 0xFF as U+DC80 to U+DCFF, so that range has
 * to change on both sides together.
 */
#include "codepage/DocumentChars.h"

#include "codepage/Cp1251.h"
#include "codepage/Utf8Sequence.h"

QString DecodeDocumentText(std::string_view bytes, TextEncoding encoding) {
    if (encoding == TextEncoding::Windows1251)
        return cp1251::decode(bytes);
    QString out;
    out.reserve(qsizetype(bytes.size()));
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out += QChar(b);
            ++i;
            continue;
        }
        char32_t cp = 0;
        bool cut = false;
        // Length 0 means no valid sequence starts here. Only this one byte is consumed, so the
        // next gets its own try.
        const std::size_t length = utf8::sequenceAt(bytes, i, cp, cut);
        if (length == 0) {
            out += QChar(char16_t(0xDC00 + b)); // kept as the byte it is
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            out += QChar(QChar::highSurrogate(cp));
            out += QChar(QChar::lowSurrogate(cp));
        } else {
            out += QChar(char16_t(cp));
        }
        i += length;
    }
    return out;
}

std::string EncodeDocumentText(QStringView text, TextEncoding encoding) {
    if (encoding == TextEncoding::Windows1251)
        return cp1251::encode(text);
    std::string out;
    out.reserve(std::size_t(text.size()) * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Pairs are tested before stray bytes because a real low half can fall in the same range:
        // U+1F480 is D83D DC80, and its second unit taken alone would be written as byte 0x80
        // instead of ending F0 9F 92 80.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            const char32_t cp = QChar::surrogateToUcs4(c, text[i + 1].unicode());
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
            ++i;
        } else if (c >= 0xDC80 && c <= 0xDCFF) {
            out += static_cast<char>(c - 0xDC00); // a byte of no valid sequence
        } else {
            utf8::appendBmp(out, c);
        }
    }
    return out;
}
