#include "codepage/CodePage.h"

#include "codepage/Convert.h"
#include "codepage/Utf8.h"

std::string_view CodePageName(CodePage page) {
    switch (page) {
    case CodePage::Ascii: return "ASCII";
    case CodePage::Windows1251: return "Windows-1251";
    case CodePage::Koi8r: return "KOI8-R";
    case CodePage::Cp866: return "DOS (CP866)";
    case CodePage::Utf8: return "UTF-8";
    case CodePage::Iso88595: return "ISO-8859-5";
    case CodePage::MacCyrillic: return "Mac Cyrillic";
    case CodePage::Ibm855: return "IBM855";
    case CodePage::Windows1252: return "Windows-1252";
    case CodePage::Latin1: return "ISO-8859-1";
    case CodePage::Unknown: break;
    }
    return "?";
}

TConversion ConversionToWin(CodePage page) {
    switch (page) {
    case CodePage::Koi8r: return KoiToWin;
    case CodePage::Cp866: return DosToWin;
    case CodePage::Utf8: return Utf8ToWin;
    case CodePage::Iso88595: return IsoToWin;
    case CodePage::MacCyrillic: return MacToWin;
    case CodePage::Ibm855: return Ibm855ToWin;
    default: return nullptr;
    }
}

TConversion ConversionFromWin(CodePage page) {
    switch (page) {
    case CodePage::Koi8r: return WinToKoi;
    case CodePage::Cp866: return WinToDos;
    case CodePage::Utf8: return WinToUtf8;
    case CodePage::Iso88595: return WinToIso;
    case CodePage::MacCyrillic: return WinToMac;
    case CodePage::Ibm855: return WinToIbm855;
    default: return nullptr;
    }
}
