// Undo and redo through the document: which edits make one step, where the
// selection goes back to, and whole-text replacements.

#include "text/TextDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Types each byte of `bytes` as its own keystroke at the end.
void type(TextDocument &doc, const std::string &bytes) {
    // Taking the length afresh for each byte keeps every keystroke at the end of the text, also
    // after a line break that was stored as two bytes. Joining the keystrokes into one step is
    // left to the document.
    for (char c : bytes)
        doc.replace(doc.length(), 0, std::string(1, c), EditKind::Typing);
}

// Counts by undoing until undo reports that nothing was done, so the document ends at its oldest
// reachable text. Check the edited text before calling this.
int undoSteps(TextDocument &doc) {
    int n = 0;
    while (doc.undo().done)
        ++n;
    return n;
}

TEST(UndoHistory, TypedCharactersAreOneStepButALineBreakIsItsOwn) {
    TextDocument doc;
    type(doc, "ab");
    doc.replace(2, 0, "\n", EditKind::Typing); // Enter: a CR LF in this document
    type(doc, "cd");
    EXPECT_EQ(doc.text(), "ab\r\ncd");
    const UndoResult first = doc.undo();
    EXPECT_EQ(doc.text(), "ab\r\n");
    // The caret goes back to where "cd" was typed: two letters plus the two bytes of CR LF make 4.
    EXPECT_EQ(first.position, 4);
    doc.undo();
    EXPECT_EQ(doc.text(), "ab");
    doc.undo();
    EXPECT_EQ(doc.text(), "");
    EXPECT_FALSE(doc.canUndo());
}

struct MergeCase {
    const char *name;
    // Each position refers to the text as the edits before it left it, not to the original
    // "abcdef".
    std::vector<std::pair<int, EditKind>> edits; // removals of one byte before (Backspace) or at (Delete) a position
    std::string after;
    int steps;
};

// Failures name the case, not its bytes.
void PrintTo(const MergeCase &c, std::ostream *os) { *os << c.name; }

class RemovalMerging : public ::testing::TestWithParam<MergeCase> {};

TEST_P(RemovalMerging, MergeWhenTheyFollowEachOther) {
    TextDocument doc;
    doc.adopt("abcdef");
    for (const auto &[pos, kind] : GetParam().edits)
        doc.replace(pos, 1, {}, kind);
    EXPECT_EQ(doc.text(), GetParam().after);
    // Loading the text is no step of its own, so undoing all the removals must end at the loaded
    // "abcdef" and not at an empty text.
    EXPECT_EQ(undoSteps(doc), GetParam().steps);
    EXPECT_EQ(doc.text(), "abcdef");
}

