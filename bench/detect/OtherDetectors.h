#pragma once
// The answers of two other programs' detectors for the same bytes, for the
// accuracy table only: uchardet, and libenca as its own command-line tool
// uses it (language "russian", the library's default settings).

#include "codepage/CodePage.h"

#include <string_view>

// Unknown when the library cannot tell; Windows1252 and Latin1 for the
// Western pages; Ascii for 7-bit text.
CodePage UchardetGuess(std::string_view bytes);
CodePage EncaDefaultGuess(std::string_view bytes);
