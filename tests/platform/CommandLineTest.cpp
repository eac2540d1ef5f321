#include "platform/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, DocumentFromTheRawLine) {
    struct Case {
        QString line;
        int count;
        QString document;
    };
    const Case cases[] = {
        // Quoted program, quoted document with blanks: the quotes go.
        {R"("/opt/q/quillery" "/home/u/my doc.txt")", 1, "/home/u/my doc.txt"},
        // Unquoted program and a relative name: taken as it stands.
        {"quillery doc.txt", 1, "doc.txt"},
        // Two names form one path with the blank between them.
        {"quillery a.txt b.txt", 2, "a.txt b.txt"},
        // Two quoted names keep the inner quotes.
        {R"(quillery "a b.txt" "c d.txt")", 2, R"(a b.txt" "c d.txt)"},
        // An unquoted program path with a blank ends at that blank.
        {"/opt/my prog/quillery doc.txt", 2, "prog/quillery doc.txt"},
        // Only the program: nothing.
        {"quillery", 0, ""},
        {R"("/opt/my prog/quillery")", 0, ""},
        {"quillery    ", 0, ""},
        // A tab is a separator for the count but not for the program's end:
        // everything is stripped away, so nothing opens.
        {"quillery\tdoc.txt", 1, ""},
        // Counting ends at the first empty argument.
        {R"(quillery "")", 0, ""},
        {R"(quillery "" doc.txt)", 0, ""},
        // Blanks and quotes go from both ends, nothing else.
        {R"(quillery   "  spaced name.txt  "  )", 1, "spaced name.txt"},
        {R"(quillery "unclosed.txt)", 1, "unclosed.txt"},
        {"quillery a\"b.txt", 1, "a\"b.txt"},
        // The quoted program runs straight into more text: one argument.
        {R"("/opt/q/quillery"doc.txt)", 0, ""},
        {"", 0, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ParamCount(c.line), c.count) << c.line.toStdString();
        EXPECT_EQ(CommandLineDocument(c.line), c.document) << c.line.toStdString();
    }
}

TEST(CommandLine, RebuiltFromArguments) {
    struct Case {
        QStringList arguments;
        QString line;
        QString document;
    };
    const Case cases[] = {
        {{"/opt/my prog/quillery", "/home/u/my doc.txt"},
         R"("/opt/my prog/quillery" "/home/u/my doc.txt")",
         "/home/u/my doc.txt"},
        {{"./quillery", "doc.txt"}, "./quillery doc.txt", "doc.txt"},
        {{"./quillery"}, "./quillery", ""},
        {{"./quillery", ""}, R"(./quillery "")", ""},
        {{"quillery", "a.txt", "b.txt"}, "quillery a.txt b.txt", "a.txt b.txt"},
        {{"quillery", "\u0434\u043E\u043A.txt"}, "quillery \u0434\u043E\u043A.txt", "\u0434\u043E\u043A.txt"},
        {{"quillery", "a\tb.txt"}, "quillery \"a\tb.txt\"", "a\tb.txt"},
        {{"/opt/my prog/quillery", "a b", "c"}, R"("/opt/my prog/quillery" "a b" c)", R"(a b" c)"},
    };
    for (const Case &c : cases) {
        const QString line = RawCommandLine(c.arguments);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(CommandLineDocument(line), c.document) << line.toStdString();
    }
}
