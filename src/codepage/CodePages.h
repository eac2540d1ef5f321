#pragma once
// Fixed byte tables between the document's code page (Windows-1251) and the
// other one-byte Cyrillic code pages Russian text still arrives in, a pair a
// page: the two the conversion commands began with (KOI8-R and DOS) in
// CodePages.cpp, the three added since in CyrillicPages.cpp. Each is indexed
// by a source byte and gives the target byte, so a conversion is one table
// look-up per byte and keeps the length. The list of code pages
// (CodePage.h) says which pair is whose.

#include <array>

namespace codepages {

using ByteTable = std::array<unsigned char, 256>;

extern const ByteTable KoiToWinTable;
extern const ByteTable WinToKoiTable;

// Inverse permutations of each other: DOS -> Windows -> DOS is lossless.
extern const ByteTable DosToWinTable;
extern const ByteTable WinToDosTable;

// Inverse permutations too, each pair: every text survives there and back.
extern const ByteTable IsoToWinTable;
extern const ByteTable WinToIsoTable;
extern const ByteTable MacToWinTable;
extern const ByteTable WinToMacTable;
extern const ByteTable Ibm855ToWinTable;
extern const ByteTable WinToIbm855Table;

} // namespace codepages
