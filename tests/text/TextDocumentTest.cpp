#include "text/TextDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LoadCase {
    const char *name;
    std::string bytes;
    LineBreak style;
    int lines;
    bool mixed;
};

// Failures name the case, not its bytes.
void PrintTo(const LoadCase &c, std::ostream *os) { *os << c.name; }

class AdoptStyles : public ::testing::TestWithParam<LoadCase> {};

TEST_P(AdoptStyles, TakeTheFirstBreaksStyleAndKeepEveryBreak) {
    TextDocument doc;
    doc.adopt(GetParam().bytes);
    EXPECT_EQ(doc.lineBreak(), GetParam().style);
    EXPECT_EQ(doc.text(), GetParam().bytes);
    EXPECT_EQ(doc.lineCount(), GetParam().lines);
    EXPECT_EQ(doc.mixedLineBreaks(), GetParam().mixed);
    EXPECT_FALSE(doc.canUndo());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AdoptStyles,
    ::testing::Values(LoadCase{"CrLf", "a\r\nb\r\n", LineBreak::CrLf, 3, false},
                      LoadCase{"Lf", "a\nb", LineBreak::Lf, 2, false},
                      LoadCase{"Cr", "a\rb\r", LineBreak::Cr, 3, false},
                      LoadCase{"NoBreakIsCrLf", "abc", LineBreak::CrLf, 1, false},
                      LoadCase{"Empty", "", LineBreak::CrLf, 1, false},
                      LoadCase{"MixedFromCrLf", "a\r\nb\nc\rd\n\re", LineBreak::CrLf, 6, true},
                      LoadCase{"MixedFromLf", "a\nb\r\nc\r", LineBreak::Lf, 4, true},
                      LoadCase{"MixedFromCr", "\ra\r\nb\n", LineBreak::Cr, 4, true},
                      LoadCase{"CrBeforeCrLf", "a\r\r\nb", LineBreak::Cr, 3, true},
                      LoadCase{"CrAtTheEndIsCr", "ab\r", LineBreak::Cr, 2, false}),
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

std::vector<int> lineStarts(const TextDocument &doc) {
    std::vector<int> out;
    for (int i = 0; i < doc.lineCount(); ++i)
        out.push_back(doc.lineStart(i));
    return out;
}

// Edits that bring a CR and an LF together make one break of them, and
// undoing them parts it again; the line count follows the bytes.
TEST(TextDocument, ACrAndAnLfBroughtTogetherAreOneBreak) {
    const struct {
        const char *name;
        const char *text;
        int pos, removed;
        const char *inserted;
        const char *after;
        std::vector<int> starts;
    } cases[] = {
        {"RemovedBetween", "a\rb\nc", 2, 1, "", "a\r\nc", {0, 3}},
        {"LfTypedAfterCr", "x\na\r", 4, 0, "\n", "x\na\r\n", {0, 2, 5}},
        {"CrTypedBeforeLf", "\rx\nb", 1, 1, "\r", "\r\r\nb", {0, 1, 3}},
        {"LinesBetweenGo", "a\rb\r\nc\nd", 2, 4, "", "a\r\nd", {0, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TextDocument doc;
        doc.adopt(c.text);
        const std::vector<int> before = lineStarts(doc);
        doc.replace(c.pos, c.removed, c.inserted);
        EXPECT_EQ(doc.text(), c.after);
        EXPECT_EQ(lineStarts(doc), c.starts);
        EXPECT_EQ(doc.clampPosition(c.starts.back() - 1), c.starts.back() - 2);
        doc.undo();
        EXPECT_EQ(doc.text(), c.text);
        EXPECT_EQ(lineStarts(doc), before);
        doc.redo();
        EXPECT_EQ(lineStarts(doc), c.starts);
    }
}

TEST(TextDocument, LineLengthsLeaveOutEachLinesOwnBreak) {
    TextDocument doc;
    doc.adopt("ab\r\ncde\nf\rgh\r\r\n");
    EXPECT_EQ(lineStarts(doc), (std::vector<int>{0, 4, 8, 10, 13, 15}));
    const int lengths[] = {2, 3, 1, 2, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(doc.lineLength(i), lengths[i]) << "line " << i;
}

TEST(TextDocument, ConvertingTheBreaksIsOneUndoStep) {
    TextDocument doc;
    doc.adopt("a\r\nb\nc\rd");
    doc.setModified(false);
    ASSERT_TRUE(doc.mixedLineBreaks());
    int heard = 0;
    doc.addListener([&heard](const TextChange &) { ++heard; });
    EXPECT_TRUE(doc.convertLineBreaks(LineBreak::Lf, 1, 4));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(doc.text(), "a\nb\nc\nd");
    EXPECT_EQ(doc.lineBreak(), LineBreak::Lf);
    EXPECT_FALSE(doc.mixedLineBreaks());
    EXPECT_TRUE(doc.modified());
    const UndoResult undone = doc.undo();
    EXPECT_EQ(undone.anchor, 1);
    EXPECT_EQ(undone.position, 4);
    EXPECT_EQ(doc.text(), "a\r\nb\nc\rd");
    EXPECT_EQ(doc.lineBreak(), LineBreak::CrLf);
    EXPECT_TRUE(doc.mixedLineBreaks());
    EXPECT_FALSE(doc.modified());
    EXPECT_FALSE(doc.canUndo());
    doc.redo();
    EXPECT_EQ(doc.text(), "a\nb\nc\nd");
    EXPECT_EQ(doc.lineBreak(), LineBreak::Lf);
    // Breaks already all of the style: nothing to do, no step.
    EXPECT_FALSE(doc.convertLineBreaks(LineBreak::Lf));
    doc.undo();
    EXPECT_FALSE(doc.canUndo());
    // Into CR LF the text grows.
    EXPECT_TRUE(doc.convertLineBreaks(LineBreak::CrLf));
    EXPECT_EQ(doc.text(), "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(doc.lineLength(1), 1);
}

TEST(TextDocument, PastedBreaksTakeTheStyleOfAMixedDocument) {
    TextDocument doc;
    doc.adopt("a\nb\r\nc");
    doc.replace(1, 0, "1\r2\r\n3");
    EXPECT_EQ(doc.text(), "a1\n2\n3\nb\r\nc");
    // A whole-text command over mixed breaks keeps them as they come.
    doc.replaceAll("A\nB\r\nC\rD");
    EXPECT_EQ(doc.text(), "A\nB\r\nC\rD");
    EXPECT_TRUE(doc.mixedLineBreaks());
}

// Undo back to the saved text clears the modified flag, redo past it sets
// it again; an edit after undoing past the save point makes it unreachable.
TEST(TextDocument, UndoBackToTheSavePointIsUnmodified) {
    TextDocument doc;
    doc.adopt("abc");
    EXPECT_FALSE(doc.modified());
    doc.replace(3, 0, "\r\n");
    doc.replace(5, 0, "d");
    EXPECT_TRUE(doc.modified());
    doc.undo();
    doc.undo();
    EXPECT_FALSE(doc.modified()) << "back at the text as loaded";
    doc.redo();
    EXPECT_TRUE(doc.modified());
    doc.setModified(false); // saved here
    doc.replace(5, 0, "x", EditKind::Typing);
    doc.replace(6, 0, "y", EditKind::Typing);
    EXPECT_TRUE(doc.modified());
    doc.undo();
    EXPECT_FALSE(doc.modified());
    doc.undo();
    EXPECT_TRUE(doc.modified());
    doc.redo();
    EXPECT_FALSE(doc.modified());
    doc.undo();
    doc.replace(0, 0, "z"); // the saved text lay in the redo list: gone
    doc.undo();
    EXPECT_TRUE(doc.modified());
    doc.redo();
    EXPECT_TRUE(doc.modified());
    // Set by hand, the flag holds whatever undo does.
    doc.setModified(false);
    doc.setModified(true);
    doc.undo();
    doc.redo();
    EXPECT_TRUE(doc.modified());
    // A whole-text step is undone to the save point too.
    doc.setModified(false);
    doc.replaceAll("other");
    EXPECT_TRUE(doc.modified());
    doc.undo();
    EXPECT_FALSE(doc.modified());
}

// A listener that edits would change the text under the others still to
// hear of the first edit: its edit is refused (a debug build stops there).
TEST(TextDocument, AnEditFromInsideANotificationIsRefused) {
    TextDocument doc;
    doc.adopt("abc");
    int heard = 0;
    doc.addListener([&](const TextChange &) {
        ++heard;
        EXPECT_EQ(doc.replace(0, 0, "x"), 0);
        doc.undo();
    });
#ifdef NDEBUG
    doc.replace(3, 0, "d");
    EXPECT_EQ(doc.text(), "abcd");
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(doc.check());
#else
    EXPECT_DEATH(doc.replace(3, 0, "d"), "change notification");
#endif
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

TEST(TextDocument, ARewriteOfTheWholeTextIsOneStepWithItsLinesFoundWhenTheyMoved) {
    // The writer says whether every break stayed where it stood; the lines
    // are kept only when it did and the length agrees, found again otherwise.
    const struct {
        const char *name;
        std::string before, after;
        bool sameBreaks;
    } cases[] = {
        {"same length, same breaks", "ab\r\ncd\r\nef", "AB\r\nCD\r\nEF", true},
        {"shorter, said so", "abc\r\nd\r\nef", "ab\r\nd\r\nef", false},
        {"longer, said to keep its breaks", "ab\r\ncd\r\nef", "abb\r\ncd\r\nef", true},
        {"a break more", "ab\r\ncd", "a\r\nb\r\ncd", false},
    };
    for (const auto &c : cases) {
        TextDocument doc;
        doc.adopt(c.before);
        doc.replace(1, 0, "x"); // the gap inside the text
        doc.replace(1, 1, "");
        doc.rewrite(
            [&](SplitText text, std::string &out) {
                EXPECT_EQ(text.size(), c.before.size()) << c.name;
                out = c.after;
                return c.sameBreaks;
            },
            0, int(c.before.size()));
        EXPECT_EQ(doc.text(), c.after) << c.name;
        EXPECT_TRUE(doc.check()) << c.name;
        std::vector<int> starts = {0};
        for (std::size_t at = c.after.find("\r\n"); at != std::string::npos; at = c.after.find("\r\n", at + 2))
            starts.push_back(int(at) + 2);
        ASSERT_EQ(doc.lineCount(), int(starts.size())) << c.name;
        for (std::size_t line = 0; line < starts.size(); ++line)
            EXPECT_EQ(doc.lineStart(int(line)), starts[line]) << c.name << ", line " << line;
        const UndoResult undone = doc.undo();
        EXPECT_TRUE(undone.done);
        EXPECT_EQ(doc.text(), c.before) << c.name;
        EXPECT_EQ(undone.position, int(c.before.size())) << "the selection given back";
        EXPECT_TRUE(doc.check()) << c.name;
    }
}
