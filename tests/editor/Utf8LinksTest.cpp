/*
 * Checks where link detection starts and ends a link in UTF-8 text, by running a table of texts
 * through findLinks and comparing the bytes found, then one Windows-1251 text for its own no-break
 * space.
 */
#include "editor/LinkDetect.h"

#include <gtest/gtest.h>

#include <string>

TEST(Utf8Links, EndOnlyBetweenCharactersAndAfterNoLetterOfAnyScript) {
    const struct {
        const char *name;
        std::string text;
        std::string link; // empty: none
    } cases[] = {
        {"a Cyrillic host and path", "см. http://пример.рф/путь, дальше", "http://пример.рф/путь"},
        {"ends at a no-break space, whole", "http://a.b/c\u00A0d", "http://a.b/c"},
        {"ends at an ideographic space", "http://a.b/c\u3000d", "http://a.b/c"},
        {"an arrow stays inside", "http://a.b/→x y", "http://a.b/→x"},
        {"after a Cyrillic letter no link starts", "яhttp://a.b/c", ""},
        {"after an accented letter no link starts", "éhttp://a.b/c", ""},
        {"after an emoji one starts", "😀http://a.b/c", "http://a.b/c"},
        {"a stray byte stays inside", "http://a.b/\xFFz q", "http://a.b/\xFFz"},
    };
    for (const auto &c : cases) {
        const auto links = findLinks(c.text, true, TextEncoding::Utf8);
        if (c.link.empty()) {
            EXPECT_TRUE(links.empty()) << c.name;
            continue;
        }
        // Stops the test here unless there is exactly one link, since links[0] is read next.
        ASSERT_EQ(links.size(), 1u) << c.name;
        // Start and length count bytes, not characters: after the four-byte emoji the link starts
        // at 4.
        EXPECT_EQ(c.text.substr(size_t(links[0].start), size_t(links[0].length)), c.link) << c.name;
    }
    // Windows-1251 as before: 0xA0 is its no-break space.
    const auto win = findLinks("http://a.b/c\xA0" "d");
    ASSERT_EQ(win.size(), 1u);
    // The link is the 12 bytes before 0xA0, which is left out.
    EXPECT_EQ(win[0].length, 12);
}
