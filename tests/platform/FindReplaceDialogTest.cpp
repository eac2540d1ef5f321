/*
 * Drives the find and replace dialogs through button clicks and key events, and checks the signals
 * they send, their option flags and their texts. Widgets hold Unicode text, while the dialogs take
 * and return strings with one byte per character, so several tests set one side and read the
 * other. The replace dialog is a find dialog as well, which lets both share the helpers here.
 * Options depend on the button pressed last, so tests that care about them read them while the
 * signal is being handled.
 */
#include "platform/FindReplaceDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Delivers the press straight to the widget, before returning, whether or not it has the focus. A
// line edit inserts the text and not the key code, so typed characters can pass 0 as the key.
void pressKey(QWidget *w, int key, const QString &text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
}

struct Counts {
    int find = 0, shown = 0, closed = 0, replace = 0, replaceAll = 0;
};

// Counts by reference into the caller's struct. The replace signal is left to the test that needs
// it, because its argument has to be recorded too.
void watch(TFindDialog &d, Counts &c) {
    QObject::connect(&d, &TFindDialog::find, [&c] { ++c.find; });
    QObject::connect(&d, &TFindDialog::shown, [&c] { ++c.shown; });
    QObject::connect(&d, &TFindDialog::closed, [&c] { ++c.closed; });
}

// The word in Windows-1251, one byte for each letter.
const std::string kPrivet = "\xCF\xF0\xE8\xE2\xE5\xF2"; // Привет

} // namespace

TEST(TFindDialog, FindNextReportsTextAndOptionsAsPressed) {
    TFindDialog d;
    Counts c;
    unsigned optionsAtPress = 0;
    std::string textAtPress;
    QObject::connect(&d, &TFindDialog::find, [&] {
        // Read inside the handler, which runs during click(), so the values are those a receiver
        // of the signal would see.
        optionsAtPress = d.options();
        textAtPress = d.findText();
    });
    watch(d, c);
    d.findEdit()->setText(QString::fromUtf8("Привет"));
    d.matchCaseBox()->setChecked(true);
    d.findNextButton()->click();
    EXPECT_EQ(c.find, 1);
    EXPECT_EQ(textAtPress, kPrivet);
    EXPECT_EQ(optionsAtPress, unsigned(frDown | frHideUpDown | frMatchCase | frFindNext));
    // Swapping the two boxes shows that a cleared option leaves the flags again, while the
    // direction flags stay as they were.
    d.matchCaseBox()->setChecked(false);
    d.wholeWordBox()->setChecked(true);
    d.findNextButton()->click();
    EXPECT_EQ(optionsAtPress, unsigned(frDown | frHideUpDown | frWholeWord | frFindNext));
}

TEST(TFindDialog, FindNextNeedsText) {
    TFindDialog d;
    EXPECT_FALSE(d.findNextButton()->isEnabled());
    d.setFindText("a");
    EXPECT_TRUE(d.findNextButton()->isEnabled());
    // Clears the edit directly, so the button has to follow the edit's own changes and not only
    // setFindText.
    d.findEdit()->clear();
    EXPECT_FALSE(d.findNextButton()->isEnabled());
    EXPECT_EQ(d.findText(), "");
}

TEST(TFindDialog, TextsAreCutTo255Characters) {
    TFindDialog d;
    d.setFindText(std::string(300, '\xE0'));
    EXPECT_EQ(d.findText(), std::string(255, '\xE0'));
    // Goes past setFindText, to show that the edit itself enforces the limit.
    d.findEdit()->setText(QString(400, QChar(u'x')));
    EXPECT_EQ(d.findText().size(), 255u);

    TReplaceDialog r;
    r.setReplaceText(std::string(256, 'y'));
    EXPECT_EQ(r.replaceText(), std::string(255, 'y'));
}

TEST(TFindDialog, TypedCharacterOutsideCodePageBecomesQuestionMark) {
    TFindDialog d;
    d.show();
    pressKey(d.findEdit(), 0, QString::fromUtf8("ж"));
    // This character has no place in the code page. The question mark must appear in the edit too,
    // so that what is shown is what findText returns.
    pressKey(d.findEdit(), 0, QString::fromUtf8("中"));
    EXPECT_EQ(d.findEdit()->text(), QString::fromUtf8("ж?"));
    EXPECT_EQ(d.findText(), "\xE6?");
}

