/*
 * Runs the search commands through the main form, from the dialogs' fields to the editor's text
 * and selection. A test sets the text, the caret and the dialog fields, runs a menu action or
 * calls the form's handler, and reads the outcome back from the editor. Answers to message boxes
 * and modal forms are queued in dialogs before the command runs, and what was shown is read from
 * its records afterwards. Offsets count from 0, with CR and LF taking one position each.
 */
#include "support/FormFixture.h"

#include "platform/FindReplaceDialog.h"
#include "platform/SpinEdit.h"
#include "platform/StatusBar.h"
#include "search/GoToForm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

class SearchCommands : public FormFixture {
protected:
    // Both boxes are set on every call, so an option left on by an earlier call in the same test
    // can't leak into the next search.
    void setFind(TFindDialog *dialog, const std::string &what, bool wholeWord = false, bool matchCase = false) {
        dialog->setFindText(what);
        dialog->wholeWordBox()->setChecked(wholeWord);
        dialog->matchCaseBox()->setChecked(matchCase);
    }
    void expectMessage(size_t index, const QString &text, const QString &caption) {
        // Guards the indexing below. A failed ASSERT leaves only this helper, so the calling test
        // still runs on.
        ASSERT_GT(dialogs.messages.size(), index);
        EXPECT_EQ(dialogs.messages[index].text, text);
        EXPECT_EQ(dialogs.messages[index].caption, caption);
        EXPECT_EQ(dialogs.messages[index].flags, unsigned(mb::Ok | mb::IconInformation));
    }
};

TEST_F(SearchCommands, FindNextWithoutTextShowsTheFindDialog) {
    showAndFocus();
    // Text in the replace dialog must not count: the find dialog's own text is empty, so the
    // command asks for it instead of searching for "x".
    setFind(form->ReplaceDialog1, "x");
    form->SearchNext->Execute();
    EXPECT_TRUE(form->FindDialog1->isVisible());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(edit().HideSelection());
    form->ReplaceDialog1->execute();
    form->ReplaceDialog1->cancelButton()->click();
    EXPECT_TRUE(edit().HideSelection()) << "closing either dialog shows the selection only with the focus";
    form->FindDialog1->hide();
}

TEST_F(SearchCommands, FindNextWalksForwardAndNeverWraps) {
    showAndFocus();
    edit().SetText("aaaa\r\n\xC0\xC0");
    edit().SetSelStart(0);
    setFind(form->FindDialog1, "aa");
    const int expected[] = {0, 2};
    // The second search starts behind the selected match, so "aa" in "aaaa" is found at 0 and 2,
    // not at 1.
    for (int p : expected) {
        form->SearchNext->Execute();
        EXPECT_EQ(edit().SelStart(), p);
        EXPECT_EQ(edit().SelLength(), 2);
    }
    dialogs.messageAnswers.push_back(mb::IdOk);
    // Nothing is left behind offset 4, and the search must not return to 0. The last match stays
    // selected after the message.
    form->SearchNext->Execute();
    expectMessage(0, "Searching string not found.", "Search result");
    EXPECT_EQ(edit().SelStart(), 2);
    EXPECT_EQ(edit().SelLength(), 2);

    // Case folds through the code page's table; a match may end the text.
    setFind(form->FindDialog1, "\xE0\xE0");
    form->SearchNext->Execute();
    EXPECT_EQ(edit().SelStart(), 6);
    EXPECT_EQ(edit().SelLength(), 2);
}

// From offset 2 the first "word" is already partly passed, so the match is the one at 5.
TEST_F(SearchCommands, SearchStartsAtTheCaret) {
    edit().SetText("word word");
    edit().SetSelStart(2);
    setFind(form->FindDialog1, "word", true);
    form->SearchNext->Execute();
    EXPECT_EQ(edit().SelStart(), 5);
}

// Folded, the selected "ABC" matches "abc" and becomes "xyz" before the search moves on. With
// match case it doesn't match, so the text stays and only the search runs. Both end on the "abc"
// at 4.
TEST_F(SearchCommands, ReplaceReplacesAMatchingSelectionThenFindsTheNext) {
    const struct {
        bool matchCase;
        const char *expected;
        int selStart;
    } cases[] = {{false, "xyz abc ABC", 4}, {true, "ABC abc ABC", 4}};
    for (const auto &c : cases) {
        edit().SetText("ABC abc ABC");
        edit().SetSelStart(0);
        edit().SetSelLength(3);
        setFind(form->ReplaceDialog1, "abc", false, c.matchCase);
        form->ReplaceDialog1->setReplaceText("xyz");
        form->ReplaceDialog1Replace(false);
        EXPECT_EQ(edit().Text(), c.expected);
        EXPECT_EQ(edit().SelStart(), c.selStart);
        EXPECT_EQ(edit().SelLength(), 3);
    }
}

