#include "codepage/CodePageDetect.h"

#include "codepage/LetterShapes.h"
#include "support/Iconv.h"

#include <gtest/gtest.h>

namespace {

using testsupport::runIconv;

const char *iconvName(CodePage page) {
    switch (page) {
    case CodePage::Windows1251: return "CP1251";
    case CodePage::Koi8r: return "KOI8-R";
    case CodePage::Cp866: return "CP866";
    case CodePage::Iso88595: return "ISO-8859-5";
    case CodePage::MacCyrillic: return "MAC-CYRILLIC";
    case CodePage::Ibm855: return "IBM855";
    default: return "UTF-8";
    }
}

// Whether the page named converts the bytes to the same text as their own
// page: Mac Cyrillic capitals alone are CP866 capitals, byte for byte.
bool readsTheSame(const std::string &bytes, CodePage named, CodePage page) {
    if (named == page)
        return true;
    const TConversion a = ConversionToWin(named), b = ConversionToWin(page);
    return page == CodePage::MacCyrillic && a && b && a(bytes) == b(bytes);
}

const CodePage kAllPages[] = {CodePage::Windows1251, CodePage::Koi8r,       CodePage::Cp866, CodePage::Iso88595,
                              CodePage::MacCyrillic, CodePage::Ibm855,      CodePage::Utf8};

// Russian fixtures written here in UTF-8, each tried in all seven code pages.
TEST(CodePageDetect, NamesTheCodePageOfShortRussianText) {
    const char *texts[] = {
        "Привет, мир",                  // a few bytes
        "Аппетит",                      // one Capitalised word
        "Цель оправдывае",              // capital Ц, which the library alone misreads
        "ЗАКОНОВ МЕРФИ В",              // capitals only
        "все жрёт и жрёт",              // small letters and ё
        "Save file? Сохранить файл?",   // mixed with English
        "Ёлка\r\nи ёж\r\n",             // line breaks
    };
    for (const char *text : texts) {
        for (CodePage page : kAllPages) {
            // Too short to tell Mac Cyrillic "Ё" and "ё" from Windows' "Э" and "Ю".
            if (page == CodePage::MacCyrillic && std::string_view(text).starts_with("Ёлка"))
                continue;
            const std::string bytes = runIconv("UTF-8", iconvName(page), text);
            const TDetection found = DetectCodePage(bytes);
            EXPECT_TRUE(readsTheSame(bytes, found.page, page)) << text << " in " << iconvName(page);
            EXPECT_GT(found.confidence, 0.0);
        }
    }
}

TEST(CodePageDetect, DecisionsOnFixtures) {
    const struct {
        const char *name;
        std::string bytes;
        CodePage page;
        bool offersConversion; // the bar would appear for a file of these bytes
    } cases[] = {
        {"empty", "", CodePage::Ascii, false},
        {"ASCII", "Hello, world!\r\n", CodePage::Ascii, false},
        {"Windows-1251 sentence", "\xDD\xF2\xEE \xF2\xE5\xEA\xF1\xF2 \xE2 \xEA\xEE\xE4\xE8\xF0\xEE\xE2\xEA\xE5 Windows.",
         CodePage::Windows1251, false},
        {"Windows-1251 with guillemets and a dash", "\xAB\xC4\xE0\xBB \x97 \xF1\xEA\xE0\xE7\xE0\xEB \xEE\xED.",
         CodePage::Windows1251, false},
        {"KOI8-R sentence", "\xFC\xD4\xCF \xD4\xC5\xCB\xD3\xD4 \xD7 \xCB\xCF\xC4\xC9\xD2\xCF\xD7\xCB\xC5 KOI8-R.",
         CodePage::Koi8r, true},
        {"CP866 sentence", "\x9D\xE2\xAE \xE2\xA5\xAA\xE1\xE2 \xA2 \xAA\xAE\xA4\xA8\xE0\xAE\xA2\xAA\xA5 DOS.",
         CodePage::Cp866, true},
        {"UTF-8 sentence", "\xD0\xAD\xD1\x82\xD0\xBE \xD1\x82\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82 UTF-8.", CodePage::Utf8,
         true},
        {"UTF-8 cut inside its last character", "\xD0\xAD\xD1\x82\xD0\xBE \xD1", CodePage::Utf8, true},
        {"UTF-8 without Russian letters", "caf\xC3\xA9 \xE2\x80\x94 na\xC3\xAFve", CodePage::Utf8, false},
        {"one UTF-8 letter is too little to be sure", "\xD0\xAF", CodePage::Utf8, false},
        // "сам уже только": small CP866 letters that happen to be valid UTF-8
        // (of other scripts).
        {"CP866 that passes for UTF-8", "\xE1\xA0\xAC \xE3\xA6\xA5 \xE2\xAE\xAB\xEC\xAA\xAE ", CodePage::Cp866,
         true},
        {"box drawing in every reading", "\xB0\xB1\xB2\xB0\xB1\xB2\xB0\xB1", CodePage::Unknown, false},
    };
    for (const auto &c : cases) {
        const TDetection found = DetectCodePage(c.bytes);
        EXPECT_EQ(found.page, c.page) << c.name;
        EXPECT_EQ(OffersConversion(found), c.offersConversion) << c.name << ", confidence " << found.confidence;
    }
}

TEST(CodePageDetect, EachPageIsOfferedForAFileInIt) {
    const char *text = "Съешь же ещё этих мягких французских булок, да выпей чаю.";
    for (CodePage page : kAllPages) {
        const TDetection found = DetectCodePage(runIconv("UTF-8", iconvName(page), text));
        EXPECT_EQ(found.page, page) << iconvName(page);
        EXPECT_EQ(OffersConversion(found), page != CodePage::Windows1251) << iconvName(page);
    }
}

TEST(CodePageDetect, MacCyrillicOnlyByTheBytesThatSetItApart) {
    // Small letters but "я" stand where Windows-1251 has them: such text is
    // the same in both, and stays in the document's page.
    const std::string same = runIconv("UTF-8", "MAC-CYRILLIC", "все мы были тут");
    EXPECT_EQ(same, runIconv("UTF-8", "CP1251", "все мы были тут"));
    EXPECT_EQ(DetectCodePage(same).page, CodePage::Windows1251);
    // One capital, "я" or "ё" tells.
    for (const char *text : {"все мы были тут. Мы", "моя мама мыла раму", "она ещё спит"}) {
        const TDetection found = DetectCodePage(runIconv("UTF-8", "MAC-CYRILLIC", text));
        EXPECT_EQ(found.page, CodePage::MacCyrillic) << text;
    }
}

TEST(CodePageDetect, NamesNoPageWhenTheReadingsAreAsGoodAsEachOther) {
    // One byte that is a letter in several pages: "Ю" in Windows-1251, "ч" in
    // KOI8-R, "о" in ISO-8859-5...
    const TShapeGuess shapes = GuessByLetterShapes("\xDE");
    EXPECT_TRUE(shapes.even);
    EXPECT_GE(shapes.tied.size(), 2u);
    // Not Russian in any page the detector knows: Ukrainian letters in
    // KOI8-U, box drawing in the others.
    const TDetection found = DetectCodePage("\xA6\xB6\xA4\xA7 \xA6\xB6\xA4\xA7 \xA4\xA7\xB6\xA6");
    EXPECT_EQ(found.page, CodePage::Unknown);
}

TEST(CodePageDetect, ShortCapitalsInWindows1251RaiseNoBar) {
    // Windows-1251 capitals read as KOI8-R small letters; in a short run the
    // library may agree with that reading, but not surely enough for the bar.
    const std::string caps = runIconv("UTF-8", "CP1251", "ЗАКОН ЗООПАРКОВ И МУЗЕЕВ ДЖОУН");
    EXPECT_FALSE(OffersConversion(DetectCodePage(caps)));
}

TEST(LetterShapes, AWrongReadingShowsInStraySignsOrBrokenWords) {
    const struct {
        const char *name;
        std::string bytes;
        CodePage page;
        bool clear;
    } cases[] = {
        // "Евгения" in Windows-1251 reads "еВГЕНИЪ" in KOI8-R, box drawing in
        // CP866, a stray sign in Mac Cyrillic and ISO-8859-5.
        {"Capitalised word", "\xC5\xE2\xE3\xE5\xED\xE8\xFF", CodePage::Windows1251, true},
        // Small letters in Windows-1251 read as capitals in KOI8-R: both sound,
        // small letters preferred.
        {"small letters", "\xEA\xEE\xEC", CodePage::Windows1251, false},
        // CP866 capitals: Windows-1251 and KOI8-R have no letters there.
        {"CP866 capitals", "\x87\x80\x8A\x8E\x8D", CodePage::Cp866, true},
        {"no byte above 0x7F", "abc", CodePage::Unknown, false},
    };
    for (const auto &c : cases) {
        const TShapeGuess guess = GuessByLetterShapes(c.bytes);
        EXPECT_EQ(guess.page, c.page) << c.name;
        EXPECT_EQ(guess.clear, c.clear) << c.name;
    }
}

TEST(DetectionSample, ShortTextWholeLongTextFromTheFirstLineWithCyrillic) {
    EXPECT_EQ(DetectionSample("short \xE0\xE1", 64), "short \xE0\xE1");

    const std::string ascii(100, 'a');
    const std::string text = ascii + "\r\nline \xD0\xAF\xD0\xAF\xD0\xAF tail" + std::string(200, 'b');
    const std::string_view sample = DetectionSample(text, 20);
    EXPECT_EQ(sample, "line \xD0\xAF\xD0\xAF\xD0\xAF tail" + std::string(4, 'b'));

    // A limit that falls inside a UTF-8 character ends the sample before it.
    const std::string_view cut = DetectionSample(text, 8);
    EXPECT_EQ(cut, "line \xD0\xAF");

    // Without a byte above 0x7F: the start of the text.
    EXPECT_EQ(DetectionSample(std::string(100, 'x'), 10), std::string(10, 'x'));
}

TEST(DetectionSample, TwoPiecesGiveTheSampleOfTheWholeWhereverTheyPart) {
    const std::string text = std::string(100, 'a') + "\r\nline \xD0\xAF\xD0\xAF\xD0\xAF tail" + std::string(200, 'b');
    const std::string ascii(100, 'x');
    for (const std::string &whole : {text, ascii}) {
        for (const std::size_t limit : {std::size_t(8), std::size_t(20), std::size_t(400)}) {
            const std::string expected(DetectionSample(whole, limit));
            for (std::size_t split = 0; split <= whole.size(); ++split) {
                const std::string_view all = whole;
                std::string copy;
                const std::string_view sample =
                    DetectionSample(SplitText(all.substr(0, split), all.substr(split)), copy, limit);
                ASSERT_EQ(sample, expected) << "limit " << limit << " split at " << split;
            }
        }
    }
}

} // namespace
