#pragma once
// Fixed byte tables between the document's code page (Windows-1251) and the
// other Cyrillic code pages Russian text still arrives in: KOI8-R and the DOS
// code page (CP866) here, ISO-8859-5, Mac Cyrillic and IBM855 in
// CyrillicPages.cpp. Each is indexed by a source byte and gives the target
// byte, so a conversion is one table look-up per byte and keeps the length.

#include <array>

namespace codepages {

using ByteTable = std::array<unsigned char, 256>;

extern const ByteTable KoiToWinTable;
extern const ByteTable WinToKoiTable;

// Inverse permutations of each other: DOS -> Windows -> DOS is lossless.
extern const ByteTable DosToWinTable;
extern const ByteTable WinToDosTable;

// Inverse permutations too, each pair: every text survives there and back.
extern const ByteTable IsoToWinTable; // ISO-8859-5
extern const ByteTable WinToIsoTable;
extern const ByteTable MacToWinTable; // Mac Cyrillic
extern const ByteTable WinToMacTable;
extern const ByteTable Ibm855ToWinTable;
extern const ByteTable WinToIbm855Table;

} // namespace codepages
