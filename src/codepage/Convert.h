#pragma once
// Re-encoding of text between Windows-1251 and each other one-byte Cyrillic
// code page of the list (CodePage.h), a pair of functions a page. Each
// returns a new string of the same length, every byte replaced by its table
// entry; a NUL is converted like any other byte, never an end.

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
