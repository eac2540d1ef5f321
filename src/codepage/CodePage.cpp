#include "codepage/CodePage.h"

#include "codepage/Convert.h"
#include "codepage/Cp1251.h"
#include "codepage/PublishedPages.h"
#include "codepage/Utf8.h"

namespace {

using Kind = FilePageKind;
using namespace codepages;

// The one list. KOI8-R files read by their published characters: of the
// signs of that page, Windows-1251 has the no-break space, the degree sign,
// the middle dot, Yo, yo and (c); the others do not fit it, so a file that
// holds them is not read as KOI8-R. The other one-byte pages keep the
// pairing their conversions use (what Windows-1251 lacks as Windows signs),
// so every file in them reads and writes back unchanged.
// A row names only the fields it has; the others keep their defaults (which
// g++ 12 warns of, though the fields have initialisers).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
std::span<const TCodePageInfo> rows() {
    static const TCodePageInfo list[] = {
        {.page = CodePage::Windows1251,
         .key = "windows-1251",
         .name = "Windows-1251",
         .alias = "cp1251",
         .libraryName = "CP1251",
         .kind = Kind::Windows1251,
         .characters = cp1251::unicodeTable()},
        {.page = CodePage::Cp866,
         .key = "cp866",
         .name = "DOS (CP866)",
         .alias = "dos",
         .libraryName = "IBM866",
         .convertToWin = DosToWin,
         .convertFromWin = WinToDos,
         .toWinTable = &DosToWinTable,
         .fromWinTable = &WinToDosTable,
         .characters = Cp866ToUnicodeTable.data()},
        {.page = CodePage::Koi8r,
         .key = "koi8-r",
         .name = "KOI8-R",
         .libraryName = "KOI8-R",
         .fileByCharacters = true,
         .convertToWin = KoiToWin,
         .convertFromWin = WinToKoi,
         .toWinTable = &KoiToWinTable,
         .fromWinTable = &WinToKoiTable,
         .characters = Koi8rToUnicodeTable.data()},
        {.page = CodePage::Utf8,
         .key = "utf-8",
         .name = "UTF-8",
         .libraryName = "UTF-8",
         .kind = Kind::Utf8,
         .convertToWin = Utf8ToWin,
         .convertFromWin = WinToUtf8},
        {.page = CodePage::Utf8,
         .key = "utf-8-bom",
         .name = "UTF-8 with BOM",
         .nameKey = "utf-8 bom",
         .kind = Kind::Utf8,
         .byteOrderMark = true,
         .convertToWin = Utf8ToWin,
         .convertFromWin = WinToUtf8},
        {.page = CodePage::Iso88595,
         .key = "iso-8859-5",
         .name = "ISO-8859-5",
         .nameKey = "iso-8859-5",
         .libraryName = "ISO-8859-5",
         .convertToWin = IsoToWin,
         .convertFromWin = WinToIso,
         .toWinTable = &IsoToWinTable,
         .fromWinTable = &WinToIsoTable},
        {.page = CodePage::MacCyrillic,
         .key = "mac-cyrillic",
         .name = "Mac Cyrillic",
         .nameKey = "mac cyrillic",
         .libraryName = "MACCYRILLIC",
         .convertToWin = MacToWin,
         .convertFromWin = WinToMac,
         .toWinTable = &MacToWinTable,
         .fromWinTable = &WinToMacTable},
        // The library knows no IBM855.
        {.page = CodePage::Ibm855,
         .key = "ibm855",
         .name = "IBM855",
         .nameKey = "ibm855",
         .convertToWin = Ibm855ToWin,
         .convertFromWin = WinToIbm855,
         .toWinTable = &Ibm855ToWinTable,
         .fromWinTable = &WinToIbm855Table},
        // UTF-16 with its mark, as Windows writes "Unicode": read into a UTF-8
        // document and written back as it came.
        {.page = CodePage::Utf8,
         .key = "utf-16le",
         .name = "UTF-16 LE",
         .kind = Kind::Utf8,
         .byteOrderMark = true,
         .utf16 = Utf16Order::LittleEndian},
        {.page = CodePage::Utf8,
         .key = "utf-16be",
         .name = "UTF-16 BE",
         .kind = Kind::Utf8,
         .byteOrderMark = true,
         .utf16 = Utf16Order::BigEndian},
        // What the detector says of text without a byte above 0x7F.
        {.page = CodePage::Ascii, .name = "ASCII", .libraryName = "ASCII"},
        // The Western pages, which no Russian text is named in.
        {.page = CodePage::Windows1252, .name = "Windows-1252", .characters = Cp1252ToUnicodeTable.data()},
        {.page = CodePage::Latin1, .name = "ISO-8859-1", .characters = Latin1ToUnicodeTable.data()},
    };
    return list;
}
#pragma GCC diagnostic pop

} // namespace

std::span<const TCodePageInfo> CodePageList() { return rows(); }

const TCodePageInfo *FindCodePage(CodePage page) {
    for (const TCodePageInfo &row : rows())
        if (row.page == page)
            return &row;
    return nullptr;
}

const TCodePageInfo *FindCodePage(std::string_view key) {
    if (key.empty())
        return nullptr;
    for (const TCodePageInfo &row : rows())
        if (row.key == key)
            return &row;
    return nullptr;
}

std::string_view CodePageName(CodePage page) {
    const TCodePageInfo *row = FindCodePage(page);
    return row ? row->name : "?";
}

TConversion ConversionToWin(CodePage page) {
    const TCodePageInfo *row = FindCodePage(page);
    return row ? row->convertToWin : nullptr;
}

const ByteTable *ConversionTable(TConversion convert) {
    if (!convert)
        return nullptr;
    for (const TCodePageInfo &row : rows()) {
        if (row.convertToWin == convert)
            return row.toWinTable;
        if (row.convertFromWin == convert)
            return row.fromWinTable;
    }
    return nullptr;
}
