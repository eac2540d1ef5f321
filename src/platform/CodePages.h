#pragma once
// Fixed byte tables between the document's code page (Windows-1251) and the
// two other Cyrillic code pages old text still arrives in: KOI8-R and the DOS
// code page (CP866). Each is indexed by a source byte and gives the target
// byte, so a conversion is one table look-up per byte and keeps the length.

#include <array>

namespace codepages {

using ByteTable = std::array<unsigned char, 256>;

extern const ByteTable KoiToWinTable;
extern const ByteTable WinToKoiTable;

// Inverse permutations of each other: DOS -> Windows -> DOS is lossless.
extern const ByteTable DosToWinTable;
extern const ByteTable WinToDosTable;

} // namespace codepages
