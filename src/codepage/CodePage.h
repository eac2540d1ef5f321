#pragma once
// The code pages Russian text reaches the editor in, as the detector names
// them.

#include <string>
#include <string_view>

enum class CodePage {
    Ascii,       // no byte above 0x7F: the same in every one of them
    Windows1251, // the document's own
    Koi8r,
    Cp866,       // DOS
    Utf8,
    Unknown,     // not Russian text in any of them, or too little to tell
    Iso88595,    // ISO-8859-5
    MacCyrillic,
    Ibm855,
    // Western pages, never named by the detector: only the wrong readings
    // the repair of garbled text undoes.
    Windows1252,
    Latin1,      // ISO-8859-1
};

// The name shown to the user: "KOI8-R", "DOS (CP866)", ...
std::string_view CodePageName(CodePage page);

// The conversion that makes text in page readable as Windows-1251; null for
// Windows-1251 itself, ASCII and Unknown.
using TConversion = std::string (*)(std::string_view);
TConversion ConversionToWin(CodePage page);

// The way back, from Windows-1251 to page; null where ConversionToWin is.
TConversion ConversionFromWin(CodePage page);
