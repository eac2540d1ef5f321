#pragma once
// The document's code page: Windows-1251. Every byte value has exactly one
// fixed character, so any byte sequence survives a decode/encode round trip.

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace cp1251 {

// The character shown for byte b.
char16_t toUnicode(unsigned char b);

// The byte for character c; '?' when the code page has no such character
// (ok, when given, tells which).
unsigned char fromUnicode(char16_t c, bool *ok = nullptr);

// The tables themselves, for loops over large texts: the character of each
// byte (256 entries), and the byte of each UTF-16 code unit (65536 entries,
// -1 where the code page has none).
const char16_t *unicodeTable();
const short *byteTable();

// Byte-for-byte decoding and encoding; no line-break handling.
QString decode(std::string_view bytes);
std::string encode(QStringView text);

// Replaces every character the code page lacks with '?'; the result encodes
// and decodes back to itself.
QString normalize(QStringView text);

} // namespace cp1251
