// What the open and Edit > Convert > Detect make of short texts, of text in
// other languages, and of whole files: the claims of bench/detect, on small
// fixed samples.

#include "codepage/CodePageDetect.h"
#include "codepage/FilePageChoice.h"
#include "support/Iconv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::runIconv;

// The page the open reads the bytes in.
CodePage openedIn(const std::string &bytes) { return CodePageOf(PageToTry(bytes, nullptr, true)); }

bool cyrillicButWindows(CodePage page) {
    return page == CodePage::Koi8r || page == CodePage::Cp866 || page == CodePage::Iso88595 ||
           page == CodePage::MacCyrillic || page == CodePage::Ibm855 || page == CodePage::Utf8;
}

// A one-line note of 8 to 15 letters in KOI8-R: small letters read as
// capitals in Windows-1251, so the shapes alone cannot choose; the library
// and the letter pairs together can.
TEST(Recognition, ShortKoi8rNotesOpenInKoi8r) {
    for (const char *note : {"привет мир", "купи хлеба", "позвони маме", "встреча завтра", "ключ под ковриком"}) {
        SCOPED_TRACE(note);
        const std::string bytes = runIconv("UTF-8", "KOI8-R", note);
        EXPECT_EQ(openedIn(bytes), CodePage::Koi8r);
        EXPECT_EQ(RecognisePage(bytes).page, CodePage::Koi8r);
        // The same words in Windows-1251 stay there.
        const std::string win = runIconv("UTF-8", "CP1251", note);
        EXPECT_EQ(openedIn(win), CodePage::Windows1251);
        EXPECT_EQ(RecognisePage(win).page, CodePage::Windows1251);
    }
}

// The open and Detect make one decision: Detect names a page exactly when
// the open reads the bytes in it, and says it cannot tell where the open
// keeps Windows-1251 for want of a sure answer.
TEST(Recognition, OpenAndDetectAgree) {
    const char *texts[] = {"привет мир", "ВТОРОЙ З", "Л. Н.", "все жрёт и жрёт", "Цель оправдывае", "да"};
    const char *pages[] = {"CP1251", "KOI8-R", "CP866", "ISO-8859-5", "MAC-CYRILLIC", "IBM855"};
    for (const char *text : texts)
        for (const char *page : pages) {
            SCOPED_TRACE(std::string(text) + " in " + page);
            const std::string bytes = runIconv("UTF-8", page, text);
            const TDetection sure = RecognisePage(bytes);
            const CodePage opened = openedIn(bytes);
            if (opened != CodePage::Windows1251)
                EXPECT_EQ(sure.page, opened);
            else
                EXPECT_TRUE(sure.page == CodePage::Windows1251 || sure.page == CodePage::Unknown ||
                            sure.page == CodePage::Ascii)
                    << CodePageName(sure.page);
        }
}

// Ukrainian and Belarusian text in Windows-1251 is read as it is: its і, ї,
// є, ґ and ў are letters, not Russian gone wrong.
TEST(Recognition, UkrainianAndBelarusianStayInWindows1251) {
    const char *texts[] = {
        "Це перевірка і нічого більше",    // Ukrainian
        "їжак",                              // one word with ї
        "щоб перезаписати його і запам'ятати",
        "завдань і переконайтеся, що для",
        "Ґанок і подвір'я",
        "Гэта праверка і нічога больш",     // Belarusian
        "Беларуская мова і ўсё",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        const std::string bytes = runIconv("UTF-8", "CP1251", text);
        EXPECT_FALSE(cyrillicButWindows(openedIn(bytes)));
        EXPECT_FALSE(cyrillicButWindows(RecognisePage(bytes).page)) << CodePageName(RecognisePage(bytes).page);
    }
}

// Western text is named no Cyrillic page: its accents would become
// Cyrillic letters.
TEST(Recognition, WesternTextIsNeverTakenForACyrillicPage) {
    const char *texts[] = {"les numéros", "» valeur", "Mädchen für alles", "À bientôt, chère amie",
                           "Größe: 5 €", "« Où est-il ? »", "façade"};
    for (const char *page : {"CP1252", "ISO-8859-1"})
        for (const char *text : texts) {
            bool ok = true;
            const std::string bytes = runIconv("UTF-8", page, text, &ok);
            if (!ok)
                continue; // "€" is not in ISO-8859-1
            SCOPED_TRACE(std::string(text) + " in " + page);
            EXPECT_FALSE(cyrillicButWindows(openedIn(bytes)));
            EXPECT_FALSE(cyrillicButWindows(RecognisePage(bytes).page)) << CodePageName(RecognisePage(bytes).page);
        }
}

// A whole file in a page is recognised though a word or two in it is of
// mixed case, as real text has ("вЗАГСе", "МГУшный"): a slip in a thousand
// letters does not make the right reading look wrong.
TEST(Recognition, AWholeFileIsNotUndoneByAFewOddWords) {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "Однажды весной, в час небывало жаркого заката, в Москве появились два гражданина.\n";
    text += "Они поженились вЗАГСе, а потом МГУшный приятель сказал тост.\n";
    for (const char *page : {"IBM855", "KOI8-R", "CP866", "ISO-8859-5", "MAC-CYRILLIC"}) {
        SCOPED_TRACE(page);
        const std::string bytes = runIconv("UTF-8", page, text);
        const CodePage opened = openedIn(bytes);
        EXPECT_NE(opened, CodePage::Windows1251);
        EXPECT_EQ(RecognisePage(bytes).page, opened);
    }
}

// A short UTF-8 text opens as UTF-8 even where the repair search, looking at
// a few letters, finds another chain to read them by.
TEST(Recognition, ShortUtf8OpensAsUtf8) {
    for (const char *text : {"ВТОРОЙ З", "Майя Чет", "не пойму", "для ФАЙЛ"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(openedIn(text), CodePage::Utf8);
        EXPECT_EQ(JudgeOpen(text).what, TOpenVerdict::What::Recognised);
    }
}

} // namespace
