#pragma once
// Re-encoding of text between Windows-1251 and the DOS (CP866) and KOI8-R code
// pages. Each returns a new string of the same length, every byte replaced by
// its table entry; a NUL is converted like any other byte, never an end.

#include <string>
#include <string_view>

std::string KoiToWin(std::string_view text);
std::string WinToKoi(std::string_view text);
std::string DosToWin(std::string_view text);
std::string WinToDos(std::string_view text);