// Merging needs both the same kind and touching positions. In BackspaceThenDelete the bytes f and
// e are neighbours, but the kinds differ, so there are two steps. In DeletesApart, removing b
// leaves "acdef", where position 3 is e, so the second removal does not touch the first.
// OtherNeverMerges uses the positions of Deletes and still gives two steps.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RemovalMerging,
    ::testing::Values(
        MergeCase{"Backspaces", {{5, EditKind::Backspace}, {4, EditKind::Backspace}, {3, EditKind::Backspace}}, "abc", 1},
        MergeCase{"Deletes", {{1, EditKind::Delete}, {1, EditKind::Delete}, {1, EditKind::Delete}}, "aef", 1},
        MergeCase{"BackspaceThenDelete", {{5, EditKind::Backspace}, {4, EditKind::Delete}}, "abcd", 2},
        MergeCase{"BackspacesApart", {{5, EditKind::Backspace}, {2, EditKind::Backspace}}, "abde", 2},
        MergeCase{"DeletesApart", {{1, EditKind::Delete}, {3, EditKind::Delete}}, "acdf", 2},
        MergeCase{"OtherNeverMerges", {{1, EditKind::Other}, {1, EditKind::Other}}, "adef", 2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(UndoHistory, BackspacesGiveTheCaretBackWhereTheyStarted) {
    TextDocument doc;
    doc.adopt("abcdef");
    // The last two arguments are the anchor and caret before the edit. The backspaces merge, so
    // undo must answer with the 6 of the first one and not the 5 of the second.
    doc.replace(5, 1, {}, EditKind::Backspace, 6, 6);
    doc.replace(4, 1, {}, EditKind::Backspace, 5, 5);
    const UndoResult r = doc.undo();
    EXPECT_TRUE(r.done);
    EXPECT_EQ(r.anchor, 6);
    EXPECT_EQ(r.position, 6);
}

TEST(UndoHistory, ACaretMoveOrASaveEndsTheTypedStep) {
    TextDocument doc;
    type(doc, "ab");
    doc.breakUndoMerge();
    type(doc, "cd");
    doc.setModified(false);
    type(doc, "ef");
    // All six letters adjoin and have the same kind, so only the two calls in between can split
    // them into "ab", "cd" and "ef".
    EXPECT_EQ(undoSteps(doc), 3);
}

TEST(UndoHistory, TypingOverASelectionGivesTheSelectionBack) {
    TextDocument doc;
    doc.adopt("hello world");
    doc.replace(6, 5, "t", EditKind::Typing, 6, 11);
    // Position 7 is right behind the "t" that replaced "world", so this keystroke joins that step.
    // One undo then brings back the word together with the selection from before the first edit.
    doc.replace(7, 0, "o", EditKind::Typing);
    EXPECT_EQ(doc.text(), "hello to");
    const UndoResult r = doc.undo();
    EXPECT_EQ(doc.text(), "hello world");
    EXPECT_EQ(r.anchor, 6);
    EXPECT_EQ(r.position, 11);
    EXPECT_FALSE(doc.canUndo());
}

TEST(UndoHistory, AGroupIsOneStepAndRedoesWhole) {
    TextDocument doc;
    doc.adopt("one two three");
    // Drag "two " to the end.
    doc.beginUndoGroup();
    // Taking out bytes 4 to 7 leaves "one three", which is 9 bytes long, so the insertion at 9
    // lands at the end.
    doc.replace(4, 4, {}, EditKind::Other, 4, 8);
    doc.beginUndoGroup(); // nested: still the same step
    doc.replace(9, 0, " two");
    doc.endUndoGroup();
    doc.endUndoGroup();
    EXPECT_EQ(doc.text(), "one three two");
    const UndoResult r = doc.undo();
    EXPECT_EQ(doc.text(), "one two three");
    // The selection comes from the first edit of the group, the only one that was given one.
    EXPECT_EQ(r.anchor, 4);
    EXPECT_EQ(r.position, 8);
    EXPECT_FALSE(doc.canUndo());
    const UndoResult again = doc.redo();
    EXPECT_EQ(doc.text(), "one three two");
    // Redo puts the caret behind the last insertion: 9 plus the 4 bytes of " two".
    EXPECT_EQ(again.position, 13);
    EXPECT_FALSE(doc.canRedo());
}

TEST(UndoHistory, AnEditAfterUndoDropsTheRedo) {
    TextDocument doc;
    doc.replace(0, 0, "abc");
    doc.replace(3, 0, "def");
    doc.undo();
    EXPECT_TRUE(doc.canRedo());
    doc.replace(3, 0, "x");
    EXPECT_FALSE(doc.canRedo());
    EXPECT_FALSE(doc.redo().done);
    // Two steps are left, the "x" and the "abc"; the undone "def" is in neither direction any
    // more.
    doc.undo();
    doc.undo();
    EXPECT_EQ(doc.text(), "");
}

TEST(UndoHistory, UndoAndRedoSetTheModifiedFlag) {
    TextDocument doc;
    doc.replace(0, 0, "abc");
    doc.setModified(false);
    doc.undo();
    EXPECT_TRUE(doc.modified());
    // Clearing the flag at the empty text makes the redo the only thing that can set it again.
    doc.setModified(false);
    doc.redo();
    EXPECT_TRUE(doc.modified());
}

TEST(UndoHistory, ReplaceAllKeepsTheOldStorageInsteadOfACopy) {
    TextDocument doc;
    // A megabyte is far beyond any small-string buffer, so moving the string hands over its heap
    // block and the address can show whether bytes were copied.
    std::string big(1 << 20, 'a');
    big += "\r\nend";
    doc.adopt(std::move(big));
    const char *oldStorage = doc.contiguous().data();
    std::string replacement(1 << 20, 'b');
    // The address has to be taken before the move, since the string no longer owns that block
    // afterwards.
    const char *newStorage = replacement.data();
    doc.replaceAll(std::move(replacement));
    EXPECT_EQ(doc.contiguous().data(), newStorage);
    EXPECT_EQ(doc.lineCount(), 1);
    doc.undo();
    EXPECT_EQ(doc.contiguous().data(), oldStorage);
    EXPECT_EQ(doc.lineCount(), 2);
    EXPECT_EQ(doc.lineStart(1), (1 << 20) + 2);
    doc.redo();
    EXPECT_EQ(doc.contiguous().data(), newStorage);
    EXPECT_EQ(doc.byteAt(0), 'b');
}

// Swaps two letters and upper-cases a third: a table that leaves breaks be.
TextDocument::ByteTable swapTable() {
    // Starting from the identity keeps CR, LF and all other unnamed bytes as they are. The table
    // cannot be run backwards, because both c and C become C, so undo cannot rely on applying it
    // again.
    TextDocument::ByteTable table;
    for (int b = 0; b < 256; ++b)
        table[b] = static_cast<unsigned char>(b);
    std::swap(table['a'], table['b']);
    table['c'] = 'C';
    return table;
}

TEST(UndoHistory, AByteMapOfTheWholeTextIsOneStepAndKeepsTheLines) {
    TextDocument doc;
    doc.adopt("abc\r\ncab\nbb\rx");
    doc.setModified(false);
    doc.replace(0, 0, "a"); // an edit before it, so that the gap is not at the end
    std::vector<TextChange> heard;
    const int listener = doc.addListener([&](const TextChange &c) { heard.push_back(c); });
    doc.mapBytes(swapTable(), 1, 3);
    // Removing the listener here keeps the later undo and redo out of the list, which refers to a
    // local vector.
    doc.removeListener(listener);
    EXPECT_EQ(doc.text(), "bbaC\r\nCba\naa\rx");
    ASSERT_EQ(heard.size(), 1u);
    // The 13 loaded bytes and the inserted "a" make 14, reported as one change over the whole
    // text. CR LF, LF and a lone CR are one break each, hence 3.
    EXPECT_EQ(heard[0].removed, 14);
    EXPECT_EQ(heard[0].inserted, 14);
    EXPECT_EQ(heard[0].linesRemoved, 3);
    EXPECT_EQ(heard[0].linesAdded, 3);
    ASSERT_EQ(doc.lineCount(), 4);
    EXPECT_EQ(doc.lineStart(1), 6);
    EXPECT_EQ(doc.lineStart(3), 13);
    EXPECT_TRUE(doc.check());
    EXPECT_TRUE(doc.modified());

    const UndoResult back = doc.undo();
    EXPECT_EQ(doc.text(), "aabc\r\ncab\nbb\rx");
    EXPECT_EQ(back.anchor, 1);
    EXPECT_EQ(back.position, 3);
    EXPECT_TRUE(doc.check());
    doc.redo();
    EXPECT_EQ(doc.text(), "bbaC\r\nCba\naa\rx");
    EXPECT_TRUE(doc.check());
}

TEST(UndoHistory, AByteMapThatMakesBreaksFindsTheLinesAgain) {
    TextDocument doc;
    doc.adopt("a\nbxc");
    TextDocument::ByteTable table;
    for (int b = 0; b < 256; ++b)
        table[b] = static_cast<unsigned char>(b);
    table['x'] = '\n';
    table['\n'] = 'y';
    doc.mapBytes(table);
    EXPECT_EQ(doc.text(), "ayb\nc");
    ASSERT_EQ(doc.lineCount(), 2);
    // The count stays at 2 because one break goes and another comes, so only the start of the
    // second line, moving from 2 to 4, shows that the lines were found anew.
    EXPECT_EQ(doc.lineStart(1), 4);
    EXPECT_TRUE(doc.check());
    doc.undo();
    EXPECT_EQ(doc.text(), "a\nbxc");
    EXPECT_EQ(doc.lineStart(1), 2);
    EXPECT_TRUE(doc.check());
}

TEST(UndoHistory, WholeTextStepsPastTheBudgetDropTheOldestAndUndoStopsThere) {
    // Five conversions of a 64 KB text with a budget of twice the text:
    // the history holds what fits, and undo ends at the oldest step kept.
    TextDocument doc;
    doc.setHistoryFloor(0);
    std::string text;
    for (int i = 0; i < 4096; ++i)
        text += "abcabcabcabcab\r\n";
    doc.adopt(text);
    doc.setModified(false);
    doc.replace(0, 0, "c", EditKind::Typing);
    std::vector<std::string> after; // the text after each conversion
    for (int i = 0; i < 5; ++i) {
        // The swap turns a and b round each time, so neighbouring texts always differ and each
        // undo is visible, although the first and third texts are equal.
        doc.mapBytes(swapTable());
        after.push_back(doc.text());
        // The typed "c" is not in the local string: the document holds one byte more, and twice
        // that is the 2 added here.
        EXPECT_LE(doc.historyBytes(), 2 * text.size() + 2) << "after conversion " << i;
        EXPECT_TRUE(doc.check());
    }
    int undone = 0;
    while (doc.canUndo()) {
        ASSERT_TRUE(doc.undo().done);
        ++undone;
        ASSERT_TRUE(doc.check());
        EXPECT_EQ(doc.text(), after[size_t(4 - undone)]) << undone;
    }
    // Some steps were kept, the oldest ones (and the save point) were not.
    EXPECT_GE(undone, 1);
    EXPECT_LT(undone, 5);
    EXPECT_TRUE(doc.modified());
    // Redo runs forward again to the newest text.
    while (doc.canRedo())
        doc.redo();
    EXPECT_EQ(doc.text(), after.back());
    EXPECT_TRUE(doc.check());
}

TEST(UndoHistory, ALargeEditPastTheBudgetDropsTheStepsBeforeItButStays) {
    TextDocument doc;
    doc.setHistoryFloor(0);
    doc.adopt(std::string(1000, 'x'));
    type(doc, "hello");
    const std::string paste(size_t(2) << 20, 'p');
    doc.replace(0, 0, paste);
    // Within twice the text: both steps kept.
    EXPECT_TRUE(doc.check());
    // Deleting the paste keeps its 2 MB for undo, past twice the 1 KB text
    // left: the older steps go, the deletion stays undoable.
    doc.replace(0, int(paste.size()), {});
    EXPECT_TRUE(doc.check());
    EXPECT_LE(doc.historyBytes(), (size_t(5) << 20));
    // Only the deletion is left to undo. The typing step is gone, so "hello" stays in the text
    // that this undo brings back.
    EXPECT_EQ(undoSteps(doc), 1);
    EXPECT_EQ(doc.text(), paste + std::string(1000, 'x') + "hello");
    EXPECT_FALSE(doc.canUndo());
}

TEST(UndoHistory, ClearAndLoadLeaveNothingToUndo) {
    TextDocument doc;
    doc.replace(0, 0, "abc");
    doc.adopt("xyz");
    EXPECT_FALSE(doc.canUndo());
    doc.replace(0, 0, "abc");
    // Clearing drops the step but not its effect: the inserted "abc" remains in front of "xyz".
    doc.clearUndo();
    EXPECT_FALSE(doc.canUndo());
    EXPECT_FALSE(doc.undo().done);
    EXPECT_EQ(doc.text(), "abcxyz");
}

} // namespace