TEST(TFindDialog, EnterIsFindNextAndEscCloses) {
    TFindDialog d;
    Counts c;
    watch(d, c);
    d.execute();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(c.shown, 1);
    d.setFindText("abc");
    pressKey(d.findEdit(), Qt::Key_Return);
    EXPECT_EQ(c.find, 1);
    // Return means Find Next wherever the focus is, even on Cancel, and the dialog stays open
    // afterwards.
    pressKey(d.matchCaseBox(), Qt::Key_Return);
    EXPECT_EQ(c.find, 2);
    pressKey(d.cancelButton(), Qt::Key_Return);
    EXPECT_EQ(c.find, 3);
    EXPECT_TRUE(d.isVisible());
    pressKey(d.findEdit(), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(c.closed, 1);
    // Reopened, it still holds its text.
    d.execute();
    EXPECT_EQ(c.shown, 2);
    EXPECT_EQ(d.findText(), "abc");
}

TEST(TFindDialog, ExecuteOnOpenDialogOnlyBringsItForward) {
    TFindDialog d;
    Counts c;
    watch(d, c);
    d.execute();
    // The dialog is already open, so this call must not send shown a second time.
    d.execute();
    EXPECT_EQ(c.shown, 1);
    d.cancelButton()->click();
    EXPECT_EQ(c.closed, 1);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(c.find, 0);
}

TEST(TReplaceDialog, ReplaceButtonsTellReplaceFromReplaceAll) {
    TReplaceDialog d;
    Counts c;
    watch(d, c);
    // Each press is stored as the signal's argument with the options at that moment, since the
    // next press changes them.
    std::vector<std::pair<bool, unsigned>> presses;
    QObject::connect(&d, &TReplaceDialog::replace, [&](bool all) { presses.push_back({all, d.options()}); });
    EXPECT_FALSE(d.replaceButton()->isEnabled());
    EXPECT_FALSE(d.replaceAllButton()->isEnabled());
    // Needed before the clicks: a disabled button ignores click(), and without a text to find
    // these buttons are disabled.
    d.setFindText("a");
    d.setReplaceText(""); // an empty replacement is allowed
    d.replaceButton()->click();
    d.replaceAllButton()->click();
    d.findNextButton()->click();
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_FALSE(presses[0].first);
    EXPECT_TRUE(presses[0].second & frReplace);
    EXPECT_FALSE(presses[0].second & frReplaceAll);
    EXPECT_TRUE(presses[1].first);
    EXPECT_TRUE(presses[1].second & frReplaceAll);
    EXPECT_EQ(c.find, 1);
    EXPECT_FALSE(d.options() & frReplaceAll); // Find Next was the last press
    EXPECT_EQ(d.replaceText(), "");
}

// Both dialogs exist at once, so a text or option stored in common would show up in the wrong one.
TEST(TReplaceDialog, KeepsItsOwnTextsApartFromTheFindDialog) {
    TFindDialog find;
    TReplaceDialog replace;
    find.setFindText("one");
    find.setOptions(frMatchCase);
    replace.setFindText(kPrivet);
    replace.setReplaceText("two");
    EXPECT_EQ(find.findText(), "one");
    EXPECT_EQ(replace.findText(), kPrivet);
    EXPECT_EQ(replace.replaceText(), "two");
    EXPECT_TRUE(find.options() & frMatchCase);
    EXPECT_FALSE(replace.options() & frMatchCase);
}

TEST(TFindDialog, TabFollowsTheLayout) {
    TFindDialog find;
    TReplaceDialog replace;
    const struct {
        TFindDialog *dialog;
        std::vector<QWidget *> order;
    } cases[] = {
        {&find, {find.findEdit(), find.wholeWordBox(), find.matchCaseBox(), find.wrapAroundBox(),
                 find.findNextButton(), find.cancelButton()}},
        {&replace, {replace.findEdit(), replace.replaceEdit(), replace.wholeWordBox(), replace.matchCaseBox(),
                    replace.wrapAroundBox(), replace.findNextButton(), replace.replaceButton(), replace.replaceAllButton(),
                    replace.cancelButton()}},
    };
    for (const auto &c : cases) {
        c.dialog->setFindText("a"); // the buttons take the focus only when enabled
        c.dialog->execute();
        // Only the active window has a focus widget, and the events must be processed before the
        // focus can be relied on.
        QApplication::setActiveWindow(c.dialog);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), c.order[0]);
        // Runs one step past the last widget to check that the order closes: with the find
        // dialog's six widgets, the sixth Tab gives 6 % 6 = 0, the find edit again.
        for (std::size_t i = 1; i <= c.order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), c.order[i % c.order.size()]) << "after Tab " << i;
        }
        c.dialog->hide();
    }
}
