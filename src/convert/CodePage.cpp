/*
 * Gives a code page its display name and its conversion to Windows-1251, each by a plain switch.
 */
#include "convert/CodePage.h"

#include "convert/Convert.h"
#include "convert/Utf8.h"

std::string_view CodePageName(CodePage page) {
    switch (page) {
    case CodePage::Ascii: return "ASCII";
    case CodePage::Windows1251: return "Windows-1251";
    case CodePage::Koi8r: return "KOI8-R";
    case CodePage::Cp866: return "DOS (CP866)";
    case CodePage::Utf8: return "UTF-8";
    case CodePage::Unknown: break;
    }
    return "?";
}

TConversion ConversionToWin(CodePage page) {
    switch (page) {
    case CodePage::Koi8r: return KoiToWin;
    case CodePage::Cp866: return DosToWin;
    case CodePage::Utf8: return Utf8ToWin;
    // Null for Ascii, Windows1251 and Unknown: callers test for it before they convert.
    default: return nullptr;
    }
}
