#pragma once
// Code pages as other programs read them: each byte's character by the
// published table. The editor's own conversions go through the byte tables
// of CodePages.h, which give every character Windows-1251 lacks a byte of its
// own there; the repair of garbled text needs the characters another program
// really made of the bytes (box drawing in KOI8-R and CP866), and the two
// Western pages Russian text is most often wrongly read in.

#include <array>

namespace codepages {

using CharTable = std::array<char16_t, 256>;

extern const CharTable Koi8rToUnicodeTable;
extern const CharTable Cp866ToUnicodeTable;
// The five bytes Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) keep their own values, as Windows itself reads them.
extern const CharTable Cp1252ToUnicodeTable;
// ISO-8859-1: every byte is the character of the same value.
extern const CharTable Latin1ToUnicodeTable;

} // namespace codepages