// The run starts at the selection's start and the caret ends behind the last replacement. In the
// last case that is 3 + 2 + 4 + 3 = 12: the new text, the old line break, "two " and the new text
// again.
TEST_F(SearchCommands, ReplaceAllGivesTheLoopsResultCountAndCaret) {
    const struct {
        const char *text;
        int selStart, selLength;
        const char *find, *replace;
        bool wholeWord;
        const char *expected;
        int count, caret;
    } cases[] = {
        {"aaa", 0, 0, "a", "aa", false, "aaaaaa", 3, 6},
        {"a-a-a", 2, 1, "a", "", false, "a--", 2, 3}, // a selected match is replaced too
        {"--", 0, 0, "-", "x", true, "x-", 1, 1},
        {"one\r\ntwo one", 0, 0, "one", "1\r\n", false, "1\r\n\r\ntwo 1\r\n", 2, 12},
    };
    for (const auto &c : cases) {
        edit().SetText(c.text);
        // With the history empty here, the single Undo below has to bring back the whole text by
        // itself.
        edit().ClearUndo();
        edit().SetSelStart(c.selStart);
        edit().SetSelLength(c.selLength);
        setFind(form->ReplaceDialog1, c.find, c.wholeWord);
        form->ReplaceDialog1->setReplaceText(c.replace);
        // Each case looks at message 0, so the previous case's message has to go first.
        dialogs.messages.clear();
        dialogs.messageAnswers.push_back(mb::IdOk);
        form->ReplaceDialog1Replace(true);
        EXPECT_EQ(edit().Text(), c.expected) << c.text;
        EXPECT_EQ(edit().SelStart(), c.caret) << c.text;
        EXPECT_EQ(edit().SelLength(), 0);
        expectMessage(0, QString::number(c.count) + " replaces was done.", "Replace result");
        edit().Undo();
        EXPECT_EQ(edit().Text(), c.text) << "one undo step";
    }
}

TEST_F(SearchCommands, ReplaceAllWithoutMatchReportsLikeAFailedFind) {
    edit().SetText("abc abc");
    edit().SetSelStart(5);
    edit().SetSelLength(2);
    setFind(form->ReplaceDialog1, "abc");
    dialogs.messageAnswers.push_back(mb::IdOk);
    form->ReplaceDialog1Replace(true);
    expectMessage(0, "Searching string not found.", "Search result");
    EXPECT_EQ(edit().Text(), "abc abc");
    EXPECT_EQ(edit().SelStart(), 5);
    EXPECT_EQ(edit().SelLength(), 2);
}

TEST_F(SearchCommands, GoToPositionPutsTheCaretAtLineAndColumn) {
    edit().SetText("first\r\n\r\nthird line\r\nend");
    const struct {
        int line, column, expected;
    } cases[] = {
        {1, 1, 0}, {3, 1, 9}, {3, 6, 14}, {3, 11, 19}, {3, 999999, 19}, {2, 5, 7}, {9, 1, 24}, {0, 0, 0},
    };
    for (const auto &c : cases) {
        edit().SetSelStart(edit().LineIndex(2) + 2); // line 3, column 3
        dialogs.modalAnswers.push_back([&](QDialog *dialog) {
            auto *go = static_cast<TGoForm *>(dialog);
            EXPECT_EQ(go->LineEdit->value(), 3);
            EXPECT_EQ(go->SymbolEdit->value(), 3);
            go->LineEdit->setText(QString::number(c.line));
            go->SymbolEdit->setText(QString::number(c.column));
            go->done(QDialog::Accepted);
            return int(QDialog::Accepted);
        });
        form->SearchGoToPosition->Execute();
        EXPECT_EQ(edit().SelStart(), c.expected) << c.line << ":" << c.column;
    }
    // A cancelled form must leave the caret where it was.
    edit().SetSelStart(11);
    dialogs.modalAnswers.push_back([](QDialog *) { return int(QDialog::Rejected); });
    form->SearchGoToPosition->Execute();
    EXPECT_EQ(edit().SelStart(), 11);
}

TEST_F(SearchCommands, StatusBarDoubleClickOpensGoToLeftOf80Pixels) {
    if (!form->ViewStatusBar->Checked())
        form->ViewStatusBar->Execute();
    showAndFocus();
    for (int x : {0, 79, 80, 200}) {
        form->CursorPos = [&] { return form->StatusBar->mapToGlobal(QPoint(x, 5)); };
        const size_t before = dialogs.modalForms.size();
        // An answer is queued only where the form is expected, so none is left over for the next
        // position. 79 is the last pixel that opens it.
        if (x < 80)
            dialogs.modalAnswers.push_back([](QDialog *) { return int(QDialog::Rejected); });
        form->StatusBarDblClick();
        EXPECT_EQ(dialogs.modalForms.size(), before + (x < 80 ? 1 : 0)) << x;
    }
}

} // namespace
