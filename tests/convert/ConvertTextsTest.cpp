/*
 * Checks the sentences that tell a user how a text was garbled, and the shown names of code pages.
 * The repair's steps go through StoryOf, and DescribeGarble puts the result into words taken from
 * the interface strings, which a language may replace.
 */
#include "convert/ConvertTexts.h"

#include <gtest/gtest.h>

namespace {

using P = CodePage;

// Each step is a pair of from and to, in the order of the repair, so the story runs backwards
// through them. In the last case the final step gives the first misreading. Ending in Windows-1252
// means the text was Windows-1251 all along, since those are the bytes that were misread.
TEST(ConvertTexts, TellsHowTheTextWasGarbled) {
    const TUiStrings strings;
    const struct {
        std::vector<TRecodeStep> steps;
        const char *said;
    } cases[] = {
        {{{P::Utf8, P::Windows1252}}, "Text in Windows-1251 that was read as Windows-1252 and saved as UTF-8"},
        {{{P::Utf8, P::Windows1251}}, "Text in UTF-8 that was read as Windows-1251"},
        {{{P::Windows1251, P::Koi8r}}, "Text in Windows-1251 that was read as KOI8-R"},
        {{{P::Utf8, P::Koi8r}, {P::Utf8, P::Windows1251}}, "Text in UTF-8 that was read as KOI8-R and saved as UTF-8"},
        {{{P::Cp866, P::Windows1251}}, "Text in DOS (CP866) that was read as Windows-1251"},
        {{{P::Utf8, P::Windows1251}, {P::Utf8, P::Windows1252}, {P::Utf8, P::Windows1251}},
         "Text in UTF-8 that was read as Windows-1252 and saved as UTF-8, then read as Windows-1251 and saved as UTF-8"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DescribeGarble(strings, StoryOf(c.steps)).toStdString(), c.said);
}

// A phrase that starts with a comma is joined without a blank before it; the second half shows
// that one without a comma still gets its blank.
TEST(ConvertTexts, ALanguageMayPutACommaBeforeTheFirstReading) {
    TUiStrings strings;
    ASSERT_TRUE(strings.set("that was read as", ", read as"));
    ASSERT_TRUE(strings.set("then read as", "then as"));
    const std::vector<TRecodeStep> twice = {{P::Utf8, P::Windows1251}, {P::Utf8, P::Windows1252}};
    EXPECT_EQ(DescribeGarble(strings, StoryOf(twice)).toStdString(),
              "Text in Windows-1251, read as Windows-1252 and saved as UTF-8, then as Windows-1251 and saved as UTF-8");
    ASSERT_TRUE(strings.set("that was read as", "read as"));
    EXPECT_EQ(DescribeGarble(strings, StoryOf({{P::Cp866, P::Windows1251}})).toStdString(),
              "Text in DOS (CP866) read as Windows-1251");
}

TEST(ConvertTexts, NewerPagesAreNamedByTheLanguageFile) {
    TUiStrings strings;
    EXPECT_EQ(ShownPageName(strings, P::MacCyrillic), QStringLiteral("Mac Cyrillic"));
    EXPECT_EQ(ShownPageName(strings, P::Iso88595), QStringLiteral("ISO-8859-5"));
    EXPECT_EQ(ShownPageName(strings, P::Ibm855), QStringLiteral("IBM855"));
    EXPECT_EQ(ShownPageName(strings, P::Koi8r), QStringLiteral("KOI8-R"));
    // The key is in small letters though the built-in name has capitals. The value is given in
    // Windows-1251 bytes and must come out as Unicode.
    ASSERT_TRUE(strings.set("mac cyrillic", "Mac (\xEA\xE8\xF0\xE8\xEB\xEB\xE8\xF6\xE0)"));
    EXPECT_EQ(ShownPageName(strings, P::MacCyrillic), QStringLiteral("Mac (кириллица)"));
}

} // namespace
