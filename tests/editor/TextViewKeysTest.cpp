/*
 * Sends keys, typed text and input-method events to a text view and checks the caret, the
 * selection, the document's bytes and the clipboard. A test loads or types a text, sets the caret
 * where it matters, sends the keys and compares doc and view. Moves, Alt keys and word deletions
 * run from tables. Positions count bytes, so a CR LF is two places wide, yet the caret crosses it
 * whole.
 */
#include "ViewFixture.h"

#include <QClipboard>
#include <QMimeData>

namespace {

// The caret begins at start with nothing selected; anchor and position are what the key must
// leave. Equal values mean no selection.
struct MoveCase {
    const char *name;
    int start;
    int key;
    Qt::KeyboardModifiers mods;
    int anchor;
    int position;
};

// "one two" CR LF "three four": positions 0..7, break 7..9, 9..19.
const std::string kText = "one two\r\nthree four";

class TextViewMoves : public ViewFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(TextViewMoves, KeyMovesAndSelects) {
    load(kText);
    const MoveCase &c = GetParam();
    view.setSelection(c.start, c.start);
    press(c.key, c.mods);
    EXPECT_EQ(view.anchor(), c.anchor);
    EXPECT_EQ(view.position(), c.position);
}

const Qt::KeyboardModifiers None = Qt::NoModifier;
const Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
const Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
const Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// Vertical moves keep the column: Down from 2 gives 9 + 2 = 11, and Shift+Down from 6 gives 9 + 6
// = 15 with the anchor still at 6. Ctrl+Right from 0 passes the blank and stops at 4, but at a
// line's end it crosses just the break, 7 to 9. The lambda makes name the test's suffix, so names
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, TextViewMoves,
    ::testing::Values(MoveCase{"RightOverCrLf", 7, Qt::Key_Right, None, 9, 9},
                      MoveCase{"LeftOverCrLf", 9, Qt::Key_Left, None, 7, 7},
                      MoveCase{"ShiftRight", 1, Qt::Key_Right, Shift, 1, 2},
                      MoveCase{"ShiftLeftOverCrLf", 9, Qt::Key_Left, Shift, 9, 7},
                      MoveCase{"Home", 12, Qt::Key_Home, None, 9, 9},
                      MoveCase{"ShiftEnd", 2, Qt::Key_End, Shift, 2, 7},
                      MoveCase{"CtrlEnd", 2, Qt::Key_End, Ctrl, 19, 19},
                      MoveCase{"CtrlShiftHome", 12, Qt::Key_Home, CtrlShift, 12, 0},
                      MoveCase{"CtrlRightToNextWord", 0, Qt::Key_Right, Ctrl, 4, 4},
                      MoveCase{"CtrlRightAtLineEnd", 7, Qt::Key_Right, Ctrl, 9, 9},
                      MoveCase{"CtrlLeftToWordStart", 6, Qt::Key_Left, Ctrl, 4, 4},
                      MoveCase{"CtrlLeftOverBlank", 4, Qt::Key_Left, Ctrl, 0, 0},
                      MoveCase{"CtrlLeftAtLineStart", 9, Qt::Key_Left, Ctrl, 7, 7},
                      MoveCase{"CtrlShiftRight", 9, Qt::Key_Right, CtrlShift, 9, 15},
                      MoveCase{"DownKeepsColumn", 2, Qt::Key_Down, None, 11, 11},
                      MoveCase{"UpKeepsColumn", 11, Qt::Key_Up, None, 2, 2},
                      MoveCase{"ShiftDown", 6, Qt::Key_Down, Shift, 6, 15},
                      MoveCase{"PageDown", 0, Qt::Key_PageDown, None, 9, 9},
                      MoveCase{"CtrlA", 3, Qt::Key_A, Ctrl, 0, 19}),
    [](const auto &info) { return std::string(info.param.name); });

class TextViewEditing : public ViewFixture {};

TEST_F(TextViewEditing, TypedCharactersMergeIntoOneUndoStep) {
    type("abc");
    EXPECT_EQ(doc.text(), "abc");
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(doc.text(), "");
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(doc.text(), "abc");
}

