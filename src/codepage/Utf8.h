#pragma once
// UTF-8 beside the document's own code page (Windows-1251): the two
// conversions of the Convert menu and the counts the code-page bar shows.

#include "text/SplitText.h"

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 to Windows-1251. A character Windows-1251 lacks becomes "?"; a byte
// that starts no valid sequence (a stray continuation byte, a cut, overlong or
// surrogate sequence) is kept as it is, so text that was not UTF-8 after all
// loses nothing. A byte-order mark at the very start is dropped.
std::string Utf8ToWin(std::string_view text);

// Windows-1251 to UTF-8, every byte as the character the editor shows for it;
// no byte-order mark.
std::string WinToUtf8(std::string_view text);

// What one pass over bytes read as UTF-8 finds.
struct TUtf8Scan {
    std::size_t valid = 0;       // characters of two to four bytes, well formed
    std::size_t invalid = 0;     // bytes of 0x80 and above in no valid sequence
    std::size_t cyrillic = 0;    // of the valid ones, Cyrillic (U+0400 to U+04FF)
    std::size_t unmappable = 0;  // of the valid ones, those Windows-1251 lacks
    bool cutAtEnd = false;       // the bytes end inside a sequence that was valid so far
};

// Scans text; a leading byte-order mark counts as nothing. A text in two
// pieces (the editor's halves) is read in place, a sequence across the
// join counted once.
TUtf8Scan ScanUtf8(SplitText text);
inline TUtf8Scan ScanUtf8(std::string_view text) { return ScanUtf8(SplitText(text)); }

// Whether the bytes are UTF-8 and nothing else, with at least one character
// of two to four bytes (a byte-order mark counts): the files that open as
// UTF-8 documents whatever their characters. One pass (Utf8Census.h).
bool IsUtf8Text(std::string_view bytes);
