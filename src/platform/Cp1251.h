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

// Byte-for-byte decoding and encoding; no line-break handling.
QString decode(std::string_view bytes);
std::string encode(QStringView text);

// Replaces every character the code page lacks with '?'; the result encodes
// and decodes back to itself.
QString normalize(QStringView text);

} // namespace cp1251
