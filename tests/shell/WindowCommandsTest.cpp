// What a user of another editor reaches for: Redo, the modified mark in the
// title, zoom, line numbers and the caret's line, New window.
#include "support/FormFixture.h"

#include "document/StatusPanels.h"
#include "editor/TextView.h"
#include "editor/Zoom.h"
#include "platform/StatusBar.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QWheelEvent>

namespace {

// Drives the main form with key presses, wheel events and menu actions, then checks what the
// editor, title, menus and status bar show. Tests call showAndFocus before sending keys, and
// refresh the action list before reading whether Redo is enabled. Where a setting must outlast the
// window, the test closes the form, destroys it and creates another, so the value can only come
// from what was stored. The zoom arithmetic is also tested by itself, without a form.
class WindowCommands : public FormFixture {
protected:
    // Looked up at each call, because a test may replace the form and its view with it.
    TextView &view() { return *edit().findChild<TextView *>(); }
    // The size on screen, zoom included; edit().font() holds the size without zoom.
    qreal shownSize() { return view().font().pointSizeF(); }
    // The key code is the same for every letter; the text passed along decides what is typed.
    void typeKey(const QString &text) { press(Qt::Key_X, Qt::NoModifier, text); }
    void wheel(int delta, Qt::KeyboardModifiers mods) {
        QWidget *port = view().viewport();
        // Sent to the viewport, where a scroll area receives its wheel events. The delta is
        // vertical, and 120 is one notch of an ordinary wheel.
        QWheelEvent e(QPointF(10, 10), port->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      mods, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(port, &e);
    }
};

TEST_F(WindowCommands, RedoIsInBothMenusAndEnabledOnlyWithSomethingToRedo) {
    showAndFocus();
    EXPECT_TRUE(form->Edit1->actions().contains(form->EditRedo->qaction()));
    EXPECT_TRUE(form->PopupMenu->actions().contains(form->EditRedo->qaction()));
    EXPECT_EQ(form->EditRedo->qaction()->text(), "&Redo\tCtrl+Y, Ctrl+Shift+Z");
    typeKey("a");
    typeKey("b");
    form->ActionList->UpdateAll();
    EXPECT_FALSE(form->EditRedo->Enabled());
    form->EditUndo->Execute();
    // One undo removes both letters: typing in a row makes a single undo step, so one redo brings
    // back "ab".
    EXPECT_EQ(edit().Text(), "");
    form->ActionList->UpdateAll();
    EXPECT_TRUE(form->EditRedo->Enabled());
    form->EditRedo->Execute();
    EXPECT_EQ(edit().Text(), "ab");
    form->ActionList->UpdateAll();
    EXPECT_FALSE(form->EditRedo->Enabled());
    // Both keys reach it.
    form->EditUndo->Execute();
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(edit().Text(), "ab");
    form->EditUndo->Execute();
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(edit().Text(), "ab");
}

TEST_F(WindowCommands, TheTitleMarksUnsavedChangesAndLosesTheMarkAtTheSave) {
    showAndFocus();
    const QString name = form->windowTitle();
    EXPECT_FALSE(name.startsWith('*'));
    typeKey("a");
    // The mark is put before the whole title, while app.Title stays bare.
    EXPECT_EQ(form->windowTitle(), '*' + name);
    EXPECT_EQ(app.Title, name) << "print jobs are named without the mark";
    ASSERT_TRUE(form->Document->SaveDocument(exePath() + "Text01.txt"));
    EXPECT_EQ(form->windowTitle(), "Text01.txt - Quillery");
    typeKey("b");
    EXPECT_EQ(form->windowTitle(), "*Text01.txt - Quillery");
    // The "b" typed after the save is an undo step of its own, so undoing it lands exactly on the
    // saved text and not before it.
    form->EditUndo->Execute(); // back at the save point
    EXPECT_EQ(form->windowTitle(), "Text01.txt - Quillery");
}

TEST_F(WindowCommands, ZoomScalesTheShownTextOnlyAndIsRemembered) {
    form->ViewStatusBar->Execute();
    showAndFocus();
    const qreal normal = shownSize();
    const int stored = form->WindowsTextFont->Size;
    // A font sized in pixels reports -1 as its point size, which would make the ratios below
    // meaningless.
    ASSERT_GT(normal, 0);
    press(Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(edit().ZoomPercent(), 110);
    EXPECT_DOUBLE_EQ(shownSize(), normal * 1.1);
    press(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(edit().ZoomPercent(), 125);
    EXPECT_EQ(form->ViewZoomIn->qaction()->text(), "Zoom &in\tCtrl+=") << "the plus keys are the same key";
    EXPECT_EQ(form->StatusBar->PanelText(TStatusPanels::Zoom), "125%");
    // The font, its stored size and what prints are as they were.
    EXPECT_DOUBLE_EQ(edit().font().pointSizeF(), normal);
    EXPECT_EQ(form->WindowsTextFont->Size, stored);
    // Ctrl and the wheel, a notch at a time; the ends hold.
    wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(edit().ZoomPercent(), 110);
    // More notches than there are steps, so the surplus ones show that zoom stops at the end.
    for (int i = 0; i < 30; ++i)
        wheel(120, Qt::ControlModifier);
    EXPECT_EQ(edit().ZoomPercent(), MaxZoom);
    for (int i = 0; i < 30; ++i)
        press(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(edit().ZoomPercent(), MinZoom);
    // MinZoom is 50, hence half the normal size.
    EXPECT_DOUBLE_EQ(shownSize(), normal * 0.5);
    // A change of font keeps the zoom.
    form->ViewFont2->Execute();
    // Compared with the editor's present font, since "normal" belongs to the font before the
    // change.
    EXPECT_DOUBLE_EQ(shownSize(), edit().font().pointSizeF() * 0.5);
    form->ViewFont1->Execute();
    press(Qt::Key_Equal, Qt::ControlModifier);
    // The step above 50 is 67, which shows that the font changes left the zoom alone.
    EXPECT_EQ(edit().ZoomPercent(), 67);
    // Kept for the next run.
    form->RichEdit->SetModified(false);
    ASSERT_TRUE(form->close());
    // The old form is gone before the next is created, so 67 has to come from the stored settings.
    form.reset();
    create({QStringLiteral("quillery")});
    EXPECT_EQ(edit().ZoomPercent(), 67);
    showAndFocus();
    press(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(edit().ZoomPercent(), 100);
    EXPECT_DOUBLE_EQ(shownSize(), edit().font().pointSizeF());
}

TEST(ZoomSteps, GoUpAndDownBetweenTheEnds) {
    struct Case {
        // A value between two steps moves to the nearest step in the direction asked: 105 goes up
        // to 110 or down to 100. Values outside the range come back to its end either way, so 10
        // gives 50 and 999 gives 400.
        int from, in, out;
    } cases[] = {{100, 110, 90}, {50, 67, 50}, {400, 400, 300}, {105, 110, 100}, {10, 50, 50}, {999, 400, 400}};
    for (const Case &c : cases) {
        EXPECT_EQ(ZoomIn(c.from), c.in) << c.from;
        EXPECT_EQ(ZoomOut(c.from), c.out) << c.from;
    }
    QFont pixels;
    pixels.setPixelSize(20);
    // A font sized in pixels has to be scaled in pixels: 20 * 150 / 100 = 30.
    EXPECT_EQ(ZoomedFont(pixels, 150).pixelSize(), 30);
    EXPECT_EQ(BoundZoom(1000), MaxZoom);
}

TEST_F(WindowCommands, LineNumbersNumberFirstRowsAndFollowWrapAndEdits) {
    EXPECT_FALSE(form->ViewLineNumbers->Checked()) << "off at the first start";
    EXPECT_FALSE(form->ViewCurrentLine->Checked());
    form->resize(400, 300);
    showAndFocus();
    std::string text;
    // The second line is 300 letters without a space, far too wide for the 400 pixel window, so it
    // takes several rows.
    for (int i = 0; i < 120; ++i)
        text += (i == 1 ? std::string(300, 'w') : "line") + "\r\n";
    edit().SetText(text);
    // Execute toggles the setting, so it is called only when wrapping is off.
    if (!edit().WordWrap())
        form->ViewWordWrap->Execute();
    const int viewportWithout = view().viewport()->width();
    form->ViewLineNumbers->Execute();
    QCoreApplication::processEvents();
    EXPECT_TRUE(edit().LineNumbers());
    EXPECT_LT(view().viewport()->width(), viewportWithout) << "the margin takes room at the left";
    const std::vector<TextView::ScreenRow> rows = view().screenRows();
    ASSERT_GE(rows.size(), 4u);
    // Lines count from 0, and the flag is true only on the first row of a line.
    EXPECT_EQ(rows[0], (TextView::ScreenRow{0, true}));
    EXPECT_EQ(rows[1], (TextView::ScreenRow{1, true}));
    EXPECT_EQ(rows[2], (TextView::ScreenRow{1, false})) << "a wrapped row is not numbered";
    // Scrolled, the margin follows.
    edit().ScrollLines(50);
    // The bound is below 50 to leave room for the extra rows of the long line.
    EXPECT_GE(view().screenRows().front().line, 40);
    // Wider when the lines need another digit.
    const int width = view().viewport()->x();
    std::string more;
    for (int i = 0; i < 1000; ++i)
        more += "x\r\n";
    edit().SetSelStart(edit().GetTextLen());
    edit().SetSelText(more);
    view().viewport()->repaint();
    QCoreApplication::processEvents();
    EXPECT_GT(view().viewport()->x(), width);
    // Remembered; off again gives the room back.
    form->RichEdit->SetModified(false);
    ASSERT_TRUE(form->close());
    form.reset();
    create({QStringLiteral("quillery")});
    EXPECT_TRUE(form->ViewLineNumbers->Checked());
    EXPECT_TRUE(edit().LineNumbers());
    form->ViewLineNumbers->Execute();
    EXPECT_FALSE(edit().LineNumbers());
    // With no margin, only the frame is left of the viewport.
    EXPECT_EQ(view().viewport()->x(), view().frameWidth());
}

TEST_F(WindowCommands, TheCaretsLineIsHighlightedAcrossTheViewOnAllItsRows) {
    form->resize(400, 300);
    showAndFocus();
    if (!edit().WordWrap())
        form->ViewWordWrap->Execute();
    // Line 2 wraps onto a second row.
    const std::string wrapped = std::string(60, 'w') + ' ' + std::string(60, 'w');
    edit().SetText("one\r\n" + wrapped + "\r\nthree");
    const int second = 5, third = 5 + int(wrapped.size()) + 2;
    edit().SetSelStart(third);
    form->ViewCurrentLine->Execute();
    EXPECT_TRUE(edit().HighlightCurrentLine());
    auto colourAt = [&](const QImage &shot, int pos) {
        // Sampled near the right edge, past the text, at the height of the row holding pos, so the
        // pixel shows background and not a letter.
        return shot.pixelColor(shot.width() - 30, edit().CaretRectAt(pos).center().y());
    };
    QImage shot = edit().grab().toImage();
    const QColor base = colourAt(shot, 0);
    const QColor marked = colourAt(shot, third);
    EXPECT_NE(marked, base) << "the caret's line, right of its text";
    EXPECT_EQ(colourAt(shot, second), base);
    // Position 70 lies in the second run of letters, which starts at 61, so it must be on a lower
    // row than the line's start.
    ASSERT_GT(edit().CaretRectAt(second + 70).y(), edit().CaretRectAt(second).y()) << "the line wraps";
    // Onto the wrapped line: both its rows, and the last line no more.
    edit().SetSelStart(second);
    // Lets pending updates run before the picture is taken.
    QCoreApplication::processEvents();
    shot = edit().grab().toImage();
    EXPECT_EQ(colourAt(shot, second), marked);
    EXPECT_EQ(colourAt(shot, second + 70), marked);
    EXPECT_EQ(colourAt(shot, third), base);
    EXPECT_EQ(colourAt(shot, 0), base);
    // Off: nothing marked.
    form->ViewCurrentLine->Execute();
    QCoreApplication::processEvents();
    shot = edit().grab().toImage();
    EXPECT_EQ(colourAt(shot, second), base);
}

TEST_F(WindowCommands, NewWindowStartsThisExecutableAgainWithNoDocument) {
    QString program;
    // Starts non-empty, so an empty list later proves that the command passed one.
    QStringList arguments{"unset"};
    // Stands in for the real start, so no process is launched; returning true reports success, and
    // no message may follow.
    form->StartDetached = [&](const QString &p, const QStringList &a) {
        program = p;
        arguments = a;
        return true;
    };
    showAndFocus();
    press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(program, QCoreApplication::applicationFilePath());
    EXPECT_TRUE(arguments.isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());
    // One that cannot start is said so.
    form->StartDetached = [](const QString &, const QStringList &) { return false; };
    // Queued before the command runs, because the message asks for its answer while Execute is
    // still under way.
    dialogs.messageAnswers.push_back(mb::IdOk);
    form->FileNewWindow->Execute();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Can not start a new window.");
}

} // namespace
