/*
 * Checks the wording built for the user about code pages: the sentence that tells how a text was
 * garbled, and the names shown for pages. The sentence is made in two stages, StoryOf turning
 * repair steps into a story and DescribeGarble putting it into words. The phrases and some of the
 * page names come from a TUiStrings, which holds English until set replaces an entry. No window is
 * needed.
 */
#include "convert/ConvertTexts.h"

#include <gtest/gtest.h>

namespace {

using P = CodePage;

TEST(ConvertTexts, TellsHowTheTextWasGarbled) {
    const TUiStrings strings;
    const struct {
        // Steps are in the order of the repair and the sentence in the order of the damage, so the
        // first step is told last. {Utf8, Windows1252} means decoding UTF-8 and writing
        // Windows-1252, which undoes "read as Windows-1252 and saved as UTF-8". In the case of
        // three steps the last one, UTF-8 to Windows-1251, is no misreading: it gives the opening
        // "Text in UTF-8".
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

TEST(ConvertTexts, ALanguageMayPutACommaBeforeTheFirstReading) {
    TUiStrings strings;
    // A phrase that starts with a comma must join the page name without a space, giving
    // "Windows-1251, read as".
    ASSERT_TRUE(strings.set("that was read as", ", read as"));
    ASSERT_TRUE(strings.set("then read as", "then as"));
    // Told backwards: the Windows-1252 reading undone by the second step happened first, and the
    // Windows-1251 one takes the "then" phrase.
    const std::vector<TRecodeStep> twice = {{P::Utf8, P::Windows1251}, {P::Utf8, P::Windows1252}};
    EXPECT_EQ(DescribeGarble(strings, StoryOf(twice)).toStdString(),
              "Text in Windows-1251, read as Windows-1252 and saved as UTF-8, then as Windows-1251 and saved as UTF-8");
    // Setting the key again replaces the phrase. Without the comma the space before it is back.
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
    // The value is given in Windows-1251 bytes, as EA for "к", and must come out as Unicode.
    ASSERT_TRUE(strings.set("mac cyrillic", "Mac (\xEA\xE8\xF0\xE8\xEB\xEB\xE8\xF6\xE0)"));
    EXPECT_EQ(ShownPageName(strings, P::MacCyrillic), QStringLiteral("Mac (кириллица)"));
}

} // namespace

// Every name the window shows for a code page: the detector's pages (in the
// messages of Detect and the repair) and the file pages (the menus, the
// status bar and the code-page bar), as built in and as a language file
// renames the four it may rename.
TEST(ConvertTexts, EveryPageIsNamedAsTheWindowShowsIt) {
    // The detector's pages. Unknown has a name too, so a message can be put together for it.
    const struct {
        CodePage page;
        const char *name;
    } pages[] = {
        {P::Ascii, "ASCII"},         {P::Windows1251, "Windows-1251"}, {P::Koi8r, "KOI8-R"},
        {P::Cp866, "DOS (CP866)"},   {P::Utf8, "UTF-8"},               {P::Unknown, "?"},
        {P::Iso88595, "ISO-8859-5"}, {P::MacCyrillic, "Mac Cyrillic"}, {P::Ibm855, "IBM855"},
        {P::Windows1252, "Windows-1252"}, {P::Latin1, "ISO-8859-1"},
    };
    // In the order of FileCodePages, as the loops below match the two by index.
    const struct {
        const char *key;
        const char *name;
        const char *renamed; // under the language below
    } files[] = {
        {"windows-1251", "Windows-1251", "Windows-1251"},
        {"cp866", "DOS (CP866)", "DOS (CP866)"},
        {"koi8-r", "KOI8-R", "KOI8-R"},
        {"utf-8", "UTF-8", "UTF-8"},
        {"utf-8-bom", "UTF-8 with BOM", "UTF-8 (BOM)"},
        {"iso-8859-5", "ISO-8859-5", "ISO"},
        {"mac-cyrillic", "Mac Cyrillic", "Mac"},
        {"ibm855", "IBM855", "DOS 855"},
        {"utf-16le", "UTF-16 LE", "UTF-16 LE"},
        {"utf-16be", "UTF-16 BE", "UTF-16 BE"},
    };
    TUiStrings strings;
    for (const auto &p : pages)
        EXPECT_EQ(ShownPageName(strings, p.page).toStdString(), p.name);
    // Stops the test when the lengths differ, since the loops would otherwise index past the end
    // of the shorter list.
    ASSERT_EQ(FileCodePages().size(), std::size(files));
    for (std::size_t i = 0; i < std::size(files); ++i) {
        EXPECT_EQ(FileCodePages()[i]->key, files[i].key);
        EXPECT_EQ(FilePageName(strings, *FileCodePages()[i]).toStdString(), files[i].name);
    }

    ASSERT_TRUE(strings.set("iso-8859-5", "ISO"));
    ASSERT_TRUE(strings.set("mac cyrillic", "Mac"));
    ASSERT_TRUE(strings.set("ibm855", "DOS 855"));
    // The language key is "utf-8 bom" with a space, while the page's own key has a hyphen there.
    ASSERT_TRUE(strings.set("utf-8 bom", "UTF-8 (BOM)"));
    for (std::size_t i = 0; i < std::size(files); ++i)
        EXPECT_EQ(FilePageName(strings, *FileCodePages()[i]).toStdString(), files[i].renamed) << files[i].key;
    // The detector's names must follow the same three entries, so a renamed page reads alike in
    // messages and menus.
    EXPECT_EQ(ShownPageName(strings, P::Iso88595).toStdString(), "ISO");
    EXPECT_EQ(ShownPageName(strings, P::MacCyrillic).toStdString(), "Mac");
    EXPECT_EQ(ShownPageName(strings, P::Ibm855).toStdString(), "DOS 855");
    // UTF-8 as the detector names it is the page without the mark.
    EXPECT_EQ(ShownPageName(strings, P::Utf8).toStdString(), "UTF-8");
}
