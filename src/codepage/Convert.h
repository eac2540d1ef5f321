#pragma once
// Re-encoding of text between Windows-1251 and the other one-byte Cyrillic
// code pages: DOS (CP866), KOI8-R, ISO-8859-5, Mac Cyrillic and IBM855. Each returns a new string of the same length, every byte replaced by
// its table entry; a NUL is converted like any other byte, never an end.

#include "codepage/CodePages.h"

#include <string>
#include <string_view>

std::string KoiToWin(std::string_view text);
std::string WinToKoi(std::string_view text);
std::string DosToWin(std::string_view text);
std::string WinToDos(std::string_view text);
std::string IsoToWin(std::string_view text);
std::string WinToIso(std::string_view text);
std::string MacToWin(std::string_view text);
std::string WinToMac(std::string_view text);
std::string Ibm855ToWin(std::string_view text);
std::string WinToIbm855(std::string_view text);

// The table behind one of the conversions above, for converting a whole text
// in place of a copy; null for any other conversion (UTF-8 ones among them).
using TConversionFn = std::string (*)(std::string_view);
const codepages::ByteTable *ConversionTable(TConversionFn convert);
