#include "codepage/Convert.h"
#include "codepage/FilePageChoice.h"

#include <gtest/gtest.h>

namespace {

// Enough Russian for the detector to be sure: "Привет, мир! Вторая строка."
const std::string kWin = "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0!\r\n\xC2\xF2\xEE\xF0\xE0\xFF \xF1\xF2\xF0\xEE\xEA\xE0.";

TEST(FilePageChoice, AChoiceWinsThenASureRecognitionThenWindows1251) {
    const TFileCodePage &koi = *FindFileCodePage("koi8-r");
    const TFileCodePage &dos = *FindFileCodePage("cp866");
    const std::string koiBytes = WinToKoi(kWin);
    EXPECT_EQ(&PageToTry(koiBytes, &dos, true), &dos);
    EXPECT_EQ(&PageToTry(koiBytes, nullptr, true), &koi);
    EXPECT_EQ(&PageToTry(koiBytes, nullptr, false), &Windows1251Page());
    EXPECT_EQ(&PageToTry(kWin, nullptr, true), &Windows1251Page());
    EXPECT_EQ(&PageToTry("plain English", nullptr, true), &Windows1251Page());
    EXPECT_EQ(&PageToTry("", nullptr, true), &Windows1251Page());
    // Windows-1251 text read as KOI8-R and kept so looks like KOI8-R to the
    // detector; the repair search knows it for what it is.
    EXPECT_EQ(&PageToTry(KoiToWin(kWin + " \xC4\xEE\xEC \xE8 \xF1\xE0\xE4."), nullptr, true), &Windows1251Page());
}

TEST(FilePageChoice, EveryRussianPageOfTheDetectorHasAFilePageAndBack) {
    for (CodePage page : {CodePage::Koi8r, CodePage::Cp866, CodePage::Utf8, CodePage::Iso88595, CodePage::MacCyrillic,
                          CodePage::Ibm855}) {
        const TFileCodePage *file = FilePageOf(page);
        ASSERT_NE(file, nullptr) << CodePageName(page);
        EXPECT_EQ(CodePageOf(*file), page);
    }
    for (CodePage page : {CodePage::Windows1251, CodePage::Ascii, CodePage::Unknown, CodePage::Windows1252})
        EXPECT_EQ(FilePageOf(page), nullptr) << CodePageName(page);
    EXPECT_EQ(CodePageOf(*FindFileCodePage("utf-8-bom")), CodePage::Utf8);
}

} // namespace

// The census the read takes changes no page the bytes alone would be tried
// in: it only spares plain ASCII the search for a byte above 0x7F.
TEST(FilePageChoice, TheReadsCensusChangesNoChoice) {
    std::string longAscii, longUtf8;
    while (longAscii.size() < 100000)
        longAscii += "Plain English, line after line.\r\n";
    while (longUtf8.size() < 100000)
        longUtf8 += "Plain English, line after line.\r\n";
    longUtf8 += "\xD0\x94\xD0\xB0"; // "Да" far past the start
    const std::string texts[] = {
        "",
        "plain English",
        longAscii,
        longUtf8,
        WinToKoi(kWin),
        kWin,
        "\xEF\xBB\xBF" "plain English",
        std::string("\xFF\xFE" "a\0b\0", 6),
        "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xFF", // "Привет" and a stray byte
    };
    for (const std::string &text : texts) {
        const TUtf8Census census = CensusOf(text);
        for (const bool recognise : {false, true})
            EXPECT_EQ(&PageToTry(text, nullptr, recognise, &census), &PageToTry(text, nullptr, recognise))
                << testing::PrintToString(text.substr(0, 40)) << (recognise ? ", recognised" : "");
    }
}
