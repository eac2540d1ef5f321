// The list of code pages: each row's names, conversions and tables belong to
// one page, checked against the system's iconv and against each other.

#include "codepage/CodePage.h"
#include "codepage/Cp1251.h"
#include "codepage/FileCodePage.h"
#include "support/Iconv.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using testsupport::iconvEachByte;
using testsupport::runIconv;

// The 66 Russian letters, Yo and yo among them, as Windows-1251 bytes.
std::vector<int> russianLetters() {
    std::vector<int> bytes{0xA8, 0xB8};
    for (int b = 0xC0; b <= 0xFF; ++b)
        bytes.push_back(b);
    return bytes;
}

bool isRussianLetter(char16_t c) { return (c >= 0x0410 && c <= 0x044F) || c == 0x0401 || c == 0x0451; }

std::string allBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

// Every page the detector or the repair names has a row, found by its name
// and, for a file page, by its key; no two rows share a key.
TEST(CodePageList, EveryPageHasARowAndEveryKeyOne) {
    for (CodePage page : {CodePage::Ascii, CodePage::Windows1251, CodePage::Koi8r, CodePage::Cp866, CodePage::Utf8,
                          CodePage::Iso88595, CodePage::MacCyrillic, CodePage::Ibm855, CodePage::Windows1252,
                          CodePage::Latin1}) {
        const TCodePageInfo *row = FindCodePage(page);
        ASSERT_NE(row, nullptr) << int(page);
        EXPECT_EQ(row->page, page);
        EXPECT_FALSE(row->name.empty());
    }
    EXPECT_EQ(FindCodePage(CodePage::Unknown), nullptr);
    EXPECT_FALSE(FindCodePage(CodePage::Utf8)->byteOrderMark); // the detector's UTF-8 is the page without the mark

    std::set<std::string_view> keys;
    std::vector<std::string_view> fileKeys;
    for (const TCodePageInfo &row : CodePageList()) {
        if (row.key.empty())
            continue;
        EXPECT_TRUE(keys.insert(row.key).second) << row.key;
        EXPECT_EQ(FindCodePage(row.key), &row);
        fileKeys.push_back(row.key);
    }
    std::vector<std::string_view> filePages;
    for (const TFileCodePage *page : FileCodePages())
        filePages.push_back(page->key);
    EXPECT_EQ(filePages, fileKeys); // the file pages are the list's rows with a key, in its order
    EXPECT_EQ(FindCodePage(std::string_view()), nullptr);
    EXPECT_EQ(FindCodePage("koi8r"), nullptr);
}

// A row's conversions are the byte tables it names, and the table behind
// each conversion is found again from the conversion alone (the editor
// converts a whole text through it in place).
TEST(CodePageList, ConversionsRunThroughTheirRowsTables) {
    const std::string bytes = allBytes();
    int oneByte = 0;
    for (const TCodePageInfo &row : CodePageList()) {
        SCOPED_TRACE(std::string(row.name));
        if (!row.toWinTable) {
            EXPECT_EQ(row.fromWinTable, nullptr);
            EXPECT_EQ(ConversionTable(row.convertToWin), nullptr);
            continue;
        }
        ++oneByte;
        ASSERT_NE(row.fromWinTable, nullptr);
        ASSERT_NE(row.convertToWin, nullptr);
        ASSERT_NE(row.convertFromWin, nullptr);
        const std::string toWin = row.convertToWin(bytes), fromWin = row.convertFromWin(bytes);
        for (int b = 0; b < 256; ++b) {
            EXPECT_EQ(static_cast<unsigned char>(toWin[b]), (*row.toWinTable)[b]) << b;
            EXPECT_EQ(static_cast<unsigned char>(fromWin[b]), (*row.fromWinTable)[b]) << b;
        }
        EXPECT_EQ(ConversionTable(row.convertToWin), row.toWinTable);
        EXPECT_EQ(ConversionTable(row.convertFromWin), row.fromWinTable);
        EXPECT_EQ(ConversionToWin(row.page), row.convertToWin);
    }
    EXPECT_EQ(oneByte, 5); // DOS, KOI8-R and the three added since
    EXPECT_EQ(ConversionTable(nullptr), nullptr);
}

// The name a row gives the code-page library is iconv's name for the same
// page: the Russian letters go where the row's table puts them.
TEST(CodePageList, TheLibrarysNamesAreThoseOfTheRowsPages) {
    const std::vector<int> letters = russianLetters();
    int named = 0;
    for (const TCodePageInfo &row : CodePageList()) {
        if (row.libraryName.empty())
            continue;
        SCOPED_TRACE(std::string(row.name));
        ++named;
        const std::string name(row.libraryName);
        if (row.page == CodePage::Ascii) {
            bool ok = false;
            EXPECT_EQ(runIconv(name, "UTF-8", "plain", &ok), "plain");
            EXPECT_TRUE(ok);
            continue;
        }
        if (row.kind == FilePageKind::Utf8) {
            std::string win;
            for (int b : letters)
                win += static_cast<char>(b);
            EXPECT_EQ(runIconv("CP1251", name, win), row.convertFromWin(win));
            continue;
        }
        const std::vector<std::string> images = iconvEachByte("CP1251", name, letters);
        for (std::size_t i = 0; i < letters.size(); ++i) {
            ASSERT_EQ(images[i].size(), 1u) << letters[i];
            const int expected = row.fromWinTable ? (*row.fromWinTable)[letters[i]] : letters[i];
            EXPECT_EQ(static_cast<unsigned char>(images[i][0]), expected) << letters[i];
        }
    }
    EXPECT_EQ(named, 7); // ASCII and all the detector's pages but IBM855, which the library does not know
}

// A row's published characters and its table to Windows-1251 agree on the
// Russian letters: both are the same page's.
TEST(CodePageList, PublishedCharactersAreTheRowsPage) {
    const char16_t *windows = cp1251::unicodeTable();
    int withCharacters = 0;
    for (const TCodePageInfo &row : CodePageList()) {
        if (!row.characters)
            continue;
        SCOPED_TRACE(std::string(row.name));
        ++withCharacters;
        int letters = 0;
        for (int b = 0; b < 256; ++b) {
            const char16_t c = row.characters[b];
            if (!isRussianLetter(c))
                continue;
            ++letters;
            const int win = row.toWinTable ? (*row.toWinTable)[b] : b;
            EXPECT_EQ(windows[win], c) << b;
        }
        // The Western pages have no Russian letter; the Cyrillic ones all 66.
        const bool western = row.page == CodePage::Windows1252 || row.page == CodePage::Latin1;
        EXPECT_EQ(letters, western ? 0 : 66);
    }
    EXPECT_EQ(withCharacters, 5); // what the repair reads through: Windows-1251, DOS, KOI8-R and the Western two
}

} // namespace
