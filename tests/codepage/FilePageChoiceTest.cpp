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
