#pragma once
// The code pages Russian text reaches the editor in, and the one list of
// them: each page's detector name, its key, its name, its tables and how a
// file in it is read. Every other part of the program asks the list.

#include "codepage/CodePages.h"

#include <span>
#include <string>
#include <string_view>

// The detector's names for the pages.
enum class CodePage {
    Ascii,       // no byte above 0x7F: the same in every one of them
    Windows1251, // the document's own
    Koi8r,
    Cp866,       // DOS
    Utf8,
    Unknown,     // not Russian text in any of them, or too little to tell
    Iso88595,
    MacCyrillic,
    Ibm855,
    // Western pages, never named by the detector: only the wrong readings
    // the repair of garbled text undoes.
    Windows1252,
    Latin1,
};

// A conversion of a whole text, from a page to Windows-1251 or back; each
// keeps the length of a one-byte text.
using TConversion = std::string (*)(std::string_view);

// How a file in a page is read and written (FileCodePage.h).
enum class FilePageKind { Windows1251, SingleByte, Utf8 };
enum class Utf16Order { None, LittleEndian, BigEndian };

// A row of the list. The strings are views of literals, so each data()
// ends with a NUL.
struct TCodePageInfo {
    CodePage page = CodePage::Unknown; // the detector's name: both UTF-8 rows are Utf8
    // Stable, for remembered files, journals and the command line:
    // "koi8-r". Empty for a page no file is read or saved in.
    std::string_view key;
    std::string_view name;       // shown to the user: "KOI8-R"
    // The language file's key for the name where the user's language may
    // name the page otherwise: "mac cyrillic". Null: the name is the same
    // in every language.
    const char *nameKey = nullptr;
    std::string_view alias;       // another name the command line takes: "cp1251"
    // The code-page library's name for it (in iconv's style: "IBM866");
    // empty where the library never names it.
    std::string_view libraryName;

    // A file in the page (rows with a key).
    FilePageKind kind = FilePageKind::SingleByte;
    bool byteOrderMark = false; // UTF-8 written with EF BB BF in front (UTF-16: FF FE or FE FF)
    // A UTF-16 file, converted to a UTF-8 document at open and back at save.
    Utf16Order utf16 = Utf16Order::None;
    // A one-byte file is read by the characters of its bytes (what
    // Windows-1251 lacks then does not fit), not by the conversions'
    // pairing, which gives such characters Windows signs of their own.
    bool fileByCharacters = false;

    // The conversions to Windows-1251 and back, and for a one-byte page the
    // byte tables behind them (null for Windows-1251 itself and UTF-8).
    TConversion convertToWin = nullptr;
    TConversion convertFromWin = nullptr;
    const codepages::ByteTable *toWinTable = nullptr;
    const codepages::ByteTable *fromWinTable = nullptr;
    // Each byte's character by the published table: what another program
    // makes of the bytes (256 entries); null where nothing needs it.
    const char16_t *characters = nullptr;
};

// The rows: the pages a file can be in, in the order menus offer them, then
// the pages only the detector and the repair name.
std::span<const TCodePageInfo> CodePageList();

// The first row of the page (for UTF-8 the one without the mark); null for
// Unknown.
const TCodePageInfo *FindCodePage(CodePage page);
// The row with this key; null for a key no row has (keys are exact).
const TCodePageInfo *FindCodePage(std::string_view key);

// The name shown to the user: "KOI8-R", "DOS (CP866)", ...; "?" for Unknown.
std::string_view CodePageName(CodePage page);

// The conversion that makes text in page readable as Windows-1251; null for
// Windows-1251 itself, ASCII, Unknown and the Western pages.
TConversion ConversionToWin(CodePage page);

// The table behind one of the list's one-byte conversions, for converting a
// whole text in place of a copy; null for any other conversion (UTF-8 ones
// among them).
const codepages::ByteTable *ConversionTable(TConversion convert);
