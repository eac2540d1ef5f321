#include "text/TextDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LoadCase {
    const char *name;
    std::string bytes;
    LineBreak style;
    std::string text; // after conversion of mixed breaks
    int lines;
};

// Failures name the case, not its bytes.
void PrintTo(const LoadCase &c, std::ostream *os) { *os << c.name; }

class AdoptStyles : public ::testing::TestWithParam<LoadCase> {};

TEST_P(AdoptStyles, TakeTheFirstBreaksStyleAndConvertTheOthers) {
    TextDocument doc;
    doc.adopt(GetParam().bytes);
    EXPECT_EQ(doc.lineBreak(), GetParam().style);
    EXPECT_EQ(doc.text(), GetParam().text);
    EXPECT_EQ(doc.lineCount(), GetParam().lines);
    EXPECT_FALSE(doc.canUndo());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AdoptStyles,
    ::testing::Values(LoadCase{"CrLf", "a\r\nb\r\n", LineBreak::CrLf, "a\r\nb\r\n", 3},
                      LoadCase{"Lf", "a\nb", LineBreak::Lf, "a\nb", 2},
                      LoadCase{"Cr", "a\rb\r", LineBreak::Cr, "a\rb\r", 3},
                      LoadCase{"NoBreakIsCrLf", "abc", LineBreak::CrLf, "abc", 1},
                      LoadCase{"Empty", "", LineBreak::CrLf, "", 1},
                      LoadCase{"MixedFromCrLf", "a\r\nb\nc\rd\n\re", LineBreak::CrLf,
                               "a\r\nb\r\nc\r\nd\r\n\r\ne", 6},
                      LoadCase{"MixedFromLf", "a\nb\r\nc\r", LineBreak::Lf, "a\nb\nc\n", 4},
                      LoadCase{"MixedFromCr", "\ra\r\nb\n", LineBreak::Cr, "\ra\rb\r", 4},
                      LoadCase{"CrAtTheEndIsCr", "ab\r", LineBreak::Cr, "ab\r", 2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TextDocument, IncomingBreaksTakeTheDocumentsStyle) {
    TextDocument doc;
    doc.adopt("x\ny");
    const int n = doc.replace(1, 0, "1\r\n2\r3");
    EXPECT_EQ(n, 5);
    EXPECT_EQ(doc.text(), "x1\n2\n3\ny");
    EXPECT_EQ(doc.lineCount(), 4);
}

TEST(TextDocument, APositionNeverStandsInsideACrLf) {
    TextDocument doc;
    doc.adopt("ab\r\ncd");
    EXPECT_EQ(doc.clampPosition(3), 2);
    EXPECT_EQ(doc.clampPosition(4), 4);
    EXPECT_EQ(doc.clampPosition(-5), 0);
    EXPECT_EQ(doc.clampPosition(99), 6);
    // An edit that would start or end between CR and LF keeps the break whole.
    doc.replace(3, 0, "X");
    EXPECT_EQ(doc.text(), "abX\r\ncd");
    doc.replace(1, 3, "");
    EXPECT_EQ(doc.text(), "a\r\ncd");
}

TEST(TextDocument, ListenersHearEachEditOnce) {
    TextDocument doc;
    doc.adopt("l0\r\nl1\r\nl2\r\n");
    std::vector<TextChange> heard;
    const int id = doc.addListener([&heard](const TextChange &c) { heard.push_back(c); });
    doc.replace(5, 7, "A\r\nB\r\nC\r\nD"); // from inside line 1 to the start of line 3
    ASSERT_EQ(heard.size(), 1u);
    const TextChange &c = heard[0];
    EXPECT_EQ(c.position, 5);
    EXPECT_EQ(c.removed, 7);
    EXPECT_EQ(c.inserted, 10);
    EXPECT_EQ(c.firstLine, 1);
    EXPECT_EQ(c.linesRemoved, 2);
    EXPECT_EQ(c.linesAdded, 3);
    doc.undo();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].removed, 10);
    EXPECT_EQ(heard[1].linesAdded, 2);
    doc.removeListener(id);
    doc.replace(0, 0, "x");
    EXPECT_EQ(heard.size(), 2u);
}

TEST(TextDocument, AListenerMayRemoveItselfWhileHearing) {
    TextDocument doc;
    int calls = 0;
    int id = 0;
    id = doc.addListener([&](const TextChange &) {
        ++calls;
        doc.removeListener(id);
    });
    int others = 0;
    doc.addListener([&](const TextChange &) { ++others; });
    doc.replace(0, 0, "a");
    doc.replace(0, 0, "b");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(others, 2);
}

TEST(TextDocument, SettingTheStyleRewritesTheBreaksAndForgetsTheHistory) {
    TextDocument doc;
    doc.adopt("a\r\nb\r\n");
    doc.replace(0, 0, "z");
    doc.setModified(false);
    doc.setLineBreak(LineBreak::Lf);
    EXPECT_EQ(doc.text(), "za\nb\n");
    EXPECT_EQ(doc.lineStart(2), 5);
    EXPECT_FALSE(doc.canUndo());
    EXPECT_FALSE(doc.modified());
    doc.setLineBreak(LineBreak::Cr);
    EXPECT_EQ(doc.text(), "za\rb\r");
}

TEST(TextDocument, AnEmptyEditChangesNothing) {
    TextDocument doc;
    doc.adopt("abc");
    int heard = 0;
    doc.addListener([&heard](const TextChange &) { ++heard; });
    EXPECT_EQ(doc.replace(1, 0, ""), 0);
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(doc.modified());
    EXPECT_FALSE(doc.canUndo());
}

// Duplicating a part of the text hands the document a view of its own
// storage, which the edit moves (here by the ten bytes of gap left after it).
TEST(TextDocument, InsertsBytesTakenFromItsOwnText) {
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += char('a' + i % 26);
    std::string roomy;
    roomy.reserve(text.size() + 10);
    roomy = text;
    TextDocument doc;
    doc.adopt(std::move(roomy));
    doc.replace(0, 0, doc.contiguous().substr(1000, 5));
    std::string expected = text.substr(1000, 5) + text;
    EXPECT_EQ(doc.text(), expected);
    doc.replace(2000, 0, doc.contiguous().substr(10)); // and past the gap's room
    expected.insert(2000, expected.substr(10));
    EXPECT_EQ(doc.text(), expected);
}

TEST(TextDocument, ReadsAreClampedToTheText) {
    TextDocument doc;
    doc.adopt("abc");
    EXPECT_EQ(doc.text(-2, 3), "a");
    EXPECT_EQ(doc.text(2, 50), "c");
    EXPECT_EQ(doc.byteAt(3), -1);
    EXPECT_EQ(doc.lineLength(1), 0);
    EXPECT_EQ(doc.lineStart(-1), -1);
    EXPECT_EQ(doc.lineOf(100), 0);
}

} // namespace
