/*
 * Sends mouse, drop and wheel events to a text view and checks the selection, the text and the
 * calls to its owner. Points are worked out from the view's own caret rectangles, so the tests
 * name text positions instead of pixels. A press, moves and a release share state in the view, so
 * their order matters. Two tests read the drawn result or the first visible run instead of the
 * selection.
 */
#include "ViewFixture.h"

#include "codepage/Cp1251.h"

#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>

namespace {

class TextViewMouse : public ViewFixture {};

TEST_F(TextViewMouse, ClickPlacesTheCaretAndShiftClickExtends) {
    load("alpha beta\ngamma");
    click(pointOf(2));
    EXPECT_EQ(view.position(), 2);
    click(pointOf(13), Qt::ShiftModifier);
    EXPECT_EQ(view.anchor(), 2);
    EXPECT_EQ(view.position(), 13);
}

TEST_F(TextViewMouse, DragSelectsAndDoubleAndTripleClickTakeWordAndLine) {
    load("alpha beta\ngamma");
    mouse(QEvent::MouseButtonPress, pointOf(1));
    mouse(QEvent::MouseMove, pointOf(8));
    mouse(QEvent::MouseButtonRelease, pointOf(8));
    EXPECT_EQ(view.anchor(), 1);
    EXPECT_EQ(view.position(), 8);

    // The same point serves all the clicks, so the press after the double click counts as the
    // third of a triple click.
    const QPoint p = pointOf(7);
    mouse(QEvent::MouseButtonPress, p);
    mouse(QEvent::MouseButtonRelease, p);
    mouse(QEvent::MouseButtonDblClick, p);
    mouse(QEvent::MouseButtonRelease, p);
    EXPECT_EQ(view.selectionStart(), 6);
    EXPECT_EQ(view.selectionEnd(), 10);
    mouse(QEvent::MouseButtonPress, p);
    mouse(QEvent::MouseButtonRelease, p);
    EXPECT_EQ(view.selectionStart(), 0);
    EXPECT_EQ(view.selectionEnd(), 11); // the line with its break
}

// A point at a fraction of the width of the character at pos.
QPoint pointIn(const TextView &view, int pos, double fraction) {
    // Both caret places must be on one row, as the character's width is the difference of their x
    // values.
    const QRect a = view.caretRect(pos);
    const QRect b = view.caretRect(pos + 1);
    return QPoint(a.x() + static_cast<int>((b.x() - a.x()) * fraction), a.center().y());
}

struct WordCase {
    const char *name;
    int character; // double-clicked, at a quarter or three quarters of its width
    double fraction;
    int start;
    int end;
};

class TextViewDoubleClick : public ViewFixture, public ::testing::WithParamInterface<WordCase> {};

// The word is the one holding the character under the pointer, whichever
// half of it is clicked.
TEST_P(TextViewDoubleClick, SelectsTheWordUnderThePointer) {
    load(cp1251::encode(u"В чащах ещё лес"));
    const WordCase &c = GetParam();
    const QPoint p = pointIn(view, c.character, c.fraction);
    mouse(QEvent::MouseButtonPress, p);
    mouse(QEvent::MouseButtonRelease, p);
    mouse(QEvent::MouseButtonDblClick, p);
    mouse(QEvent::MouseButtonRelease, p);
    EXPECT_EQ(view.selectionStart(), c.start);
    EXPECT_EQ(view.selectionEnd(), c.end);
}

// Letters are single bytes, so the last letter of the third word is 10 and the word is 8..11.
// Three quarters into the blank at 7 the nearest caret place is 8, where that word starts, yet the
// blank itself, 7..8, must be selected.
INSTANTIATE_TEST_SUITE_P(Words, TextViewDoubleClick,
                         ::testing::Values(WordCase{"OneLetterLeftHalf", 0, 0.25, 0, 1},
                                           WordCase{"OneLetterRightHalf", 0, 0.75, 0, 1},
                                           WordCase{"LastLetterRightHalf", 10, 0.75, 8, 11},
                                           WordCase{"FirstLetterLeftHalf", 8, 0.25, 8, 11},
                                           WordCase{"BlankRightHalf", 7, 0.75, 7, 8}),
                         [](const auto &info) { return std::string(info.param.name); });

// The double click takes 2..7 and the button stays down. Moving right extends the end to 11;
// moving back to the first letter gives 0..7, so the word first clicked stays selected in both
// directions.
TEST_F(TextViewMouse, DraggingByWordsEndsAtTheWordUnderThePointer) {
    load(cp1251::encode(u"В чащах ещё лес"));
    const QPoint p = pointIn(view, 3, 0.5);
    mouse(QEvent::MouseButtonPress, p);
    mouse(QEvent::MouseButtonRelease, p);
    mouse(QEvent::MouseButtonDblClick, p);
    mouse(QEvent::MouseMove, pointIn(view, 10, 0.75));
    EXPECT_EQ(view.selectionStart(), 2);
    EXPECT_EQ(view.selectionEnd(), 11);
    mouse(QEvent::MouseMove, pointIn(view, 0, 0.75));
    EXPECT_EQ(view.selectionStart(), 0);
    EXPECT_EQ(view.selectionEnd(), 7);
    mouse(QEvent::MouseButtonRelease, pointIn(view, 0, 0.75));
}

TEST_F(TextViewMouse, DragBelowTheViewScrollsAndExtends) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "line\n";
    load(text);
    const int rowsShown = view.viewport()->height() / view.caretRect(0).height();
    mouse(QEvent::MouseButtonPress, pointOf(0));
    mouse(QEvent::MouseMove, QPoint(10, view.viewport()->height() + 30));
    mouse(QEvent::MouseMove, QPoint(10, view.viewport()->height() + 30));
    EXPECT_EQ(view.anchor(), 0);
    // A line number above the count of rows that fit can be reached only if the view has scrolled.
    EXPECT_GT(doc.lineOf(view.position()), rowsShown);
    mouse(QEvent::MouseButtonRelease, QPoint(10, 10));
}