// Left puts the caret at 1, so c lands between a and b and begins a step of its own, which one
// undo takes back.
TEST_F(TextViewEditing, ACaretMoveEndsTheTypingStep) {
    type("ab");
    press(Qt::Key_Left);
    type("c");
    EXPECT_EQ(doc.text(), "acb");
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(doc.text(), "ab");
    EXPECT_EQ(view.position(), 1);
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); // redo
    EXPECT_EQ(doc.text(), "acb");
}

TEST_F(TextViewEditing, BackspacesMergeAndUndoRestoresTheText) {
    load("hello");
    view.setSelection(5, 5);
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    EXPECT_EQ(doc.text(), "hel");
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(doc.text(), "hello");
}

TEST_F(TextViewEditing, TypedTextBecomesTheCodePage) {
    // The document holds single bytes: ж is E6 in Windows-1251, while ÿ has no place there and
    // becomes a question mark.
    type(QString::fromUtf8("жÿ"));
    EXPECT_EQ(doc.text(), "\xE6?");
}

struct AltCase {
    const char *name;
    int key;
    Qt::KeyboardModifiers mods;
    const char16_t *text;
    // Decides three checks: whether the event is accepted, whether the length grows from 2 to 3,
    // and whether the document counts as modified.
    bool types;
};

class TextViewAltKeys : public ViewFixture, public ::testing::WithParamInterface<AltCase> {};

// A key with Alt that runs no command types nothing and goes on to the
// window; AltGr (a level shift, not Alt) types its character.
TEST_P(TextViewAltKeys, AltTypesNothing) {
    load("ab");
    view.setSelection(1, 1);
    const AltCase &c = GetParam();
    // The event is built here, not through press, because its accepted flag is read after
    // sendEvent returns.
    QKeyEvent down(QEvent::KeyPress, c.key, c.mods, QString::fromUtf16(c.text));
    QApplication::sendEvent(&view, &down);
    EXPECT_EQ(down.isAccepted(), c.types);
    EXPECT_EQ(doc.length(), c.types ? 3 : 2);
    EXPECT_EQ(doc.modified(), c.types);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TextViewAltKeys,
    ::testing::Values(AltCase{"AltQ", Qt::Key_Q, Qt::AltModifier, u"q", false},
                      AltCase{"AltDigit", Qt::Key_1, Qt::AltModifier, u"1", false},
                      AltCase{"AltShiftLetter", Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier, u"Q", false},
                      AltCase{"AltRussianLetter", Qt::Key_F, Qt::AltModifier, u"а", false},
                      AltCase{"AltGrLetter", Qt::Key_E, Qt::GroupSwitchModifier, u"€", true},
                      AltCase{"PlainLetter", Qt::Key_Q, Qt::NoModifier, u"q", true}),
    [](const auto &info) { return std::string(info.param.name); });

