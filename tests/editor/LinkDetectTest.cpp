#include "codepage/Cp1251.h"
#include "editor/LinkDetect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The texts of the links found, for readable failures.
std::vector<std::string> linksIn(const std::string &text, bool startsLine = true) {
    std::vector<std::string> out;
    for (const LinkSpan &link : findLinks(text, startsLine))
        out.push_back(text.substr(link.start, link.length));
    return out;
}

std::string cp(const char *utf8) { return cp1251::encode(QString::fromUtf8(utf8)); }

} // namespace

TEST(LinkDetect, OnlyTheFourSchemesAreLinks) {
    const struct {
        std::string text;
        std::vector<std::string> links;
    } cases[] = {
        {"see http://example.com now", {"http://example.com"}},
        {"HTTPS://Example.com/a?b=c&d=%20", {"HTTPS://Example.com/a?b=c&d=%20"}},
        {"ftp://ftp.example.org/pub/file.txt.", {"ftp://ftp.example.org/pub/file.txt"}},
        {"write: mailto:ivan@example.ru, please", {"mailto:ivan@example.ru"}},
        {"MailTo:a@b.c", {"MailTo:a@b.c"}},
        {"file:///etc/passwd", {}},
        {"javascript:alert(1)", {}},
        {"www.example.com", {}},
        {"news:comp.lang telnet://host gopher://x", {}},
        {"ftps://host sftp://host", {}},
        // A scheme with nothing after it is no address.
        {"http:// and mailto: and https://.", {}},
        // An address begins a word.
        {"xhttp://a.b", {}},
        {cp("яhttp://a.b"), {}},
        {"1.http://a.b", {"http://a.b"}},
        {"(see http://a.b/c).", {"http://a.b/c"}},
        {"http://a.b/x_(y) end", {"http://a.b/x_(y)"}},
        {"<http://a.b>", {"http://a.b"}},
        {"\"http://a.b\"", {"http://a.b"}},
        {"http://a.b\thttps://c.d", {"http://a.b", "https://c.d"}},
        {cp("http://пример.рф/путь?q=да"), {cp("http://пример.рф/путь?q=да")}},
        {cp("http://a.b\xC2\xA0rest"), {"http://a.b"}}, // a no-break space ends it
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(linksIn(c.text), c.links) << c.text;
}

TEST(LinkDetect, SpansIndexTheGivenText) {
    const std::vector<LinkSpan> expected = {{4, 10}, {19, 7}};
    EXPECT_EQ(findLinks("see http://a.b and ftp://c. "), expected);
}

TEST(LinkDetect, AWindowCutInsideAWordDoesNotStartALinkThere) {
    // The editor scans a window of a long line; its first characters may
    // be the tail of a word such as "xhttp://a.b".
    EXPECT_TRUE(linksIn("http://a.b", false).empty());
    EXPECT_EQ(linksIn("http://a.b http://c.d", false), std::vector<std::string>{"http://c.d"});
    EXPECT_EQ(linksIn(" http://a.b", false), std::vector<std::string>{"http://a.b"});
}
