#pragma once
// One step of re-encoding through characters: bytes taken as text in one code
// page, written in another. Lossless or nothing: a step that would drop or
// replace a character (a byte that is no character of the first page, or a
// character the second page lacks) fails, so every step it allows can be
// undone by the step back.

#include "codepage/CodePage.h"

#include <string>
#include <string_view>

// Writes text (in from) in the code page to into out; false, with out
// unspecified, when the step would lose something or a page is not one of
// those a step knows: UTF-8 and the one-byte pages the list of code pages
// gives the characters of (Windows-1251, CP866, KOI8-R, Windows-1252 and
// ISO-8859-1), each byte the character of the published table (every byte of
// these pages is one, and no two are alike).
bool Recode(std::string_view text, CodePage from, CodePage to, std::string &out);
