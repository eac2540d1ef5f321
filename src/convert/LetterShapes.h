#pragma once
// A rule that needs no statistics, for the short runs of text where the
// code-page library cannot tell: read the bytes as Windows-1251, KOI8-R and
// CP866 in turn, and keep the reading in which they look like Russian
// writing: every byte above 0x7F a Russian letter or a sign the code page is
// used for, and every word in lower case, Capitalised or in capitals.
// A wrong reading shows itself by signs no Russian text uses (box drawing,
// Ukrainian or Serbian letters) or words like "еВГЕНИЙ" or "юППЕТИТ".

#include "convert/CodePage.h"

#include <string_view>

struct TShapeGuess {
    // Unknown without any byte above 0x7F, or when even the best reading has
    // more stray signs than letters.
    CodePage page = CodePage::Unknown;
    // Only this reading looks like Russian writing; every other one has a
    // stray sign or a word of broken case.
    bool clear = false;
    // Russian letters in that reading.
    int letters = 0;
};

TShapeGuess GuessByLetterShapes(std::string_view bytes);