// The key carries a CR, but the document breaks lines with LF, so one LF goes in and the caret
// moves from 1 to 2.
TEST_F(TextViewEditing, EnterInsertsTheDocumentsBreak) {
    load("ab\ncd");
    view.setSelection(1, 1);
    press(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(doc.text(), "a\nb\ncd");
    EXPECT_EQ(view.position(), 2);
}

struct WordDeleteCase {
    const char *name;
    int at;
    int key;
    std::string after;
};

class TextViewWordDelete : public ViewFixture, public ::testing::WithParamInterface<WordDeleteCase> {};

TEST_P(TextViewWordDelete, DeletesByWord) {
    load("one two\r\nthree");
    view.setSelection(GetParam().at, GetParam().at);
    press(GetParam().key, Qt::ControlModifier);
    EXPECT_EQ(doc.text(), GetParam().after);
}

// The break takes 7..9. Backspace at 4 and Delete at 0 remove the same range, 0..4, the word with
// its blank. At 9 and at 7 the neighbour is the break, so just its two bytes go and the lines
// join.
INSTANTIATE_TEST_SUITE_P(Keys, TextViewWordDelete,
                         ::testing::Values(WordDeleteCase{"BackspaceWord", 7, Qt::Key_Backspace, "one \r\nthree"},
                                           WordDeleteCase{"BackspaceWordAndBlank", 4, Qt::Key_Backspace, "two\r\nthree"},
                                           WordDeleteCase{"BackspaceAtLineStart", 9, Qt::Key_Backspace, "one twothree"},
                                           WordDeleteCase{"DeleteWordAndBlank", 0, Qt::Key_Delete, "two\r\nthree"},
                                           WordDeleteCase{"DeleteAtLineEnd", 7, Qt::Key_Delete, "one twothree"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TextViewEditing, BackspaceAndDeleteTakeACrLfWhole) {
    load("a\r\nb");
    view.setSelection(3, 3);
    press(Qt::Key_Backspace);
    EXPECT_EQ(doc.text(), "ab");
    load("a\r\nb");
    view.setSelection(1, 1);
    press(Qt::Key_Delete);
    EXPECT_EQ(doc.text(), "ab");
}

TEST_F(TextViewEditing, SelectionInsideACrLfIsMovedOut) {
    load("a\r\nb");
    // Place 2 lies between CR and LF, where the caret may not rest; it goes back before the break.
    view.setSelection(2, 2);
    EXPECT_EQ(view.position(), 1);
}

TEST_F(TextViewEditing, TabInsertsNothingAndTheReleaseReachesTheOwner) {
    load("ab");
    // Zero is not Key_Tab, so the check below fails if onKeyUp is not called.
    int released = 0;
    view.onKeyUp = [&](int &key, Qt::KeyboardModifiers) { released = key; };
    press(Qt::Key_Tab, Qt::NoModifier, "\t");
    EXPECT_EQ(doc.text(), "ab");
    EXPECT_EQ(released, Qt::Key_Tab);
}

TEST_F(TextViewEditing, PasteTurnsEveryBreakIntoTheDocumentsAndForeignCharactersIntoQuestionMarks) {
    load("x\r\ny");
    view.setSelection(1, 1);
    QGuiApplication::clipboard()->setText(QString::fromUtf8("1\r\n2\r3\n4\u2028" "5\u2029" "6\u00FF"));
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(doc.text(), "x1\r\n2\r\n3\r\n4\r\n5\r\n6?\r\ny");
    // Six digits, five breaks of two bytes each and one question mark make 17 bytes, pasted at 1.
    EXPECT_EQ(view.position(), 1 + 17);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(doc.text(), "x\r\ny");
}

TEST_F(TextViewEditing, CopyGivesNewlinesAndKeepsTheNoBreakSpace) {
    // The literal is split because b is a hexadecimal digit and would be read as part of the
    // escape.
    load("a\xA0" "b\r\nc");
    view.setSelection(0, 6);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("a\u00A0b\nc"));
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(doc.text(), "");
}

TEST_F(TextViewEditing, InputMethodCommitIsConvertedAndQueriesStayNearTheCaret) {
    load(std::string(5000, 'a'));
    view.setSelection(4000, 4000);
    QInputMethodEvent e(QString(), {});
    // This commits four bytes, E6, CR, LF and a question mark, so the caret goes from 4000 to
    // 4004.
    e.setCommitString(QString::fromUtf8("\u0436\r\n\u00FF"));
    QApplication::sendEvent(&view, &e);
    EXPECT_EQ(doc.text(4000, 5), "\xE6\r\n?a");
    const int caret = view.position();
    EXPECT_EQ(caret, 4004);
    const QString around = view.inputMethodQuery(Qt::ImSurroundingText).toString();
    const int at = view.inputMethodQuery(Qt::ImCursorPosition).toInt();
    EXPECT_LE(around.size(), 1100);
    // The cursor position counts from the start of the returned piece, not of the document. The
    // assert stops the test before at - 1 could become a negative index.
    ASSERT_GE(at, 1);
    EXPECT_EQ(around.at(at - 1), QChar(u'?'));
}

} // namespace