// The drop is at 8, but taking out the four selected bytes before it shifts the target to 4, so
// the moved text ends up selected at 4..8. Removal and insertion must form one undo step, or
// canUndo would still be true.
TEST_F(TextViewMouse, DroppingTheSelectionFurtherOnMovesItAsOneUndoStep) {
    load("abc def ghi");
    view.setSelection(0, 4); // "abc "
    std::unique_ptr<QMimeData> data(view.createDragMimeData());
    drop(data.get(), pointOf(8) - QPoint(3, 0), Qt::MoveAction);
    EXPECT_EQ(doc.text(), "def abc ghi");
    EXPECT_EQ(view.selectionStart(), 4);
    EXPECT_EQ(view.selectionEnd(), 8);
    view.undo();
    EXPECT_EQ(doc.text(), "abc def ghi");
    EXPECT_FALSE(doc.canUndo());
}

TEST_F(TextViewMouse, ADropFromElsewhereIsNormalisedAndCopied) {
    load("ab");
    QMimeData data;
    data.setText(QString::fromUtf8("x\ny\u00FF"));
    drop(&data, pointOf(1) - QPoint(3, 0), Qt::MoveAction);
    // The action is a move, yet a and b both stay. The loaded text has no break to follow, and the
    // newline becomes CR LF.
    EXPECT_EQ(doc.text(), "ax\r\ny?b");
}

// Files from a file manager go to the owner to be opened; the text stays.
// Without an owner that opens files, the paths are text like any other.
TEST_F(TextViewMouse, DroppedFilesGoToTheOwnerInsteadOfIntoTheText) {
    load("ab");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/x.txt"))});
    // The data offers the path both as a URL and as text, so onFilesDropped alone decides which
    // one is used.
    data.setText(QStringLiteral("/tmp/x.txt"));
    QStringList opened;
    view.onFilesDropped = [&](const QStringList &files) { opened = files; };
    drop(&data, pointOf(1), Qt::CopyAction);
    EXPECT_EQ(opened, QStringList{QStringLiteral("/tmp/x.txt")});
    EXPECT_EQ(doc.text(), "ab");

    view.onFilesDropped = nullptr;
    drop(&data, pointOf(1) - QPoint(3, 0), Qt::CopyAction);
    EXPECT_EQ(doc.text(), "a/tmp/x.txtb");
}

TEST_F(TextViewMouse, WheelNotchesGoToTheOwnerAndOtherwiseScrollTheLinesAsked) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "line\n";
    load(text);
    std::vector<bool> notches;
    // The callback captures this by reference, so changing it later changes the answer for the
    // next notch.
    bool handle = true;
    view.onWheelNotch = [&](bool down, bool &handled) {
        notches.push_back(down);
        handled = handle;
    };
    auto wheel = [&](int dy) {
        QWheelEvent e(QPointF(10, 10), view.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, dy),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &e);
    };
    // A notch is 120 units, so -240 reports two. Handled notches must not scroll. Later, -60
    // reports nothing until a second -60 completes the notch.
    wheel(-240);
    EXPECT_EQ(notches, (std::vector<bool>{true, true}));
    EXPECT_EQ(view.visibleRuns().front().start, 0);
    handle = false;
    wheel(-60);
    EXPECT_EQ(notches.size(), 2u);
    wheel(-60);
    EXPECT_EQ(notches.size(), 3u);
    EXPECT_EQ(doc.lineOf(view.visibleRuns().front().start), QApplication::wheelScrollLines());
}

// Whether any pixel of the viewport has the colour.
bool shows(TextView &view, const QColor &color) {
    // The grab paints the view afresh, so the pixels show its present state.
    const QImage image = view.viewport()->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

TEST_F(TextViewMouse, SelectionIsHiddenWithoutFocusOnlyWhenAsked) {
    load("selected text");
    view.setSelection(0, 8);
    view.clearFocus();
    const QColor highlight = view.palette().color(QPalette::Highlight);
    view.setHideSelection(true);
    EXPECT_FALSE(shows(view, highlight));
    view.setHideSelection(false);
    EXPECT_TRUE(shows(view, highlight));
}

} // namespace
