// Find previous, Wrap around, the matches shown while a search dialog is
// open and their count in the status bar, and Ctrl+H.
#include "support/FormFixture.h"

#include "document/StatusPanels.h"
#include "platform/FindReplaceDialog.h"
#include "platform/StatusBar.h"
#include "search/MatchCounter.h"
#include "search/Search.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

namespace {

class FindBothWays : public FormFixture {
protected:
    // Fills the dialog without opening it. The wrap box is set on each call, so leaving the
    // argument out unticks it.
    void setFind(TFindDialog *dialog, const std::string &what, bool wrap = false) {
        dialog->setFindText(what);
        dialog->wrapAroundBox()->setChecked(wrap);
    }
    QString searchPanel() { return form->StatusBar->PanelText(TStatusPanels::Search); }
    // Pixels of the match colour on the row of [from, to), between the two.
    int matchPixels(int from, int to) {
        const QImage shot = edit().grab().toImage();
        const QRect a = edit().CaretRectAt(from), b = edit().CaretRectAt(to);
        // A position without a valid caret rectangle gives -1, so that a check for exactly 0 fails
        // instead of passing on text that was not on view.
        if (!a.isValid() || !b.isValid())
            return -1;
        int n = 0;
        // The scan covers only the row of from, so both positions must lie on one row. The columns
        // of the two carets themselves are left out.
        for (int x = a.x() + 1; x < b.x(); ++x)
            for (int y = a.top(); y <= a.bottom(); ++y)
                if (shot.pixelColor(x, y) == QColor(255, 225, 120))
                    ++n;
        return n;
    }
};

TEST_F(FindBothWays, FindPreviousWalksBackFromTheSelectionStart) {
    showAndFocus();
    edit().SetText("ab ab\r\nab");
    edit().SetSelStart(edit().GetTextLen());
    setFind(form->FindDialog1, "AB"); // case-blind, as Find next
    // The line break takes two positions, so the third "ab" starts at 7. Each press searches
    // before the selection the last one left, with no caret move in between.
    for (int expected : {7, 3, 0}) {
        press(Qt::Key_F3, Qt::ShiftModifier);
        EXPECT_EQ(edit().SelStart(), expected);
        EXPECT_EQ(edit().SelLength(), 2);
    }
    EXPECT_TRUE(dialogs.messages.empty());
    // The answer is queued before the command runs, because the message is asked for and answered
    // inside Execute.
    dialogs.messageAnswers.push_back(mb::IdOk);
    form->SearchPrevious->Execute();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Searching string not found.");
    EXPECT_EQ(edit().SelStart(), 0) << "the first match stays selected";
}

TEST_F(FindBothWays, FindPreviousWithoutTextShowsTheFindDialog) {
    showAndFocus();
    form->SearchPrevious->Execute();
    EXPECT_TRUE(form->FindDialog1->isVisible());
    // Having no find text is not a failed search: the dialog opens and no message is shown.
    EXPECT_TRUE(dialogs.messages.empty());
    form->FindDialog1->hide();
}

TEST_F(FindBothWays, WrapAroundGoesOnFromTheOtherEndAndSaysSo) {
    showAndFocus();
    edit().SetText("one two one two");
    setFind(form->FindDialog1, "one", true);
    edit().SetSelStart(9); // past the last "one"
    form->SearchNext->Execute();
    EXPECT_EQ(edit().SelStart(), 0);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(searchPanel(), "Passed the end: went on from the start");
    form->SearchNext->Execute(); // an ordinary find: the note goes
    EXPECT_EQ(edit().SelStart(), 8);
    EXPECT_EQ(searchPanel(), "");

    // The caret stands inside the first "one", and only "on" lies before it. Nothing matches
    // there, so the search wraps and takes the one at 8.
    edit().SetSelStart(2);
    form->SearchPrevious->Execute(); // from the start of the selection: wraps to the end
    EXPECT_EQ(edit().SelStart(), 8);
    EXPECT_EQ(searchPanel(), "Passed the start: went on from the end");

    // Without it, as described: no wrap, a message.
    form->FindDialog1->wrapAroundBox()->setChecked(false);
    edit().SetSelStart(9);
    dialogs.messageAnswers.push_back(mb::IdOk);
    form->SearchNext->Execute();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    // A failed search leaves the caret where it was.
    EXPECT_EQ(edit().SelStart(), 9);
}

TEST_F(FindBothWays, WrapAroundIsOffAtFirstAndRemembered) {
    EXPECT_FALSE(form->FindDialog1->wrapAroundBox()->isChecked());
    EXPECT_FALSE(form->ReplaceDialog1->wrapAroundBox()->isChecked());
    EXPECT_FALSE(form->FindDialog1->options() & frWrapAround);
    // Only the Replace box is ticked, so the checks after the restart also show that the two
    // dialogs remember their boxes separately.
    form->ReplaceDialog1->wrapAroundBox()->setChecked(true);
    EXPECT_TRUE(form->ReplaceDialog1->options() & frWrapAround);
    form->RichEdit->SetModified(false);
    ASSERT_TRUE(form->close());
    // The first form is destroyed before the second is created, so the states read below can only
    // come from what was stored.
    form.reset();
    create({QStringLiteral("quillery")});
    EXPECT_FALSE(form->FindDialog1->wrapAroundBox()->isChecked());
    EXPECT_TRUE(form->ReplaceDialog1->wrapAroundBox()->isChecked());
}

TEST_F(FindBothWays, CtrlHOpensReplaceAndCtrlRStaysChangeCase) {
    showAndFocus();
    edit().SetText("abc");
    press(Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(form->ReplaceDialog1->isVisible());
    form->ReplaceDialog1->hide();
    showAndFocus();
    // The shortcut is looked up and not pressed, so the text is not changed by the command.
    EXPECT_EQ(form->FindShortcutTarget(QKeySequence(Qt::CTRL | Qt::Key_R)), form->EditChangeCase);
    EXPECT_EQ(form->FindShortcutTarget(QKeySequence(Qt::CTRL | Qt::Key_H)), form->SearchReplace);
}

TEST_F(FindBothWays, TheMatchesShownAreMarkedAndAllOfThemCountedWhileADialogIsOpen) {
    form->ViewStatusBar->Execute();
    showAndFocus();
    edit().SetText("cat dog cat\r\nbird\r\ncat");
    form->FindDialog1->setFindText("cat");
    form->FindDialog1->execute();
    // The count is worked out in the background, so the panel is read only after the wait.
    form->Search->Counter().WaitForResult();
    EXPECT_EQ(searchPanel(), "Matches: 3");
    EXPECT_GT(matchPixels(0, 3), 0);
    EXPECT_GT(matchPixels(8, 11), 0);
    EXPECT_EQ(matchPixels(4, 7), 0) << "dog";
    // The breaks count two positions each, which puts the last "cat" at 19 to 22, two rows below
    // the others.
    EXPECT_GT(matchPixels(19, 22), 0);

    // A new find text: marked and counted afresh.
    form->FindDialog1->findEdit()->setText("dog");
    form->Search->Counter().WaitForResult();
    EXPECT_EQ(searchPanel(), "Matches: 1");
    EXPECT_EQ(matchPixels(0, 3), 0);
    EXPECT_GT(matchPixels(4, 7), 0);

    // An edit: counted again once the typing stops.
    edit().SetSelStart(0);
    edit().SetSelText("dog ");
    // This has to be read before the wait: the old count must be gone as soon as the text changes,
    // not when the new one arrives.
    EXPECT_EQ(searchPanel(), "Matches: counting...");
    form->Search->Counter().WaitForResult();
    EXPECT_EQ(searchPanel(), "Matches: 2");

    // Closed: nothing marked, nothing said.
    form->FindDialog1->cancelButton()->click();
    EXPECT_EQ(matchPixels(0, 3), 0);
    EXPECT_EQ(searchPanel(), "");
    EXPECT_FALSE(form->Search->Counter().Active());
}

} // namespace
